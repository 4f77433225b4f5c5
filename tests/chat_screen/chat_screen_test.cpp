// The chat screen in the root scene on the sample tables: the slide in and out through the side
// bar's door, typing and sending with the limits, the channels, lines the server adds, the rows
// of chat lines and notices and the sender's card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Platform/PlatformBridge.h"
#include "UI/Chat/Screen/ChatMsgItemLayer.h"
#include "UI/Chat/Screen/ChatScreenLayouts.h"
#include "UI/Chat/Screen/ChatTipsLayer.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WordFilters.h"
#include "UI/Login/LoginCommon.h"
#include "chat_fixture.h"
#include "engine/ui/image_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_widgets.h"
#include "java/java_side.h"

namespace chatscreentest {
namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

// Looks at direct children only, and the cast also counts classes derived from T.
template <class T>
int countOf(const eng::Node* parent) {
    int n = 0;
    for (eng::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) ? 1 : 0;
    return n;
}

// Returns the first match in child order, or null when no direct child is a T, so callers assert
// on it before use.
template <class T>
T* firstOf(const eng::Node* parent) {
    for (eng::Node* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

std::string labelText(eng::ui::Widget* root, const char* path) {
    auto* label = Find<eng::ui::Label>(root, path);
    return label ? label->getStringValue() : "<none>";
}

class ChatScreen : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        home_ = eng::Node::create();
        // The fixture keeps its own reference because create() hands out an autoreleased node;
        // TearDown gives it back with release().
        home_->retain();
        scene_->addChild(home_);
        ShowMainBottomLayer2(home_);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the bottom layer goes while home_ is still in the scene, and
        // the base fixture is torn down last.
        HidMainBottomLayer2();
        home_->removeFromParentAndCleanup(true);
        home_->release();
        ChatTest::TearDown();
    }
    // The side bar's chat button, then the slide in.
    ChatMsgLayer* open() {
        // Goes through the side bar as a player would. The 0.2 s is the length of the slide, so
        // the layer returned is at rest; the pointer is null if no pop-up was made, hence the
        // assertions in the tests.
        g_pSideBar->Btn_Chat();
        run(0.2f);
        return g_pChatMsgInstance;
    }
    // Plays the whole input round trip: the Java side is given the answer, InputBtn registers a
    // callback, and running that callback hands the text to the layer. The answer must be
    // installed before the callback runs. The lambda keeps a copy of text, since the installed
    // method outlives this call.
    void type(ChatMsgLayer* layer, const std::string& text) {
        javaside::JavaSide::instance().install("com/cobbleweir/quillon/tolve", "GetInputString", "()Ljava/lang/String;",
                                               [text](const javaside::Args&) { return javaside::Value::string(text); });
        layer->InputBtn();
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(Platform::hasInputInfoCallback());
        // The callback is taken out of the platform first and then invoked, so one request is
        // answered once.
        Platform::takeInputInfoCallback()();
        frame(1 / 60.0f);
    }
    // Gives null for an index whose cell the table does not hold at the moment, as well as for a
    // cell without a tagged row.
    static ChatMsgItemLayer* row(ChatMsgLayer* layer, unsigned index) {
        eng::TableViewCell* cell = layer->table()->cellAtIndex(index);
        return cell ? dynamic_cast<ChatMsgItemLayer*>(cell->getChildByTag(ChatMsgLayer::kRowTag)) : nullptr;
    }
    static eng::ui::Widget* widget(ChatMsgLayer* layer, const char* path) {
        return FindWidget(layer->getLayoutRoot(), path);
    }
    // An element that is not text becomes "?" instead of being left out, so positions in the
    // result match positions in the rich text. A row that has no rich text yet gives an empty
    // list.
    static std::vector<std::string> noticeTexts(ChatMsgItemLayer* row) {
        std::vector<std::string> texts;
        if (!row->noticeText()) return texts;
        for (eng::ui::RichElement* e : row->noticeText()->getElements()) {
            auto* text = dynamic_cast<eng::ui::RichElementText*>(e);
            texts.push_back(text ? text->getText() : "?");
        }
        return texts;
    }

    eng::Node* home_ = nullptr;
};

TEST_F(ChatScreen, TheDoorOpensOneThatSlidesInAndClosingActsOnceAndLeavesNothingBehind) {
    g_pSideBar->Btn_Chat();
    ChatMsgLayer* layer = g_pChatMsgInstance;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(g_pChatMsgLayer, static_cast<IChatMsgLayer*>(layer));
    EXPECT_TRUE(g_pSideBar->isChatOpen());
    // No frame has run since the tap, so the layer still stands at the start of its slide.
    EXPECT_FLOAT_EQ(layer->getPositionX(), ChatMsgLayer::kStartX);
    // A tap while the pop-up is open must not stack a second one on the second node.
    g_pSideBar->Btn_Chat();
    EXPECT_EQ(countOf<ChatMsgLayer>(scene_->getSecondNode()), 1);
    run(0.2f);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -10.f);
    EXPECT_EQ(layer->shownChannel(), CHAT_CHANNEL_WORLD);

    // The request is left unanswered on purpose: closing has to drop the callback, or a late
    // answer would reach a layer that is gone. The check near the end of the test depends on it.
    layer->InputBtn();
    EXPECT_TRUE(LoginUi::IsInputOwner(layer));
    // Both effect counts are read after a zero-length frame, which does not advance the slide.
    frame(0.f);
    const int effects = effectsPlayed();
    layer->CloseBtn();
    layer->CloseBtn();
    frame(0.f);
    EXPECT_EQ(effectsPlayed(), effects + 1) << "the second tap during the slide-out does nothing";
    // One running action shows that the second tap did not start another slide-out over the first.
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    // With an empty world history the ticker starts again all the same.
    EXPECT_FALSE(g_pSideBar->isChatOpen());
    // The slide-out takes 0.2 s, run here as 0.08 + 0.12: the layer has to survive the first part
    // and be gone, with both global pointers cleared, after the second.
    run(0.08f);
    EXPECT_NE(g_pChatMsgInstance, nullptr) << "still sliding out";
    run(0.12f);
    EXPECT_EQ(g_pChatMsgInstance, nullptr);
    EXPECT_EQ(g_pChatMsgLayer, nullptr);
    EXPECT_EQ(countOf<ChatMsgLayer>(scene_->getSecondNode()), 0);
    EXPECT_FALSE(Platform::hasInputInfoCallback()) << "no input answer reaches the released pop-up";
    EXPECT_NE(open(), nullptr) << "the door opens a new one";
}

TEST_F(ChatScreen, ALineOf120BytesFillsTheFieldLongerOrBadlyCodedLinesGoNowhereAndARepeatWaits) {
    ChatMsgLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // One byte more than the 120-byte field. The label shows the text as typed; the length is
    // refused only on sending, with tip 159.
    type(layer, std::string(121, 'a'));
    EXPECT_EQ(labelText(layer->getLayoutRoot(), ChatMsgLayout::kInputLabel), std::string(121, 'a'));
    layer->SendBtn();
    EXPECT_EQ(lastTip(), Game::GameString(159));
    // 0xC3 opens a two-byte UTF-8 sequence, but "(" is no continuation byte, so the text is
    // malformed. Such a line is dropped without a tip.
    type(layer, "ab\xC3(");
    // Tip 159 from the long line is still the last one, so it is cleared before silence is
    // checked.
    clearTip();
    layer->SendBtn();
    EXPECT_EQ(lastTip(), "");
    // Covers both refused lines: neither left a packet nor an entry in the world history.
    EXPECT_TRUE(sentOf(10, 2).empty());
    EXPECT_EQ(GameNet::g_AllChatMsg[0].byCount, 0);

    type(layer, std::string(120, 'b'));
    layer->SendBtn();
    const auto sent = sentOf(10, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->payload, std::vector<uint8_t>(120, 'b')) << "no terminator in a full field";
    const GameNet::SAllChatWorlMsg& world = GameNet::g_AllChatMsg[0];
    ASSERT_EQ(world.byCount, 1);
    // The length is given because a full field has no terminator; a plain C string comparison
    // would read on past its end.
    EXPECT_EQ(std::string(world.sLines[0].szText, 120), std::string(120, 'b'));
    EXPECT_EQ(world.sLines[0].qwRoleId, kOwnId);
    EXPECT_STREQ(world.sLines[0].szName, "Marsh");
    // The stored line is stamped with the test's clock and carries the player's own id and name,
    // so it is added locally on sending and not awaited from the server.
    EXPECT_EQ(world.sLines[0].dwTime, static_cast<uint32_t>(kNow));
    EXPECT_EQ(layer->numberOfCellsInTableView(layer->table()), 1u);
    // A line that was sent empties both the typed text and the label; the next send needs new
    // typing.
    EXPECT_EQ(layer->typedText(), "");
    EXPECT_EQ(labelText(layer->getLayoutRoot(), ChatMsgLayout::kInputLabel), "");

    type(layer, std::string(120, 'b'));
    layer->SendBtn();
    // The repeat comes in the same second as the first line, so the whole world interval is left:
    // 10 - 0 + 1 = 11. It is stopped by the interval, well before the count of identical lines
    // matters.
    EXPECT_EQ(lastTip(), Game::FormatGameString(275, {11}));
    EXPECT_EQ(sentOf(10, 2).size(), 1u);
    EXPECT_EQ(world.byCount, 1);
}

TEST_F(ChatScreen, ForbiddenWordsAreMaskedInTheStoredAndTheSentLine) {
    ChatMsgLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // A precondition: if the loaded word list lacked "GM", the line would pass unmasked and the
    // test would say nothing about masking.
    ASSERT_TRUE(g_IsIncludeForbidWords("GM"));
    type(layer, "hiGM");
    layer->SendBtn();
    const auto sent = sentOf(10, 2);
    ASSERT_EQ(sent.size(), 1u);
    // The sent field keeps its fixed 120 bytes: four bytes of text, then zeros. Masking puts one
    // "*" for each of the two letters, so the length of the line does not change.
    std::vector<uint8_t> field(120, 0);
    for (size_t i = 0; i < 4; ++i) field[i] = static_cast<uint8_t>("hi**"[i]);
    EXPECT_EQ(sent[0]->payload, field);
    EXPECT_STREQ(GameNet::g_AllChatMsg[0].sLines[0].szText, "hi**");
}

TEST_F(ChatScreen, TheGuildChannelNeedsAGuildAndTheNoticeChannelCannotWrite) {
    ChatMsgLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Without a guild the click gives tip 264 and changes nothing: the world channel stays shown
    // and its button stays lit.
    layer->ChannelBtn(CHAT_CHANNEL_GUILD);
    EXPECT_EQ(lastTip(), Game::GameString(264));
    EXPECT_EQ(layer->shownChannel(), CHAT_CHANNEL_WORLD);
    EXPECT_EQ(widget(layer, ChatMsgLayout::kWorldBtn)->getBrightStyle(), eng::ui::BrightStyle::Highlight);

    // A nonzero guild id is all the channel button needs here.
    Data::g_player.GetMutablePlayerData().dwGuildId = 7;
    layer->ChannelBtn(CHAT_CHANNEL_GUILD);
    EXPECT_EQ(layer->shownChannel(), CHAT_CHANNEL_GUILD);
    EXPECT_EQ(widget(layer, ChatMsgLayout::kGuildBtn)->getBrightStyle(), eng::ui::BrightStyle::Highlight);
    EXPECT_EQ(widget(layer, ChatMsgLayout::kWorldBtn)->getBrightStyle(), eng::ui::BrightStyle::Normal);
    type(layer, "to_the_guild");
    layer->SendBtn();
    const auto sent = sentOf(10, 5);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->payload.size(), 120u);
    // Twelve characters leave zeros behind them in the 120-byte payload, so reading it as a C
    // string ends inside the field.
    EXPECT_STREQ(reinterpret_cast<const char*>(sent[0]->payload.data()), "to_the_guild");
    // The histories are indexed by channel, world at 0 and guild at 1; a guild line must not show
    // up among the world lines.
    EXPECT_EQ(GameNet::g_AllChatMsg[1].byCount, 1);
    EXPECT_EQ(GameNet::g_AllChatMsg[0].byCount, 0);

    layer->ChannelBtn(CHAT_CHANNEL_NOTICE);
    // Visibility and touch are checked separately, since a widget that is merely hidden is a
    // different state from one that takes no touches. Returning to the world channel has to
    // restore both.
    for (const char* path : {ChatMsgLayout::kInputBar, ChatMsgLayout::kSendBtn, ChatMsgLayout::kInputBtn}) {
        EXPECT_FALSE(widget(layer, path)->isVisible()) << path;
        EXPECT_FALSE(widget(layer, path)->isTouchEnabled()) << path;
    }
    // The click sound serves as the sign of a handled click: an unchanged count means the button
    // returned before doing anything.
    const int effects = effectsPlayed();
    layer->ChannelBtn(CHAT_CHANNEL_NOTICE);
    EXPECT_EQ(effectsPlayed(), effects) << "the shown channel's button does nothing";
    layer->ChannelBtn(CHAT_CHANNEL_WORLD);
    EXPECT_TRUE(widget(layer, ChatMsgLayout::kSendBtn)->isVisible());
    EXPECT_TRUE(widget(layer, ChatMsgLayout::kInputBtn)->isTouchEnabled());
}

TEST_F(ChatScreen, ServerLinesReloadOnlyTheShownChannel) {
    ChatMsgLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Adding to the history does not touch the table by itself; the rows change only when
    // UpdateTableViewByServer names the channel being shown.
    GameNet::g_AllChatMsg[0].PushBackData(chatLine(7, "Ana", "hello all"));
    g_pChatMsgLayer->UpdateTableViewByServer(CHAT_CHANNEL_WORLD);
    ChatMsgItemLayer* first = row(layer, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(labelText(first->getLayoutRoot(), ChatItemLayout::kName), "Ana");
    EXPECT_EQ(labelText(first->getLayoutRoot(), ChatItemLayout::kText), "hello all");
    EXPECT_EQ(labelText(first->getLayoutRoot(), ChatItemLayout::kLevel), "Lv.31");
    EXPECT_EQ(Find<eng::ui::ImageView>(first->getLayoutRoot(), ChatItemLayout::kPortrait)->getTextureFile(),
              "json/texture/monster/a/m_a_0006.png");
    // The line is in the world history from here on, but the table is first told of news in the
    // notice channel, so row 1 must still be missing.
    GameNet::g_AllChatMsg[0].PushBackData(chatLine(8, "Bo", "second"));
    g_pChatMsgLayer->UpdateTableViewByServer(CHAT_CHANNEL_NOTICE);
    EXPECT_EQ(layer->table()->cellAtIndex(1), nullptr) << "another channel's news leaves the table as it was";
    g_pChatMsgLayer->UpdateTableViewByServer(CHAT_CHANNEL_WORLD);
    // Bottom-up: the newest line stands above the oldest.
    ASSERT_NE(layer->table()->cellAtIndex(1), nullptr);
    EXPECT_GT(layer->table()->cellAtIndex(1)->getPositionY(), layer->table()->cellAtIndex(0)->getPositionY());
}

TEST_F(ChatScreen, ACardOpenedOnALineKeepsItsSenderAfterTheLineLeavesTheHistory) {
    // Fills the history to its limit of 20. Role ids run from 100 to 119 with the names P0 to P19,
    // so row 19 is the newest.
    for (int i = 0; i < 20; ++i)
        GameNet::g_AllChatMsg[0].PushBackData(chatLine(100 + i, "P" + std::to_string(i), "line"));
    ChatMsgLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // The table shows its top: the newest line's portrait, tapped.
    ChatMsgItemLayer* newest = row(layer, 19);
    ASSERT_NE(newest, nullptr);
    eng::ui::Widget* portrait = FindWidget(newest->getLayoutRoot(), ChatItemLayout::kPortrait);
    // Turns the portrait's anchor point into world coordinates, the space in which both the hit
    // test and the tap work.
    const eng::Vec2 centre = portrait->convertToWorldSpace(portrait->getAnchorPointInPoints());
    // The two probes bracket the edge of the hit area: 54 off on both axes is inside, 56 off on
    // one axis is outside.
    EXPECT_TRUE(newest->IsPortraitHit(centre + eng::Vec2(54, -54)));
    EXPECT_FALSE(newest->IsPortraitHit(centre + eng::Vec2(56, 0)));
    // The tap goes through the touch dispatcher rather than straight to the row, so the way from
    // touch to card is covered as well.
    director()->getTouchDispatcher()->tap(centre);
    ChatTipsLayer* card = firstOf<ChatTipsLayer>(scene_->getSecondNode());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(labelText(card->getLayoutRoot(), ChatTipsLayout::kName), "P19");
    EXPECT_EQ(labelText(card->getLayoutRoot(), ChatTipsLayout::kBattleValue), "4321");
    EXPECT_EQ(labelText(card->getLayoutRoot(), ChatTipsLayout::kLevel), "31");
    EXPECT_TRUE(FindWidget(card->getLayoutRoot(), ChatTipsLayout::kAddFriendBtn)->isTouchEnabled());

    // Twenty-one lines, P20 to P40, replace the whole history: the first twenty push out P0 to
    // P19, and the last pushes out P20, leaving P21 at the front. The table is reloaded after each
    // one while the card is open, so a card that pointed into the history or at its row would
    // change its name.
    for (int i = 20; i < 41; ++i) {
        GameNet::g_AllChatMsg[0].PushBackData(chatLine(100 + i, "P" + std::to_string(i), "line"));
        g_pChatMsgLayer->UpdateTableViewByServer(CHAT_CHANNEL_WORLD);
    }
    EXPECT_EQ(GameNet::g_AllChatMsg[0].byCount, 20);
    EXPECT_STREQ(GameNet::g_AllChatMsg[0].sLines[0].szName, "P21") << "the 21st line pushed the oldest out";
    EXPECT_EQ(labelText(card->getLayoutRoot(), ChatTipsLayout::kName), "P19");
    card->AddFriendBtn();
    const auto sent = sentOf(9, 1);
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the role id 100 + 19 = 119 as eight bytes, lowest first, so the card
    // still knows the right sender. Sending it also closes the card.
    EXPECT_EQ(sent[0]->payload, (std::vector<uint8_t>{119, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(countOf<ChatTipsLayer>(scene_->getSecondNode()), 0);

    // The player's own line: no request button.
    ChatTipsLayer* own = ChatTipsLayer::create();
    scene_->Add2ndNodeChild(own);
    // The sender's id equals the player's own, which is what turns the request button off; both
    // its touch and its bright look are checked.
    own->SetChatTipsMsg(chatLine(kOwnId, "Marsh", "mine"));
    EXPECT_FALSE(FindWidget(own->getLayoutRoot(), ChatTipsLayout::kAddFriendBtn)->isTouchEnabled());
    EXPECT_FALSE(FindWidget(own->getLayoutRoot(), ChatTipsLayout::kAddFriendBtn)->isBright());
    own->CloseBtn();
    EXPECT_EQ(countOf<ChatTipsLayer>(scene_->getSecondNode()), 0);
}

TEST_F(ChatScreen, NoticeRowsFollowTheNoticeTableAndTheirQualities) {
    struct SCase {
        uint8_t type;
        uint16_t value;
        std::vector<std::string> texts;
        // An index into texts: in the first row 3 is the hero's name, in the equipment row 1 is
        // the player's name.
        int colourElement;  // -1: none checked
        eng::Color3B colour;
    };
    const SCase cases[] = {
        // A hero that is not a main-role hero shows with the type-1 row, its name in its quality colour.
        {4, 30204, {"Congratulations!", "Tamsin", "summoned", "Sölvi"}, 3, {201, 0, 255}},
        // A main-role hero keeps its own row; the number of a hero notice is 0.
        {4, 20003, {"Tamsin", "forged", "", "at refine level", "0"}, 4, {0, 255, 0}},
        // Equipment: the third segment formats string 164 + quality (2: 166).
        {2, 40001, {"Well fought,", "Tamsin", "精良", "0"}, 1, {255, 0, 0}},
        {5, 9, {"Tamsin", "reached VIP", "9"}, 2, {0, 255, 0}},
        // No row: the notice picture and an empty rich text.
        {0, 1, {}, -1, {}},
    };
    // One row object serves all the cases, as a reused table row would, so each case also checks
    // that the previous notice was replaced.
    ChatMsgItemLayer* line = ChatMsgItemLayer::create();
    ASSERT_NE(line, nullptr);
    // The row is never added to a parent, so without this reference nothing in the test would keep
    // it alive; release() at the end balances it.
    line->retain();
    for (const SCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameNet::S_Net_WorldNotice notice;
        notice.byKind = c.type;
        notice.wValue = c.value;
        setField(notice.szName, sizeof notice.szName, "Tamsin");
        line->SetNoticeItemMsg(notice);
        EXPECT_EQ(noticeTexts(line), c.texts);
        auto* portrait = Find<eng::ui::ImageView>(line->getLayoutRoot(), ChatItemLayout::kPortrait);
        EXPECT_EQ(portrait->getTextureFile(), "json/texture/pic/pic_ggtips_001.png");
        EXPECT_FALSE(portrait->isTouchEnabled());
        EXPECT_FALSE(FindWidget(line->getLayoutRoot(), ChatItemLayout::kText)->isVisible());
        ASSERT_NE(line->noticeText(), nullptr);
        // The rich text hangs on the portrait, so its position of 89, -26 is measured from the
        // portrait and not from the row.
        EXPECT_EQ(line->noticeText()->getParent(), portrait);
        EXPECT_EQ(countOf<eng::ui::RichText>(portrait), 1) << "the earlier rich text is gone";
        EXPECT_FLOAT_EQ(line->noticeText()->getPositionX(), 89.f);
        EXPECT_FLOAT_EQ(line->noticeText()->getPositionY(), -26.f);
        // The case with no table row has an empty rich text, so indexing its elements would go out
        // of range.
        if (c.colourElement < 0) continue;
        const eng::Color3B got = line->noticeText()->getElements()[static_cast<size_t>(c.colourElement)]->getColor();
        EXPECT_EQ(got.r, c.colour.r);
        EXPECT_EQ(got.g, c.colour.g);
        EXPECT_EQ(got.b, c.colour.b);
    }
    // The same row then shows a chat line: the labels back, the rich text hidden.
    line->SetChatItemMsg(chatLine(7, "Ana", "hi"));
    EXPECT_TRUE(FindWidget(line->getLayoutRoot(), ChatItemLayout::kText)->isVisible());
    EXPECT_FALSE(line->noticeText()->isVisible());
    line->release();
}

TEST_F(ChatScreen, AQualityOutsideTheTableShowsAsTheNearestOfTheSix) {
    // These point into the loaded tables themselves, so writing through them changes what the
    // notice code reads.
    SEquipBaseData* equip = tables_->m_EquipBaseData.GetEquipBaseByID(40001);
    SHeroBaseData* hero = tables_->m_HeroBaseData.GetHeroBaseByID(30204);
    ASSERT_NE(equip, nullptr);
    ASSERT_NE(hero, nullptr);
    // The tables are loaded once a suite: the rows get their qualities back however the test ends.
    struct SRestore {
        SEquipBaseData* equip;
        SHeroBaseData* hero;
        int equipQuality, heroQuality;
        ~SRestore() {
            equip->aiInfo[3] = equipQuality;
            hero->iQuality = heroQuality;
        }
    } restore{equip, hero, equip->aiInfo[3], hero->iQuality};
    ChatMsgItemLayer* line = ChatMsgItemLayer::create();
    ASSERT_NE(line, nullptr);
    line->retain();
    // Qualities run from 1 to 6. Values of 0 and -5 are shown as 1, so string 165, and 7 and 250
    // as 6, so string 170.
    const struct {
        int quality;
        const char* name;  // string 164 + the shown quality
        eng::Color3B colour;
    } cases[] = {{0, "优秀", {107, 107, 107}}, {-5, "优秀", {107, 107, 107}}, {7, "远古", {196, 0, 4}}, {250, "远古", {196, 0, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        // Both rows get the same quality because each notice shows a different side of it: the
        // equipment notice its name, the hero notice its colour.
        equip->aiInfo[3] = c.quality;
        hero->iQuality = c.quality;
        GameNet::S_Net_WorldNotice notice;
        notice.byKind = 2;
        notice.wValue = 40001;
        line->SetNoticeItemMsg(notice);
        // Guards the index on the next line; the count of four below does the same for element 3.
        ASSERT_GE(noticeTexts(line).size(), 3u);
        EXPECT_EQ(noticeTexts(line)[2], c.name);
        notice.byKind = 1;
        notice.wValue = 30204;
        line->SetNoticeItemMsg(notice);
        ASSERT_EQ(line->noticeText()->getElementCount(), 4u);
        const eng::Color3B got = line->noticeText()->getElements()[3]->getColor();
        EXPECT_EQ(got.r, c.colour.r);
        EXPECT_EQ(got.g, c.colour.g);
        EXPECT_EQ(got.b, c.colour.b);
    }
    line->release();
}

TEST_F(ChatScreen, LinesShowTheirLocalTimeAndNamesOnlyInsideTheirFields) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv, since changing the environment may invalidate the pointer getenv
    // returned.
    const std::string before = saved ? saved : "";
    // Local time depends on the machine's zone; with UTC the expected texts are fixed. tzset()
    // makes the C library take up the change.
    setenv("TZ", "UTC", 1);
    tzset();
    // 47159 seconds is 13:05:59: the seconds are cut off, not rounded up to 13:06.
    EXPECT_EQ(ChatTimeText(13 * 3600 + 5 * 60 + 59), "13:05");
    EXPECT_EQ(ChatTimeText(86400 - 1), "23:59");
    // A variable that was not set is removed again instead of being left as an empty string, which
    // is a different state.
    if (saved) setenv("TZ", before.c_str(), 1);
    else unsetenv("TZ");
    tzset();

    ChatMsgItemLayer* line = ChatMsgItemLayer::create();
    ASSERT_NE(line, nullptr);
    line->retain();
    GameNet::SChatWorld full = chatLine(7, "", "");
    std::memset(full.szName, 'n', sizeof full.szName);  // no terminator inside the field
    std::memset(full.szText, 't', sizeof full.szText);
    // With 119 letters before it, this lead byte has no room for its second byte. It has to be
    // left out, so the label ends after the 119 letters.
    full.szText[119] = static_cast<char>(0xC3);  // a cut two-byte sequence at the end
    line->SetChatItemMsg(full);
    // The name fills all 24 bytes of its field, so the label must stop at the field's size and not
    // look for a terminator beyond it.
    EXPECT_EQ(labelText(line->getLayoutRoot(), ChatItemLayout::kName), std::string(24, 'n'));
    EXPECT_EQ(labelText(line->getLayoutRoot(), ChatItemLayout::kText), std::string(119, 't'));
    line->release();
}

}  // namespace
}  // namespace chatscreentest
