/*
 * Ties the level module's components to names in the type registry, so that their fields can be
 * filled and their methods called by string. RegisterLevelTypes is the entry point and hands the
 * larger groups to two local helpers. Each entry pairs a string with a member pointer: the
 * compiler checks the pointer, but nothing checks the string. Renaming a member in C++ therefore
 * leaves its string as it was, and changing a string cuts off data or callers that still use the
 * old one.
 */
#include "game/level/register_level_types.h"

#include "engine/serialize/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/random_position.h"
#include "game/content/load_map.h"
#include "game/crowd/movement.h"
#include "game/level/button_level.h"
#include "game/level/follow.h"
#include "game/level/hide_panel.h"
#include "game/level/level_controll.h"
#include "game/level/level_detail.h"
#include "game/level/progress_line.h"
#include "game/level/retry_button.h"
#include "game/level/start_scene.h"
#include "game/level/time_check.h"

namespace {

// Covers the level controller and the end-of-level buttons, which work as a pair: RetryButton asks
// LevelDetail whether an ending was reported and whether the level is being left.
void RegisterLevelDetail(engine::TypeRegistry& registry) {
    // The strings repeat the members' spelling exactly, as in "isSpawnDeffender" and "txtDame",
    // and have to be matched letter by letter. Values that the victory sequence works out for
    // itself, such as ran and posJump, are not listed, and neither are its inner steps LandHero
    // and RaiseHero, which need a hero handed over by Win. ShowWin is listed and pays coins on
    // each call, so take care what gets bound to it.
    registry.Register<LevelDetail>("LevelDetail")
        .Field("noADS", &LevelDetail::noADS)
        .Field("bonusLevel", &LevelDetail::bonusLevel)
        .Field("idLV", &LevelDetail::idLV)
        .Field("healDef", &LevelDetail::healDef)
        .Field("numEnemy", &LevelDetail::numEnemy)
        .Field("bonusCoin", &LevelDetail::bonusCoin)
        .Field("defTemplate", &LevelDetail::defTemplate)
        .Field("posMove", &LevelDetail::posMove)
        .Field("posSpawnBoss", &LevelDetail::posSpawnBoss)
        .Field("posWin", &LevelDetail::posWin)
        .Field("combatTransform", &LevelDetail::combatTransform)
        .Field("Player", &LevelDetail::Player)
        .Field("tower", &LevelDetail::tower)
        .Field("isSpawnDeffender", &LevelDetail::isSpawnDeffender)
        .Field("posRandom", &LevelDetail::posRandom)
        .Field("posRandomEnemy", &LevelDetail::posRandomEnemy)
        .Field("enemyTemp", &LevelDetail::enemyTemp)
        .Field("listEnemy", &LevelDetail::listEnemy)
        .Field("explosion", &LevelDetail::explosion)
        .Field("door", &LevelDetail::door)
        .Field("king", &LevelDetail::king)
        .Field("inGameUI", &LevelDetail::inGameUI)
        .Field("retryUI", &LevelDetail::retryUI)
        .Field("nextUI", &LevelDetail::nextUI)
        .Field("shopUI", &LevelDetail::shopUI)
        .Field("settingUI", &LevelDetail::settingUI)
        .Field("levelUI", &LevelDetail::levelUI)
        .Field("nameGame", &LevelDetail::nameGame)
        .Field("objLevel", &LevelDetail::objLevel)
        .Field("popupUI", &LevelDetail::popupUI)
        .Field("rateUI", &LevelDetail::rateUI)
        .Field("moreAppUI", &LevelDetail::moreAppUI)
        .Field("chestUI", &LevelDetail::chestUI)
        .Field("btnRetry", &LevelDetail::btnRetry)
        .Field("btnNext", &LevelDetail::btnNext)
        .Field("txtNoti", &LevelDetail::txtNoti)
        .Field("txtDame", &LevelDetail::txtDame)
        .Field("txtHeal", &LevelDetail::txtHeal)
        .Field("txtBonusCoin", &LevelDetail::txtBonusCoin)
        .Field("txtCoinNext", &LevelDetail::txtCoinNext)
        .Field("txtCoinRetry", &LevelDetail::txtCoinRetry)
        .Field("txtCoinInGame", &LevelDetail::txtCoinInGame)
        .Field("txtCoinShop", &LevelDetail::txtCoinShop)
        .Field("txtLV", &LevelDetail::txtLV)
        .Field("listBtnItem", &LevelDetail::listBtnItem)
        .Field("listBtnLevel", &LevelDetail::listBtnLevel)
        .Field("listTex", &LevelDetail::listTex)
        .Field("listKey", &LevelDetail::listKey)
        .Field("particle", &LevelDetail::particle)
        .Field("btnAdsNext", &LevelDetail::btnAdsNext)
        .Field("btnAdsRetry", &LevelDetail::btnAdsRetry)
        .Field("btnAdsShop", &LevelDetail::btnAdsShop)
        .Field("btnUpgrade", &LevelDetail::btnUpgrade)
        .Field("btnDailyReward", &LevelDetail::btnDailyReward)
        .Field("panelDaily", &LevelDetail::panelDaily)
        .Field("parFireWorks", &LevelDetail::parFireWorks)
        .Field("listRandom", &LevelDetail::listRandom)
        .Field("turn2", &LevelDetail::turn2)
        .Method("SetCoin", &LevelDetail::SetCoin)
        .Method("SetParticle", &LevelDetail::SetParticle)
        .Method("Vibrate", &LevelDetail::Vibrate)
        .Method("ShowNoti", &LevelDetail::ShowNoti)
        .Method("PauseGame", &LevelDetail::PauseGame)
        .Method("ShowLevel", &LevelDetail::ShowLevel)
        .Method("ShowShop", &LevelDetail::ShowShop)
        .Method("Replay", &LevelDetail::Replay)
        .Method("ShowKey", &LevelDetail::ShowKey)
        .Method("DelayShowRetry", &LevelDetail::DelayShowRetry)
        .Method("WatchAds", &LevelDetail::WatchAds)
        .Method("OnClickDailyReward", &LevelDetail::OnClickDailyReward)
        .Method("SpawnDeffender", &LevelDetail::SpawnDeffender)
        .Method("AttackTurn2", &LevelDetail::AttackTurn2)
        .Method("DelayWin", &LevelDetail::DelayWin)
        .Method("Win", &LevelDetail::Win)
        .Method("ShowWinUI", &LevelDetail::ShowWinUI)
        .Method("ShowWin", &LevelDetail::ShowWin)
        .Method("RandomFireWork", &LevelDetail::RandomFireWork)
        .Method("SendNoti", &LevelDetail::SendNoti)
        .Method("ShowMoreApp", &LevelDetail::ShowMoreApp)
        .Method("ShowAppFull", &LevelDetail::ShowAppFull);
    // A levelNo set through the registry lasts only while there is no GameData; otherwise
    // RetryButton::Start replaces it with the stored level. The three methods take no arguments
    // and are the handlers of the panel's buttons.
    registry.Register<RetryButton>("RetryButton")
        .Field("levelNo", &RetryButton::levelNo)
        .Method("RetryGame", &RetryButton::RetryGame)
        .Method("NextLevel", &RetryButton::NextLevel)
        .Method("Rate", &RetryButton::Rate);
}

// Covers components that show or follow the level's state, apart from the controller that changes
// it.
void RegisterPresentation(engine::TypeRegistry& registry) {
    // The lookAt filled in here is the reference that LevelDetail::Win clears before it moves the
    // camera itself.
    registry.Register<Follow>("Follow")
        .Field("lookAt", &Follow::lookAt)
        .Field("moveVector", &Follow::moveVector)
        .Field("startFollow", &Follow::startFollow)
        .Method("StartFollow", &Follow::StartFollow);
    // EndLine may be left empty, since Start then looks for the object tagged "FinishLine". A
    // maxDistance given here is overwritten as soon as Player and EndLine are both known, and
    // without either of them Update returns before using it. Unlike the handlers above,
    // setProgress takes an argument, a float that goes to the slider as it is.
    registry.Register<ProgressLine>("ProgressLine")
        .Field("Player", &ProgressLine::Player)
        .Field("EndLine", &ProgressLine::EndLine)
        .Field("slider", &ProgressLine::slider)
        .Field("maxDistance", &ProgressLine::maxDistance)
        .Method("setProgress", &ProgressLine::setProgress);
    registry.Register<HidePanel>("HidePanel").Field("panel", &HidePanel::panel).Method("Hide", &HidePanel::Hide);
    // Start overwrites startTime with the current game time, so a value set through this field has
    // no effect on the clock once it runs.
    registry.Register<TimeCheck>("TimeCheck")
        .Field("timerText", &TimeCheck::timerText)
        .Field("startTime", &TimeCheck::startTime);
}

}  // namespace

// Both helpers are local to this source, so this is the only way to reach them. A component added
// to the level module needs an entry here or in one of them to be known by name.
void RegisterLevelTypes(engine::TypeRegistry& registry) {
    // Has no fields or methods to offer; the bare entry still makes the type known under its name.
    registry.Register<StartScene>("StartScene");
    registry.Register<ButtonLevel>("ButtonLevel")
        .Field("txtLevel", &ButtonLevel::txtLevel)
        .Field("iconLock", &ButtonLevel::iconLock)
        .Method("OnClickLevel", &ButtonLevel::OnClickLevel);
    // The doubled l belongs to the registered name as well as to the class, so both have to be
    // spelled that way.
    registry.Register<LevelControll>("LevelControll")
        .Field("btnTemp", &LevelControll::btnTemp)
        .Field("listTransButton", &LevelControll::listTransButton)
        .Field("mapData", &LevelControll::mapData);
    RegisterLevelDetail(registry);
    RegisterPresentation(registry);
}
