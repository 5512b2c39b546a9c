#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/serialize/asset_handle.h"
#include "game/battle/castle_assault.h"
#include "game/content/level_setup.h"
#include "game/crowd/castle_approach.h"
#include "game/crowd/crowd_events.h"
#include "game/crowd/leader_screen.h"
#include "game/crowd/play_gate.h"
#include "game/level/daily_reward_panel.h"
#include "game/level/level_ending.h"
#include "game/level/victory_sequence.h"
#include "game/progress/chest_room_exit.h"
#include "game/progress/progress_screen.h"
#include "game/progress/shop_shelf.h"
#include "store/time_play.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class Movement;

// The controller of the level scene: one per load, reachable through
// `instance`. Holds the scene's panels, labels and points, takes the level's
// parameters from the map loader and serves the interface actions that open
// and close panels, refresh labels and restart the level. Its fields and
// operations are the scene's; behind them each role has its own class: the
// castle's fields and the assault come from CastleAssault, the victory from
// VictorySequence, the payout and the end panels from LevelEnding, the
// menu's panels from MenuPanels, the daily reward from DailyRewardPanel.
// The code below the level reaches the controller only through the small
// interfaces it implements, each defined where its need is.
class LevelDetail : public CastleAssault,
                    public PlayGate,
                    public LeaderScreen,
                    public CrowdEvents,
                    public CastleApproach,
                    public LevelSetup,
                    public ProgressScreen,
                    public ShopShelf,
                    public ChestRoomExit {
public:
    static inline engine::Ref<LevelDetail> instance;

    // When set, opening a panel or leaving a level never shows an interstitial,
    // and the level list shows every level unlocked.
    bool noADS = false;
    // The map being played is a bonus level; the map loader sets it before the controller starts.
    bool bonusLevel = false;
    int bonusCoin = 300;
    // The spot the victory hero jumps to; the theme hands it over when the level starts.
    engine::Ref<engine::GameObject> posWin;
    engine::Ref<engine::GameObject> explosion;
    engine::Ref<engine::GameObject> king;
    engine::Ref<engine::GameObject> inGameUI;
    engine::Ref<engine::GameObject> retryUI;
    engine::Ref<engine::GameObject> nextUI;
    engine::Ref<engine::GameObject> shopUI;
    engine::Ref<engine::GameObject> settingUI;
    engine::Ref<engine::GameObject> levelUI;
    engine::Ref<engine::GameObject> nameGame;
    engine::Ref<engine::GameObject> objLevel;
    engine::Ref<engine::GameObject> popupUI;
    engine::Ref<engine::GameObject> rateUI;
    engine::Ref<engine::GameObject> moreAppUI;
    engine::Ref<engine::GameObject> chestUI;
    engine::Ref<engine::GameObject> btnRetry;
    engine::Ref<engine::GameObject> btnNext;
    engine::Ref<engine::Text> txtNoti;
    engine::Ref<engine::Text> txtDame;
    engine::Ref<engine::Text> txtHeal;
    engine::Ref<engine::Text> txtBonusCoin;
    engine::Ref<engine::Text> txtCoinNext;
    engine::Ref<engine::Text> txtCoinRetry;
    engine::Ref<engine::Text> txtCoinInGame;
    engine::Ref<engine::Text> txtCoinShop;
    engine::Ref<engine::Text> txtLV;
    std::vector<engine::Ref<engine::Button>> listBtnItem;
    std::vector<engine::Ref<engine::Button>> listBtnLevel;
    std::vector<engine::TextureHandle> listTex;
    std::vector<engine::Ref<engine::GameObject>> listKey;
    engine::MaterialHandle particle;
    engine::Ref<engine::Button> btnAdsNext;
    engine::Ref<engine::Button> btnAdsRetry;
    engine::Ref<engine::Button> btnAdsShop;
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::Button> btnDailyReward;
    // The daily-reward calendar; hidden through its canvas.
    engine::Ref<engine::GameObject> panelDaily;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Writes the stored coin balance into the four coin labels.
    void SetCoin() override;
    void ShowDamageAndHeal() override;
    void SetParticle() override;
    void Vibrate() override;
    void ShowNoti(const std::string& text) override;
    // A player action could not be stored: the notice, and the labels read again.
    void NotStored();
    // Settings panel; opening freezes the game, closing unfreezes it.
    void PauseGame(bool pause);
    void ShowLevel(bool show);
    void ShowShop(bool show);
    // Restarts the level; a key picked up in it is given back.
    void Replay();

    // Shows the key icons up to the stored key count.
    void ShowKey() override;
    void AddCoins(int totalcoinValue) override;
    void CollectCoins(int totalcoinValue) override;
    void DelayShowRetry() override;
    void ShowLevelTitle() override;
    void ShowRate() override;

    // ---- what the game below the controller asks of it
    bool CastlePhaseBegun() const override { return isSpawnDeffender; }
    bool PanelOpen() const override;
    bool BonusLevel() const override { return bonusLevel; }
    engine::Transform* CombatParent() const override { return combatTransform.get(); }
    void ReachBonusFinish() override;
    engine::Vector3 ReachCastle() override;
    void LeaderGathered() override;
    void FightOver(bool crowdWon) override;
    void TakeMap(const Map& map) override;
    void TakeWinSpot(engine::Ref<engine::GameObject> spot) override { posWin = std::move(spot); }
    void TakeCastleDoor(engine::Ref<engine::GameObject> castleDoor) override { door = std::move(castleDoor); }
    std::vector<engine::Ref<engine::Button>>& ShopItems() override { return listBtnItem; }
    Movement* Leader() const override { return Player.get(); }
    engine::GameObject* ChestRoom() const override { return chestUI.get(); }

    // The calendar's prize-claimed handler: pays the day's amount in coins.
    void OnClaimPrizeDailyRewards(int day);
    // The daily-reward button: the calendar when a prize is ready, else when the next one is due.
    void OnClickDailyReward();

    // Schedules the daily-reward reminder (a day from now, then daily), in place of any earlier one.
    void SendNoti();
    // The menu's cross-promotion button: the catalogue list, with an
    // interstitial on every second opening; without network only a notice.
    void ShowMoreApp();
    // Opens the full-screen offer once the stored "timePlay" has reached 2, and starts that count again.
    void ShowAppFull();

    // The interstitial placement: raises TimePlay.showAds and asks the ad
    // facade for an interstitial; onDone runs when it is over, or at once
    // when none can be shown. onDone lowers the flag (LowerShowAdsLater).
    void ShowAdsFull(std::function<void()> onDone);
    // The rewarded-video placement of the victory, defeat and shop panels:
    // 300 coins for a video watched to the end.
    void WatchAds(bool isShop);

    // ---- the level's end
    void ShowDefeat() override;
    void DelayWin();
    void Win();
    // The chest room with three keys, otherwise the payout and the victory panel.
    void ShowWinUI();
    void ShowWin() override;
    // A few fireworks over the castle, again every second while the scene lasts.
    void RandomFireWork();
    // Once per level: false when this level's ending has been reported already
    // (a tap again after an interstitial that failed, which left the panel up).
    bool FirstEndingReport();
    // Once per level: false when the level scene is already being left (a tap
    // while the load is pending).
    bool BeginLeaving();
    bool Leaving() const { return ending_.Leaving(); }
    // The level this level is played as (RetryButton.levelNo), read when the
    // controller starts: a win stores the next one before the panel's buttons start.
    int PlayedLevel() const { return ending_.PlayedLevel(); }
    // Whether the victory panel's payout, which stores the next level with it, has run.
    bool PaidOut() const { return ending_.PaidOut(); }

    // Firework effect templates and the free spots they go off at.
    std::vector<engine::Ref<engine::GameObject>> parFireWorks;
    std::vector<engine::Ref<engine::Transform>> listRandom;

private:
    // Moves the castle square to the finish line of the map that was laid out.
    void PlaceCastle();
    void SetLevelLabel();

    VictorySequence victory_;
    LevelEnding ending_;
    DailyRewardPanel daily_;
};
