#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/ad_screen/ad_unit_settings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, AppOpen };

// How a full-screen ad left the screen.
enum class AdScreenEnd {
    Watched,      // closed with btnCloseAd after the countdown
    ClosedEarly,  // skipped (btnSkipAd) before the countdown ended
};

struct AdScreenShow {
    std::string network;
    AdFormat format = AdFormat::Interstitial;
    float seconds = 5.0f;
    AdViewer viewer = AdViewer::Person;
    std::function<void(AdScreenEnd)> onEnd;
};

// A full-screen ad drawn over the game: the network's name, what kind of ad
// it is, a countdown in unscaled seconds, and its controls. A rewarded video
// can be skipped from the start (btnSkipAd, no reward); an interstitial or
// app-open ad after two seconds. When the countdown ends the skip control
// goes and the close control btnCloseAd comes. The shade takes every touch,
// so nothing of the game below can be tapped while the ad is up.
class AdScreen final : public engine::Component {
public:
    static constexpr float kInterstitialSkipAfter = 2.0f;

    // Puts the ad on screen; false (and nothing shown) while another ad is up.
    static bool Show(AdScreenShow show);
    static bool IsShowing();

    void Update() override;

private:
    void Close(AdScreenEnd end);
    void Refresh();

    AdScreenShow show_;
    float elapsed_ = 0.0f;
    bool closing_ = false;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> skip_;
    engine::Ref<engine::GameObject> close_;
};

}  // namespace sdk
