/*
 * Builds a full-screen ad from overlay parts and runs it until it is closed by a tap or by the
 * configured viewer. Show creates the object, wires the two buttons and records the screen as
 * current. Update then advances the clock and calls Refresh, which derives the controls and the
 * countdown text from the elapsed time. Every ending goes through Close, which reports the result
 * to the onEnd callback once.
 */
#include "sdk/ad_screen/ad_screen.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ad_screen/overlay_parts.h"

namespace sdk {

namespace {

engine::Ref<AdScreen>& Current() {
    static engine::Ref<AdScreen> current;
    return current;
}

const char* FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Test Ad - Interstitial";
        case AdFormat::Rewarded: return "Test Ad - Rewarded Video";
        case AdFormat::AppOpen: return "Test Ad - App Open";
    }
    return "Test Ad";
}

}  // namespace

bool AdScreen::Show(AdScreenShow show) {
    if (IsShowing()) return false;
    using namespace overlay;
    // Sorted at 1000, above the banners' 900, so a banner does not cover the ad.
    engine::GameObject* root = Root("AdScreen", 1000);
    engine::Transform* top = root->transform();
    engine::Image* shade = Fill(Stretch("Shade", top), {0.04f, 0.04f, 0.08f, 0.97f}, true);
    // Fill set a rounded, sliced sprite; the shade drops it because rounded corners would leave
    // bits of the game uncovered.
    shade->sprite = nullptr;
    shade->type = engine::ImageType::Simple;

    engine::RectTransform* video = Rect("Video", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {960, 960});
    const bool rewarded = show.format == AdFormat::Rewarded;
    Fill(video, rewarded ? engine::Color{0.55f, 0.33f, 0.92f, 1} : engine::Color{0.20f, 0.50f, 0.92f, 1}, false);
    Fill(Rect("Icon", video->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140}, {360, 360}), {1, 1, 1, 1}, false,
         engine::BuiltinShape::Star);
    Label(Rect("txtAdNetwork", video->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {900, 130}), show.network,
          110, {1, 1, 1, 1});
    Label(Rect("txtAdKind", video->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -290}, {900, 90}),
          FormatTitle(show.format), 58, {1, 1, 1, 0.9f});

    auto* screen = root->AddComponent<AdScreen>();
    screen->countdown_ = Label(Rect("txtAdCountdown", top, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 300}, {1000, 120}), "",
                               64, {1, 1, 1, 1});
    engine::Button* skip = Control("btnSkipAd", top, {0.0f, 1.0f}, {0.0f, 1.0f}, {40, -60}, {rewarded ? 520.0f : 300.0f, 120},
                                   rewarded ? "Skip (no reward)" : "Skip", {0.35f, 0.35f, 0.42f, 1});
    engine::Button* close = Control("btnCloseAd", top, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40, -60}, {140, 140}, "X",
                                    {0.90f, 0.28f, 0.30f, 1});
    screen->skip_ = skip->gameObject();
    screen->close_ = close->gameObject();
    // The listeners hold a checked reference rather than a raw pointer, so a click that arrives
    // after the component is destroyed does nothing.
    engine::Ref<AdScreen> self(screen);
    skip->onClick.AddListener([self] {
        if (self) self->Close(AdScreenEnd::ClosedEarly);
    });
    close->onClick.AddListener([self] {
        if (self) self->Close(AdScreenEnd::Watched);
    });
    // The request is moved from here on, so the lines below read screen->show_ and not show.
    screen->show_ = std::move(show);
    Current() = screen;
    // Sets the controls and the text before the first Update; otherwise both buttons would start
    // visible and the countdown empty.
    screen->Refresh();
    engine::Log::Info(screen->show_.network + ": " + FormatTitle(screen->show_.format) + " on screen");
    return true;
}

// A closing screen no longer counts as showing, so an onEnd callback may put up the next ad
// straight away.
bool AdScreen::IsShowing() { return Current() && !Current()->closing_; }

void AdScreen::Update() {
    if (closing_) return;
    // Unscaled time keeps the countdown going while the game is frozen with a time scale of 0.
    elapsed_ += engine::Time::unscaledDeltaTime;
    Refresh();
    const bool over = elapsed_ >= show_.seconds;
    if (show_.viewer == AdViewer::Watches && over) Close(AdScreenEnd::Watched);
    // Tests the control that Refresh has just updated, so the automatic skip obeys the same delay
    // as a person's tap.
    if (show_.viewer == AdViewer::Skips && skip_ && skip_->activeSelf()) Close(AdScreenEnd::ClosedEarly);
}

void AdScreen::Refresh() {
    const bool over = elapsed_ >= show_.seconds;
    const float skipAfter = show_.format == AdFormat::Rewarded ? 0.0f : kInterstitialSkipAfter;
    // For an interstitial of 5 seconds the skip control shows from 2 up to 5 seconds, and the
    // close control from 5 on.
    if (skip_) skip_->SetActive(!over && elapsed_ >= skipAfter);
    if (close_) close_->SetActive(over);
    if (!countdown_) return;
    // Rounding up means the text does not reach 0 while the ad runs: at 3.2 of 5 seconds, 1.8 are
    // left and it shows 2.
    const int left = static_cast<int>(std::ceil(show_.seconds - elapsed_));
    if (over) {
        countdown_->text = show_.format == AdFormat::Rewarded ? "Reward earned! Close the ad" : "Close the ad to go on";
    } else if (show_.format == AdFormat::Rewarded) {
        countdown_->text = "Reward in " + std::to_string(left) + " s";
    } else {
        countdown_->text = "Ad ends in " + std::to_string(left) + " s";
    }
}

void AdScreen::Close(AdScreenEnd end) {
    if (closing_) return;
    // Raised before anything else, so a second click or a further Update cannot report another
    // ending.
    closing_ = true;
    engine::Log::Info(show_.network + ": ad closed" + (end == AdScreenEnd::Watched ? "" : " early"));
    // Taken out of the member first, so the callback no longer depends on this component once its
    // object is handed to Destroy.
    auto onEnd = std::move(show_.onEnd);
    engine::Destroy(gameObject());
    if (onEnd) onEnd(end);
}

}  // namespace sdk
