// The home side bar with the test clock: the queues and their limits, the world-notice strip
// (templates, skipped notices, colours), the endless GM strip and its end in the frame loop,
// the chat ticker's timing and the chat pop-up's pause, the buttons and the red dots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Engine/GameEngine.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/PlayerDataHandlers.h"
#include "UI/Activity/RankListData.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace homescreentest {
namespace {

using namespace Dunmarrow;
using homebarstest::HomeTest;

// Builds a notice as it comes from the net. strncpy pads a short name with zeros to the end of its
// range, and the limit of size - 1 leaves the field's last byte as the struct had it.
GameNet::S_Net_WorldNotice notice(uint8_t type, const char* name, uint16_t value) {
    GameNet::S_Net_WorldNotice n;
    n.byKind = type;
    std::strncpy(n.szName, name, sizeof n.szName - 1);
    n.wValue = value;
    return n;
}

// Makes one world chat line with the same copying as notice(). The ticker shows the two fields
// joined by a colon, so ("Tamsin", "Hello") reads "Tamsin:Hello".
GameNet::SChatWorld chatLine(const char* name, const char* text) {
    GameNet::SChatWorld line;
    std::strncpy(line.szName, name, sizeof line.szName - 1);
    std::strncpy(line.szText, text, sizeof line.szText - 1);
    return line;
}

// Holds two possible parents for the bar: home_, which onScreen() hangs into the running scene,
// and offScreen_, which gets no parent. Which of them carries the bar decides whether its queues
// play or merely fill.
class SideBar : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // The chat history is a global and a new bar fills its ticker from it, so lines left by
        // another test would show up in this one.
        GameNet::g_AllChatMsg[GameNet::CHAT_WORLD].Clear();
        GameNet::g_fGmMsgRunTime = 0;
        // With a factory registered a press calls it, without one it prints a console line. Tests
        // that look for the line need the table to start without leftovers.
        ClearPopupFactories();
        RegisterSideBar();
        connected_ = true;
        home_ = eng::Node::create();
        // The retain is the fixture's own hold on the node. offScreen_ depends on it, having no
        // parent to keep it alive, and TearDown gives both holds back.
        home_->retain();
        offScreen_ = eng::Node::create();
        offScreen_->retain();
    }
    void TearDown() override {
        // The bar goes first, while the parent node it hangs from is still held by the fixture.
        HidMainBottomLayer2();
        ClearPopupFactories();
        home_->release();
        offScreen_->release();
        GameNet::g_AllChatMsg[GameNet::CHAT_WORLD].Clear();
        GameNet::g_fGmMsgRunTime = 0;
        HomeTest::TearDown();
    }
    // The bar on the home screen, which is in the running scene.
    CMainBottomLayer2* onScreen() {
        // A test may call this more than once, and the node must not be added to a second parent.
        // A bar first shown off screen moves here with its queues intact, which several tests rely
        // on.
        if (!home_->getParent()) scene_->addChild(home_);
        ShowMainBottomLayer2(home_);
        return g_pSideBar;
    }
    CMainBottomLayer2* offScreenBar() {
        ShowMainBottomLayer2(offScreen_);
        return g_pSideBar;
    }
    // Frames of the engine alone (actions and schedules), dt seconds each.
    void run(float seconds, float dt = 0.02f) {
        // The bound is cut by 0.0001 so that rounding in the summed t does not add a frame:
        // run(0.2f) makes 10 frames of 0.02 s, not 11. The GM countdown stands still here because
        // TickGmMsgTime is not called.
        for (float t = 0; t < seconds - 1e-4f; t += dt) director()->mainLoop(dt);
    }
    // Searches whichever bar g_pSideBar points to at the time of the call, so a bar must have been
    // shown before.
    eng::ui::Widget* widget(const char* path) const { return g_pSideBar->find(path); }
    // Gives null when the widget at the path is of another kind than a label.
    eng::ui::Label* label(const char* path) const { return dynamic_cast<eng::ui::Label*>(widget(path)); }
    void press(const char* path) {
        eng::ui::Widget* button = widget(path);
        // A failed ASSERT leaves this helper but not the test that called it, so the test's next
        // checks still run. The path is printed to tell which press it was.
        ASSERT_NE(button, nullptr) << path;
        // The tap goes to the button's centre in world coordinates and through the real
        // dispatcher, so the press takes the road of a finger on the screen and not a direct call
        // of the handler.
        const eng::Vec2 at = button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2));
        director()->getTouchDispatcher()->tap(at);
    }
    std::vector<std::string> noticeTexts() const {
        std::vector<std::string> texts;
        for (eng::ui::RichElement* e : g_pSideBar->noticeText()->getElements()) {
            // An element that is not a label in a custom node is listed as "?". It keeps its place
            // in the list, so the later texts still compare at their own index and the mismatch
            // shows in the output.
            auto* custom = dynamic_cast<eng::ui::RichElementCustomNode*>(e);
            auto* text = custom ? dynamic_cast<eng::ui::Label*>(custom->getCustomNode()) : nullptr;
            texts.push_back(text ? text->getStringValue() : "?");
        }
        return texts;
    }

    eng::Node* home_ = nullptr;
    eng::Node* offScreen_ = nullptr;
};

TEST_F(SideBar, QueuesHoldTwentyAndDropTheTwentyFirst) {
    // Off screen nothing is taken out of the queues, so the counts below are purely the result of
    // the pushes.
    CMainBottomLayer2* bar = offScreenBar();
    // The values run from 0 to 20, which is one push more than the 20 that fit. The checks look at
    // the counts, not at which entries were kept.
    for (int i = 0; i < 21; ++i) {
        bar->PushOneNoticeMsg(notice(5, "Tamsin", static_cast<uint16_t>(i)));
        bar->PushOneChatMsg(chatLine("Tamsin", ("line " + std::to_string(i)).c_str()));
    }
    EXPECT_EQ(bar->queuedNotices(), 20u);
    EXPECT_EQ(bar->queuedChatLines(), 20u);
    EXPECT_FALSE(widget(SideBarLayout::kNoticeStrip)->isVisible()) << "off screen nothing plays";
}

TEST_F(SideBar, ANoticeArrivingOffScreenScrollsOnTheNextHomeEntryAndEnds) {
    // The notice is queued while the bar hangs outside the scene. The later onScreen() call shows
    // the same bar under home_, and that entry starts the scroll.
    offScreenBar()->PushOneNoticeMsg(notice(5, "Tamsin", 7));
    EXPECT_FALSE(widget(SideBarLayout::kNoticeStrip)->isVisible());
    CMainBottomLayer2* bar = onScreen();
    ASSERT_TRUE(widget(SideBarLayout::kNoticeStrip)->isVisible());
    // The rich text has to exist before its position and width are read below.
    ASSERT_NE(bar->noticeText(), nullptr);
    EXPECT_FLOAT_EQ(bar->noticeText()->getPositionX(), SideBarTiming::kNoticeStartX);
    const float width = bar->noticeText()->getContentSize().width;
    // The text travels its own width plus a fixed extra at constant speed. Taking the width from
    // the live text keeps the test independent of the font's measurements.
    const float seconds = (width + SideBarTiming::kNoticeExtra) / SideBarTiming::kStripSpeed;
    run(seconds - 0.1f);
    EXPECT_TRUE(widget(SideBarLayout::kNoticeStrip)->isVisible()) << "still scrolling";
    // With 0.1 s left, the text has covered width + kNoticeExtra less a tenth of kStripSpeed, and
    // that difference must lie near 390. The tolerance of 2 takes up the whole frames run() moves
    // in.
    EXPECT_NEAR(bar->noticeText()->getPositionX(), SideBarTiming::kNoticeStartX - width - 390, 2);
    // This goes about 0.1 s beyond the computed end, enough for the strip to hide and for the
    // played notice to leave the queue.
    run(0.2f);
    EXPECT_FALSE(widget(SideBarLayout::kNoticeStrip)->isVisible());
    EXPECT_EQ(bar->queuedNotices(), 0u);
}

TEST_F(SideBar, NoticeTextsFollowTheirTemplatesAndBadNoticesAreSkipped) {
    struct Case {
        GameNet::S_Net_WorldNotice n;
        std::vector<std::string> texts;
        // An index into the elements, counted like texts: 3 in the first case is the hero's name,
        // the fourth piece.
        int colourElement;
        eng::Color3B colour;
    };
    const Case cases[] = {
        // Type 1 with a hero of another line: template 1, the hero's name in its quality colour.
        {notice(1, "Tamsin", 30204), {"Congratulations!", "Tamsin", "summoned", "Sölvi"}, 3, {201, 0, 255}},
        // Type 2: the third piece formats quality string 164 + 2 with the equipment's quality.
        {notice(2, "Tamsin", 40001), {"Well fought,", "Tamsin", "精良", "2"}, 1, {255, 0, 0}},
        // Type 4 with a main-role hero keeps its own template (the main role has no name before a login).
        {notice(4, "Tamsin", 20003), {"Tamsin", "forged", "", "at refine level", "3"}, 4, {0, 255, 0}},
        // Type 5 shows the value field; the name is the sender's only inside its field.
        {notice(5, "Tamsin", 9), {"Tamsin", "reached VIP", "9"}, 0, {255, 0, 0}},
    };
    // The notices are handed straight to SetRichtNoticeMsg, past the queue, so the bar can stay
    // off screen while its texts are examined.
    CMainBottomLayer2* bar = offScreenBar();
    for (const Case& c : cases) {
        // A refused notice would leave no matching text to compare, so the test stops here in that
        // case. The kind is cast to int because a uint8_t would be printed as a character.
        ASSERT_TRUE(bar->SetRichtNoticeMsg(c.n)) << int(c.n.byKind);
        EXPECT_EQ(noticeTexts(), c.texts) << int(c.n.byKind);
        const auto& elements = bar->noticeText()->getElements();
        // Guards the index used on the next line, so that a template with too few pieces fails the
        // test instead of reading past the list.
        ASSERT_LT(static_cast<size_t>(c.colourElement), elements.size());
        const eng::Color3B& got = elements[static_cast<size_t>(c.colourElement)]->getColor();
        EXPECT_EQ(got.r, c.colour.r) << int(c.n.byKind);
        EXPECT_EQ(got.g, c.colour.g) << int(c.n.byKind);
        EXPECT_EQ(got.b, c.colour.b) << int(c.n.byKind);
    }
    // No template (type 9), a hero or an equipment without a row: skipped with a line each.
    for (const auto& bad : {notice(9, "Tamsin", 1), notice(1, "Tamsin", 1234), notice(2, "Tamsin", 1234)}) {
        console_.clear();
        // The refusal is what lets the queue pass over a notice. Kind 9 fails for its template,
        // while 1234 fails once as a hero and once as an equipment.
        EXPECT_FALSE(bar->SetRichtNoticeMsg(bad));
    }
    // On screen the strip goes on past the bad ones to the next good notice.
    CMainBottomLayer2* shown = onScreen();
    // Pushed to a bar that is already on screen, the first two are dropped when their turn comes
    // and the third starts to scroll without a new home entry.
    for (const auto& n : {notice(9, "A", 1), notice(2, "B", 1234), notice(5, "Tamsin", 3)}) shown->PushOneNoticeMsg(n);
    EXPECT_TRUE(widget(SideBarLayout::kNoticeStrip)->isVisible());
    // The one left is the good notice itself: it keeps its place in the queue while it scrolls and
    // leaves it at the end of the scroll.
    EXPECT_EQ(shown->queuedNotices(), 1u);
    // The value is the last piece of the kind 5 text, so "3" shows that the third notice is
    // playing.
    EXPECT_EQ(noticeTexts().back(), "3");
}

TEST_F(SideBar, AnUnterminatedOrBadlyCodedNameShowsOnlyItsValidPrefix) {
    GameNet::S_Net_WorldNotice n = notice(5, "", 1);
    std::memset(n.szName, 'a', sizeof n.szName);  // no terminator inside the field
    n.szName[20] = static_cast<char>(0xC3);       // a cut two-byte sequence
    CMainBottomLayer2* bar = offScreenBar();
    // A damaged name does not cost the whole notice: it is still accepted and only the name is
    // cut.
    ASSERT_TRUE(bar->SetRichtNoticeMsg(n));
    // Bytes 0 to 19 are plain letters. Byte 20 opens a two-byte UTF-8 sequence, but byte 21 is an
    // 'a' and cannot continue it, so the text ends after 20 letters although more letters follow.
    EXPECT_EQ(noticeTexts().front(), std::string(20, 'a'));
}

TEST_F(SideBar, AThirtySecondGmNoticeScrollsAgainUntilTheFrameLoopEndsIt) {
    CMainBottomLayer2* bar = onScreen();
    GameNet::SGMNoticeInfo info;
    info.iShowTime = 30;
    std::strncpy(info.szNotice, "Maintenance at noon", sizeof info.szNotice - 1);
    bar->ShowGmMsg(info);
    // The countdown is a global apart from the bar, and the test sets it by hand after showing the
    // text. TickGmMsgTime lowers it in the loop below.
    GameNet::g_fGmMsgRunTime = 30;
    eng::ui::Label* text = label(SideBarLayout::kGmLabel);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getStringValue(), "Maintenance at noon");
    // The text moves to the left, so a frame that finds it further right than before means that it
    // has started again from the right edge.
    int restarts = 0;
    float lastX = text->getPositionX();
    // 0.25 s frames: 120 of them make exactly 30 s.
    for (int frame = 1; frame <= 120; ++frame) {
        // 0.25 has an exact binary form, so 120 subtractions from 30 land on 0 without rounding.
        // The engine moves the text first and the countdown follows, as two separate calls with
        // the same delta.
        director()->mainLoop(0.25f);
        TickGmMsgTime(0.25f);
        if (text->getPositionX() > lastX) ++restarts;
        lastX = text->getPositionX();
        // After frame 119 there is 0.25 s left and the strip must still show; frame 120 brings the
        // time to 0 and hides it in that same frame.
        ASSERT_EQ(widget(SideBarLayout::kGmStrip)->isVisible(), frame < 120) << "frame " << frame;
    }
    // A lower bound rather than an exact count, because the length of one pass depends on the
    // width of the text.
    EXPECT_GE(restarts, 2) << "the text scrolled in again from x 620";
    EXPECT_FLOAT_EQ(GameNet::g_fGmMsgRunTime, 0);
    const float stopped = text->getPositionX();
    // If a move were still running on the hidden label, two more seconds of frames would shift it.
    run(2);
    EXPECT_FLOAT_EQ(text->getPositionX(), stopped) << "its moves were stopped";
}

TEST_F(SideBar, AGmTimeRunningOutWithoutTheBarEndsTheNoticeOnceTheBarExists) {
    // The test is about a countdown without a bar, so it must not begin with one left over.
    ASSERT_EQ(g_pMainBottomLayer2, nullptr);
    GameNet::g_fGmMsgRunTime = 0.1f;
    // 0.1 - 0.25 gives -0.15. With no bar to hide the strip, the negative value stays as a mark
    // that the end is still owed.
    TickGmMsgTime(0.25f);
    EXPECT_LT(GameNet::g_fGmMsgRunTime, 0) << "stays where it fell";
    CMainBottomLayer2* bar = onScreen();
    GameNet::SGMNoticeInfo info;
    std::strncpy(info.szNotice, "late", sizeof info.szNotice - 1);
    bar->ShowGmMsg(info);
    // The value is still below 0, so the first tick that finds a bar carries out the owed end: it
    // hides the strip, even for a notice shown just now, and sets the time to 0.
    TickGmMsgTime(0.25f);
    EXPECT_FALSE(widget(SideBarLayout::kGmStrip)->isVisible());
    EXPECT_FLOAT_EQ(GameNet::g_fGmMsgRunTime, 0);
    // At rest a new notice is left alone until its own time is set.
    bar->ShowGmMsg(info);
    // The time is exactly 0 now, which means at rest, so this tick neither counts down nor hides
    // the strip.
    TickGmMsgTime(0.25f);
    EXPECT_TRUE(widget(SideBarLayout::kGmStrip)->isVisible());
}

TEST_F(SideBar, OneChatLineSlidesInAndStays) {
    CMainBottomLayer2* bar = onScreen();
    bar->PushOneChatMsg(chatLine("Tamsin", "Hello"));
    eng::ui::Label* text = label(SideBarLayout::kChatLabel);
    EXPECT_TRUE(widget(SideBarLayout::kChatPanel)->isVisible());
    EXPECT_EQ(text->getStringValue(), "Tamsin:Hello");
    // The push itself starts the line at the low position; no frame has run yet.
    EXPECT_FLOAT_EQ(text->getPositionY(), SideBarTiming::kChatLowY);
    // Five seconds is longer than a slide in and a two-second stay, so a line that wrongly left
    // without a successor would be gone by now.
    run(5);
    EXPECT_NEAR(text->getPositionY(), SideBarTiming::kChatRestY, 0.01);
    EXPECT_TRUE(text->isVisible());
    // The line remains visible although the queue is empty, so an empty queue does not mean an
    // empty ticker.
    EXPECT_EQ(bar->queuedChatLines(), 0u);
}

TEST_F(SideBar, ThreeLinesSlideInOneAfterAnotherEachStayingTwoSeconds) {
    CMainBottomLayer2* bar = offScreenBar();
    // The lines are queued off screen so that all three are waiting when the home entry starts the
    // ticker.
    for (const char* t : {"one", "two", "three"}) bar->PushOneChatMsg(chatLine("T", t));
    onScreen();
    eng::ui::Label* text = label(SideBarLayout::kChatLabel);
    std::vector<std::pair<std::string, float>> shown;  // each text with the time it was first seen at rest
    float at = 0;
    // 600 frames of 0.02 s are 12 s. The third line comes to rest after about 0.66 + 2 x 3.32 =
    // 7.3 s, which leaves over four seconds to see that it stays.
    for (int i = 0; i < 600; ++i, at += 0.02f) {
        director()->mainLoop(0.02f);
        const bool atRest = std::abs(text->getPositionY() - SideBarTiming::kChatRestY) < 0.01f;
        // A text is noted when it differs from the last one noted, so the many frames of one stay
        // give a single entry with the time of the first.
        if (atRest && text->isVisible() && (shown.empty() || shown.back().first != text->getStringValue()))
            shown.emplace_back(text->getStringValue(), at);
    }
    // Stops the test before the fixed indexes below could reach past a shorter list.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "T:one");
    EXPECT_EQ(shown[1].first, "T:two");
    EXPECT_EQ(shown[2].first, "T:three");
    // Slide in 0.66 s, stay 2 s, slide out 0.66 s, the next slides in 0.66 s.
    EXPECT_NEAR(shown[1].second - shown[0].second, 3.32f, 0.1f);
    // Measured from rest to rest: 2 s of stay, 0.66 s out and 0.66 s in make 3.32 s. The tolerance
    // of 0.1 s is five frames.
    EXPECT_NEAR(shown[2].second - shown[1].second, 3.32f, 0.1f);
    EXPECT_NEAR(text->getPositionY(), SideBarTiming::kChatRestY, 0.01) << "the last one stays";
}

TEST_F(SideBar, LinesWhileChatIsOpenNeverReachTheTickerAndClosingShowsTheNewestWorldLine) {
    CMainBottomLayer2* bar = onScreen();
    // Without a chat pop-up the ticker is not paused: a press only clicks.
    press(SideBarLayout::kChatBtn);
    EXPECT_TRUE(consoleHas("Popup{ChatMsgLayer} is not available"));
    EXPECT_FALSE(bar->isChatOpen());
    // Puts a line into the ticker so that opening the chat has something to drop.
    bar->PushOneChatMsg(chatLine("A", "before"));
    int opened = 0;
    // From here a press finds a pop-up to open, and that is what makes the bar count the chat as
    // open. The lambda refers to a local, so it must not be called after this test; TearDown
    // clears it.
    RegisterPopupFactory(SideBarDoors::kChat, [&](const std::any&) { ++opened; });
    press(SideBarLayout::kChatBtn);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(bar->isChatOpen());
    // Opening empties the ticker and hides its panel, so "A:before" cannot come back when the chat
    // closes.
    EXPECT_EQ(bar->queuedChatLines(), 0u);
    EXPECT_FALSE(widget(SideBarLayout::kChatPanel)->isVisible());
    // The history and the ticker are fed separately. The history takes the line while the chat is
    // open, and the push on the next line is ignored.
    GameNet::g_AllChatMsg[GameNet::CHAT_WORLD].PushBackData(chatLine("B", "during"));
    bar->PushOneChatMsg(chatLine("B", "during"));
    EXPECT_EQ(bar->queuedChatLines(), 0u);
    // This call stands for closing the chat. The queue is empty at this point, so the line shown
    // next can come only from the world history.
    bar->InitChatState();
    EXPECT_FALSE(bar->isChatOpen());
    EXPECT_TRUE(widget(SideBarLayout::kChatPanel)->isVisible());
    EXPECT_EQ(label(SideBarLayout::kChatLabel)->getStringValue(), "B:during");
    // The line appears at its rest position at once, without the slide that a pushed line makes.
    EXPECT_FLOAT_EQ(label(SideBarLayout::kChatLabel)->getPositionY(), SideBarTiming::kChatRestY);
}

TEST_F(SideBar, TheBarStartsWithTheWorldHistoryOldestFirst) {
    // The history is filled before the bar exists, since the bar takes it in when it is made.
    for (const char* t : {"old", "new"}) GameNet::g_AllChatMsg[GameNet::CHAT_WORLD].PushBackData(chatLine("W", t));
    onScreen();
    EXPECT_EQ(label(SideBarLayout::kChatLabel)->getStringValue(), "W:old");
    // Both lines are still counted while "W:old" is on its way in: the line being shown leaves the
    // queue later.
    EXPECT_EQ(g_pSideBar->queuedChatLines(), 2u);
}

TEST_F(SideBar, TheFestivalButtonIsEnabledFromTheBeginToTheEndSecond) {
    // The two times are globals shared with other tests. The checks in the loop are EXPECTs, so a
    // failure still reaches the lines that put them back.
    const int32_t begin = g_tFestivalLimtBeginTimestamp, end = g_tFestivalLimtEndTimestamp;
    g_tFestivalLimtBeginTimestamp = 2000;
    g_tFestivalLimtEndTimestamp = 3000;
    CMainBottomLayer2* bar = offScreenBar();
    // Both ends belong to the festival: 2000 and 3000 enable the button, one second outside on
    // either side disables it.
    const struct {
        double now;
        bool enabled;
    } cases[] = {{1999, false}, {2000, true}, {3000, true}, {3001, false}};
    for (const auto& c : cases) {
        // Moves the test clock; the refresh that follows makes the button compare the new time
        // with the window.
        now_ = c.now;
        bar->RefreshChristmasBtn();
        EXPECT_EQ(widget(SideBarLayout::kChristmasBtn)->isEnabled(), c.enabled) << c.now;
    }
    g_tFestivalLimtBeginTimestamp = begin;
    g_tFestivalLimtEndTimestamp = end;
}

TEST_F(SideBar, RedDotsAndButtonsFollowTheirData) {
    CMainBottomLayer2* bar = offScreenBar();
    auto& role = Data::g_player.GetMutablePlayerData();
    const int32_t savedCd = g_iBattleValueActivityCdTime;
    // Each set changes the data and then calls the matching refresh, since the check reads the
    // widget straight afterwards with no frame in between. The cases share one bar and run in
    // order.
    const struct {
        const char* what;
        std::function<void()> set;
        const char* path;
        bool enabledNotShown;  // the check is on the button's enable, else on the dot's visibility
        bool expected;
    } cases[] = {
        {"first charge open", [&] { role.wFeeRewardTag = 0; bar->RefreshFirstChargeState(); }, SideBarLayout::kFirstChargeBtn, true, true},
        {"first charge taken", [&] { role.wFeeRewardTag = 1; bar->RefreshFirstChargeState(); }, SideBarLayout::kFirstChargeBtn, true, false},
        {"value activity over", [&] { g_iBattleValueActivityCdTime = 0; bar->RefreshBattleValueActivity(); }, SideBarLayout::kValueActivityBtn, true, false},
        {"value activity running", [&] { g_iBattleValueActivityCdTime = 60; bar->RefreshBattleValueActivity(); }, SideBarLayout::kValueActivityBtn, true, true},
        {"seven-day data not built", [&] { bar->RefreshSevenDayBtn(); }, SideBarLayout::kSevenDayBtn, true, false},
        {"limited activity not built", [&] { bar->RefreshLimitActivity(); }, SideBarLayout::kLimitActivityBtn, true, false},
        {"gift box data not built", [&] { bar->updateSetRedLabel(); }, SideBarLayout::kMenuDot, false, false},
        {"friend message pushed", [&] { bar->ShowFriendRedLabel(); }, SideBarLayout::kFriendsDot, false, true},
        {"daily sign-in waiting", [&] { Data::g_player.SetGameFlag(Data::EGF_SIGN_IN, false); bar->RefreshActivityFlag(); }, SideBarLayout::kGiftsDot, false, true},
    };
    for (const auto& c : cases) {
        c.set();
        eng::ui::Widget* w = widget(c.path);
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(c.enabledNotShown ? w->isEnabled() : w->isVisible(), c.expected) << c.what;
    }
    // The shell's player hook reaches the bar.
    role.wFeeRewardTag = 0;
    // The second case left this button disabled, so finding it enabled shows that the hook reached
    // the bar and refreshed it without a direct call.
    Data::PlayerHooks().RefreshFirstChargeState();
    EXPECT_TRUE(widget(SideBarLayout::kFirstChargeBtn)->isEnabled());
    role.wFeeRewardTag = 0;
    g_iBattleValueActivityCdTime = savedCd;
}

TEST_F(SideBar, ButtonsOpenTheirScreensPopUpsAndRequests) {
    onScreen();
    const struct {
        const char* path;
        const char* line;
    } cases[] = {
        {SideBarLayout::kHeroBtn, "Interface{11}"},           {SideBarLayout::kEquipBtn, "Interface{19}"},
        {SideBarLayout::kItemBtn, "Interface{31}"},           {SideBarLayout::kFriendsBtn, "Interface{13}"},
        {SideBarLayout::kGiftsBtn, "Interface{14}"},          {SideBarLayout::kTaskBtn, "Popup{CEveryDayTaskLayer}"},
        {SideBarLayout::kMenuBtn, "Popup{CMenuLayer}"},       {SideBarLayout::kGrowUpBtn, "Popup{CGrowUpLayer}"},
        {SideBarLayout::kChristmasBtn, "Popup{CChristmasLayer}"},
        {SideBarLayout::kFirstChargeBtn, "Popup{CEventMainLayer::SkipToTheEventChildLayer}"},
        {SideBarLayout::kQQBtn, "Popup{CJoinQQGroupsTipsLayer}"},
    };
    // A window this wide holds the test clock's time, so the festival button is enabled and its
    // press in the table below gets through.
    g_tFestivalLimtBeginTimestamp = 0;
    g_tFestivalLimtEndTimestamp = 2000000000;
    g_pSideBar->RefreshChristmasBtn();
    for (const auto& c : cases) {
        // Cleared before each press, so a line printed by an earlier button cannot satisfy the
        // check.
        console_.clear();
        press(c.path);
        EXPECT_TRUE(consoleHas(c.line)) << c.path;
    }
    // The shop: grocery kind, the open flag, interface 38.
    g_cAllShopOpenFlag = 0;
    console_.clear();
    press(SideBarLayout::kShopBtn);
    EXPECT_EQ(GGameDataMgr->ShopKind, 4);
    EXPECT_EQ(g_cAllShopOpenFlag, 1);
    EXPECT_TRUE(consoleHas("Interface{38}"));
    g_cAllShopOpenFlag = 0;
    // The rank button: battle-value list for the rank screen, (13,8) empty with the spinner.
    sent_.clear();
    // The press leaves a kind and a purpose in the shared rank data and sends the request; the
    // list itself would come with the answer.
    press(SideBarLayout::kRankBtn);
    EXPECT_EQ(CRankListData::ShareData()->getRankType(), 1);
    EXPECT_EQ(CRankListData::ShareData()->getRankListPurpose(), 1);
    ASSERT_EQ(sentCount(13, 8), 1);
    for (const auto& s : sent_) {
        if (s.type == 13 && s.id == 8) {
            EXPECT_TRUE(s.payload.empty());
        }
    }
    // No answer arrives in this test, so the waiting layer put up by the request is removed by
    // hand before the next press.
    RemoveNetDelayLayer();
    // The activity button is enabled while time remains, so it needs a running countdown and a
    // refresh before it can be pressed.
    g_iBattleValueActivityCdTime = 60;
    g_pSideBar->RefreshBattleValueActivity();
    sent_.clear();
    console_.clear();
    press(SideBarLayout::kValueActivityBtn);
    // The same request (13,8) serves both buttons. Purpose 2 here against 1 above is what tells
    // the two uses apart.
    EXPECT_EQ(CRankListData::ShareData()->getRankListPurpose(), 2);
    EXPECT_EQ(sentCount(13, 8), 1);
    EXPECT_TRUE(consoleHas("Interface{50}"));
    RemoveNetDelayLayer();
    g_iBattleValueActivityCdTime = 0;
}

TEST_F(SideBar, TheGuildButtonByLevelAndGuild) {
    onScreen();
    auto& role = Data::g_player.GetMutablePlayerData();
    // The guild button takes its level from entry 20 of this global table. The test fixes it at 15
    // to match the number in the tip, and puts the old value back at the end.
    const int32_t savedLimit = g_iLevelLimit[20];
    g_iLevelLimit[20] = 15;
    GameNet::g_bSendAllianceInfoMsg = 0;
    GameNet::g_bFromMainBottomLayer2 = 0;
    // One level below the limit: the press gives the tip. At 15, the limit itself, the button
    // opens.
    role.wLevel = 14;
    role.dwGuildId = 0;
    press(SideBarLayout::kAllianceBtn);
    EXPECT_TRUE(consoleHas("system tip{公会功能15级开放}"));
    role.wLevel = 15;
    console_.clear();
    press(SideBarLayout::kAllianceBtn);
    EXPECT_TRUE(consoleHas("Interface{43}"));
    // Without a guild there is nothing to ask the server for, so the screen opens directly.
    EXPECT_EQ(sentCount(16, 1), 0);
    role.dwGuildId = 77;
    // With the connection down nothing is asked and neither flag is left set.
    connected_ = false;
    press(SideBarLayout::kAllianceBtn);
    // A flag left set by a failed send would make the bar look as if an answer were still on its
    // way.
    EXPECT_EQ(sentCount(16, 1), 0);
    EXPECT_EQ(GameNet::g_bFromMainBottomLayer2, 0);
    EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, 0);
    connected_ = true;
    GameNet::g_iGameNetStatus = 0;
    press(SideBarLayout::kAllianceBtn);
    // sent_ is not cleared between the tries, so a count of 1 also shows that the refused one left
    // nothing behind.
    EXPECT_EQ(sentCount(16, 1), 1);
    EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, 1);
    EXPECT_EQ(GameNet::g_bFromMainBottomLayer2, 1);
    RemoveNetDelayLayer();
    role.dwGuildId = 0;
    GameNet::g_bSendAllianceInfoMsg = 0;
    GameNet::g_bFromMainBottomLayer2 = 0;
    g_iLevelLimit[20] = savedLimit;
}

TEST_F(SideBar, PopUpsGetTheBarAsTheirTopLevelAndTheResetReleasesIt) {
    CMainBottomLayer2* bar = onScreen();
    CGameBaseLayer* topLevel = nullptr;
    RegisterPopupFactory(SideBarDoors::kDailyTask, [&](const std::any& a) {
        // The pointer form of any_cast gives null for another type instead of throwing. It needs
        // the exact stored type, so the bar has to be passed as a CGameBaseLayer*; stored as a
        // CMainBottomLayer2* it would not be found.
        if (const auto* layer = std::any_cast<CGameBaseLayer*>(&a)) topLevel = *layer;
    });
    bar->OpenTask();
    EXPECT_EQ(topLevel, bar);
    // Three globals refer to the same bar, and the reset has to clear every one of them.
    EXPECT_EQ(g_pMainBottomLayer2, bar);
    EXPECT_EQ(g_pDailyTaskRedLabel, bar);
    // The local bar pointer must not be used after this call, which is why the checks below look
    // at the globals.
    Game::CleanOtherGlobalInfo();
    EXPECT_EQ(g_pSideBar, nullptr);
    EXPECT_EQ(g_pMainBottomLayer2, nullptr) << "no handler reaches the released bar";
    EXPECT_EQ(g_pDailyTaskRedLabel, nullptr);
}

}  // namespace
}  // namespace homescreentest
