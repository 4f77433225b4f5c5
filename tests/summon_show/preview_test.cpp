// The hero card preview: the duplicate notice's soul-count digits, list mode walking its queue,
// battle mode emptying the win screen's list, and what it leaves behind.
#include <gtest/gtest.h>

#include "System/BattleScreen.h"
#include "System/BoxDropData.h"
#include "UI/Stage/results/BattleOverLayer.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"
#include "show_fixture.h"

namespace summonshowtest {
namespace {

class Preview : public ShowTest {
protected:
    eng::ui::ImageView* image(const char* path) const {
        return preview() ? LoginLayouts::Find<eng::ui::ImageView>(preview()->getLayoutRoot(), path) : nullptr;
    }
    std::string label(const char* path) const { return preview() ? text(preview()->getLayoutRoot(), path) : "<none>"; }
    // The spin and the 0.5 s after the flash.
    void untilReady() { seconds(1.05f); }
};

TEST_F(Preview, DuplicateNoticeShowsTheWholeSoulCount) {
    SHeroBaseData* row = GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(kBram);
    ASSERT_NE(row, nullptr);
    // The test writes to the shared table row itself, so the sample's count is kept here and put
    // back at the end.
    const int saved = row->iSouls;
    const char* digit = "json/texture/pic/sz/pic_shuzi10_%03d.png";
    // The digit is padded to three places in the file name: 7 gives pic_shuzi10_007.png.
    auto picture = [digit](int d) {
        char name[64];
        std::snprintf(name, sizeof name, digit, d);
        return std::string(name);
    };
    // A single digit sits at x 215 with the tens hidden; from 10 up the units move to 225 to make
    // room. 345 shows 5 as units, 4 as tens and adds a hundreds picture. 0 still shows one digit.
    const struct {
        int souls;
        float unitsX;
        int units, tens;  // -1: tens hidden
        bool hundreds;
    } cases[] = {
        {12, 225, 2, 1, false}, {7, 215, 7, -1, false}, {10, 225, 0, 1, false}, {0, 215, 0, -1, false}, {345, 225, 5, 4, true},
    };
    for (const auto& c : cases) {
        row->iSouls = c.souls;
        // The second argument of hero() marks a hero the player already has, which is what brings
        // up the duplicate notice.
        ASSERT_TRUE(OpenPopup(kHeroPreviewDoor, std::vector<GameNet::SShowRaiseHero>{hero(kBram, 1)}));
        ASSERT_NE(preview(), nullptr) << c.souls;
        eng::ui::ImageView* notice = image(CallOneLayout::kDuplicate);
        eng::ui::ImageView* units = image(CallOneLayout::kUnits);
        eng::ui::ImageView* tens = image(CallOneLayout::kTens);
        ASSERT_TRUE(notice && units && tens);
        EXPECT_TRUE(notice->isVisible()) << c.souls;
        EXPECT_TRUE(units->isVisible()) << c.souls;
        EXPECT_FLOAT_EQ(units->getPositionX(), c.unitsX) << c.souls;
        EXPECT_EQ(units->getTextureFile(), picture(c.units)) << c.souls;
        EXPECT_EQ(tens->isVisible(), c.tens >= 0) << c.souls;
        if (c.tens >= 0) {
            EXPECT_EQ(tens->getTextureFile(), picture(c.tens)) << c.souls;
        }
        // The hundreds picture is a child of the tens picture, found by its tag, and must be
        // absent for smaller counts.
        EXPECT_EQ(tens->getChildByTag(CCallOnePreviewLayer::kHundredsTag) != nullptr, c.hundreds) << c.souls;
        untilReady();
        tap();
        // The preview has to be closed before the next row opens its own, so a failure here stops
        // the whole test.
        ASSERT_EQ(preview(), nullptr) << c.souls;
        frame(0.01f);
    }
    row->iSouls = saved;
}

TEST_F(Preview, ListModeWalksItsQueueAndSkipsHeroesWithoutARow) {
    // The hero without a table row stands between two good ones, so the walk must step over it
    // instead of stopping there or showing an empty card.
    ASSERT_TRUE(OpenPopup(kHeroPreviewDoor, std::vector<GameNet::SShowRaiseHero>{hero(kPell), hero(kNoRow), hero(kBram, 1)}));
    ASSERT_NE(preview(), nullptr);
    EXPECT_FALSE(preview()->IsSummonMode());
    EXPECT_EQ(preview()->getParent(), scene_->getFirstNode());
    EXPECT_EQ(label(CallOneLayout::kName), "Pell");
    EXPECT_FALSE(image(CallOneLayout::kDuplicate)->isVisible()) << "a new hero";
    EXPECT_EQ(label(CallOneLayout::kHp),
              std::to_string(GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(kPell)->calcHP(1)));
    ASSERT_NE(preview()->GetBody(), nullptr);
    EXPECT_NEAR(preview()->GetBody()->getScale(), 0.1f, 1e-3f) << "the body spins in from a tenth";
    // This tap comes before the spin and the wait after the flash are over, so it must not move
    // the queue on.
    tap();
    EXPECT_EQ(label(CallOneLayout::kName), "Pell") << "not ready yet";
    untilReady();
    EXPECT_NEAR(preview()->GetBody()->getScale(), 1.0f, 1e-3f);
    tap();
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(label(CallOneLayout::kName), "Bram") << "the hero without a row is skipped";
    EXPECT_TRUE(image(CallOneLayout::kDuplicate)->isVisible());
    EXPECT_FALSE(preview()->IsTouchReady()) << "each hero waits for its own flash";
    untilReady();
    tap();
    EXPECT_EQ(preview(), nullptr);
    frame(0.01f);
    // Besides the cleared pointer, the layer itself must be gone from the scene node.
    EXPECT_EQ(overlays<CCallOnePreviewLayer>(scene_->getFirstNode()), 0);
    for (const char* effect : {"effect33", "effect54"})
        EXPECT_EQ(eng::ArmatureDataManager::getInstance()->getArmatureData(effect), nullptr) << effect << " unloaded";
}

TEST_F(Preview, NothingToShowOpensNothing) {
    for (const auto& list : {std::vector<GameNet::SShowRaiseHero>{}, std::vector<GameNet::SShowRaiseHero>{hero(kNoRow)}}) {
        // The door reports success even with nothing to show, so its result says nothing about a
        // preview being open; preview() has to be asked.
        ASSERT_TRUE(OpenPopup(kHeroPreviewDoor, list));
        frame(0.01f);
        EXPECT_EQ(preview(), nullptr) << list.size();
        EXPECT_EQ(overlays<CCallOnePreviewLayer>(scene_->getFirstNode()), 0);
    }
    EXPECT_FALSE(OpenPopup(kHeroPreviewDoor, 3) && preview()) << "another argument type opens nothing";
}

TEST_F(Preview, BattleModeWithTwoHeroesEmptiesTheWinScreensListOnTheSecondTap) {
    CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    drops->SetBoxDropData(kDropHero, kPell, 1);
    // The item lies between the two heroes, so three drops must give a hero list of two, in drop
    // order.
    drops->SetBoxDropData(kDropItem, kTonic, 2);
    drops->SetBoxDropData(kDropHero, kBram, 1);
    OpenPopup(Battle::kBattleWinPopup);
    ASSERT_NE(g_pBattleWinLayer, nullptr);
    frames(30);  // the win screen slides in and hands its heroes over
    ASSERT_EQ(g_pBattleWinLayer->newHeroes().size(), 2u);
    ASSERT_NE(preview(), nullptr) << "the win screen opens the preview with its new heroes";
    EXPECT_TRUE(preview()->IsBattleMode());
    EXPECT_EQ(label(CallOneLayout::kName), "Pell");
    untilReady();
    tap();
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(label(CallOneLayout::kName), "Bram");
    // The first tap moves to the next hero but leaves the win screen's list whole; it is emptied
    // when the last hero is tapped away.
    EXPECT_EQ(g_pBattleWinLayer->newHeroes().size(), 2u);
    untilReady();
    tap();
    EXPECT_EQ(preview(), nullptr);
    EXPECT_TRUE(g_pBattleWinLayer->newHeroes().empty());
    // Closing the preview leaves the win screen standing, so the test removes it itself.
    scene_->getSecondNode()->removeChild(g_pBattleWinLayer);
    frame(0.01f);
}

}  // namespace
}  // namespace summonshowtest
