// The hero album on the sample tables: the water page holds a group of 9 (30101 .. 30005) and
// one of 2, fire a group of 3 and one of 4, electric one of 2 and one of 3 (assets/tables/TuJian.txt).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/doc/GameDataManager.h"
#include "UI/Album/AlbumLayouts.h"
#include "UI/Album/AlbumScreens.h"
#include "UI/Album/TuJianItem.h"
#include "UI/Album/TuJianLayer.h"
#include "UI/HeroDetail/HeroDetailLayouts.h"
#include "UI/HeroDetail/HeroInfoLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Home/SystemMenuLayer.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "hero_detail/detail_fixture.h"
#include "test_support/layout_lookups.h"

namespace albumtest {
namespace {

using namespace Dunmarrow;
using namespace TuJianLayout;

// Adds the album's pop-ups to the hero detail fixture and keeps a copy of the hero groups, which
// live in the shared game data manager rather than in the fixture.
class Album : public herodetailtest::DetailTest {
protected:
    void SetUp() override {
        DetailTest::SetUp();
        RegisterHomePopups();
        RegisterAlbumScreens();
        for (int type = 0; type < CTuJianHeroData::kTypes; ++type)
            for (int group = 0; group < CTuJianHeroData::kAptitudes; ++group)
                saved_[type][group] = *album().GetTypeZiZhiHero(type, group);
    }
    void TearDown() override {
        // The base teardown runs first, so the game data manager must still be there after it for
        // the groups to be written back.
        DetailTest::TearDown();
        // The sample groups back for the next test (a test may have replaced some).
        for (int type = 0; type < CTuJianHeroData::kTypes; ++type)
            for (int group = 0; group < CTuJianHeroData::kAptitudes; ++group) setGroup(type, group, saved_[type][group]);
    }

    static CTuJianHeroData& album() { return GGameDataMgr->m_TuJianHeroData; }
    // The group index counts down from the top aptitude: group 0 is 14, group 2 is 12. The count
    // is passed on unchecked, which lets a test put in 40 or -5, and all id slots are copied
    // whatever the count says.
    static void setGroup(int type, int group, const STypeZiZHiHero& data) {
        STuJianHeroData row;
        row.iType = type;
        row.iAptitude = CTuJianHeroData::kTopAptitude - group;
        for (int k = 0; k < STuJianHeroData::kHeroMax; ++k) row.aiHeroId[k] = data.aiHeroId[k];
        row.iHeroNum = data.iCount;
        album().setTypeZiZHiHero(&row);
    }

    CTuJianLayer* openAlbum() {
        OpenPopup(kAlbumDoor);
        frame(0.01f);
        return layer();
    }
    // Searches the scene at each call instead of keeping a pointer, so a closed album gives null.
    CTuJianLayer* layer() const {
        for (eng::Node* child : scene_->getSecondNode()->getChildren())
            if (auto* album = dynamic_cast<CTuJianLayer*>(child)) return album;
        return nullptr;
    }
    // Null without an album or a list. Showing another element rebuilds the list, so the item has
    // to be fetched again afterwards.
    CTuJianItem* item(int group) const {
        return layer() && layer()->GetList() ? dynamic_cast<CTuJianItem*>(layer()->GetList()->getItem(group)) : nullptr;
    }
    // Icons carry the tag 1000 plus their place in the group, so icon(0, 1) is the second hero of
    // the top group.
    eng::ui::Widget* icon(int group, int i) const {
        CTuJianItem* it = item(group);
        return it && it->GetIconHolder() ? dynamic_cast<eng::ui::Widget*>(it->GetIconHolder()->getChildByTag(1000 + i))
                                          : nullptr;
    }
    // Counts every child of the holder, so a stray node there would show up as an extra icon.
    int icons(int group) const {
        CTuJianItem* it = item(group);
        return it && it->GetIconHolder() ? static_cast<int>(it->GetIconHolder()->getChildren().size()) : 0;
    }
    // Needs an open album: unlike item(), it does not check layer() for null.
    eng::ui::Widget* at(const char* path) const { return LoginLayouts::FindWidget(layer()->getLayoutRoot(), path); }
    // -1 tells a missing bar from an empty one, which reads 0.
    float barPercent() const {
        auto* bar = dynamic_cast<eng::ui::LoadingBar*>(at(kOwnedBar));
        return bar ? bar->getPercent() : -1;
    }
    static std::string aptitude(CTuJianItem* it) {
        for (eng::Node* child : it->getChildren())
            if (auto* digits = dynamic_cast<eng::ui::LabelAtlas*>(child)) return digits->getStringValue();
        return "<none>";
    }
    // Every label text the item shows (its group count among them).
    static std::vector<std::string> labels(CTuJianItem* it) {
        std::vector<std::string> out;
        for (eng::Node* child : it->getChildren())
            if (auto* label = dynamic_cast<eng::ui::Label*>(child)) out.push_back(label->getStringValue());
        return out;
    }

    STypeZiZHiHero saved_[CTuJianHeroData::kTypes][CTuJianHeroData::kAptitudes];
};

TEST_F(Album, LayoutHoldsEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(AlbumLayouts::AllLayoutLookups()));
}

TEST_F(Album, TheMenuButtonOpensItOnWaterAndCloseLeavesNothingBehind) {
    OpenPopup(kMenuPopup);
    ASSERT_NE(g_pMenulayer, nullptr);
    // Counted with the menu still open, so the menu's own handlers may be included; after the
    // album's close the count is therefore only required not to be higher.
    const size_t before = director()->getTouchDispatcher()->handlerCount();
    press(LoginLayouts::FindWidget(g_pMenulayer->getLayoutRoot(), MenuLayout::kAlbumBtn));
    frame(0.01f);
    EXPECT_EQ(g_pMenulayer, nullptr) << "the menu closes first";
    ASSERT_NE(layer(), nullptr);
    EXPECT_TRUE(consoleHas("{CTuJianLayer}: create now!"));
    EXPECT_EQ(layer()->GetCurrentElement(), CTuJianLayer::kWater);
    EXPECT_EQ(layer()->getFilterPriority(), -200);
    // One item per aptitude group, although water fills only two of the four.
    ASSERT_EQ(layer()->GetList()->getItems().size(), 4u);
    EXPECT_TRUE(at(kWaterSelected)->isVisible());
    EXPECT_FALSE(at(kFireSelected)->isVisible());
    EXPECT_FALSE(at(kElecSelected)->isVisible());

    press(at(kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_TRUE(consoleHas("{CTuJianLayer}: destroy now!"));
    EXPECT_LE(director()->getTouchDispatcher()->handlerCount(), before) << "its touch handlers are gone";
}

TEST_F(Album, GroupsGetRowsHeightsAndIconPositionsByTheirCount) {
    ASSERT_NE(openAlbum(), nullptr);
    // Four icons make a row; the first row takes a height of 213 and each further one 155, so 9
    // heroes in 3 rows need 213 + 2 x 155 = 523. An empty group keeps the height of one row.
    const struct {
        int group, count;
        float height;
    } cases[] = {{0, 9, 523}, {1, 2, 213}, {2, 0, 213}, {3, 0, 213}};
    for (const auto& c : cases) {
        CTuJianItem* it = item(c.group);
        ASSERT_NE(it, nullptr) << c.group;
        EXPECT_EQ(it->GetGroup().iCount, c.count) << c.group;
        EXPECT_EQ(it->getSize().width, 732) << c.group;
        EXPECT_EQ(it->getSize().height, c.height + 40) << c.group;
        EXPECT_EQ(it->GetBackground()->getSize().height, c.height) << c.group;
        EXPECT_EQ(icons(c.group), c.count) << c.group;
        EXPECT_EQ(aptitude(it), std::to_string(14 - c.group));
        // For icon 5 of the first group, column 1 and row 1 give x = 172 - 269 = -97 and y = 523 /
        // 2 - 110 - 150 = 1.5.
        const float y0 = c.height / 2 - 110;
        for (int i = 0; i < c.count; ++i) {
            eng::ui::Widget* w = icon(c.group, i);
            ASSERT_NE(w, nullptr) << c.group << "/" << i;
            EXPECT_EQ(w->getPosition(), eng::Vec2((i % 4) * 172.0f - 269, y0 - (i / 4) * 150.0f)) << i;
        }
    }
    EXPECT_EQ(CTuJianItem::HeightFor(13), 678) << "a fourth row";
    EXPECT_EQ(CTuJianItem::HeightFor(20), 833);
}

TEST_F(Album, UnownedHeroesAreGreyAndTheBarCountsTheOwnedOfTheElement) {
    ASSERT_NE(ownHero(30101, 501), nullptr);
    ASSERT_NE(ownHero(30403, 502), nullptr);
    ASSERT_NE(openAlbum(), nullptr);
    const eng::Color3B grey(66, 66, 66), white(255, 255, 255);
    const int water[9] = {30101, 30204, 30302, 30403, 30505, 30601, 30002, 30004, 30005};
    // The ids stand in the group's own order, which is also the order of the icon tags.
    for (int i = 0; i < 9; ++i) {
        const bool owned = water[i] == 30101 || water[i] == 30403;
        EXPECT_EQ(icon(0, i)->getColor(), owned ? white : grey) << water[i];
    }
    // The group's count is the last label among the item's children, hence back().
    EXPECT_EQ(labels(item(0)).back(), "2/9");
    EXPECT_EQ(labels(item(1)).back(), "0/2");
    // The page's count covers all its groups: 9 + 2 heroes, two of them owned.
    EXPECT_EQ(dynamic_cast<eng::ui::Label*>(at(kOwnedLabel))->getStringValue(), "2/11");
    EXPECT_FLOAT_EQ(barPercent(), 2.0f / 11 * 100);
}

TEST_F(Album, AllOwnedFillsTheBarAndTheSameElementTwiceDoesNotRebuild) {
    // The id modulo 100 gives each of the seven heroes a different second argument: 30302 gives
    // 602, 30204 gives 604.
    for (int id : {30302, 30403, 30601, 30008, 30009, 30010, 30204}) ASSERT_NE(ownHero(id, 600 + id % 100), nullptr) << id;
    ASSERT_NE(openAlbum(), nullptr);
    press(at(kFireBtn));
    frame(0.01f);
    EXPECT_EQ(layer()->GetCurrentElement(), CTuJianLayer::kFire);
    EXPECT_TRUE(at(kFireSelected)->isVisible());
    EXPECT_FALSE(at(kWaterSelected)->isVisible());
    EXPECT_EQ(dynamic_cast<eng::ui::Label*>(at(kOwnedLabel))->getStringValue(), "7/7");
    EXPECT_FLOAT_EQ(barPercent(), 100);
    EXPECT_EQ(item(0)->GetGroup().iCount, 3);
    EXPECT_EQ(item(2)->GetGroup().iCount, 4) << "aptitude 12";

    // A rebuild would put new items in the list, so the same pointer afterwards shows that the
    // second press changed nothing.
    CTuJianItem* first = item(0);
    press(at(kFireBtn));
    frame(0.01f);
    EXPECT_EQ(item(0), first) << "the list is not rebuilt";
    // 0 and 4 lie just outside the range and must leave both the page and its list as they are.
    layer()->ShowHero(0);
    layer()->ShowHero(4);
    EXPECT_EQ(layer()->GetCurrentElement(), CTuJianLayer::kFire) << "only elements 1 to 3";
    EXPECT_EQ(item(0), first);
}

TEST_F(Album, TableCountsAreClampedAndAnEmptyElementShowsZeroOfZero) {
    // Electric (type 3): a group claiming 40 heroes, one claiming -5, two empty.
    STypeZiZHiHero many;
    // The groups have to be replaced before the page is shown, as the list takes its counts when
    // it is built.
    many.iCount = 40;
    for (int k = 0; k < STuJianHeroData::kHeroMax; ++k) many.aiHeroId[k] = 30101;
    STypeZiZHiHero negative;
    negative.iCount = -5;
    setGroup(3, 0, many);
    setGroup(3, 1, negative);
    setGroup(3, 2, STypeZiZHiHero());
    setGroup(3, 3, STypeZiZHiHero());
    ASSERT_NE(openAlbum(), nullptr);
    press(at(kElecBtn));
    frame(0.01f);
    // 40 is cut to 12, three full rows, hence the height of 523. The entries repeat one hero and
    // still get an icon each.
    EXPECT_EQ(item(0)->GetGroup().iCount, 12);
    EXPECT_EQ(icons(0), 12);
    EXPECT_EQ(item(0)->getSize().height, 523 + 40);
    // -5 becomes 0 and is not subtracted, so the page's total is 12 + 0, not 7.
    EXPECT_EQ(item(1)->GetGroup().iCount, 0);
    EXPECT_EQ(icons(1), 0);
    EXPECT_EQ(dynamic_cast<eng::ui::Label*>(at(kOwnedLabel))->getStringValue(), "0/12");

    setGroup(3, 0, STypeZiZHiHero());
    // Asking for the element already shown does nothing, so the emptied group appears only after
    // going to another page and back.
    layer()->ShowHero(CTuJianLayer::kWater);
    layer()->ShowHero(CTuJianLayer::kElec);
    EXPECT_EQ(dynamic_cast<eng::ui::Label*>(at(kOwnedLabel))->getStringValue(), "0/0");
    EXPECT_EQ(barPercent(), 0) << "an empty bar, no division";
}

TEST_F(Album, AHeroTapOpensTheViewOnlyDetailOnceAndItsCloseDestroysIt) {
    ASSERT_NE(openAlbum(), nullptr);
    press(icon(0, 1));  // Sölvi, not owned
    frame(0.01f);
    RHeroInfoLayer* detail = HeroInfoLayer();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->IsViewOnly());
    ASSERT_NE(detail->GetHero(), nullptr);
    EXPECT_EQ(detail->GetHero()->GetBase()->iId, 30204u);
    EXPECT_EQ(Data::g_player.GetBag().IsHeroExistById(30204), false) << "a display hero, never the player's";

    // A second tap while it is open builds nothing: the same pop-up shows the same hero.
    press(icon(0, 2));
    frame(0.01f);
    EXPECT_EQ(HeroInfoLayer(), detail);
    // The second tap was on 30302, so 30204 here shows that the open pop-up was not handed the new
    // hero.
    EXPECT_EQ(detail->GetHero()->GetBase()->iId, 30204u);
    EXPECT_EQ(secondOverlays<RHeroInfoLayer>(), 1);

    press(LoginLayouts::FindWidget(detail->getLayoutRoot(), HeroInfoLayout::kCloseBtn));
    frame(0.05f);
    EXPECT_EQ(HeroInfoLayer(), nullptr);
    EXPECT_TRUE(consoleHas("{RHeroInfoLayer}: destroy now!"));
    EXPECT_NE(layer(), nullptr) << "the album stays";
}

TEST_F(Album, WithoutTheDetailPopUpTheDisplayHeroIsDeleted) {
    // With an empty factory the pop-up cannot be built, so nothing takes over the display hero and
    // the tap's own path has to delete it.
    RegisterPopupFactory(kHeroInfoPopup, {});
    ASSERT_NE(openAlbum(), nullptr);
    press(icon(0, 0));  // the leak check of the sanitizer build sees a hero left behind
    frame(0.01f);
    EXPECT_TRUE(consoleHas("Popup{RHeroInfoLayer} is not available"));
    EXPECT_EQ(HeroInfoLayer(), nullptr);
}

}  // namespace
}  // namespace albumtest
