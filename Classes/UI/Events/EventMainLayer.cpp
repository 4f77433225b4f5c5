/*
 * Runs the events hub: a list of tabs and one page area that shows the page of the current kind.
 * m_vTabs holds the remaining kinds in the order of the list items, so one index serves both,
 * while m_pPages is indexed by kind and holds a retain on each page. init fills the tabs, and
 * initializePrepare creates the pages or drops their tabs. After that update builds the current
 * page step by step, visit shows it once per entry, and a tap goes through SetOnePageInfo to
 * RefreshSomeActivity.
 */
#include "UI/Events/EventMainLayer.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Events/EventLayouts.h"
#include "UI/Events/EventPageTable.h"
#include "UI/Events/InitializeProgress.h"
#include "UI/Events/PrayLayer.h"
#include "UI/HeroCommon/HeroActions.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/EventPageSeams.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {

using namespace Event;

namespace {

CEventMainLayer* s_pEventMainLayer = nullptr;

const GameNet::_SSCPlayerData& role() { return Data::g_player.GetPlayerData(); }
int level() { return role().wLevel; }

}  // namespace

CEventMainLayer* CEventMainLayer::Instance() { return s_pEventMainLayer; }

CEventMainLayer::CEventMainLayer() {
    DM_CLAIM_INSTANCE(s_pEventMainLayer, CEventMainLayer);
    g_pEventMainLayer = this;
}

CEventMainLayer::~CEventMainLayer() {
    DM_DROP_INSTANCE(s_pEventMainLayer, CEventMainLayer);
    // Both global pointers are dealt with before the pages are released, so a page's destructor
    // does not reach a half-destroyed hub through them.
    if (g_pEventMainLayer == static_cast<IEventMainLayer*>(this)) g_pEventMainLayer = nullptr;
    for (int kind = 0; kind < kEventTypeCount; ++kind) ReleasePage(kind);
}

bool CEventMainLayer::init() {
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    if (!initializeLayerFromJsonFile(EventMainLayout::kFile, EventMainLayout::kPriority, true)) return false;
    m_vTabs.clear();
    // Only a starting value: initializePrepare moves it if this tab is removed.
    m_iCurrentKind = ET_REWARD;
    eng::ui::Widget* root = m_pLayoutRoot;
    m_pPageArea = FindWidget(root, EventMainLayout::kPageArea);
    m_pLeftArrow = FindWidget(root, EventMainLayout::kLeftArrow);
    m_pRightArrow = FindWidget(root, EventMainLayout::kRightArrow);
    if (m_pLeftArrow) FlickerAtion(m_pLeftArrow);
    if (m_pRightArrow) FlickerAtion(m_pRightArrow);
    m_pTabList = Find<eng::ui::ListView>(root, EventMainLayout::kTabList);
    if (m_pTabList) {
        m_pTabList->setEdgeListener([this](eng::ui::ListView*, int state) { SetLeftAndRightArrowVisible(state); });
        if (eng::ui::Widget* first = m_pTabList->getItem(0)) {
            // A copy serves as the model, so it does not depend on item 0, which goes when the
            // first tab is removed.
            eng::ui::Widget* model = first->clone();
            m_pTabList->setItemModel(model);
        }
    }
    const int items = m_pTabList ? static_cast<int>(m_pTabList->getItems().size()) : 0;
    // Kinds are matched to check boxes by position alone, so the layout must hold one box per
    // kind, in the order of the kinds.
    DM_ASSERT_INFO(items == EventMainLayout::kTabCount, "init");
    // Has to be filled before initializePrepare, whose removals look the kind up here.
    for (int kind = 0; kind < kEventTypeCount; ++kind) m_vTabs.push_back(kind);
    initializePrepare();
    return true;
}

void CEventMainLayer::CreatePage(int kind) {
    CInitializeProgress* page = CreateEventPage(kind);
    if (!page) {
        // A kind whose page class has not landed: its tab is left out rather than shown empty.
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "events page %d is not available: its tab is left out", kind);
        RemoveNoUseActivityLayer(kind);
        return;
    }
    // Paired with the release in ReleasePage. The slot is filled only for a page that was created,
    // so a null slot means that the kind has no page.
    page->retain();
    page->SetPageArea(m_pPageArea);
    m_pPages[kind] = page;
}

void CEventMainLayer::ReleasePage(int kind) {
    // An unknown kind or an empty slot is ignored, so the destructor can go through all kinds,
    // including those whose tab was removed earlier.
    if (!IsEventType(kind) || !m_pPages[kind]) return;
    CInitializeProgress* page = m_pPages[kind];
    m_pPages[kind] = nullptr;  // cleared first: the page's destructor may call back
    page->release();
}

void CEventMainLayer::initializePrepare() {
    const Data::CPlayer& player = Data::g_player;
    // The order matters: a removed tab moves the current kind to the first tab that remains.
    if (player.IsOpenServerAwardOver())
        RemoveNoUseActivityLayer(ET_REWARD);
    else
        CreatePage(ET_REWARD);
    if (role().wFeeRewardTag != 0)
        RemoveNoUseActivityLayer(ET_FIRST_RECHARGE);
    else
        CreatePage(ET_FIRST_RECHARGE);
    if (role().iCZSuccessionLeftTime != 0)
        CreatePage(ET_CHARGE_SUCCESSION);
    else
        RemoveNoUseActivityLayer(ET_CHARGE_SUCCESSION);
    if (role().iPlotCompetitionLeftTime != 0)
        CreatePage(ET_PLOT_COMPETITION);
    else
        RemoveNoUseActivityLayer(ET_PLOT_COMPETITION);
    // These kinds have no condition here; their tabs go only if CreatePage gets no page.
    for (int kind : {ET_MONTH_CARD, ET_EVERYDAY_SIGN, ET_PRAY, ET_AUGURY, ET_ACHIEVE, ET_EACH_EXTRA_CHARGE,
                     ET_TOTAL_EXTRA_CHARGE})
        CreatePage(kind);
    if (m_pTabList) {
        m_pTabList->addEventListener([this](eng::Ref*, eng::ui::ListViewEventType type) {
            // Acts on the end of a selection only; other list events are passed over.
            if (type != eng::ui::ListViewEventType::OnSelectedItemEnd || !m_pTabList) return;
            listSelectedItemEvent(m_pTabList->getCurSelectedIndex());
        });
    }
}

void CEventMainLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // Makes the next visit show the page and set the red dots again, each time the hub is entered.
    m_bRefreshed = false;
    ShowMainBottomLayer(this);
    scheduleUpdate();
}

void CEventMainLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
    unscheduleUpdate();
}

// Only the current page is advanced, one InitializeUpdate per frame, so a page that is never
// selected is not built from here. Once built, it gets OnBuiltFrame instead.
void CEventMainLayer::update(float) {
    CInitializeProgress* page = GetPage(m_iCurrentKind);
    if (!page) return;
    if (page->GetBuildState() != CInitializeProgress::kBuilt) {
        page->InitializeUpdate();
        return;
    }
    page->OnBuiltFrame();
}

void CEventMainLayer::visit() {
    CGameBaseLayer::visit();
    // visit runs for every drawn frame, and this flag limits the work below to the first one after
    // onEnter.
    if (m_bRefreshed) return;
    m_bRefreshed = true;
    RefreshSomeActivity();
    SelectCurrentTab();
    const int index = GetValidIndexByEventType(m_iCurrentKind);
    if (m_pTabList && index >= 0) m_pTabList->jumpToItem(index);
    CheckAddRedFlag();
}

// An unknown kind and an empty slot both give null, so callers need a single test.
CInitializeProgress* CEventMainLayer::GetPage(int kind) const { return IsEventType(kind) ? m_pPages[kind] : nullptr; }

eng::ui::CheckBox* CEventMainLayer::GetTabBox(int index) const {
    return m_pTabList ? dynamic_cast<eng::ui::CheckBox*>(m_pTabList->getItem(index)) : nullptr;
}

void CEventMainLayer::SelectCurrentTab() {
    // Sets every box, not just the current one, which also clears a selection left on another tab.
    for (size_t i = 0; i < m_vTabs.size(); ++i)
        if (eng::ui::CheckBox* box = GetTabBox(static_cast<int>(i))) box->setSelectedState(m_vTabs[i] == m_iCurrentKind);
}

void CEventMainLayer::SkipToTheEventChildLayer(int kind) {
    if (!IsEventType(kind)) {
        LogAssert("SkipToTheEventChildLayer", __FUNCTION__, __LINE__);
        return;
    }
    // Changes the kind and nothing on screen. Called before the first visit after onEnter, it
    // decides which page that visit shows.
    m_iCurrentKind = kind;
}

// Gives -1 for a kind whose tab was removed. The index shifts whenever an earlier tab goes, so it
// should be looked up anew and not stored.
int CEventMainLayer::GetValidIndexByEventType(int kind) const {
    const auto at = std::find(m_vTabs.begin(), m_vTabs.end(), kind);
    return at == m_vTabs.end() ? -1 : static_cast<int>(at - m_vTabs.begin());
}

void CEventMainLayer::listSelectedItemEvent(int index) {
    EventSystem::Sound::playEffect(kClickSound);
    SetOnePageInfo(index);
}

void CEventMainLayer::SetOnePageInfo(int index) {
    if (index < 0 || index >= static_cast<int>(m_vTabs.size())) return;
    const int kind = m_vTabs[static_cast<size_t>(index)];
    eng::ui::CheckBox* box = GetTabBox(index);
    // Two kinds need a player level. The required level comes from the limits table and also fills
    // the tip.
    const struct {
        int kind;
        int levelEntry;
        unsigned text;
    } locks[] = {{ET_ACHIEVE, kAchieveLevelEntry, kAchieveLockedText}, {ET_AUGURY, kAuguryLevelEntry, kAuguryLockedText}};
    for (const auto& lock : locks) {
        if (kind != lock.kind) continue;
        const int need = Data::LevelLimit(lock.levelEntry);
        // Leaves only this loop, and the tab is then handled like any other. With a requirement of
        // 20, level 20 passes, while level 19 gets the tip and stays on its page.
        if (level() >= need) break;
        // Takes back the selection that the tap put on the locked tab.
        if (box) box->setSelectedState(false);
        Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(lock.text, need).c_str());
        return;
    }
    const int current = GetValidIndexByEventType(m_iCurrentKind);
    if (index == current) {
        // A tap on the current tab may have cleared its box; it is set again, since one tab has to
        // stay selected.
        if (box) box->setSelectedState(true);
        return;
    }
    // Switches only if the tapped box ended up selected. The old box is cleared through its index,
    // which was taken before m_iCurrentKind changes.
    if (box && box->getSelectedState()) {
        if (eng::ui::CheckBox* old = GetTabBox(current)) old->setSelectedState(false);
        m_iCurrentKind = kind;
        RefreshSomeActivity();
    }
}

void CEventMainLayer::RefreshSomeActivity() {
    CInitializeProgress* page = GetPage(m_iCurrentKind);
    eng::ui::Widget* root = page ? page->GetRootWidget() : nullptr;
    // A page whose layout is not loaded yet has nothing to attach, so the area keeps what it
    // shows.
    if (!root || !m_pPageArea) return;
    // A root already in the area is left in place; only the request and OnShownByHub below are
    // repeated for it.
    if (root->getParent() != m_pPageArea) {
        m_pPageArea->removeAllChildren();
        // A node can have only one parent, so it has to leave the old one before it is added here.
        if (root->getParent()) root->removeFromParent();
        m_pPageArea->addChild(root);
    }
    // The plot page's claim counts come fresh from the server each time it shows; no overlay.
    if (m_iCurrentKind == ET_PLOT_COMPETITION) GameNet::SendNetRequest(GameNet::Build_NGL_PlotCompetition());
    page->OnShownByHub();
}

// Takes a kind out of the tabs, the list and the page slots together. With tabs 0, 3, 5 and
// current kind 3, removing 3 leaves 0, 5 and makes 0 current; removing 5 leaves 3 current.
void CEventMainLayer::RemoveNoUseActivityLayer(int kind) {
    const int index = GetValidIndexByEventType(kind);
    if (index < 0) {
        LogAssert("RemoveNoUseActivityLayer", __FUNCTION__, __LINE__);
        return;
    }
    // The kind and its list item go at the same index, which keeps the two lists aligned.
    m_vTabs.erase(m_vTabs.begin() + index);
    if (m_pTabList) m_pTabList->removeItem(index);
    // Only the removal of the current tab moves the current kind: it stays the kind on screen.
    const bool wasCurrent = kind == m_iCurrentKind;
    if (wasCurrent && !m_vTabs.empty()) m_iCurrentKind = m_vTabs.front();
    CInitializeProgress* removed = GetPage(kind);
    eng::ui::Widget* removedRoot = removed ? removed->GetRootWidget() : nullptr;
    // True only if the removed page's root is attached somewhere. The area is then emptied and
    // given to the current page, provided that page has a root.
    if (removedRoot && removedRoot->getParent() && m_pPageArea) {
        m_pPageArea->removeAllChildren();
        CInitializeProgress* now = GetPage(m_iCurrentKind);
        if (now && now->GetRootWidget()) {
            m_pPageArea->addChild(now->GetRootWidget());
            if (m_pTabList && !m_vTabs.empty())
                m_pTabList->jumpToItem(std::min(index, static_cast<int>(m_vTabs.size()) - 1));
            RefreshSomeActivity();
        }
    }
    if (wasCurrent) SelectCurrentTab();
    // Comes last, because the release may destroy the page and its root, both used above.
    ReleasePage(kind);
}

// Decides whether a tab shows its red dot, purely from player data, so it also works for a page
// that has not been built.
bool CEventMainLayer::RedDotRule(int kind) {
    const Data::CPlayer& player = Data::g_player;
    switch (kind) {
        case ET_REWARD: return !player.GetGameFlag(Data::EGF_OPEN_SERVER_AWARD);
        case ET_FIRST_RECHARGE: return false;
        case ET_EACH_EXTRA_CHARGE:
        case ET_TOTAL_EXTRA_CHARGE: return true;
        case ET_MONTH_CARD: return !player.GetGameFlag(Data::EGF_MONTH_CARD) && role().byMonthCardDays != 0;
        case ET_EVERYDAY_SIGN: return !player.GetGameFlag(Data::EGF_SIGN_IN);
        case ET_PLOT_COMPETITION:
        case ET_CHARGE_SUCCESSION: return player.IsTheTimeLimitEventGiftAvailable(kind);
        case ET_PRAY: {
            const int window = CPrayLayer::CurrentWindow();
            // The flags of the pray windows follow each other: window 2 is EGF_PRAY_0 + 2. A
            // negative window means that none is open and must not reach the sum.
            return window >= 0 && !player.GetGameFlag(Data::EGF_PRAY_0 + window);
        }
        case ET_AUGURY:
            // The charge and countdown tests mirror those of the augury button, so the dot shows
            // when a tap would be accepted; the level test mirrors the tab's lock.
            return level() >= Data::LevelLimit(kAuguryLevelEntry) && role().cAuguryCount > 0 && role().dwAuguryLeftTime == 0;
        case ET_ACHIEVE: return level() >= Data::LevelLimit(kAchieveLevelEntry) && Data::AchievementHasGifts();
        default: return false;
    }
}

void CEventMainLayer::CheckAddRedFlag() {
    for (size_t i = 0; i < m_vTabs.size(); ++i) {
        eng::ui::CheckBox* box = GetTabBox(static_cast<int>(i));
        eng::ui::Widget* dot = box ? box->getChildWidgetByTag(EventMainLayout::kRedDotTag) : nullptr;
        if (!dot) continue;
        const bool on = RedDotRule(m_vTabs[i]);
        dot->setVisible(on);
        dot->setEnabled(on);
    }
}

void CEventMainLayer::SetLeftAndRightArrowVisible(int state) {
    // Bit 0 stands for the left arrow and bit 1 for the right: 0 hides both, 2 shows only the
    // right, 3 shows both. Other values change nothing.
    if (state < 0 || state > 3) return;
    if (m_pLeftArrow) m_pLeftArrow->setVisible((state & 1) != 0);
    if (m_pRightArrow) m_pRightArrow->setVisible((state & 2) != 0);
}

void CEventMainLayer::RefreshEventActivityForReconnect() {
    // Only pages with a loaded layout need this; the others have no widgets holding old data.
    for (CInitializeProgress* page : m_pPages)
        if (page && page->GetRootWidget()) page->ReLoadData();
}

// Accepts the month card only and logs any other kind. UpdateEventPage is the entry for all kinds
// and sends the month card through here.
void CEventMainLayer::updateEventLayer(int kind) {
    if (kind != ET_MONTH_CARD) {
        LogAssert("updateEventLayer", __FUNCTION__, __LINE__);
        return;
    }
    CInitializeProgress* page = GetPage(ET_MONTH_CARD);
    if (page && page->GetRootWidget()) page->updateLayerInfo();
}

void CEventMainLayer::UpdateEventPage(int kind) {
    if (kind == ET_MONTH_CARD) {
        updateEventLayer(kind);
        return;
    }
    CInitializeProgress* page = GetPage(kind);
    if (page && page->GetRootWidget()) page->updateLayerInfo();
}

void CEventMainLayer::ShowCZSuccessionTime() {
    CInitializeProgress* page = GetPage(ET_CHARGE_SUCCESSION);
    if (page && page->GetRootWidget()) page->ShowCountdown();
}

void CEventMainLayer::ShowPlotCompetitionTime() {
    CInitializeProgress* page = GetPage(ET_PLOT_COMPETITION);
    if (page && page->GetRootWidget()) page->ShowCountdown();
}

void CEventMainLayer::RefreshCZSuccessionButtons() {
    CInitializeProgress* page = GetPage(ET_CHARGE_SUCCESSION);
    // Not the claim reply's redraw: a recharge marks no row claimed.
    IChargeSuccession* succession = GetChargeSuccessionPage();
    if (page && page->GetRootWidget() && succession) succession->RefreshAllBtnState();
}

// For a switch, `step` carries the activity id; for the time display it goes to the page
// unchanged. An unknown `change` does nothing.
void CEventMainLayer::ExtraChargeStep(bool total, int change, int step, bool fromServer) {
    // `change` is the player model's EExtraChargeChange; a state from the server forces the
    // page to rebuild, which is how its claimed rows are redrawn.
    const int kind = total ? ET_TOTAL_EXTRA_CHARGE : ET_EACH_EXTRA_CHARGE;
    switch (change) {
        case kExtraChargeRemovePage:
            // Once gone the tab stays gone for this hub: a later activity's end finds nothing.
            if (HasActivityPage(kind)) RemoveNoUseActivityLayer(kind);
            return;
        case kExtraChargeSwitch:
            if (total)
                SwitchTotalExtraCharge(step, fromServer);
            else
                SwitchEachExtraCharge(step, fromServer);
            return;
        case kExtraChargeShowTime: {
            CInitializeProgress* page = GetPage(kind);
            if (page && page->GetRootWidget()) page->ShowExtraChargeTime(step, fromServer);
            return;
        }
        default: return;
    }
}

void CEventMainLayer::ReceiveFromServerForOpenServerAward() {
    if (g_GuideId == kOpenServerGuideStep && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    OpenNercomerGuide(kOpenServerNextGuide);
    // Set before the red dots are checked below, since RedDotRule reads this flag and turns the
    // dot off.
    Data::g_player.SetGameFlag(Data::EGF_OPEN_SERVER_AWARD, true);
    // When the whole award is over the tab goes, and with it the page, so there is no button left
    // to redraw.
    if (Data::g_player.IsOpenServerAwardOver()) {
        RemoveNoUseActivityLayer(ET_REWARD);
        return;
    }
    if (CInitializeProgress* page = GetPage(ET_REWARD)) page->RefreshBtnState();
    CheckAddRedFlag();
}

void CEventMainLayer::SwitchEachExtraCharge(int activityId, bool force) {
    CInitializeProgress* page = GetPage(ET_EACH_EXTRA_CHARGE);
    if (page && page->GetRootWidget()) page->SwitchToExtraCharge(activityId, force);
}

void CEventMainLayer::SwitchTotalExtraCharge(int activityId, bool force) {
    CInitializeProgress* page = GetPage(ET_TOTAL_EXTRA_CHARGE);
    if (page && page->GetRootWidget()) page->SwitchToExtraCharge(activityId, force);
}

// The typed pages behind the seams come from the page slots, so a removed tab's page can no
// longer be reached through them.
IPlotCompetition* CEventMainLayer::GetPlotCompetitionPage() {
    // The cast gives null for an empty slot as well as for a page without this interface, so
    // callers test the result once.
    return dynamic_cast<IPlotCompetition*>(GetPage(ET_PLOT_COMPETITION));
}
IInnerEverydaySign* CEventMainLayer::GetEverydaySignPage() {
    return dynamic_cast<IInnerEverydaySign*>(GetPage(ET_EVERYDAY_SIGN));
}
IInnerAchieve* CEventMainLayer::GetAchievePage() { return dynamic_cast<IInnerAchieve*>(GetPage(ET_ACHIEVE)); }
IChargeSuccession* CEventMainLayer::GetChargeSuccessionPage() {
    return dynamic_cast<IChargeSuccession*>(GetPage(ET_CHARGE_SUCCESSION));
}

// Tells only that the page object exists; its layout may not be loaded yet, which is why callers
// that touch widgets also test GetRootWidget.
bool CEventMainLayer::HasActivityPage(int kind) const { return GetPage(kind) != nullptr; }

}  // namespace Dunmarrow
