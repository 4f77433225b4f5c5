/*
 * Shows the festival challenge pop-up and leads from it into the battle. onEnter fills both labels
 * and starts the update that refreshes the time text; onExit stops it and gives the home page its
 * scrolling back. The label and the Begin button judge the event through the same window test on
 * the network clock, so they follow one rule. RegisterFestivalScreens must run before the side bar
 * can open the pop-up by name.
 */
#include "UI/Festival/ChristmasLayer.h"

#include <string>
#include <string_view>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "System/BattleLayerData.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/HomePageLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/BattleEntry.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
constexpr unsigned kTimeLeftString = 215;
constexpr unsigned kNotBegunString = 216;
constexpr unsigned kOverString = 217;
constexpr unsigned kNoTriesString = 89;

enum class EWindow { kBefore, kInside, kAfter };

// Both ends belong to the event: with begin 100 and end 200, 99 is before, 100 and 200 are inside
// and 201 is after.
EWindow window(int64_t now) {
    if (now < g_tFestivalLimtBeginTimestamp) return EWindow::kBefore;
    if (now > g_tFestivalLimtEndTimestamp) return EWindow::kAfter;
    return EWindow::kInside;
}

int64_t now() { return static_cast<int64_t>(GameNet::GetNowSeconds()); }

void setHomeScrollTouch(bool enabled) {
    // The home page may be absent, in which case there is nothing to lock.
    if (g_pHomeLayer) g_pHomeLayer->setScrollViewTouchEnable(enabled);
}
}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& ChristmasLayout::AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {kFile, {kBeginBtn, kCloseBtn, kTimeLabel, kTriesLabel}},
    };
    return lookups;
}

SDuration SplitDuration(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Each remainder drops the larger units before dividing: 93784 seconds give 1 day, 7384 / 3600
    // = 2 hours, 184 / 60 = 3 minutes and 4 seconds. Negative input was raised to 0 above, so no
    // part is negative.
    return {seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60};
}

eng::ui::Widget* CChristmasLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CChristmasLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(ChristmasLayout::kFile, kPriority)) return false;
    const struct {
        const char* path;
        void (CChristmasLayer::*handler)();
    } buttons[] = {{ChristmasLayout::kBeginBtn, &CChristmasLayer::BtnBegin}, {ChristmasLayout::kCloseBtn, &CChristmasLayer::BtnClose}};
    for (const auto& b : buttons) {
        eng::ui::Widget* widget = find(b.path);
        if (!widget) continue;
        // Copied out of the table and captured by value, because the table is local to init and is
        // gone when a touch arrives.
        auto handler = b.handler;
        widget->addTouchEventListener([this, handler](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) (this->*handler)();
        });
    }
    return true;
}

void CChristmasLayer::onEnter() {
    eng::Layer::onEnter();
    // Written at once, since update waits more than a second before its first refresh.
    updateTimeLabel();
    scheduleUpdate();
    initChallengeLabel();
    // The home page behind must not scroll while the pop-up is up; onExit undoes this.
    setHomeScrollTouch(false);
}

void CChristmasLayer::onExit() {
    m_fAccumulated = 0;
    unscheduleUpdate();
    CGameBaseLayer::onExit();
    setHomeScrollTouch(true);
}

void CChristmasLayer::update(float dt) {
    m_fAccumulated += dt;
    // The surplus is dropped at the reset: frames of 0.3 s refresh at 1.2 s, not at 1.0 s. No
    // drift builds up, as the text is worked out from the clock each time and not counted down.
    if (m_fAccumulated <= 1.0f) return;
    updateTimeLabel();
    m_fAccumulated = 0;
}

void CChristmasLayer::updateTimeLabel() {
    auto* label = dynamic_cast<eng::ui::Label*>(find(ChristmasLayout::kTimeLabel));
    // The cast gives null both for a missing widget and for one that is not a label.
    if (!label) return;
    const int64_t at = now();
    switch (window(at)) {
        case EWindow::kBefore: label->setText(Game::GameString(kNotBegunString)); return;
        case EWindow::kAfter: label->setText(Game::GameString(kOverString)); return;
        case EWindow::kInside: break;
    }
    const int64_t remaining = static_cast<int64_t>(g_tFestivalLimtEndTimestamp) - at;
    if (remaining == 0) return;  // the very last second keeps the text it had
    const SDuration d = SplitDuration(remaining);
    label->setText(Game::FormatGameString(kTimeLeftString, {d.days, d.hours, d.minutes, d.seconds}));
}

void CChristmasLayer::initChallengeLabel() {
    auto* label = dynamic_cast<eng::ui::Label*>(find(ChristmasLayout::kTriesLabel));
    const int used = Data::g_player.GetPlayerData().byFestivalUsed;
    // Written on entering only, so the number stands for as long as the pop-up is open.
    if (label) label->setText(std::to_string(g_iFestivalLimtChallengeTime - used));
}

void CChristmasLayer::BtnBegin() {
    EventSystem::Sound::playEffect(kClickSound);
    // Tested again at the press, because the event can begin or end while the pop-up is open. A
    // refusal here leaves the pop-up in place.
    switch (window(now())) {
        case EWindow::kBefore: Game::CRootScene::ShowSystemTips(Game::GameString(kNotBegunString)); return;
        case EWindow::kAfter: Game::CRootScene::ShowSystemTips(Game::GameString(kOverString)); return;
        case EWindow::kInside: break;
    }
    // Having used as many tries as the limit is already too many: with a limit of 3, a used count
    // of 2 passes and 3 is refused.
    if (Data::g_player.GetPlayerData().byFestivalUsed >= g_iFestivalLimtChallengeTime) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoTriesString));
        return;
    }
    Game::OpenInterfaceBattleLayer(static_cast<unsigned>(g_iFestivalLimtMissionID), 0, Battle::BPT_FestivalLimt, 0);
    // Whatever the battle entry decided (it shows its own refusals), the pop-up goes.
    removeFromParentAndCleanup(true);
}

void CChristmasLayer::BtnClose() {
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
}

CChristmasLayer* OpenChristmasLayer() {
    CChristmasLayer* layer = CChristmasLayer::create();
    if (layer) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    return layer;
}

// Compares the characters, not the pointers, so renaming either side alone stops the build instead
// of leaving a button that opens nothing.
static_assert(std::string_view(CChristmasLayer::kPopupName) == std::string_view(SideBarDoors::kChristmas),
              "the side bar opens the pop-up by its class name");

void RegisterFestivalScreens() {
    // The popup's argument is ignored; it needs none.
    RegisterPopupFactory(CChristmasLayer::kPopupName, [](const std::any&) { OpenChristmasLayer(); });
}

}  // namespace Dunmarrow
