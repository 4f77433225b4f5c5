// The pray page: its two windows by the local clock (also as the player hooks and the hub's red
// dot read them), the button that follows the clock, the request, the reply with the stamina
// cap and the window flags, and the pray effect kept across plays.
#include <gtest/gtest.h>

#include "Data/role/PlayerHooks.h"
#include "Engine/GameEngine.h"
#include "UI/Seams/EventSeams.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "pray_fixture.h"

namespace praytest {
namespace {

class PrayPage : public PrayTest {
protected:
    CPrayLayer* openPray() {
        hub_ = open();
        EXPECT_NE(hub_, nullptr);
        if (!hub_) return nullptr;
        return dynamic_cast<CPrayLayer*>(showPage(hub_, ET_PRAY));
    }
    void prayReply(int32_t stamina) { reply(11, 6, s32(stamina), &GameNet::Recv_NET_GS_AWARD_TILI); }
    CEventMainLayer* hub_ = nullptr;
};

TEST_F(PrayPage, WindowsAreLunchAndDinnerByTheLocalClock) {
    const struct {
        int hour, minute, second;
        bool in;
        int window;
    } cases[] = {
        {10, 59, 59, false, 0}, {11, 0, 0, true, 0},  {13, 59, 59, true, 0}, {14, 0, 0, false, 0},
        {16, 59, 59, false, 0}, {17, 0, 0, true, 1},  {19, 59, 59, true, 1}, {20, 0, 0, false, 0},
        {0, 0, 0, false, 0},    {23, 59, 59, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
        const std::time_t at = static_cast<std::time_t>(localTime(c.hour, c.minute, c.second));
        std::tm local{};
        ASSERT_NE(localtime_r(&at, &local), nullptr);
        int window = -7;
        EXPECT_EQ(CPrayLayer::IsInRightTime(&local, window), c.in);
        EXPECT_EQ(window, c.window);
        // The same rule answers the player hooks (daily gifts) and the hub's red dot.
        now_ = static_cast<double>(at);
        const int expected = c.in ? c.window : -1;
        EXPECT_EQ(CPrayLayer::CurrentWindow(), expected);
        EXPECT_EQ(hooks_.CurrentPrayWindow(), expected);
        EXPECT_EQ(CEventMainLayer::RedDotRule(ET_PRAY), c.in);
    }
    int window = -7;
    EXPECT_FALSE(CPrayLayer::IsInRightTime(nullptr, window));
    EXPECT_EQ(window, 0);
}

TEST_F(PrayPage, PrayingAtLunchSendsOnceMarksWindowZeroAndLeavesDinnerOpen) {
    setClock(12, 30);
    role().dwTili = 100;
    CPrayLayer* page = openPray();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(g_pPrayLayer, static_cast<IPrayLayer*>(page));
    eng::ui::Widget* button = page->GetPrayButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(buttonOpen(button));
    // The idle effect plays in the root from the start, under the pray effect's place.
    ASSERT_EQ(page->GetRootWidget()->getNodes().size(), 1u);
    EXPECT_EQ(page->GetRootWidget()->getNodes()[0]->getLocalZOrder(), CPrayLayer::kIdleEffectZ);
    playedSounds();

    press(button);
    EXPECT_EQ(requests(11, 6), std::vector<Bytes>{Bytes{1}});
    EXPECT_EQ(waits_, std::vector<bool>{true});
    eng::Armature* effect = page->GetPrayEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(page->GetRootWidget()->getNodeByTag(CPrayLayer::kPrayEffectTag), effect);
    EXPECT_EQ(effect->getLocalZOrder(), CPrayLayer::kPrayEffectZ);
    EXPECT_EQ(effect->getPosition(), eng::Vec2(384, 640));

    prayReply(160);
    EXPECT_EQ(role().dwTili, 160u);
    EXPECT_TRUE(Data::g_player.GetGameFlag(Data::EGF_PRAY_0));
    EXPECT_FALSE(Data::g_player.GetGameFlag(Data::EGF_PRAY_1));
    EXPECT_EQ(lastTip(), Game::GameString(CPrayLayer::kPrayedText));
    EXPECT_EQ(removals(), 1u);
    std::vector<std::string> sounds = playedSounds();
    ASSERT_EQ(sounds.size(), 2u);  // the click, then the prayer's own
    EXPECT_NE(sounds[0].find("click."), std::string::npos) << sounds[0];
    EXPECT_NE(sounds[1].find("pray."), std::string::npos) << sounds[1];
    EXPECT_FALSE(buttonOpen(button));
    EXPECT_FALSE(CEventMainLayer::RedDotRule(ET_PRAY));
    frames(2);
    EXPECT_FALSE(buttonOpen(button));

    // Outside both windows nothing opens; at dinner window 1 is still there.
    setClock(15, 0);
    frames(2);
    EXPECT_FALSE(buttonOpen(button));
    setClock(17, 0);
    frames(2);
    EXPECT_TRUE(buttonOpen(button));
    EXPECT_EQ(page->GetPrayWindow(), 1);

    // The second prayer replays the same effect from its first movement; the stamina the
    // server names is capped.
    effect->getAnimation()->stop();
    press(button);
    EXPECT_EQ(page->GetPrayEffect(), effect);
    EXPECT_EQ(effect->getAnimation()->getCurrentMovementIndex(), 0);
    EXPECT_TRUE(effect->getAnimation()->isPlaying());
    EXPECT_EQ(requests(11, 6).size(), 2u);
    prayReply(20000);
    EXPECT_EQ(role().dwTili, 9999u);
    EXPECT_TRUE(Data::g_player.GetGameFlag(Data::EGF_PRAY_1));
    frames(2);
    EXPECT_FALSE(buttonOpen(button));
}

TEST_F(PrayPage, AboveTheStaminaCapThePrayButtonOnlyClicks) {
    setClock(12, 0);
    role().dwTili = 10000;
    CPrayLayer* page = openPray();
    ASSERT_NE(page, nullptr);
    playedSounds();
    press(page->GetPrayButton());
    EXPECT_TRUE(requests(11, 6).empty());
    EXPECT_EQ(page->GetPrayEffect(), nullptr);
    EXPECT_TRUE(waits_.empty());
    const std::vector<std::string> sounds = playedSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].find("click."), std::string::npos);
    // At the cap itself the prayer goes.
    role().dwTili = 9999;
    press(page->GetPrayButton());
    EXPECT_EQ(requests(11, 6).size(), 1u);
}

TEST_F(PrayPage, AReplyMarksTheWindowOfTheLastCheck) {
    // Prayed at lunch, the reply arrives after the clock reached dinner and the page looked.
    setClock(13, 59, 59);
    CPrayLayer* page = openPray();
    ASSERT_NE(page, nullptr);
    press(page->GetPrayButton());
    setClock(17, 0, 1);
    frames(1);
    prayReply(50);
    EXPECT_FALSE(Data::g_player.GetGameFlag(Data::EGF_PRAY_0));
    EXPECT_TRUE(Data::g_player.GetGameFlag(Data::EGF_PRAY_1));
}

TEST_F(PrayPage, BadPrayRepliesChangeNoStaminaBeyondWhatTheyCarry) {
    setClock(12, 0);
    role().dwTili = 300;
    CPrayLayer* page = openPray();
    ASSERT_NE(page, nullptr);
    press(page->GetPrayButton());
    // Too short for the stamina: logged, the overlay goes, nothing is marked.
    reply(11, 6, Bytes{1, 2}, &GameNet::Recv_NET_GS_AWARD_TILI);
    EXPECT_EQ(role().dwTili, 300u);
    EXPECT_FALSE(Data::g_player.GetGameFlag(Data::EGF_PRAY_0));
    EXPECT_EQ(consoleCount("carries no stamina"), 1);
    EXPECT_EQ(removals(), 1u);
    // A negative stamina is none, not the cap.
    prayReply(-5);
    EXPECT_EQ(role().dwTili, 0u);
    EXPECT_TRUE(Data::g_player.GetGameFlag(Data::EGF_PRAY_0));
}

TEST_F(PrayPage, ThePageAndItsEffectsGoWithTheHub) {
    setClock(12, 0);
    CPrayLayer* page = openPray();
    ASSERT_NE(page, nullptr);
    press(page->GetPrayButton());
    prayReply(10);
    frames(1);
    // A finished effect that left the root is put back on the next play.
    page->GetPrayEffect()->removeFromParent();
    Data::g_player.SetGameFlag(Data::EGF_PRAY_0, false);
    frames(1);
    press(page->GetPrayButton());
    EXPECT_EQ(page->GetRootWidget()->getNodeByTag(CPrayLayer::kPrayEffectTag), page->GetPrayEffect());
    prayReply(20);
    // A reconnect rebuild makes nothing twice.
    eng::ui::Widget* button = page->GetPrayButton();
    hub_->RefreshEventActivityForReconnect();
    buildCurrent(hub_);
    EXPECT_EQ(page->GetPrayButton(), button);
    EXPECT_EQ(page->GetRootWidget()->getNodes().size(), 2u);
    CEffectAnimationData& effects = tables_->m_EffectAnimationData;
    EXPECT_EQ(effects.GetEffectAnimation(CPrayLayer::kIdleEffect)->wLoadState, 1);
    EXPECT_EQ(effects.GetEffectAnimation(CPrayLayer::kPrayEffect)->wLoadState, 1);

    Engine::execReleaseData();
    frame(0.01f);
    EXPECT_EQ(g_pPrayLayer, nullptr);
    EXPECT_EQ(CPrayLayer::Instance(), nullptr);
    EXPECT_EQ(consoleCount("{CPrayLayer}: destroy now!"), 1);
    EXPECT_EQ(effects.GetEffectAnimation(CPrayLayer::kIdleEffect)->wLoadState, 0);
    EXPECT_EQ(effects.GetEffectAnimation(CPrayLayer::kPrayEffect)->wLoadState, 0);
    // A late reply reaches nothing.
    const uint32_t stamina = role().dwTili;
    prayReply(30);
    EXPECT_EQ(role().dwTili, stamina);
}

}  // namespace
}  // namespace praytest
