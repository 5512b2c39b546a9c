/*
 * Prepares the small level that the crowd tests share and places template copies in it. The
 * constructor registers the application's scenes, then BuildLevel registers its own builder under
 * index 1, loads it and runs one frame. That load fills the leader and panel references, so tests
 * must call BuildLevel before using them.
 */
#include "tests/crowd/crowd_fixture.h"

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/serialize/data_system.h"

CrowdFixture::CrowdFixture() {
    engine::PlayerPrefs::Close();
    varnok::RegisterScenes(world);
}

// Preferences are reached through static calls, so they are closed on both sides of a test. This
// body runs before the base class is torn down.
CrowdFixture::~CrowdFixture() { engine::PlayerPrefs::Close(); }

void CrowdFixture::BuildLevel() {
    // The builder writes into the fixture's members, so calling BuildLevel again points them at
    // the newly made objects.
    world.RegisterScene(1, {"crowd", [this](engine::World& w) {
                                w.CreateGameObject("GameData")->AddComponent<GameData>();
                                // The run counter is created only when no instance exists, so a
                                // second load does not add another.
                                if (!TimePlay::instance) w.CreateGameObject("TimePlay")->AddComponent<TimePlay>();
                                auto* detail = w.CreateGameObject("LevelDetail")->AddComponent<LevelDetail>();
                                auto panel = [&w](const char* name) { return w.CreateGameObject(name); };
                                detail->retryUI = retryUi = panel("retryUI");
                                detail->inGameUI = inGameUi = panel("inGameUI");
                                detail->shopUI = shopUi = panel("shopUI");
                                detail->rateUI = panel("rateUI");
                                detail->objLevel = panel("objLevel");
                                detail->nameGame = panel("nameGame");
                                detail->btnRetry = panel("btnRetry");
                                shopUi->SetActive(false);
                                detail->rateUI->SetActive(false);
                                engine::GameObject* player = w.Instantiate(*w.LoadTemplate("Player"));
                                player->name = "Player";
                                leader_ = player->GetComponent<Movement>();
                                leader_->retryUi = retryUi;
                                leader_->inGameUi = inGameUi;
                                leader_->parCoin = w.LoadTemplate("CoinEffect");
                                // The leader is an entry in its own list, which is why crowd sizes
                                // start at 1.
                                leader_->listAddPlayer.emplace_back(player);
                                detail->Player = leader_;
                            }});
    world.LoadSceneImmediate(1);
    Step();
}

engine::GameObject* CrowdFixture::Place(const std::string& templateName, const engine::Vector3& position) {
    engine::GameObject* original = world.LoadTemplate(templateName);
    // An unknown template name gives null instead of a copy.
    if (!original) return nullptr;
    engine::GameObject* copy = world.Instantiate(*original);
    copy->transform()->SetPosition(position);
    return copy;
}
