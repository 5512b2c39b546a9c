#pragma once

#include <functional>

// The rewarded videos of the game, every placement in one table: the win,
// lose and shop panels' video buttons, the upgrade offered for a video and
// the chest room's key button. Each draws the network it prefers, raises
// TimePlay.showAds for the video (so coming back from it shows no app-open
// ad) and lowers it a second after the video was watched; with no video to
// show the flag stays raised, as the ad facade's callers expect, and the
// notice "There is no more ads. Comeback later!" is shown.
enum class RewardedPlacement { WinPanel, LosePanel, ShopPanel, Upgrade, ChestKeys };

namespace RewardVideo {

// The placement's watch report to analytics ("panel_WIN", ...); nothing
// for a placement that has none. The caller sends it at the click, before
// or after asking for the video as its panel does.
void ReportWatch(RewardedPlacement placement);

// Asks for a video. `onRewarded` runs once it was watched to the end (after
// the placement's network report); `onUnavailable`, when given, runs before
// the notice when no video can be shown.
void Watch(RewardedPlacement placement, std::function<void()> onRewarded, std::function<void()> onUnavailable = {});

}  // namespace RewardVideo
