/*
 * Checks the helpers that dress an icon as a reward: picture, stars, quality frame, soul mark,
 * name and count. The fixture puts a new data manager behind the global pointer for each test, so
 * the helpers read the tables that the test itself loads. Expected pictures, names and colours are
 * worked out from the first row of each sample table rather than written down as ids. Many cases
 * call a helper twice on one icon, because the helpers find their children by tag and have to
 * update, hide or remove what an earlier call left there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "UI/Common/CommonFunc.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace {

using namespace Dunmarrow;
using eng::ui::ImageView;
using eng::ui::Label;
using eng::ui::Widget;

// Building a std::string from a null pointer is undefined, so a name that is null in a table row
// is turned into an empty string first.
std::string text(const char* s) { return s ? s : ""; }

// Keeps the x positions in child order, so comparing the result with a list checks the number of
// stars and their left-to-right order together.
std::vector<float> starXs(Widget* w) {
    std::vector<float> xs;
    for (eng::Node* child : w->getChildren()) {
        if (child->getTag() == kStarPicTag) xs.push_back(child->getPositionX());
    }
    return xs;
}

// Owns the data manager, the icon and the label of one test, and lends the manager to the code
// under test through GGameDataMgr. Tests that need table rows load them through load(); the others
// work with empty tables.
class RewardPictures : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->setPopupNotify(false);
        eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
        Game::initializeGameString();
        // The earlier pointer is kept so that TearDown can put it back. Without that the global
        // would point at a manager that is destroyed together with this fixture.
        saved_ = GGameDataMgr;
        GGameDataMgr = mgr_.get();
        image = ImageView::create();
        label = Label::create();
    }
    // Runs before the members are destroyed, so the global pointer has already left mgr_ when the
    // manager goes. The icon and the label are still held while the director is reset, and are
    // released afterwards by their RefPtr members.
    void TearDown() override {
        GGameDataMgr = saved_;
        eng::FileUtils::getInstance()->setSearchPaths({});
        eng::Director::getInstance()->reset();
    }
    // The result has to be asserted by the caller: the tests dereference rows().begin() straight
    // after loading, which is valid only when the table has at least one row.
    bool load(CProperty& table, const char* file) {
        return table.LoadContent((std::string(DM_ASSETS) + "/data/" + file).c_str());
    }
    CGameDataManager& mgr() { return *mgr_; }

    eng::RefPtr<ImageView> image;
    eng::RefPtr<Label> label;

private:
    // Created by its initializer, before SetUp runs, so SetUp can take the raw pointer from it.
    std::unique_ptr<CGameDataManager> mgr_ = std::make_unique<CGameDataManager>();
    CGameDataManager* saved_ = nullptr;
};

// The expected stars stand 20 points apart around x = 0, so the first one is at -10 * (count - 1).
// For 4 stars that gives -30, then -10, 10 and 30. The counts go up and down on purpose: going
// from 4 to 1 shows that surplus stars disappear, and the closing 0 shows that none remain.
TEST_F(RewardPictures, StarsAreCentredAndReplaceThoseOfAnEarlierCall) {
    struct Case {
        int count;
        std::vector<float> xs;
    } cases[] = {
        {3, {-20, 0, 20}}, {4, {-30, -10, 10, 30}}, {1, {0}}, {6, {-50, -30, -10, 10, 30, 50}}, {2, {-10, 10}}, {0, {}},
    };
    // One icon reused for every row, as a recycled list cell is.
    for (const Case& c : cases) {
        AddStarPic(image.get(), c.count);
        EXPECT_EQ(starXs(image.get()), c.xs) << c.count;
        for (eng::Node* child : image->getChildren()) {
            // The icon may carry children other than stars; the checks below, and the cast to
            // ImageView, hold for the star tag.
            if (child->getTag() != kStarPicTag) continue;
            EXPECT_EQ(child->getPositionY(), -50.0f);
            EXPECT_FLOAT_EQ(child->getScale(), 0.8f);
            EXPECT_EQ(static_cast<ImageView*>(child)->getTextureFile(), "json/texture/pic/pic_wuxing_001.png");
        }
    }
}

// The helpers must find their earlier child by its tag instead of adding another, otherwise a
// recycled icon would collect labels and frames with each use.
TEST_F(RewardPictures, MarksReuseTheirChild) {
    AddEvoLvlPic(image.get(), 3);
    // The cast gives null both when the child is absent and when it is not a Label, so the
    // assertion below covers both before the pointer is used.
    auto* level = dynamic_cast<Label*>(image->getChildWidgetByTag(kEvoLevelTag));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
    EXPECT_EQ(level->getStringValue(), "3");
    EXPECT_EQ(level->getPosition(), eng::Vec2(35, -40));
    // Level 0 hides the label but leaves it attached. Comparing with the earlier pointer shows
    // that it is the same object and not a new hidden one.
    AddEvoLvlPic(image.get(), 0);
    EXPECT_EQ(image->getChildWidgetByTag(kEvoLevelTag), level);
    EXPECT_FALSE(level->isVisible());

    // The second call has to change the picture of the frame made by the first, so the texture
    // checked below ends in 5 and not in 3.
    AddQualityPic(image.get(), 3);
    AddQualityPic(image.get(), 5);
    auto* frame = dynamic_cast<ImageView*>(image->getChildWidgetByTag(kQualityPicTag));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTextureFile(), "json/texture/pic/pic_biankuang_Q_5.png");
    // One level label and one frame make two. If the second quality call had added a frame of its
    // own, the count would be 3.
    EXPECT_EQ(image->getChildrenCount(), 2u);
}

TEST_F(RewardPictures, GiftImageCountLabelAndFixedRewards) {
    // With an empty text 110 the name check below would also pass for a label that was never
    // filled, so the test stops here in that case.
    ASSERT_STRNE(Game::GameString(110), "") << "sample strings should hold text 110";
    const eng::Color3B colour(10, 20, 30);
    ShowGiftImage(image.get(), 9, 0, 5, colour);
    auto* name = dynamic_cast<Label*>(image->getChildWidgetByTag(kGiftNameTag));
    auto* count = dynamic_cast<Label*>(image->getChildWidgetByTag(kGiftCountTag));
    ASSERT_TRUE(name && count);
    EXPECT_EQ(image->getTextureFile(), "json/texture/daoju/daoju_006.png");
    EXPECT_EQ(name->getStringValue(), Game::GameString(110));
    EXPECT_EQ(name->getColor(), colour);
    EXPECT_EQ(name->getPosition(), eng::Vec2(0, -70));
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->getStringValue(), "5");
    EXPECT_EQ(image->getChildWidgetByTag(kGiftFrameTag), nullptr) << "currencies have no frame";

    // Count 0 hides the count; type 5 draws nothing beyond the common set-up.
    ShowGiftImage(image.get(), 5, 0, 0, colour);
    // The pointers count and name come from the first call. They can be used again here because
    // the helper keeps its children and changes only their content and visibility.
    EXPECT_FALSE(count->isVisible());
    // This is still the picture that type 9 set, which shows that type 5 leaves the texture alone.
    EXPECT_EQ(image->getTextureFile(), "json/texture/daoju/daoju_006.png");
    EXPECT_EQ(image->getChildWidgetByTag(kGiftNameTag), name);

    // Type 0 hides the icon itself, although a count of 1 is passed.
    ShowGiftImage(image.get(), 0, 0, 1, colour);
    EXPECT_FALSE(image->isVisible());
}

TEST_F(RewardPictures, ItemPicByTypeFromTheSampleTables) {
    ASSERT_TRUE(load(mgr().m_HeroBaseData, "HeroBaseData.dat"));
    ASSERT_TRUE(load(mgr().m_ItemBaseData, "ItemBaseData.dat"));
    ASSERT_TRUE(load(mgr().m_EquipBaseData, "EquipBaseData.dat"));
    // These references point into the tables of the fixture's manager, so the tables must not be
    // loaded again while the cases are in use.
    const SHeroBaseData& hero = *mgr().m_HeroBaseData.rows().begin();
    const SItemBaseData& item = *mgr().m_ItemBaseData.rows().begin();
    const SEquipBaseData& equip = *mgr().m_EquipBaseData.rows().begin();
    char heroPic[64], itemPic[64], equipPic[64];
    // The picture id is padded with zeros to four digits for heroes and to three for items and
    // equipment: an id of 7 becomes m_a_0007.png for a hero and daoju_007.png for an item.
    std::snprintf(heroPic, sizeof heroPic, "json/texture/monster/a/m_a_%04d.png", hero.iPicId);
    std::snprintf(itemPic, sizeof itemPic, "json/texture/daoju/daoju_%03d.png", item.GetPicId());
    std::snprintf(equipPic, sizeof equipPic, "json/texture/zhuangbei/a/zb_a_%03d.png", equip.GetPicId());

    struct Case {
        int type;
        int id;
        std::string picture;
        std::string name;
        eng::Color3B colour;
        // A value above 0 is the number at the end of the frame's file name; 0 skips the frame
        // check in the loop.
        int frameQuality;  // 0: none
        int stars;
        // Tells whether the mark child exists at all. Here an unwanted mark is expected to be
        // removed, while ShowGiftImage is expected to keep its mark and hide it.
        bool mark;
    } cases[] = {
        {1, static_cast<int>(hero.iId), heroPic, text(hero.szName), {107, 107, 107}, 1, hero.iQuality, false},
        {7, static_cast<int>(hero.iId), heroPic, text(hero.szName), {201, 0, 255}, 4, 0, true},
        {2, item.iId, itemPic, text(item.szName), GetQualityColor(item.GetQuality()), item.GetQuality(), 0, false},
        {3, equip.iId, equipPic, text(equip.szName), GetQualityColor(equip.GetQuality()), equip.GetQuality(), 0, false},
        {8, equip.iId, equipPic, text(equip.szName), GetQualityColor(equip.GetQuality()), equip.GetQuality(), 0, true},
        {4, 0, "json/texture/daoju/daoju_001.png", Game::GameString(7), {0, 0, 0}, 0, 0, false},
        {10, 0, "json/texture/daoju/daoju_005.png", Game::GameString(126), {0, 0, 0}, 0, 0, false},
        // A hero whose row is missing: the old picture and name stay, the old stars do not.
        {1, 0x7FFFFFF0, heroPic, text(hero.szName), {107, 107, 107}, 1, 0, false},
    };
    // Each row gets a new icon, but the label is shared by the rows. The first ShowItemPic call
    // therefore puts the hero's name and colour back into it, which is what the last row, with its
    // missing hero, expects to find afterwards.
    for (const Case& c : cases) {
        eng::RefPtr<ImageView> icon(ImageView::create());
        // A recycled icon: it showed a five-star hero soul before.
        ShowItemPic(icon.get(), label.get(), 1, static_cast<int>(hero.iId), 1);
        // Stars and a mark are added by hand so that the next ShowItemPic call has something to
        // clear. A row with 0 stars and no mark passes only if both are gone.
        AddStarPic(icon.get(), 5);
        AddHunPic(icon.get(), "json/texture/pic/pic_chenghao2_013.png");
        // The count differs from the 1 of the first call, so the "12" checked below can only come
        // from this one.
        ShowItemPic(icon.get(), label.get(), c.type, c.id, 12);
        EXPECT_EQ(icon->getTextureFile(), c.picture) << c.type;
        EXPECT_EQ(label->getStringValue(), c.name) << c.type;
        EXPECT_EQ(label->getColor(), c.colour) << c.type;
        EXPECT_EQ(starXs(icon.get()).size(), static_cast<size_t>(c.stars)) << c.type;
        EXPECT_EQ(icon->getChildWidgetByTag(kHunPicTag) != nullptr, c.mark) << c.type;
        auto* num = dynamic_cast<Label*>(icon->getChildWidgetByTag(kItemNumTag));
        ASSERT_NE(num, nullptr);
        EXPECT_EQ(num->getStringValue(), "12");
        if (c.frameQuality > 0) {
            auto* frame = dynamic_cast<ImageView*>(icon->getChildWidgetByTag(kQualityPicTag));
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->getTextureFile(),
                      "json/texture/pic/pic_biankuang_Q_" + std::to_string(c.frameQuality) + ".png");
        }
    }
    // The hero soul's name in texts: the hero's name and the soul word.
    EXPECT_EQ(std::string(getItemName(7, static_cast<int>(hero.iId))),
              std::string(text(hero.szName)) + Game::GameString(50));
}

// The name colours by quality, as the layouts show them.
const eng::Color3B kQualityColour[] = {{255, 255, 255}, {107, 107, 107}, {0, 161, 81}, {0, 92, 255},
                                       {201, 0, 255},   {255, 120, 0},   {196, 0, 4}};

// Covers the same kinds of object as the test before, but through ShowGiftImage, which keeps its
// name, count, frame and mark as children of the icon. The qualities index kQualityColour, so
// those of the sample item and equipment must lie between 0 and 6.
TEST_F(RewardPictures, GiftImageOfObjectsShowsFrameMarkAndQualityColour) {
    ASSERT_TRUE(load(mgr().m_HeroBaseData, "HeroBaseData.dat"));
    ASSERT_TRUE(load(mgr().m_ItemBaseData, "ItemBaseData.dat"));
    ASSERT_TRUE(load(mgr().m_EquipBaseData, "EquipBaseData.dat"));
    const SHeroBaseData& hero = *mgr().m_HeroBaseData.rows().begin();
    const SItemBaseData& item = *mgr().m_ItemBaseData.rows().begin();
    const SEquipBaseData& equip = *mgr().m_EquipBaseData.rows().begin();
    const int heroId = static_cast<int>(hero.iId);
    // Matches no entry of kQualityColour, so the name's colour shows whether it came from the
    // quality or from the caller. Only the row without equipment data expects the caller's colour.
    const eng::Color3B given(10, 20, 30);
    struct Case {
        int type;
        int id;
        int frameQuality;   // 0: the frame stays hidden
        const char* mark;   // the soul mark's picture, nullptr: hidden (or absent)
        std::string name;
        eng::Color3B colour;
    } cases[] = {
        {1, heroId, 1, nullptr, text(hero.szName), kQualityColour[1]},
        {7, heroId, 4, "json/texture/pic/pic_chenghao2_013.png", text(hero.szName), kQualityColour[4]},
        {2, item.iId, item.GetQuality(), nullptr, text(item.szName), kQualityColour[item.GetQuality()]},
        {3, equip.iId, equip.GetQuality(), nullptr, text(equip.szName), kQualityColour[equip.GetQuality()]},
        {8, equip.iId, equip.GetQuality(), "json/texture/pic/pic_chenghao2_013_02.png", text(equip.szName),
         kQualityColour[equip.GetQuality()]},
        {3, 0x7FFFFFF0, 0, nullptr, "", given},  // no equipment row: the common set-up only
    };
    for (const Case& c : cases) {
        eng::RefPtr<ImageView> icon(ImageView::create());
        // This call creates the frame and the mark. That is why the checks below can demand that
        // both exist in every row and then look at their visibility, even for types that show
        // neither.
        ShowGiftImage(icon.get(), 7, heroId, 1, given);  // a recycled icon that showed a hero soul
        ShowGiftImage(icon.get(), c.type, c.id, 2, given);
        EXPECT_TRUE(icon->isVisible()) << c.type;
        auto* frame = dynamic_cast<ImageView*>(icon->getChildWidgetByTag(kGiftFrameTag));
        ASSERT_NE(frame, nullptr) << c.type;
        EXPECT_EQ(frame->isVisible(), c.frameQuality > 0) << c.type;
        if (c.frameQuality > 0) {
            EXPECT_EQ(frame->getTextureFile(),
                      "json/texture/pic/pic_biankuang_Q_" + std::to_string(c.frameQuality) + ".png")
                << c.type;
        }
        auto* mark = dynamic_cast<ImageView*>(icon->getChildWidgetByTag(kSoulTypeTag));
        ASSERT_NE(mark, nullptr) << c.type;
        EXPECT_EQ(mark->isVisible(), c.mark != nullptr) << c.type;
        if (c.mark) {
            EXPECT_EQ(mark->getTextureFile(), c.mark) << c.type;
        }
        auto* name = dynamic_cast<Label*>(icon->getChildWidgetByTag(kGiftNameTag));
        ASSERT_NE(name, nullptr);
        // For the row with no equipment data the text is not compared, only the colour, font and
        // size that the common set-up gives.
        if (c.frameQuality > 0) {
            EXPECT_EQ(name->getStringValue(), c.name) << c.type;
        }
        EXPECT_EQ(name->getColor(), c.colour) << c.type;
        EXPECT_EQ(name->getFontName(), "htm");
        EXPECT_FLOAT_EQ(name->getFontSize(), 20.0f);
        auto* count = dynamic_cast<Label*>(icon->getChildWidgetByTag(kGiftCountTag));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getStringValue(), "2");
        EXPECT_EQ(count->getPosition(), eng::Vec2(50, -35));
        // With the anchor at the right edge, x = 50 is where the number ends, and longer numbers
        // grow to the left.
        EXPECT_EQ(count->getAnchorPoint(), eng::Vec2(1, 0.5f));
        EXPECT_FLOAT_EQ(count->getFontSize(), 25.0f);
    }

    // Names in texts of the debris and of a type whose name is left out.
    EXPECT_EQ(std::string(getItemName(8, equip.iId)), text(equip.szName) + Game::GameString(206));
    // EXPECT_STREQ compares the characters. A plain EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(getItemName(13, 0), Game::GameString(0));
    EXPECT_STREQ(getItemName(12, 0), Game::GameString(150));
}

// The three money rows share one icon. The first sets the scale to 0.7, so the 1.0 of the next row
// shows that the scale is set again and not inherited.
TEST_F(RewardPictures, MoneyPicturesCountsAndMarks) {
    struct Money {
        int type;
        const char* picture;
        float scale;
    } money[] = {
        {6, "json/texture/pic/pic_shop_006.png", 0.7f},
        {13, "json/texture/pic/pic_gonghui_027.png", 1.0f},
        {4, "json/texture/pic/pic_ditu_012.png", 1.0f},
    };
    for (const Money& m : money) {
        ShowMoneyType(image.get(), m.type);
        EXPECT_EQ(image->getTextureFile(), m.picture) << m.type;
        EXPECT_FLOAT_EQ(image->getScale(), m.scale) << m.type;
    }

    AddItemNum(image.get(), 7);
    // The second number replaces the first: the label shows 30, not 37, and it is found under the
    // same tag.
    AddItemNum(image.get(), 30);
    auto* num = dynamic_cast<Label*>(image->getChildWidgetByTag(kItemNumTag));
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->getStringValue(), "30");
    // The anchor is the lower right corner, so the position (50, -50) fixes that corner whatever
    // the width of the number.
    EXPECT_EQ(num->getAnchorPoint(), eng::Vec2(1, 0));
    EXPECT_EQ(num->getPosition(), eng::Vec2(50, -50));
    EXPECT_FLOAT_EQ(num->getFontSize(), 20.0f);
    EXPECT_EQ(num->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(num->getLocalZOrder(), 3);

    struct Mark {
        int type;
        const char* picture;  // what the mark shows afterwards
    } marks[] = {
        {7, "json/texture/pic/pic_chenghao2_013.png"},
        {8, "json/texture/pic/pic_chenghao2_013_02.png"},
        {2, "json/texture/pic/pic_chenghao2_013_02.png"},  // other types leave the picture
    };
    // The order of the rows matters. Type 2 comes after type 8 and expects the picture of type 8
    // to be still there, with the mark visible.
    for (const Mark& m : marks) {
        AddPicSoulType(image.get(), m.type);
        auto* mark = dynamic_cast<ImageView*>(image->getChildWidgetByTag(kSoulTypeTag));
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->getTextureFile(), m.picture) << m.type;
        EXPECT_EQ(mark->getPosition(), eng::Vec2(39, 41));
        EXPECT_EQ(mark->getLocalZOrder(), 1001);
    }
}

// The returned image is itself the first digit, and the later digits are its children at multiples
// of the step. For 305 with step 24, the 3 is the parent, the 0 stands at x = 24 and the 5 at x =
// 48.
TEST_F(RewardPictures, NumberImageDigits) {
    eng::RefPtr<ImageView> number(addNumImage(305, 24, 6));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getTextureFile(), "json/texture/pic/sz/pic_shuzi2_003.png");
    // An ASSERT rather than an EXPECT, because digits[0] and digits[1] are read below.
    ASSERT_EQ(number->getChildrenCount(), 2u);
    const auto& digits = number->getChildren();
    EXPECT_EQ(static_cast<ImageView*>(digits[0])->getTextureFile(), "json/texture/pic/sz/pic_shuzi2_000.png");
    EXPECT_EQ(digits[0]->getPosition(), eng::Vec2(24, 0));
    EXPECT_EQ(digits[1]->getPosition(), eng::Vec2(48, 0));
}

}  // namespace
