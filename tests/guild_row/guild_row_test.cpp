// The guild row with and without its apply button, the apply and revoke requests by join mode,
// the press kept off the guild list's "more" button, and the guild order.
#include <algorithm>

#include "UI/Guild/AllianceApplyItemLayer.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Guild/GuildText.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "rank_fixture.h"

namespace ranktest {
namespace {

// The rows work on the fixture's own guild list: a press changes the applied flag in guilds_, and
// a row made earlier notices when the list is shortened. The list must therefore outlive the
// presses.
class GuildRow : public RankTest {
protected:
    // A row in the scene at the origin, showing entry `index` of the list.
    CAllianceApplyItemLayer* makeRow(int index, bool withButton) {
        CAllianceApplyItemLayer* row = CAllianceApplyItemLayer::create();
        scene_->addChild(row);
        row->SetMsg(index, guilds_, withButton);
        return row;
    }
    static std::string text(CAllianceApplyItemLayer* row, const char* path) {
        eng::ui::Widget* widget = LoginLayouts::FindWidget(row->layoutRoot(), path);
        if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) return label->getStringValue();
        if (auto* atlas = dynamic_cast<eng::ui::LabelAtlas*>(widget)) return atlas->getStringValue();
        return "<none>";
    }
    static std::string picture(eng::ui::Widget* widget) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(widget);
        return image ? image->getTextureFile() : "<none>";
    }
    // The search runs from the newest request back. An empty result can mean an empty payload or
    // no such request, so the tests also check how many were sent.
    std::vector<uint8_t> last(uint8_t type, uint8_t id) const {
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->type == type && it->id == id) return it->payload;
        return {};
    }

    // The values after the name are the emblem, level, leader, member count, applied flag and join
    // mode. The first id has four different bytes so that a wrong byte order shows in the payload.
    std::vector<GameNet::_SSCGuildListData> guilds_ = {
        Guild({0x01020304, "Ashen", 3, 2, "Ardent", 10, 0, 2}),
        Guild({502, "Birch", 7, 3, "Brisk", 5, 1, 2}),
        Guild({503, "Cold", 12, 2, "Cinder", 20, 0, 1}),
    };
};

TEST_F(GuildRow, FilledWithAndWithoutTheButtonAndTheButtonPictureByAppliedFlag) {
    CAllianceApplyItemLayer* row = makeRow(0, true);
    EXPECT_EQ(text(row, AllianceApplyItemLayout::kName), "Ashen");
    EXPECT_EQ(text(row, AllianceApplyItemLayout::kLeader), "Ardent");
    EXPECT_EQ(text(row, AllianceApplyItemLayout::kLevel), "Lv.2");
    EXPECT_EQ(text(row, AllianceApplyItemLayout::kMembers), "10");
    // The shown rank is the index plus one: entry 0 shows 1, and entry 1 below shows 2.
    EXPECT_EQ(text(row, AllianceApplyItemLayout::kRank), "1");
    EXPECT_EQ(picture(LoginLayouts::FindWidget(row->layoutRoot(), AllianceApplyItemLayout::kEmblem)),
              "json/texture/gonghui/gh_003.png");
    ASSERT_NE(row->applyButton(), nullptr);
    EXPECT_TRUE(row->applyButton()->isVisible());
    EXPECT_TRUE(row->applyButton()->isTouchEnabled());
    EXPECT_EQ(picture(row->applyButton()), "json/texture/btn/btn_gonghui_003.png");
    // Entry 1 already carries the applied flag, so its button starts with the second picture.
    EXPECT_EQ(picture(makeRow(1, true)->applyButton()), "json/texture/btn/btn_gonghui_004.png");

    // The emblem is changed before the row is made, since SetMsg fills the pictures.
    guilds_[2].byEmblem = 21;
    EXPECT_EQ(picture(LoginLayouts::FindWidget(makeRow(2, true)->layoutRoot(), AllianceApplyItemLayout::kEmblem)),
              "json/texture/gonghui/gh_001.png")
        << "an emblem without a picture keeps the layout's";

    CAllianceApplyItemLayer* plain = makeRow(1, false);
    EXPECT_FALSE(plain->applyButton()->isVisible());
    EXPECT_FALSE(plain->applyButton()->isTouchEnabled());
    EXPECT_EQ(text(plain, AllianceApplyItemLayout::kRank), "2");
    // The call goes past the touch handling, so hiding the button is not enough: BtnApply itself
    // has to refuse.
    plain->BtnApply(eng::Vec2(0, 0));
    EXPECT_TRUE(sent_.empty()) << "a row without the button never applies";
}

// The flag picks the request. At 0 the press sends 11 and sets it to 1; at 1 it sends 12 and
// clears it. The picture follows each time without an answer from the server.
TEST_F(GuildRow, JoinModeTwoTogglesAtOnceAndTheSecondPressRevokes) {
    CAllianceApplyItemLayer* row = makeRow(0, true);
    row->BtnApply(eng::Vec2(0, 0));
    ASSERT_EQ(sentCount(16, 11), 1);
    // The id 0x01020304 travels in four bytes, lowest first: 4, 3, 2, 1.
    EXPECT_EQ(last(16, 11), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(guilds_[0].byApplied, 1);
    EXPECT_EQ(picture(row->applyButton()), "json/texture/btn/btn_gonghui_004.png");
    EXPECT_EQ(g_pNetDelayLayer, nullptr) << "no waiting for an approval guild";
    row->BtnApply(eng::Vec2(0, 0));
    ASSERT_EQ(sentCount(16, 12), 1);
    EXPECT_EQ(last(16, 12), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(guilds_[0].byApplied, 0);
    EXPECT_EQ(picture(row->applyButton()), "json/texture/btn/btn_gonghui_003.png");
    EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, 0);
}

TEST_F(GuildRow, WithTheConnectionDownThePressChangesNothing) {
    CAllianceApplyItemLayer* row = makeRow(0, true);
    connected_ = false;
    // The status is cleared first, so the 3 found afterwards must come from this press.
    GameNet::g_iGameNetStatus = 0;
    row->BtnApply(eng::Vec2(0, 0));
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(guilds_[0].byApplied, 0);
    EXPECT_EQ(picture(row->applyButton()), "json/texture/btn/btn_gonghui_003.png");
    EXPECT_EQ(GameNet::g_iGameNetStatus, 3);
    GameNet::g_iGameNetStatus = 0;
}

// Entry 2 has join mode 1. Its press sends the same request 11, but also sets the flag that asks
// for the guild data and puts up the waiting layer.
TEST_F(GuildRow, JoinModeOneWaitsForTheGuildHome) {
    CAllianceApplyItemLayer* row = makeRow(2, true);
    row->BtnApply(eng::Vec2(0, 0));
    EXPECT_EQ(sentCount(16, 11), 1);
    EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, 1);
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_EQ(guilds_[2].byApplied, 0) << "the flag waits for the server";
}

TEST_F(GuildRow, AReleaseOverTheGuildListsMoreButtonDoesNothing) {
    eng::Node* listLayout = eng::Node::create();
    scene_->addChild(listLayout);
    RecordingGuildList guildList;
    guildList.layout = listLayout;
    // The global points at a local object here, so it has to be cleared before the test ends, as
    // happens further down.
    g_pAllianceApplicationList = &guildList;
    CAllianceApplyItemLayer* row = makeRow(0, true);
    // The point (600, 200) lies on the "more" button, and (600, 300) lies above it. The same row
    // is pressed at both, so the position alone makes the difference.
    row->BtnApply(eng::Vec2(600, 200));
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(guilds_[0].byApplied, 0);
    row->BtnApply(eng::Vec2(600, 300));
    EXPECT_EQ(sentCount(16, 11), 1) << "just above the rectangle";
    // Without the guild list there is nothing to keep the press off.
    g_pAllianceApplicationList = nullptr;
    row->BtnApply(eng::Vec2(600, 200));
    // The press at (600, 300) had set the applied flag, so this one revokes and counts as request
    // 12.
    EXPECT_EQ(sentCount(16, 12), 1);
}

TEST_F(GuildRow, ARowWhoseGuildLeftTheListStaysEmptyAndSendsNothing) {
    CAllianceApplyItemLayer* row = makeRow(1, true);
    // One entry remains, so index 1 of the row made before now lies past the end. The row has to
    // check its index at each press and not just when it is filled.
    guilds_.resize(1);
    row->BtnApply(eng::Vec2(0, 0));
    EXPECT_TRUE(sent_.empty());
    CAllianceApplyItemLayer* beyond = makeRow(5, true);
    EXPECT_EQ(text(beyond, AllianceApplyItemLayout::kName), "");
    beyond->BtnApply(eng::Vec2(0, 0));
    EXPECT_TRUE(sent_.empty());
}

// Guild 2 comes first by level 3 despite its single member. Guilds 3 and 1 share level 2 and go by
// 65535 against 10 members, and guild 4 is last at level 1 with 300. The count must be compared
// unsigned: as a signed 16-bit value 65535 would be -1.
TEST_F(GuildRow, TheOrderIsLevelThenMemberCountLargerFirst) {
    std::vector<GameNet::_SSCGuildListData> list = {
        Guild({1, "a", 1, 2, "x", 10, 0, 1}), Guild({2, "b", 1, 3, "x", 1, 0, 1}),
        Guild({3, "c", 1, 2, "x", 65535, 0, 1}), Guild({4, "d", 1, 1, "x", 300, 0, 1}),
    };
    std::sort(list.begin(), list.end(), bCompareApplicantItemFunc);
    const uint32_t expected[] = {2, 3, 1, 4};
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].dwGuildId, expected[i]) << i;
    // std::sort needs a strict order, in which no entry comes before itself.
    EXPECT_FALSE(bCompareApplicantItemFunc(list[0], list[0]));
}

}  // namespace
}  // namespace ranktest

namespace ranktest {
namespace {

TEST(ShownFieldText, ReadsInsideTheFieldAndStopsAtABadByte) {
    // Strings with zero bytes are given their length, since a literal alone would end at the first
    // zero. The literal after \xff is split because c and d are hex digits and would be read as
    // part of the escape.
    const struct {
        std::string field;  // the field's bytes, exactly its size
        std::string shown;
    } cases[] = {
        {std::string("Ashen\0\0\0", 8), "Ashen"},
        {"FullFull", "FullFull"},                                    // no terminator: the whole field
        {std::string("Ab\xff" "cd\0\0\0", 8), "Ab"},                 // a byte no character starts with
        {std::string("\xe5\x85\xac\xe4\xbc\x9a\0\0", 8), "\xe5\x85\xac\xe4\xbc\x9a"},
        {std::string("ab\xe5\x85", 4), "ab"},                        // a character cut by the field's end
        {std::string("\0abc", 4), ""},
    };
    // In the case cut by the field's end, \xe5 starts a character of three bytes and two are left,
    // so the text stops before it at "ab".
    for (const auto& c : cases) EXPECT_EQ(ShownFieldText(c.field.data(), c.field.size()), c.shown) << c.field;
    EXPECT_EQ(ShownFieldText(nullptr, 4), "");
}

}  // namespace
}  // namespace ranktest
