#pragma once

#include <functional>

class LevelDetail;

// The start screen's panels: settings, level list, shop and the app
// catalogue open directly on odd openings and through an interstitial on
// even ones (each counted in TimePlay for the whole app run), never through
// one with the level's `noADS`; closing never counts.
namespace MenuPanels {

void PauseGame(LevelDetail& level, bool pause);
void ShowLevel(LevelDetail& level, bool show);
void ShowShop(LevelDetail& level, bool show);
// The catalogue list, with the cadence; without network only a notice.
void ShowMoreApp(LevelDetail& level);
// The full-screen offer once the stored "timePlay" has reached 2; that count
// starts again.
void ShowAppFull(LevelDetail& level);

// The interstitial placement: raises TimePlay.showAds and asks the ad facade
// for an interstitial; onDone runs when it is over, or at once when none can
// be shown. onDone lowers the flag (LowerShowAdsLater).
void ShowAdsFull(std::function<void()> onDone);

}  // namespace MenuPanels
