// The congress hall in the root scene on the sample tables: tabs by post, the info panel, the
// member and applicant rows, the ranking, the join mode switch, and the leave and disband boxes.
#include <cstring>

#include "Data/doc/AllianceData.h"
#include "Data/doc/GameDataManager.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Guild/AlliancePicSelectTipsLayer.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "hall_fixture.h"
#include "test_support/layout_lookups.h"

namespace halltest {
namespace {

using namespace CongressHallLayout;

// The row count doubles as the number of the top level in the info panel test, because level rows
// are fetched by level starting from 1.
int levelCount() { return GGameDataMgr->m_AllianceLvlData.GetAllianceLvlNum(); }
const SAllianceLvlData* levelRow(int level) {
    return GGameDataMgr->m_AllianceLvlData.GetAllianceLvlData(level);
}

// Checks the widget paths against the layouts in one place. The tests below use many lookups
// without a null check, so a renamed widget is reported here by name instead of only crashing
// them.
TEST_F(HallTest, TheLayoutsHoldEveryWidgetTheScreensLookUp) {
    dmtest::expectLayoutsHoldLookups(GuildHallLayouts::AllLayoutLookups());
}

TEST_F(HallTest, APlainMemberHasNoApplicantsTabNorTheOfficersControls) {
    setGuild(1, 500, 1);
    fiveMembers(3);
    CCongressHallLayer* hall = open();
    ASSERT_NE(hall, nullptr);
    eng::ui::Layout* root = hall->getLayoutRoot();
    EXPECT_EQ(hall->currentTab(), CCongressHallLayer::kTabInfo) << "the hall opens on the info tab";
    eng::ui::Widget* applicants = LoginLayouts::FindWidget(root, kApplicantsTab);
    eng::ui::Widget* ranking = LoginLayouts::FindWidget(root, kRankingTab);
    EXPECT_FALSE(applicants->isVisible());
    EXPECT_FALSE(applicants->isTouchEnabled());
    EXPECT_EQ(ranking->getPosition(), applicants->getPosition()) << "the ranking tab takes the applicants tab's place";
    EXPECT_FALSE(shown(root, kJoinModeSwitch));
    EXPECT_FALSE(shown(root, kOfficerMark));
    EXPECT_FALSE(shown(root, kOfficerButton));
    EXPECT_FALSE(LoginLayouts::FindWidget(root, kEmblem)->isTouchEnabled());
    EXPECT_FALSE(LoginLayouts::FindWidget(root, kNoticeInput)->isTouchEnabled());

    // The members tab is chosen first so that a refused switch can be told from a fall back to the
    // info tab, where the hall started.
    hall->ShiftFunc(CCongressHallLayer::kTabMembers);
    hall->ShiftFunc(CCongressHallLayer::kTabApplicants);
    EXPECT_EQ(hall->currentTab(), CCongressHallLayer::kTabMembers) << "a plain member's applicants tab keeps the tab";
    EXPECT_TRUE(hall->applicants().empty());

    // Hidden or untouchable widgets do not stop a direct call, so this shows that the handlers
    // send nothing for post 3 on their own account.
    hall->OnJoinModeSwitch();
    hall->OnEmblem();
    EXPECT_TRUE(sent_.empty());
}

TEST_F(HallTest, AnOfficerSeesTheApplicantsTabAndTheRankingTabInItsOwnPlace) {
    setGuild(1, 500, 1);
    fiveMembers(2);
    CCongressHallLayer* hall = open();
    eng::ui::Layout* root = hall->getLayoutRoot();
    EXPECT_TRUE(shown(root, kApplicantsTab));
    // With the applicants tab visible the ranking tab is not moved onto it, so the two do not
    // overlap.
    EXPECT_EQ(LoginLayouts::FindWidget(root, kRankingTab)->getPosition(), eng::Vec2(620, 1068));
    EXPECT_TRUE(shown(root, kJoinModeSwitch));
    EXPECT_TRUE(LoginLayouts::FindWidget(root, kEmblem)->isTouchEnabled());
    auto* info = LoginLayouts::Find<eng::ui::Button>(root, CongressHallLayout::kInfoTab);
    EXPECT_EQ(info->getBrightStyle(), eng::ui::BrightStyle::Highlight);

    hall->ShiftFunc(CCongressHallLayer::kTabApplicants);
    EXPECT_EQ(hall->currentTab(), CCongressHallLayer::kTabApplicants);
    // Only Fable and Gale, put with post 0, are listed; the five members stay out.
    EXPECT_EQ(hall->applicants().size(), 2u);
    EXPECT_FALSE(shown(root, kInfoPanel));
    EXPECT_EQ(info->getBrightStyle(), eng::ui::BrightStyle::Normal);
    CCongressItemLayer* applicant = row(hall, 0);
    ASSERT_NE(applicant, nullptr);
    EXPECT_TRUE(shown(applicant->layoutRoot(), CongressItemLayout::kAcceptBtn));
    EXPECT_FALSE(shown(applicant->layoutRoot(), CongressItemLayout::kActionBtn));
    EXPECT_EQ(text(applicant->layoutRoot(), CongressItemLayout::kContribution), "0");
    applicant->OnAccept(true);
    ASSERT_EQ(sentCount(16, 13), 1);
    // The request is nine bytes: the answer, 1 to accept or 0 to refuse, then the applicant's role
    // id. For Fable, id 2001 or 0x7D1, that would be 01 D1 07 and six zero bytes.
    std::vector<uint8_t> expected{1};
    const std::vector<uint8_t> id = le64(applicant->memberId());
    expected.insert(expected.end(), id.begin(), id.end());
    EXPECT_EQ(last(16, 13), expected);
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    // Accepting does not take the first applicant out of the model before the server answers, so
    // the second row is still at index 1.
    row(hall, 1)->OnAccept(false);
    EXPECT_EQ(last(16, 13)[0], 0) << "refuse";
}

TEST_F(HallTest, TheInfoPanelBelowAndAtTheTopLevel) {
    const SAllianceLvlData* first = levelRow(1);
    const SAllianceLvlData* second = levelRow(2);
    ASSERT_TRUE(first && second);
    // The first value of a level row is the experience its bar is measured against, so half of it
    // must read 50 percent. Join mode 2 and emblem 7 choose the two pictures checked below.
    setGuild(1, static_cast<uint32_t>(first->aiInfo[0] / 2), 2, 7, "Ashen", "");
    fiveMembers(1);
    CCongressHallLayer* hall = open();
    eng::ui::Layout* root = hall->getLayoutRoot();
    EXPECT_EQ(text(root, kName), "Ashen");
    EXPECT_EQ(text(root, kLevel), "1");
    EXPECT_EQ(text(root, kMembers), "5/" + std::to_string(first->aiInfo[2]));
    EXPECT_EQ(LoginLayouts::Find<eng::ui::LoadingBar>(root, kExpBar)->getPercent(), 50);
    EXPECT_TRUE(shown(root, kNextLevelPanel));
    EXPECT_FALSE(shown(root, kMaxLevelMark));
    // The next level panel shows gains, not totals: limits of 30 and 35 members would read "+5".
    EXPECT_EQ(text(root, kNextMemberLimit), "+" + std::to_string(second->aiInfo[2] - first->aiInfo[2]));
    EXPECT_EQ(text(root, kNextGoodsCount), "+" + std::to_string(second->iShopSize - first->iShopSize));
    EXPECT_TRUE(shown(root, kEmptyNotice)) << "an empty notice shows its mark";
    EXPECT_EQ(picture(root, kEmblem), "json/texture/gonghui/gh_007.png");
    EXPECT_EQ(picture(root, kJoinModePicture), GuildHallPictures::kJoinByApproval);

    // The last level row has no row after it to compare with, so the panel must switch to its
    // maximum mark. The experience is only 10 here, which shows that the full bar does not come
    // from a division.
    const int top = levelCount();
    setGuild(top, 10, 1, 21, "Ashen", std::string(302, 'n'));
    // setGuild changes only the model; the open panel keeps its old texts and pictures until it is
    // filled again. That is also why emblem 21 leaves picture 7 from the first half in place.
    hall->SetLayout1Info();
    EXPECT_EQ(LoginLayouts::Find<eng::ui::LoadingBar>(root, kExpBar)->getPercent(), 100) << "the top level is full";
    EXPECT_FALSE(shown(root, kNextLevelPanel));
    EXPECT_TRUE(shown(root, kMaxLevelMark));
    EXPECT_EQ(text(root, kNotice), std::string(302, 'n')) << "a 302-byte notice shown whole";
    EXPECT_FALSE(shown(root, kEmptyNotice));
    EXPECT_EQ(picture(root, kEmblem), "json/texture/gonghui/gh_007.png") << "emblem 21 loads no picture";
    EXPECT_EQ(picture(root, kJoinModePicture), GuildHallPictures::kJoinAtOnce);
}

TEST_F(HallTest, AMemberListOnTheInfoTabRewritesTheMembersLabelToTheBareCount) {
    setGuild(1, 0, 1);
    fiveMembers(3);
    CCongressHallLayer* hall = open();
    // The three-byte payload brings no member entries, so the five members come from the model.
    // setGuild never writes byte 341, so the count found there was not prepared by the test.
    reply(16, 4, {1, 0, 0}, &GameNet::Recv_NET_GS_GUILD_MemberList);
    EXPECT_EQ(text(hall->getLayoutRoot(), kMembers), "5");
    EXPECT_EQ(Data::g_player.GetAllianceData().byData[341], 5) << "the guild record's member count follows";
}

// Covers order, frames, post pictures and actions in one list. Entries run from the smallest key
// to the largest and the table fills from the bottom, so index 0 is the lowest row and index 4 the
// top one.
TEST_F(HallTest, MembersFillBottomUpWithThePresidentOnTopAndTheirPosts) {
    setGuild(1, 0, 1);
    fiveMembers(1);
    CCongressHallLayer* hall = open();
    hall->ShiftFunc(CCongressHallLayer::kTabMembers);
    ASSERT_EQ(hall->members().size(), 5u);
    EXPECT_EQ(hall->members().back(), kOwnId) << "the president has the largest key: the top row";
    CCongressItemLayer* own = row(hall, 4);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(shown(own->layoutRoot(), CongressItemLayout::kActionBtn))
        << "the president must hand over before leaving";
    EXPECT_EQ(picture(own->layoutRoot(), CongressItemLayout::kFrame), GuildHallPictures::kOwnRowFrame);
    EXPECT_EQ(picture(own->layoutRoot(), CongressItemLayout::kPost), "json/texture/pic/pic_gonghui_029.png");
    // Dusk is a plain member with 59 seconds offline, which gives the seconds form of the offline
    // text and the picture of post 3.
    CCongressItemLayer* dusk = row(hall, 1);
    ASSERT_EQ(dusk->memberId(), 1004u);
    EXPECT_EQ(text(dusk->layoutRoot(), CongressItemLayout::kOnline), "离线59秒");
    EXPECT_EQ(text(dusk->layoutRoot(), CongressItemLayout::kName), "Dusk");
    EXPECT_EQ(text(dusk->layoutRoot(), CongressItemLayout::kLevel), "Lv.30");
    EXPECT_EQ(picture(dusk->layoutRoot(), CongressItemLayout::kPost), "json/texture/pic/pic_gonghui_031.png");
    EXPECT_EQ(picture(dusk->layoutRoot(), CongressItemLayout::kFrame), GuildHallPictures::kRowFrame);
    EXPECT_FALSE(shown(dusk->layoutRoot(), CongressItemLayout::kAcceptBtn));

    dusk->OnAction();
    ASSERT_NE(CTopMemberTipsLayer::Instance(), nullptr) << "another member's action opens the member card";
    EXPECT_EQ(CTopMemberTipsLayer::Instance()->memberId(), 1004u);
}

TEST_F(HallTest, APostOutsideOneToThreeShowsNoPostPictureAndANameStopsAtABadByte) {
    setGuild(1, 0, 1);
    put({kOwnId, "Ardent", 1, 900});
    // The hex escape ends at the letter i, which is no hex digit, so the name holds the bytes FF
    // and FE between "Br" and "isk". Neither byte can occur in UTF-8. Post 7 is not 0, so this is
    // still built as a member, not an applicant.
    put({1002, std::string("Br\xff\xfeisk"), 7, 100});
    CCongressHallLayer* hall = open();
    hall->ShiftFunc(CCongressHallLayer::kTabMembers);
    CCongressItemLayer* odd = row(hall, 0);
    ASSERT_NE(odd, nullptr);
    ASSERT_EQ(odd->memberId(), 1002u);
    EXPECT_FALSE(shown(odd->layoutRoot(), CongressItemLayout::kPost));
    EXPECT_EQ(text(odd->layoutRoot(), CongressItemLayout::kName), "Br") << "only the valid UTF-8 start";
}

// Each pair of cases sits on the two sides of a unit change, at 60, 3600 and 86400 seconds. The
// text uses the largest unit that fits and drops the rest: 3599 seconds are 59 whole minutes, and
// 86399 are 23 whole hours.
TEST_F(HallTest, OfflineTimes) {
    const struct {
        uint32_t seconds;
        const char* text;
    } cases[] = {{0, "在线"},           {59, "离线59秒"},      {60, "离线1分钟"}, {3599, "离线59分钟"},
                 {3600, "离线1小时"},   {86399, "离线23小时"}, {86400, "离线1天"}};
    for (const auto& c : cases) EXPECT_EQ(OfflineTimeText(c.seconds), c.text) << c.seconds;
}

// The president's own button depends on the number of members: alone, the button is shown and
// leads to disbanding; with anyone else in the guild it is hidden.
TEST_F(HallTest, ALastMemberGetsTheDisbandBoxAndOthersTheLeaveBox) {
    setGuild(1, 0, 1);
    put({kOwnId, "Ardent", 1});
    CCongressHallLayer* hall = open();
    hall->ShiftFunc(CCongressHallLayer::kTabMembers);
    CCongressItemLayer* own = row(hall, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(shown(own->layoutRoot(), CongressItemLayout::kActionBtn));
    auto* action = LoginLayouts::Find<eng::ui::Button>(own->layoutRoot(), CongressItemLayout::kActionBtn);
    EXPECT_EQ(action->getNormalTexture(), GuildHallPictures::kLeaveNormal);
    own->OnAction();
    ASSERT_NE(g_pAllianceBoxTipsLayer, nullptr);
    EXPECT_EQ(g_pAllianceBoxTipsLayer->kind(), AllianceBox::kDisband);
    EXPECT_EQ(g_pAllianceBoxTipsLayer->message(), Game::FormatGameString(241, {"Ardent"}));
    // A second press while the box is open must not build another one, so the console still holds
    // a single creation line.
    own->OnAction();
    EXPECT_EQ(consoleCount("{CAllianceBoxTipsLayer}: create now"), 1) << "one box at a time";
    g_pAllianceBoxTipsLayer->OnOk();
    EXPECT_EQ(sentCount(16, 9), 1);
    // The disband request carries no payload. The count above is what proves it was sent, as
    // last() is empty for an unsent request too.
    EXPECT_TRUE(last(16, 9).empty());
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_EQ(g_pAllianceBoxTipsLayer, nullptr);

    put({1002, "Brisk", 3});
    // Putting a member changes only the model. Going to another tab and back makes the hall list
    // its members again with Brisk among them.
    hall->ShiftFunc(CCongressHallLayer::kTabInfo);
    hall->ShiftFunc(CCongressHallLayer::kTabMembers);
    // The own row is found by its id, so the check does not depend on where the new member is
    // sorted.
    for (unsigned i = 0; i < 2; ++i) {
        CCongressItemLayer* r = row(hall, i);
        if (r && r->memberId() == kOwnId) {
            EXPECT_FALSE(shown(r->layoutRoot(), CongressItemLayout::kActionBtn));
        }
    }
}

// The kind of box is fixed when it opens, but the guild can change beneath it. OnOk compares the
// two again, and on a mismatch it closes the box and sends neither request, in both directions.
TEST_F(HallTest, ALeaveOrDisbandBoxThatNoLongerFitsTheGuildSendsNothing) {
    setGuild(1, 0, 1);
    put({kOwnId, "Ardent", 1});
    OpenLeaveOrDisbandBox();
    ASSERT_EQ(g_pAllianceBoxTipsLayer->kind(), AllianceBox::kDisband);
    put({1002, "Brisk", 3});  // someone joined under the open box
    g_pAllianceBoxTipsLayer->OnOk();
    EXPECT_EQ(sentCount(16, 9), 0);
    EXPECT_EQ(sentCount(16, 10), 0);
    EXPECT_EQ(g_pAllianceBoxTipsLayer, nullptr);
    EXPECT_TRUE(consoleHas("no longer fits"));

    OpenLeaveOrDisbandBox();
    ASSERT_EQ(g_pAllianceBoxTipsLayer->kind(), AllianceBox::kLeave);
    EXPECT_EQ(g_pAllianceBoxTipsLayer->message(), Game::FormatGameString(240, {"Ardent"}));
    // Now the opposite change: the box asked about leaving a guild of two, and the player is left
    // alone in it.
    Data::g_player.DestoryAllianceMember(1002);
    g_pAllianceBoxTipsLayer->OnOk();
    EXPECT_EQ(sentCount(16, 9), 0) << "a box that asked to leave never disbands";
    EXPECT_EQ(sentCount(16, 10), 0);

    put({1002, "Brisk", 3});
    OpenLeaveOrDisbandBox();
    g_pAllianceBoxTipsLayer->OnOk();
    // Kind and guild agree this time, so the leave request goes out with the player's own role id
    // as its eight-byte payload.
    EXPECT_EQ(last(16, 10), le64(kOwnId));

    // Without an own member object nothing is sent.
    Data::g_player.DestoryAllianceMember(kOwnId);
    // Brisk is still in the guild but the player's own member is gone. The count of 1 below is the
    // request from the step before, so this press adds none.
    OpenLeaveOrDisbandBox();
    g_pAllianceBoxTipsLayer->OnOk();
    EXPECT_EQ(sentCount(16, 10), 1);
    EXPECT_EQ(sentCount(16, 9), 0);
}

TEST_F(HallTest, TheRankingListsRankOneAtTheTopAndAnEmptyAnswerNoRows) {
    setGuild(1, 0, 1);
    fiveMembers(3);
    CCongressHallLayer* hall = open();
    // The answer starts with the number of guilds, then holds 61 bytes for each, so this list is
    // 184 bytes long.
    std::vector<uint8_t> list{3};
    const struct {
        uint32_t id;
        const char* name;
        uint8_t level;
        uint16_t members;
    } guilds[] = {{1, "Low", 1, 9}, {2, "High", 3, 1}, {3, "Mid", 2, 5}};
    // The fields are packed without padding: four bytes of id, 27 of name, one byte, the level, 24
    // zero bytes, then four more bytes that begin with the member count. Changing any width shifts
    // every guild after the first.
    for (const auto& g : guilds) {
        for (int i = 0; i < 4; ++i) list.push_back(static_cast<uint8_t>(g.id >> (8 * i)));
        // The name has a fixed width, so the rest of it is filled with zeros, which also end the
        // text.
        std::vector<uint8_t> name(27, 0);
        std::copy(g.name, g.name + std::strlen(g.name), name.begin());
        list.insert(list.end(), name.begin(), name.end());
        list.push_back(1);
        list.push_back(g.level);
        list.insert(list.end(), 24, 0);
        list.push_back(static_cast<uint8_t>(g.members));
        list.push_back(0);
        list.push_back(0);
        list.push_back(1);
    }
    // The list arrives while the info tab is open; the ranking tab then has to show what the
    // handler kept.
    reply(16, 2, list, &GameNet::Recv_NET_GS_GUILD_ApplicationList);
    hall->ShiftFunc(CCongressHallLayer::kTabRanking);
    ASSERT_EQ(hall->ranking().size(), 3u);
    // High arrives second and has the fewest members, yet comes first: the order follows the
    // level, 3 before 2 before 1, and not arrival or size.
    EXPECT_EQ(std::string(hall->ranking()[0].szName), "High");
    ASSERT_NE(hall->table(), nullptr);
    EXPECT_EQ(hall->table()->getCellCount(), 3u);
    eng::TableViewCell* top = hall->table()->cellAtIndex(0);
    ASSERT_NE(top, nullptr);
    // Positions grow upwards, so the first entry has the larger y. The member list runs the other
    // way, with its index 0 at the bottom.
    EXPECT_GT(top->getPosition().y, hall->table()->cellAtIndex(2)->getPosition().y) << "top-down: rank 1 on top";

    // The ranking tab is still open, so the answer itself must refresh the table; no tab change
    // helps here.
    reply(16, 2, {0}, &GameNet::Recv_NET_GS_GUILD_ApplicationList);
    EXPECT_EQ(hall->table()->getCellCount(), 0u);
}

TEST_F(HallTest, TheJoinModeSwitchFromOneAndFromTwoAndWithTheConnectionDown) {
    fiveMembers(1);
    const struct {
        int from, to;
        const char* picture;
    } cases[] = {{1, 2, GuildHallPictures::kJoinByApproval}, {2, 1, GuildHallPictures::kJoinAtOnce}};
    CCongressHallLayer* hall = nullptr;
    for (const auto& c : cases) {
        setGuild(1, 0, c.from);
        // The hall is opened once, after the first record is in place, and kept for the second
        // round.
        if (!hall) hall = open();
        // The record was replaced beneath the open hall, so the panel is filled again before the
        // switch is pressed.
        hall->SetLayout1Info();
        hall->OnJoinModeSwitch();
        // The payload is the new mode as a single byte. No answer is fed in, so the record and the
        // picture checked next were changed by the press itself.
        EXPECT_EQ(last(16, 17), std::vector<uint8_t>{static_cast<uint8_t>(c.to)}) << c.from;
        EXPECT_EQ(Data::g_player.GetAllianceData().byData[340], c.to) << "the record changes at once";
        EXPECT_EQ(picture(hall->getLayoutRoot(), kJoinModePicture), c.picture);
    }
    connected_ = false;
    hall->OnJoinModeSwitch();
    // Two requests were sent in the loop, one for each mode, and the press without a connection
    // adds no third.
    EXPECT_EQ(sentCount(16, 17), 2);
    EXPECT_EQ(Data::g_player.GetAllianceData().byData[340], 1) << "nothing changes without the connection";
    // The status is a global that outlives the test, so it is set back for those that run after it
    // in the same process.
    GameNet::g_iGameNetStatus = 0;
}

TEST_F(HallTest, TheEmblemPickerOpensOnTheHallAndTheChoiceIsSentAndShownAtOnce) {
    setGuild(1, 0, 1, 5);
    fiveMembers(2);
    CCongressHallLayer* hall = open();
    hall->OnEmblem();
    ASSERT_NE(g_pAlliancePicSelectLayer, nullptr);
    EXPECT_EQ(g_pAlliancePicSelectLayer->getParent(), hall);
    EXPECT_EQ(g_pAlliancePicSelectLayer->chosen(), 5) << "the picker starts on the guild's emblem";
    g_pAlliancePicSelectLayer->ChooseEmblem(12);
    // Confirming in the picker must reach the hall: the emblem is sent as one byte, written to
    // byte 334 of the record and drawn, with the number padded to three digits, so 12 becomes
    // gh_012.
    g_pAlliancePicSelectLayer->OkBtn();
    EXPECT_EQ(last(16, 19), std::vector<uint8_t>{12});
    EXPECT_EQ(Data::g_player.GetAllianceData().byData[334], 12);
    EXPECT_EQ(picture(hall->getLayoutRoot(), kEmblem), "json/texture/gonghui/gh_012.png");

    connected_ = false;
    // Calls the hall's own function without a picker, so the connection check is shown to hold
    // there too.
    hall->PicSelectFunc(3);
    EXPECT_EQ(sentCount(16, 19), 1);
    EXPECT_EQ(Data::g_player.GetAllianceData().byData[334], 12) << "nothing changes without the connection";
    GameNet::g_iGameNetStatus = 0;
}

TEST_F(HallTest, LeavingTheHallClosesItsPopUpsAndTheNextEntryStartsOnTheInfoTab) {
    setGuild(1, 0, 1);
    fiveMembers(1);
    CCongressHallLayer* hall = open();
    hall->ShiftFunc(CCongressHallLayer::kTabMembers);
    // The hand-over button opens its question box while the card stays, so two pop-ups are open
    // when the hall goes.
    openCard(1004)->OnHandOver();
    ASSERT_NE(g_pAllianceBoxTipsLayer, nullptr);
    // The extra reference keeps the hall alive after its parent lets go, so its tab can still be
    // read; the release below gives it back.
    hall->retain();
    hall->removeFromParentAndCleanup(false);
    EXPECT_EQ(g_pTopMemberTipsLayer, nullptr);
    EXPECT_EQ(g_pAllianceBoxTipsLayer, nullptr);
    EXPECT_EQ(hall->currentTab(), CCongressHallLayer::kNoTab);
    hall->release();
    // Closing the question with the hall must not count as a yes, so no hand-over request may
    // appear.
    EXPECT_TRUE(sent_.empty());
}

}  // namespace
}  // namespace halltest
