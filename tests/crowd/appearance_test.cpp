/*
 * Tests what the crowd's figures wear and show: blades and shields picked by upgrade level, skins
 * passed from the leader to joining members, the counter panel and the upgrade sparks. Tests set
 * levels or the stored skin, call the component directly and then look at object names, parents
 * and materials. Settings that are read while the level is built, such as the skin, have to be
 * stored before BuildLevel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/assets.h"
#include "engine/render/particle_system.h"
#include "game/crowd/add_players.h"
#include "game/crowd/skin.h"
#include "game/crowd/weapons.h"
#include "tests/crowd/crowd_fixture.h"

namespace {

class AppearanceTest : public CrowdFixture {
protected:
    Weapons& weapons() { return *leader().gameObject()->GetComponent<Weapons>(); }
    static std::string NameOf(const engine::GameObject* o) { return o ? o->name : "none"; }
};

TEST_F(AppearanceTest, BladeTierFollowsTheDamageLevelAndIsRecreatedOnEveryCall) {
    BuildLevel();
    struct Case {
        int level;
        const char* blade;
    };
    // A tier spans five levels, so the cases sit at its edges: 9 / 5 gives Blade1, 10 / 5 gives
    // Blade2, and below 5 there is none. Levels 10 and 11 share a tier, yet the blade must still
    // be a new object.
    const Case cases[] = {{4, "none"}, {5, "Blade1"}, {9, "Blade1"}, {10, "Blade2"}, {11, "Blade2"}, {24, "Blade4"},
                          {25, "Blade5"}};
    engine::GameObject* previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        data().SetLevelDamage(c.level);
        weapons().SetWeapon();
        Step();
        engine::GameObject* blade = weapons().blade();
        EXPECT_EQ(NameOf(blade), c.blade);
        if (blade) {
            EXPECT_NE(blade, previous);
            EXPECT_EQ(blade->transform()->parent()->gameObject()->name, "HandR");
        }
        previous = blade;
    }
    int worn = 0;
    // Counts blades in the right hand over all live objects; an old blade left behind by a later
    // call would make this more than one.
    for (auto* o : world.LiveObjects()) {
        const engine::Transform* hand = o->transform()->parent();
        worn += o->name.starts_with("Blade") && hand && hand->gameObject()->name == "HandR" ? 1 : 0;
    }
    EXPECT_EQ(worn, 1);
}

TEST_F(AppearanceTest, ShieldHangsFromTheLeftHandOnceHealReachesFive) {
    BuildLevel();
    EXPECT_EQ(weapons().shield(), nullptr);
    // Shields use the same steps of five: 12 / 5 gives Shield2.
    data().SetLevelHeal(12);
    weapons().SetShield();
    ASSERT_NE(weapons().shield(), nullptr);
    EXPECT_EQ(weapons().shield()->name, "Shield2");
    EXPECT_EQ(weapons().shield()->transform()->parent()->gameObject()->name, "HandL");
}

TEST_F(AppearanceTest, LeaderWearsTheChosenSkinAndMembersAreDressedWhenTheyJoin) {
    engine::PlayerPrefs::SetInt("skin", 3);
    BuildLevel();
    Skin* skin = leader().gameObject()->GetComponent<Skin>();
    EXPECT_EQ(skin->skin->material(), engine::Materials::Get("SkinYellow"));
    EXPECT_EQ(skin->skin->mesh, engine::Meshes::Get("cylinder"));

    engine::GameObject* group = Place("Group2", engine::Vector3(0, 0, 20));
    Step();
    auto* memberBody = group->GetComponentInChildren<Skin>()->skin.get();
    EXPECT_EQ(memberBody->material(), engine::Materials::Get("FigureIdle"));
    // Calling the trigger handler directly makes the group join without waiting for a physical
    // contact.
    leader().OnTriggerEnter(*group->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(memberBody->material(), engine::Materials::Get("SkinYellow"));

    // An unknown skin number is reported, and the material already worn stays.
    skin->SetSkin(12);
    EXPECT_TRUE(Logged(engine::LogKind::Warning, "[Skin] No skin 12 on Player"));
    EXPECT_EQ(skin->skin->material(), engine::Materials::Get("SkinYellow"));
}

TEST_F(AppearanceTest, CounterPanelShowsCallsOverTheTotal) {
    BuildLevel();
    auto* counter = world.CreateGameObject("Counter")->AddComponent<AddPlayers>();
    counter->playerCountText = world.CreateGameObject("Label")->AddComponent<engine::Text>();
    counter->addPlayersPanel = world.CreateGameObject("Panel");
    counter->addPlayersPanel->SetActive(false);
    counter->playerTotalCount = 10;
    for (int i = 0; i < 3; ++i) AddPlayers::instance->AddPlayerText();
    EXPECT_EQ(counter->playerCountText->text, "3/ 10");
    EXPECT_TRUE(counter->addPlayersPanel->activeSelf());
}

}  // namespace

namespace {

TEST_F(AppearanceTest, UpgradeFeedbackPlaysTheStateAndTheMatchingSparks) {
    BuildLevel();
    struct Case {
        int typeUp;
        bool shield;
        bool sword;
    };
    const Case cases[] = {{1, false, true}, {2, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeUp);
        // Both effects are stopped first, so sparks from the previous case cannot be taken for
        // this one's.
        leader().parUpShield->Stop(true);
        leader().parUpSword->Stop(true);
        leader().Upgrate(c.typeUp);
        EXPECT_EQ(LeaderAnimator()->currentStateName(), "Upgrate");
        Step();
        EXPECT_EQ(leader().parUpShield->isPlaying(), c.shield);
        EXPECT_EQ(leader().parUpSword->isPlaying(), c.sword);
    }
}

}  // namespace
