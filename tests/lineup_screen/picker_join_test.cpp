// The lineup with the real hero picker: adding leaves deck heroes out of the picker, its OK
// places the ticked hero with (4,4) and clears the lineup's adding flag.
#include <gtest/gtest.h>

#include "UI/HeroList/HeroListScreens.h"
#include "UI/HeroList/HeroSelectListLayer.h"
#include "lineup_fixture.h"

namespace lineuptest {
namespace {

TEST_F(LineupTest, ThePickersOkPlacesTheTickedHero) {
    RegisterHeroListScreens();  // the real picker in place of the recorder
    hero(20001, 1, 0);
    hero(30101, 2, 1);
    Data::CHero* off = hero(30204, 3, Data::kNoPosition);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    sent_.clear();
    touch(screen->mainCell(2));
    ASSERT_NE(g_pHeroSelectListLayer, nullptr);
    EXPECT_TRUE(screen->IsAddingHero());
    frame(1.0f / 60);
    ASSERT_EQ(g_pHeroSelectListLayer->heroes().size(), 1u) << "only the hero off the deck";
    EXPECT_EQ(g_pHeroSelectListLayer->heroes().front(), off);
    g_ChooseHeroIndexList.assign(1, off->GetBagPos());
    g_pHeroSelectListLayer->OkBtn();
    frame(1.0f / 60);
    EXPECT_EQ(g_pHeroSelectListLayer, nullptr);
    ASSERT_EQ(sentCount(4, 4), 1);
    EXPECT_EQ(sent_.back().payload, heroMove(2, 3));
    EXPECT_EQ(Data::g_player.GetDeckHero(2), off);
    EXPECT_FALSE(screen->IsAddingHero());
    EXPECT_EQ(screen->SelectedHero(), off);
}

}  // namespace
}  // namespace lineuptest
