/*
 * Draws one banner strip per network and remembers it in a map keyed by network name. Show builds
 * a fresh strip from the overlay parts and records it, Hide destroys and forgets it, and IsShown
 * asks whether the recorded object is still alive.
 */
#include "sdk/ad_screen/ad_banner.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ad_screen/overlay_parts.h"

namespace sdk {

namespace {

// A function-local static, so the map is built on first use. An entry can outlive its object, so
// users test the reference as well as the key.
std::map<std::string, engine::Ref<engine::GameObject>>& Strips() {
    static std::map<std::string, engine::Ref<engine::GameObject>> strips;
    return strips;
}

// Anchor (and pivot) of each place: x 0 left, 0.5 centre, 1 right; y 0 bottom, 1 top.
engine::Vector2 AnchorOf(BannerPlace place) {
    switch (place) {
        case BannerPlace::TopLeft: return {0.0f, 1.0f};
        case BannerPlace::TopCenter: return {0.5f, 1.0f};
        case BannerPlace::TopRight: return {1.0f, 1.0f};
        case BannerPlace::BottomLeft: return {0.0f, 0.0f};
        case BannerPlace::BottomCenter: return {0.5f, 0.0f};
        case BannerPlace::BottomRight: return {1.0f, 0.0f};
        case BannerPlace::Center: return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enum, for instance one cast from an integer; it lands at
    // the bottom centre.
    return {0.5f, 0.0f};
}

}  // namespace

void AdBanner::Show(const std::string& network, BannerPlace place) {
    // Removing the old strip first is what makes a second Show a move; otherwise the map entry
    // would be overwritten and the old strip left on screen.
    Hide(network);
    using namespace overlay;
    engine::GameObject* root = Root("AdBanner " + network, 900);
    const engine::Vector2 anchor = AnchorOf(place);
    // Using the anchor as the pivot too keeps the strip inside the canvas: for TopRight, {1, 1}
    // puts the strip's top right corner on the canvas's own.
    engine::RectTransform* strip = Rect("Banner", root->transform(), anchor, anchor, {0, 0}, {960, 150});
    Fill(strip, {0.97f, 0.97f, 1.0f, 1}, true);
    Fill(Rect("Badge", strip->transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {18, 0}, {110, 80}), {1.0f, 0.75f, 0.1f, 1},
         false);
    Label(Rect("Ad", strip->transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {18, 0}, {110, 80}), "AD", 48,
          {0.13f, 0.14f, 0.22f, 1});
    // Centred 60 right of the middle and 780 wide, the text spans 150 to 930 of the strip's 960
    // units, clear of the badge, which ends at 128.
    Label(Rect("txtBanner", strip->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 0}, {780, 130}),
          network + " test banner", 52, {0.13f, 0.14f, 0.22f, 1});
    Strips()[network] = root;
    engine::Log::Info(network + ": banner shown at place " + std::to_string(static_cast<int>(place)));
}

void AdBanner::Hide(const std::string& network) {
    auto found = Strips().find(network);
    if (found == Strips().end()) return;
    if (found->second) engine::Destroy(found->second.get());
    Strips().erase(found);
}

bool AdBanner::IsShown(const std::string& network) {
    auto found = Strips().find(network);
    return found != Strips().end() && found->second;
}

}  // namespace sdk
