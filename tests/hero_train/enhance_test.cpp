// The level-up page: the ten-level scan on the sample enhance table, both buttons with their
// checks and the (4,2) they send, the local apply and its rising texts, the guide overlay that a
// failed check takes down, and a level the table lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "Data/doc/GameDataManager.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/CommonFunc.h"
#include "UI/HeroTrain/Screen/EnhanceScan.h"
#include "UI/Tips/BattlePropNames.h"
#include "UI/Tips/NetDelayLayer.h"
#include "dat_writer.h"
#include "train_fixture.h"

namespace herotraintest {
namespace {

using namespace EnhanceLayout;

TEST_F(TrainTest, TenLevelScanCountsWhatThePlayerCanPayAndReach) {
    const struct {
        int heroLevel, playerLevel;
        long long gold;
        int levels, spend, fullSum;
    } cases[] = {
        {10, 15, 5000, 3, 4680, 27220},    // 1300 + 1552 + 1828; the fourth (2128) is too much
        {10, 15, 1300, 1, 1300, 27220},
        {10, 12, 100000, 2, 2852, 27220},  // the player level stops it
        {10, 15, 1299, 0, 1300, 27220},    // not even one: the first level's cost
        {99, 120, 1000000, 1, 117712, 117712},  // the table's last rows: level 100 has no cost
    };
    for (const auto& c : cases) {
        const STenLevelScan scan = ScanTenLevels(tables_->m_HeroEnhanceData, c.heroLevel, c.playerLevel, c.gold);
        EXPECT_EQ(scan.levels, c.levels) << c.heroLevel << "/" << c.playerLevel << "/" << c.gold;
        EXPECT_EQ(scan.goldToSpend, c.spend) << c.heroLevel << "/" << c.playerLevel << "/" << c.gold;
        EXPECT_EQ(scan.fullSum, c.fullSum) << c.heroLevel << "/" << c.playerLevel << "/" << c.gold;
    }
}

// The ten-level button on a level-10 hero: what it sends, the level it reaches, the rising texts
// (three times the growth for three levels) and the cost labels of the page it redraws.
TEST_F(TrainTest, TenLevelButtonAppliesTheScannedLevels) {
    const struct {
        int playerLevel;
        uint32_t gold;
        int level;     // after the press; 10: nothing sent
        uint8_t ten;
    } cases[] = {
        {15, 5000, 13, 1},
        {15, 1300, 11, 0},
        {12, 100000, 12, 1},
        {15, 1299, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        Data::g_player.Release();
        Data::g_player.Init();
        sent_.clear();
        moneyPopups_ = 0;
        role().wLevel = static_cast<uint16_t>(c.playerLevel);
        role().dwGold = c.gold;
        Data::CHero* hero = addHero(kTorvik, 7, 10, 1);
        ASSERT_NE(open(7), nullptr);
        ASSERT_NE(g_pEnhanceLayer, nullptr);
        EXPECT_EQ(labelText(pageWidget(kTenCostLabel)), "27220");
        EXPECT_EQ(labelText(pageWidget(kCostLabel)), "1300");
        float growth[3];
        for (int p = 0; p < 3; ++p) growth[p] = hero->GetHeroModifyPropValue(p);

        touch(pageWidget(kTenBtn));
        EXPECT_EQ(hero->GetLevel(), c.level);
        if (c.level == 10) {
            EXPECT_TRUE(levelUps().empty());
            EXPECT_EQ(moneyPopups_, 1);
        } else {
            ASSERT_EQ(levelUps().size(), 1u);
            EXPECT_EQ(levelUps()[0], levelUp(7, c.ten));
            EXPECT_EQ(moneyPopups_, 0);
            // The page shows the new level; the rising texts carry the growth of every level.
            EXPECT_EQ(labelText(pageWidget(kNow[0])), std::to_string(c.level));
            ASSERT_GE(g_pEnhanceLayer->RiseNode()->getChildrenCount(), 1u);
            const eng::Node* container = g_pEnhanceLayer->RiseNode()->getChildren().back();
            std::vector<std::string> texts;
            for (const eng::Node* n : container->getChildren())
                if (auto* l = dynamic_cast<const eng::ui::LabelBMFont*>(n)) texts.push_back(l->getStringValue());
            std::vector<std::string> expected;
            for (int p = 0; p < 3; ++p) {
                char text[300];
                std::snprintf(text, sizeof text, "%s+%d", BattlePropName(p), static_cast<int>(growth[p] * (c.level - 10)));
                expected.push_back(text);
            }
            expected.push_back(Game::GameString(27));
            std::sort(texts.begin(), texts.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(texts, expected);
        }
        Game::CRootScene::ReleaseInterface(Game::UILT_HeroTrain);
        frame(1.0f / 60);
    }
}

TEST_F(TrainTest, OneLevelButtonChecksLimitPlayerLevelAndGold) {
    role().wLevel = 80;
    Data::CHero* capped = addHero(kTorvik, 7, 70, 1);  // at its level limit
    Data::CHero* even = addHero(kSolvi, 8, 60);         // to be at the player level
    CHeroTrainLayer* screen = open(7);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(shown(pageWidget(kCost)));
    EXPECT_FALSE(shown(pageWidget(kNext[0])));
    for (const char* button : {kOneBtn, kTenBtn}) {
        console_.clear();
        touch(pageWidget(button));
        EXPECT_TRUE(tipShown(37u)) << button;
    }
    EXPECT_EQ(capped->GetLevel(), 70);

    role().wLevel = 60;
    screen->SetSelectHero(even);
    screen->AddSelectChildLayer(0);
    for (const char* button : {kOneBtn, kTenBtn}) {
        console_.clear();
        touch(pageWidget(button));
        EXPECT_TRUE(tipShown(36u)) << button;
    }
    EXPECT_EQ(even->GetLevel(), 60);

    // Gold short of the one level: the buy-gold box, nothing sent.
    role().wLevel = 70;
    role().dwGold = 10;
    screen->AddSelectChildLayer(0);
    touch(pageWidget(kOneBtn));
    EXPECT_EQ(moneyPopups_, 1);
    EXPECT_TRUE(levelUps().empty());

    role().dwGold = 1000000;
    touch(pageWidget(kOneBtn));
    ASSERT_EQ(levelUps().size(), 1u);
    EXPECT_EQ(levelUps()[0], levelUp(8, 0));
    EXPECT_EQ(even->GetLevel(), 61);
}

TEST_F(TrainTest, MainRoleHeroHasNoLevelUpAndNoTabDot) {
    role().wLevel = 30;
    addHero(kMainRole, 1, 10, 0);
    CHeroTrainLayer* screen = open(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Data::g_player.GetHero(1)->IsTheHeroAvailableEhance());
    EXPECT_TRUE(shown(pageWidget(kMainRoleNote)));
    for (const char* hidden : {kOneBtn, kTenBtn, kCost, kTenCost}) EXPECT_FALSE(shown(pageWidget(hidden))) << hidden;
    EXPECT_FALSE(pageWidget(kOneBtn)->isTouchEnabled());
    EXPECT_FALSE(shown(screenWidget(HeroTrainLayout::kTabDots[0])));
}

TEST_F(TrainTest, DisconnectedLevelUpChangesNothing) {
    Data::CHero* hero = addHero(kTorvik, 7, 10, 1);
    ASSERT_NE(open(7), nullptr);
    EXPECT_TRUE(shown(screenWidget(HeroTrainLayout::kTabDots[0])));
    connected_ = false;
    for (const char* button : {kOneBtn, kTenBtn}) touch(pageWidget(button));
    EXPECT_EQ(hero->GetLevel(), 10);
    EXPECT_TRUE(levelUps().empty());
    EXPECT_EQ(g_pEnhanceLayer->RiseNode()->getChildrenCount(), 0u);
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    GameNet::g_iGameNetStatus = 0;
}

// At guide step 16 the ten-level button puts up an overlay before its checks: a check that
// stops it takes the overlay down again; a level-up that goes out keeps it for the guide.
TEST_F(TrainTest, GuideOverlayOfTheTenLevelButtonGoesWhenACheckFails) {
    loadGuide({{1160, 1, 10, 0, 0, "ten levels", 540, 350, 16, 0}, {1161, 0, 10, 0, 1, "done", 0, 0, 34, 0}});
    role().wLevel = 80;
    addHero(kTorvik, 7, 70, 1);
    ASSERT_NE(open(7), nullptr);
    g_GuideId = 1160;  // after the screen's enter, which would show the step's mask
    touch(pageWidget(kTenBtn));  // at the limit
    EXPECT_TRUE(tipShown(37u));
    frame(1.0f / 60);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);

    Data::CHero* low = addHero(kSolvi, 8, 10);
    CHeroTrainLayer::Instance()->SetSelectHero(low);
    CHeroTrainLayer::Instance()->AddSelectChildLayer(0);
    g_GuideId = 1160;
    role().dwGold = 100;  // the buy-gold box
    touch(pageWidget(kTenBtn));
    EXPECT_EQ(moneyPopups_, 1);
    frame(1.0f / 60);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);

    g_GuideId = 1160;
    role().dwGold = 100000;
    touch(pageWidget(kTenBtn));
    EXPECT_EQ(low->GetLevel(), 20);
    EXPECT_NE(g_pNetDelayLayer, nullptr);
}

// A table without the row of the hero's level: no costs shown and both buttons answer like
// at the limit, the missing row never read.
class EnhanceMissingRowTest : public TrainTest {};

TEST_F(EnhanceMissingRowTest, LevelWithoutRowShowsNoCostsAndAnswersAsAtTheLimit) {
    tablec::DatWriter w(2);
    for (int level = 1; level <= 12; ++level) w.ints({level, 100 * level}).endRow();
    static std::vector<uint8_t> bytes;  // the table keeps pointers into its buffer
    bytes = w.bytes();
    // A table of its own for this suite (the sample tables load again for the next one).
    CHeroEnhanceDataList* rows = &tables_->m_HeroEnhanceData;
    rows->~CHeroEnhanceDataList();
    new (rows) CHeroEnhanceDataList();
    ASSERT_TRUE(tables_->m_HeroEnhanceData.LoadContentFromMemory(bytes.data(), bytes.size(), "enhance"));
    role().wLevel = 30;
    Data::CHero* hero = addHero(kTorvik, 7, 12, 1);
    ASSERT_NE(open(7), nullptr);
    EXPECT_EQ(g_pEnhanceLayer->CurrentRow(), nullptr);
    for (const char* hidden : {kCost, kTenCost, kNext[0], kArrows[1]}) EXPECT_FALSE(shown(pageWidget(hidden))) << hidden;
    for (const char* button : {kOneBtn, kTenBtn}) {
        console_.clear();
        touch(pageWidget(button));
        EXPECT_TRUE(tipShown(37u)) << button;
    }
    EXPECT_EQ(hero->GetLevel(), 12);
    EXPECT_TRUE(levelUps().empty());
}

}  // namespace
}  // namespace herotraintest
