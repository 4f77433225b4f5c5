// The augury page: the charges and the countdown it shows, the three answers of its button,
// the reply (one charge used, the VIP row's recovery time, the daily task, the award fly-in),
// the countdown message and the lifetime of its effects.
#include <gtest/gtest.h>

#include <any>

#include "Data/doc/DailyTaskData.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameEngine.h"
#include "Event/GuiSystem.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "UI/Seams/EventSeams.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "pray_fixture.h"

namespace praytest {
namespace {

// Fixture for the augury tests. openAugury must run before anything that uses hub_, and the role
// fields a test changes for its starting state are set before that call, because the page draws
// its charges and countdown from them as it opens.
class AuguryPage : public PrayTest {
protected:
    void SetUp() override {
        PrayTest::SetUp();
        role().cAuguryCount = 10;
        role().wVipLevel = 2;
        // The pointer form of any_cast gives null for an argument of another type, so only a list
        // of raised entries is recorded and other payloads are ignored.
        RegisterPopupFactory(kDropItemFlyPopup, [this](const std::any& argument) {
            if (const auto* entries = std::any_cast<std::vector<GameNet::SShowRaiseHero>>(&argument))
                flown_.push_back(entries->size());
        });
        CEveryDayUIData::SharedBaseData()->initializeDataFromServer();
    }
    void TearDown() override {
        // The daily task data is a shared singleton, so it is emptied here, before the base
        // teardown, and no progress leaks into the next test.
        CEveryDayUIData::SharedBaseData()->clearData();
        PrayTest::TearDown();
    }
    // Returns null when the hub does not open or the page is of another class. ASSERT macros need
    // a void function, so the check here is an EXPECT and each caller asserts the result itself.
    CAuguryLayer* openAugury() {
        hub_ = open();
        EXPECT_NE(hub_, nullptr);
        if (!hub_) return nullptr;
        return dynamic_cast<CAuguryLayer*>(showPage(hub_, ET_AUGURY));
    }
    eng::ui::Widget* widget(CAuguryLayer* page, const char* path) {
        return LoginLayouts::FindWidget(page->GetRootWidget(), path);
    }
    // The reply: one award of three of Bram's souls.
    void auguryReply() {
        // The reply goes straight to its handler, so a test can deliver it without a press before
        // it, or after the page is gone.
        reply(2, 32, Bytes{1, 7, 0x85, 0x75, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, &GameNet::Recv_NGL_Augury_RecoverTime);
    }
    // Gives -1 for a missing or empty slot, which keeps "no such task" apart from a task with
    // progress 0.
    int dailyAuguryProgress() {
        SUIEveryDayTaskInfo* slot = CEveryDayUIData::SharedBaseData()->getSlot(CAuguryLayer::kAuguryDailyTask);
        return slot && slot->iTaskId != 0 ? slot->cProgress : -1;
    }
    CEventMainLayer* hub_ = nullptr;
    // One element for each fly-in popup, holding its number of entries: {1} means one popup with
    // one award.
    std::vector<size_t> flown_;
};

TEST_F(AuguryPage, OneUseShowsNineOfTenAndStartsTheVipRowsCountdown) {
    CAuguryLayer* page = openAugury();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(g_pAuguryLayer, static_cast<IAuguryLayer*>(page));
    EXPECT_EQ(textOf(widget(page, AuguryLayout::kChargesLabel)), "10/10");
    EXPECT_EQ(textOf(widget(page, AuguryLayout::kCountdownLabel)), "00:00");
    // Only the idle effect hangs on the root at first; the augury effect is not made until the
    // first accepted press.
    ASSERT_EQ(page->GetRootWidget()->getNodes().size(), 1u);
    EXPECT_EQ(page->GetRootWidget()->getNodes()[0]->getLocalZOrder(), CAuguryLayer::kIdleEffectZ);
    const int progress = dailyAuguryProgress();
    ASSERT_GE(progress, 0);
    // The result is dropped on purpose: sounds from opening the page must not count in the
    // exactly-one check after the press.
    playedSounds();

    press(page->GetAuguryButton());
    EXPECT_EQ(requests(2, 32), std::vector<Bytes>{Bytes{1}});
    EXPECT_EQ(waits_, std::vector<bool>{true});
    std::vector<std::string> sounds = playedSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].find("voice_wanderer."), std::string::npos) << sounds[0];  // sound row 40
    eng::Armature* effect = page->GetAuguryEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getLocalZOrder(), CAuguryLayer::kAuguryEffectZ);

    auguryReply();
    // The table holds minutes and the role field holds seconds. The value must be above 0, or the
    // countdown checks below could not tell a started recovery from none.
    const uint32_t recovery = 60u * static_cast<uint32_t>(Data::VipAuguryMinutes(2));
    ASSERT_GT(recovery, 0u);
    EXPECT_EQ(role().cAuguryCount, 9);
    EXPECT_EQ(role().dwAuguryLeftTime, recovery);
    EXPECT_EQ(textOf(widget(page, AuguryLayout::kChargesLabel)), "9/10");
    EXPECT_EQ(textOf(widget(page, AuguryLayout::kCountdownLabel)), GetLeftTimeForStr(static_cast<int>(recovery), 1));
    EXPECT_EQ(flown_, std::vector<size_t>{1});
    EXPECT_EQ(removals(), 1u);
    EXPECT_EQ(dailyAuguryProgress(), progress + 1);
    // Nine charges are left, yet the dot stays off while the recovery time runs.
    EXPECT_FALSE(CEventMainLayer::RedDotRule(ET_AUGURY));
    frames(1);

    // While the countdown runs: tip 49, nothing sent; the player's clock ticks the label.
    press(page->GetAuguryButton());
    EXPECT_EQ(lastTip(), Game::GameString(CAuguryLayer::kRecoveringText));
    EXPECT_EQ(requests(2, 32).size(), 1u);
    // 61 seconds is one minute and one second, hence "01:01". Setting the field draws nothing; the
    // message after it does.
    role().dwAuguryLeftTime = 61;
    GuiSystem::UI_UpdateAuguryTime(nullptr);
    EXPECT_EQ(textOf(widget(page, AuguryLayout::kCountdownLabel)), "01:01");

    // Countdown over: the next use replays the same effect from its first movement.
    role().dwAuguryLeftTime = 0;
    // Stopped first, so that isPlaying below can only be true because the press restarted it.
    effect->getAnimation()->stop();
    press(page->GetAuguryButton());
    EXPECT_EQ(requests(2, 32).size(), 2u);
    EXPECT_EQ(page->GetAuguryEffect(), effect);
    EXPECT_EQ(effect->getAnimation()->getCurrentMovementIndex(), 0);
    EXPECT_TRUE(effect->getAnimation()->isPlaying());
}

TEST_F(AuguryPage, WithoutChargesTheButtonIsOffAndATapOnlyTells) {
    role().cAuguryCount = 0;
    CAuguryLayer* page = openAugury();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(widget(page, AuguryLayout::kChargesLabel)), "0/10");
    EXPECT_FALSE(page->GetAuguryButton()->isTouchEnabled());
    playedSounds();
    // The button is off, so the handler is called directly to show that it refuses by itself and
    // does not rely on the disabled touch.
    page->OnBtnAugury();
    EXPECT_EQ(lastTip(), Game::GameString(CAuguryLayer::kNoChargesText));
    EXPECT_TRUE(requests(2, 32).empty());
    EXPECT_EQ(page->GetAuguryEffect(), nullptr);
    // The sound plays even when the use is refused.
    EXPECT_EQ(playedSounds().size(), 1u);
    // A reply nobody asked for never takes the charges below 0.
    auguryReply();
    EXPECT_EQ(role().cAuguryCount, 0);
    EXPECT_EQ(textOf(widget(page, AuguryLayout::kChargesLabel)), "0/10");
}

TEST_F(AuguryPage, AVipLevelWithoutARowRecoversAtOnce) {
    // Five past the row count lies outside the table. The lookup then gives 0 minutes, so the
    // reply sets 60 * 0 = 0 seconds and the next press is accepted at once.
    role().wVipLevel = static_cast<uint16_t>(Data::VipRowCount() + 5);
    ASSERT_EQ(Data::VipAuguryMinutes(role().wVipLevel), 0);
    CAuguryLayer* page = openAugury();
    ASSERT_NE(page, nullptr);
    press(page->GetAuguryButton());
    auguryReply();
    EXPECT_EQ(role().cAuguryCount, 9);
    EXPECT_EQ(role().dwAuguryLeftTime, 0u);
    EXPECT_EQ(textOf(widget(page, AuguryLayout::kCountdownLabel)), "00:00");
    frames(1);
    press(page->GetAuguryButton());
    EXPECT_EQ(requests(2, 32).size(), 2u);
}

TEST_F(AuguryPage, TheCountdownMessageDrawsOnlyAShownPageOrAFinishedCountdown) {
    CAuguryLayer* page = openAugury();
    ASSERT_NE(page, nullptr);
    eng::ui::Widget* countdown = widget(page, AuguryLayout::kCountdownLabel);
    role().dwAuguryLeftTime = 125;
    GuiSystem::UI_UpdateAuguryTime(nullptr);
    EXPECT_EQ(textOf(countdown), "02:05");
    // Another tab is shown: a running countdown is not drawn, its end is.
    tapTab(hub_, 0);
    // Drawn, 90 seconds would read "01:30"; the label keeping "02:05" proves the message skipped
    // the hidden page.
    role().dwAuguryLeftTime = 90;
    GuiSystem::UI_UpdateAuguryTime(nullptr);
    EXPECT_EQ(textOf(countdown), "02:05");
    // Zero is drawn even on a hidden page, so the label does not keep a stale time after the
    // countdown has ended.
    role().dwAuguryLeftTime = 0;
    GuiSystem::UI_UpdateAuguryTime(nullptr);
    EXPECT_EQ(textOf(countdown), "00:00");
}

TEST_F(AuguryPage, ThePageAndItsEffectsGoWithTheHub) {
    CAuguryLayer* page = openAugury();
    ASSERT_NE(page, nullptr);
    press(page->GetAuguryButton());
    auguryReply();
    frames(1);
    // A finished effect that left the root is put back on the next play.
    role().dwAuguryLeftTime = 0;
    // The effect is used again after leaving its parent, so the page has to keep it alive by
    // itself.
    page->GetAuguryEffect()->removeFromParent();
    press(page->GetAuguryButton());
    EXPECT_EQ(page->GetAuguryEffect()->getParent(), page->GetRootWidget());
    // A reconnect rebuild makes nothing twice.
    eng::ui::Widget* button = page->GetAuguryButton();
    hub_->RefreshEventActivityForReconnect();
    buildCurrent(hub_);
    EXPECT_EQ(page->GetAuguryButton(), button);
    // The idle and the augury effect, one each; a rebuild that made either again would give three.
    EXPECT_EQ(page->GetRootWidget()->getNodes().size(), 2u);
    EXPECT_EQ(consoleCount("Assert failed: prepareProgress"), 0);

    CEffectAnimationData& effects = tables_->m_EffectAnimationData;
    // Checked while the page is open, so that the 0 after the release shows a real unload and not
    // a file that was never loaded.
    EXPECT_EQ(effects.GetEffectAnimation(CAuguryLayer::kIdleEffect)->wLoadState, 1);
    // From here on page and button must not be touched; a frame runs before the checks that the
    // page is gone.
    Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
    frame(0.01f);
    EXPECT_EQ(g_pAuguryLayer, nullptr);
    EXPECT_EQ(CAuguryLayer::Instance(), nullptr);
    EXPECT_EQ(effects.GetEffectAnimation(CAuguryLayer::kIdleEffect)->wLoadState, 0);
    EXPECT_EQ(effects.GetEffectAnimation(CAuguryLayer::kAuguryEffect)->wLoadState, 0);
    // The message and a late reply reach nothing.
    GuiSystem::UI_UpdateAuguryTime(nullptr);
    // Without a page the reply must not use up a charge either.
    const int charges = role().cAuguryCount;
    auguryReply();
    EXPECT_EQ(role().cAuguryCount, charges);
}

TEST_F(AuguryPage, TheSampleEffectsAndSoundsOfBothPagesExist) {
    CEffectAnimationData& effects = tables_->m_EffectAnimationData;
    for (int id : {CPrayLayer::kIdleEffect, CPrayLayer::kPrayEffect, CAuguryLayer::kIdleEffect, CAuguryLayer::kAuguryEffect}) {
        SCOPED_TRACE(id);
        eng::Armature* armature = effects.createAndPlayAnimationByID(id, eng::Vec2(), -1, 1.0f, 0);
        ASSERT_NE(armature, nullptr);
        EXPECT_TRUE(armature->getAnimation()->isPlaying());
        // The armature was given no parent, so draining the pool lets go of it before its file is
        // removed.
        eng::AutoreleasePool::instance().drain();
        effects.removeArmatureFile(id);
    }
    for (int id : {CPrayLayer::kPraySound, CAuguryLayer::kAugurySound}) {
        SCOPED_TRACE(id);
        // Cleared for each id, so the count below covers this sound alone.
        eng::AudioEngine::getInstance()->clearCalls();
        EventSystem::Sound::playEffect(id);
        frame(0.01f);
        int played = 0;
        for (const auto& call : eng::AudioEngine::getInstance()->calls()) {
            if (call.op != "playEffect") continue;
            ++played;
            EXPECT_TRUE(call.found) << call.file;
        }
        // Without this count, a sound that made no call at all would skip the found check and
        // pass.
        EXPECT_EQ(played, 1);
    }
    for (unsigned text : {CPrayLayer::kPrayedText, CAuguryLayer::kNoChargesText, CAuguryLayer::kRecoveringText})
        EXPECT_EQ(std::string(Game::GameString(text)).find("文本"), std::string::npos) << text;
}

}  // namespace
}  // namespace praytest
