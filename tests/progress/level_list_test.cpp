/*
 * Opens the level list of the loaded scene and checks how its buttons are laid out, which of them
 * are locked, and what playing a picked level does to the stored progress. Open sets the store and
 * the number of maps and then shows the list; the tests read the buttons back through LevelDetail
 * and LevelControll. The last test goes on from a click in the list through two wins.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "game/content/load_map.h"
#include "game/level/button_level.h"
#include "game/level/level_controll.h"
#include "game/level/level_detail.h"
#include "game/level/retry_button.h"
#include "store/time_play.h"
#include "tests/progress/progress_fixture.h"

namespace {

class LevelListTest : public ProgressFixture {
protected:
    // Loads the level scene with `maps` normal maps (the shipped ones repeated) and opens the list.
    void Open(int maps, const std::function<void(GameData&)>& store = {}, bool noAds = false) {
        Load(store);
        // The maps are replaced after the load and before ShowLevel, so the list is built from the
        // new count. The first map is copied out because assign overwrites the element it came
        // from.
        auto& list = At<LevelControll>("Canvas/levelUI")->mapData->listDataMap;
        const auto first = list.front();
        list.assign(static_cast<std::size_t>(maps), first);
        LevelDetail::instance->noADS = noAds;
        LevelDetail::instance->ShowLevel(true);
        Step(2);
    }
    LevelControll& controll() { return *At<LevelControll>("Canvas/levelUI"); }
    // Takes the level number the player sees, which starts at 1, while the list starts at 0.
    ButtonLevel& Level(int n) {
        return *LevelDetail::instance->listBtnLevel.at(static_cast<std::size_t>(n - 1))
                    ->gameObject()
                    ->GetComponent<ButtonLevel>();
    }
    int ChildrenOf(int parent) { return controll().listTransButton.at(parent)->childCount(); }
};

TEST_F(LevelListTest, ButtonsGoTwentyToAParentAndEveryLevelFrom61UnderTheFourth) {
    struct Case {
        int maps;
        int perParent[4];
    };
    // 25 maps fill one parent and put 5 in the second; 70 fill three and leave 10 for the fourth.
    for (const Case& c : {Case{25, {20, 5, 0, 0}}, Case{70, {20, 20, 20, 10}}}) {
        SCOPED_TRACE(c.maps);
        Open(c.maps);
        ASSERT_EQ(LevelDetail::instance->listBtnLevel.size(), static_cast<std::size_t>(c.maps));
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(ChildrenOf(p), c.perParent[p]) << "parent " << p;
            // A parent without buttons has to be inactive.
            EXPECT_EQ(controll().listTransButton[p]->gameObject()->activeSelf(), c.perParent[p] > 0);
        }
        EXPECT_EQ(TextOf(Level(c.maps).txtLevel), std::to_string(c.maps));
    }
}

TEST_F(LevelListTest, CompletedLevelsAreOpenAndTheRestShowOnlyTheLock) {
    Open(25, [](GameData& d) { d.SetLevel(3); });
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE(n);
        // A stored level of 3 opens levels 1 to 3.
        const bool open = n <= 3;
        EXPECT_EQ(Level(n).locked(), !open);
        EXPECT_EQ(Enabled(*Level(n).gameObject()), open);
        EXPECT_EQ(Shown(Level(n).iconLock), !open);
        EXPECT_EQ(Level(n).txtLevel->gameObject()->activeSelf(), open);
    }
    Open(25, {}, /*noAds=*/true);
    for (int n = 1; n <= 25; ++n) EXPECT_FALSE(Level(n).locked()) << n;
}

TEST_F(LevelListTest, APickedLevelWonTwiceAdvancesLevelChooseTwiceAndNeverTheStoredLevel) {
    Open(25, [](GameData& d) { d.SetLevel(5); });
    Level(2).gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    Step(2);
    EXPECT_TRUE(TimePlay::instance->isClickLevel);
    EXPECT_EQ(data().GetLevelChoose(), 2);
    EXPECT_EQ(TextOf(LevelDetail::instance->txtLV), "Level 2");
    // Level 2 was picked, so the wins lead to 3 and then 4 while the stored level stays at 5.
    for (int expected : {3, 4}) {
        LevelDetail::instance->ShowWin();  // the victory panel; its next button shows a second later
        RunFor(1.2f);
        At<RetryButton>("Canvas/nextUI/Card/btnNext")->NextLevel();
        Step(2);
        EXPECT_EQ(data().GetLevelChoose(), expected);
        EXPECT_EQ(data().GetLevel(), 5);
        EXPECT_EQ(TextOf(LevelDetail::instance->txtLV), "Level " + std::to_string(expected));
    }
}

}  // namespace
