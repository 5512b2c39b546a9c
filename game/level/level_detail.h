#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/serialize/asset_handle.h"
#include "game/crowd/level_link.h"
#include "game/progress/progress_link.h"
#include "store/time_play.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class Movement;

namespace sdk {
class DailyRewardsInterface;
}
class RandomPosition;
class Defender;

// The controller of the level scene: one per load, reachable through
// `instance`. Holds the scene's panels, labels and points, takes the level's
// parameters from the map loader and serves the interface actions that open
// and close panels, refresh labels and restart the level.
class LevelDetail : public ProgressLink {
public:
    static inline engine::Ref<LevelDetail> instance;

    // When set, opening a panel or leaving a level never shows an interstitial,
    // and the level list shows every level unlocked.
    bool noADS = false;
    int bonusCoin = 300;
    engine::Ref<engine::GameObject> defTemplate;
    engine::Ref<engine::GameObject> tower;
    engine::Ref<RandomPosition> posRandom;
    engine::Ref<RandomPosition> posRandomEnemy;
    engine::Ref<engine::GameObject> enemyTemp;
    engine::Ref<Defender> deffender;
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
    bool PanelOpen() const override;
    bool NoAds() const override { return noADS; }
    std::vector<engine::Ref<engine::Button>>& ShopItems() override { return listBtnItem; }
    std::vector<engine::Ref<engine::Button>>& LevelButtons() override { return listBtnLevel; }
    Movement* Leader() const override { return Player.get(); }
    engine::GameObject* ChestRoom() const override { return chestUI.get(); }
    void ShowLevelTitle() override;
    void ShowRate() override;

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

    // ---- the castle assault
    void SpawnDeffender() override;
    // Guard `id` takes the figure after the first, then the next; guards beyond the crowd take the first.
    void SetupAttackTarget(int id, engine::GameObject* enemy);
    void MovePlayer(engine::GameObject* pos, int time) override;
    // `num` points round `posCenter`: up to 3 to either side, up to 2 in front, at the fight's ground height.
    std::vector<engine::Vector3> RandomInArea(int num, engine::GameObject* posCenter) const;
    // A figure walks to `pos` facing the boss, then is ready to fight.
    void DoMove(engine::GameObject* obj, const engine::Vector3& pos, int time);
    void MoveToPos(engine::GameObject* obj, const engine::Vector3& pos, std::function<void()> onDone);
    // The second wave: the whole crowd to the boss.
    void AttackTurn2();
    engine::Vector3 RandomGatheringPoint() override;

    // ---- the level's end
    void ShowDefeat() override;
    void DelayWin() override;
    void Win() override;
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
    bool Leaving() const { return leaving_; }

    // Firework effect templates and the free spots they go off at.
    std::vector<engine::Ref<engine::GameObject>> parFireWorks;
    std::vector<engine::Ref<engine::Transform>> listRandom;

    // The second wave has been scheduled.
    bool turn2 = false;

private:
    sdk::DailyRewardsInterface* DailyPanel() const;
    void StopListeningForClaims();
    int claimListener_ = 0;
    void LandHero(engine::Ref<engine::GameObject> hero);
    void RaiseHero(engine::Ref<engine::GameObject> hero);
    // Keeps the map's boss health and guard count within what a fight can hold.
    void ClampFightValues();
    // Moves the castle square to the finish line of the map that was laid out.
    void PlaceCastle();

    engine::Vector3 posJump{0.0f};
    int ran = 0;
    bool endingReported_ = false;
    bool leaving_ = false;
    // The shared opening cadence of the three panels.
    void OpenPanel(engine::GameObject* panel, int TimePlay::*counter);
    void SetLevelLabel();
};
