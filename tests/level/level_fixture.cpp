/*
 * Builds a small level scene in code, so that the controller can be tested without the shipped
 * scene files. The constructor registers the scene's builder, and Load runs it, steps one frame
 * and hands back the new controller. The preferences store is closed before and after each test
 * but not between loads, so saved values last through several loads of one test.
 */
#include "tests/level/level_fixture.h"

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"

namespace {

engine::Text* NewText(engine::World& w, const char* name) {
    return w.CreateGameObject(name)->AddComponent<engine::Text>();
}

}  // namespace

LevelFixture::LevelFixture() {
    engine::PlayerPrefs::Close();
    // The builder runs at load time, not here, and reads setUp_ through the captured fixture, so
    // each load uses the function given to it.
    world.RegisterScene(1, {"level", [this](engine::World& w) {
                                // The store and the run counters are made first, as the controller
                                // reads them when it starts.
                                w.CreateGameObject("GameData")->AddComponent<GameData>();
                                w.CreateGameObject("TimePlay")->AddComponent<TimePlay>();
                                engine::GameObject* level = w.CreateGameObject("Level");
                                // Kept inactive while its fields are filled in. Otherwise the
                                // controller could start with empty references, and setUp would
                                // come too late to change what it does at the start.
                                level->SetActive(false);
                                auto* detail = level->AddComponent<LevelDetail>();
                                // Looping over the addresses of the fields fills each with a panel
                                // of its own, hidden at first. Panels not listed, such as nextUI
                                // and chestUI, stay unset, so a test that needs them has to add
                                // them.
                                for (auto* panel : {&detail->settingUI, &detail->levelUI, &detail->shopUI,
                                                    &detail->popupUI, &detail->objLevel, &detail->retryUI}) {
                                    *panel = w.CreateGameObject("Panel");
                                    (*panel)->SetActive(false);
                                }
                                detail->nameGame = w.CreateGameObject("nameGame");
                                detail->btnRetry = w.CreateGameObject("btnRetry");
                                detail->txtLV = NewText(w, "txtLV");
                                detail->txtNoti = NewText(w, "txtNoti");
                                detail->txtDame = NewText(w, "txtDame");
                                detail->txtHeal = NewText(w, "txtHeal");
                                detail->txtCoinInGame = NewText(w, "txtCoinInGame");
                                detail->txtCoinShop = NewText(w, "txtCoinShop");
                                detail->txtCoinNext = NewText(w, "txtCoinNext");
                                detail->txtCoinRetry = NewText(w, "txtCoinRetry");
                                detail->btnAdsNext = w.CreateGameObject("btnAdsNext")->AddComponent<engine::Button>();
                                detail->btnAdsRetry = w.CreateGameObject("btnAdsRetry")->AddComponent<engine::Button>();
                                detail->btnAdsShop = w.CreateGameObject("btnAdsShop")->AddComponent<engine::Button>();
                                for (int i = 0; i < 3; ++i) detail->listKey.emplace_back(w.CreateGameObject("Key"));
                                // Runs last, so a test can change anything set above and still be
                                // ahead of the start.
                                if (setUp_) setUp_(*detail);
                                level->SetActive(true);
                            }});
}

LevelFixture::~LevelFixture() { engine::PlayerPrefs::Close(); }

LevelDetail* LevelFixture::Load(void (*setUp)(LevelDetail&)) {
    // Stored on each call, so a plain Load() clears the function of an earlier one. It is a plain
    // function pointer, so a lambda passed here cannot capture.
    setUp_ = setUp;
    world.LoadSceneImmediate(1);
    // The frame lets the controller start and write its labels before the test reads them.
    Step();
    return LevelDetail::instance.get();
}
