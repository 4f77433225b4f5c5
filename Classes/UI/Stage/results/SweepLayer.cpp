/*
 * Runs a sweep of a mission from choice to result in two screens. The dialog works out how many
 * runs are left today, checks stamina, resets the shared CBoxDropData, notes the run count there
 * and sends the request. The results screen reads that count, the drops and the received exp and
 * gold, then builds one panel at a time: InitItemLayer draws a run, a timed action calls
 * AddNextItemLayer, and after the last run SaoDangFinish plays the effects and brings up the close
 * button. g_iMissionID, set when the request goes out, tells CloseBtn where to return.
 */
#include "UI/Stage/results/SweepLayer.h"

#include <algorithm>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "System/BoxDropData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Stage/results/BattleOverLayer.h"
#include "UI/Stage/results/ResultCommon.h"
#include "UI/Stage/results/StageLinks.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

// The constructors claim these and onExit or the destructor gives them up; the open functions use
// them to keep one instance of each screen.
CSaoDangLayer* g_pSaoDangLayer = nullptr;
CSaoDangEndLayer* g_pSaoDangEndLayer = nullptr;

namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

constexpr unsigned kMaxRunsString = 149, kVipString = 214, kNoStaminaString = 221;
constexpr unsigned kRunTitle = 137, kNoDrop = 138, kGoldString = 139, kExpString = 140, kItemsString = 141;
constexpr int kFinishEffect = 53;
constexpr int kLevelUpEffect = 35;
constexpr int kLevelUpSound = 28;
// The first panel sits at content y 30; the extra 65 is added to the sum of the panel heights to
// give the scroll content's height.
constexpr float kContentStart = 30.0f;
constexpr float kContentExtra = 65.0f;

void setShownAndTouchable(eng::ui::Widget* widget, bool on) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setTouchEnabled(on);
}

eng::ui::Label* makeLabel(const std::string& text, float size, const eng::Color3B& colour) {
    eng::ui::Label* label = eng::ui::Label::create();
    if (!label) return nullptr;
    label->setText(text);
    label->setFontSize(size);
    label->setColor(colour);
    return label;
}

// A delay run as a scale action to the node's own scale, then the callback.
void after(eng::Node* node, float seconds, std::function<void()> callback) {
    // The wait is an action of `node`, so choose a node that does not outlive what the callback
    // captures.
    node->runAction(eng::Sequence::create(eng::ScaleTo::create(seconds, node->getScaleX(), node->getScaleY()),
                                          eng::CallFunc::create(std::move(callback))));
}

}  // namespace

// ---- the dialog ----------------------------------------------------------------------------

CSaoDangLayer::CSaoDangLayer() { DM_CLAIM_INSTANCE(g_pSaoDangLayer, CSaoDangLayer); }

CSaoDangLayer::~CSaoDangLayer() { DM_DROP_INSTANCE(g_pSaoDangLayer, CSaoDangLayer); }

bool CSaoDangLayer::init() {
    if (!initializeLayerFromJsonFile(SweepLayout::kDialogFile, kPriority)) return false;
    StageResult::OnTouchEnded(FindWidget(m_pLayoutRoot, SweepLayout::kOnce), [this] { OnBtnOnce(); });
    StageResult::OnTouchEnded(FindWidget(m_pLayoutRoot, SweepLayout::kTen), [this] { OnBtnTen(); });
    StageResult::OnTouchEnded(FindWidget(m_pLayoutRoot, SweepLayout::kDialogClose), [this] { OnBtnClose(); });
    return true;
}

void CSaoDangLayer::onExit() {
    // Gives up the global at exit, not only in the destructor, so a dialog still held by a
    // reference does not block the next open.
    leaveInstance(g_pSaoDangLayer, this);
    CFilterLayer::onExit();
}

// Returns 0 before anything is stored when the mission has no row; OpenSaoDangLayer then drops the
// dialog. It must succeed before the sweep buttons are of use, as SendSaoDang does nothing without
// m_pMission.
int CSaoDangLayer::InitMissionID(unsigned int mission) {
    const SMissionBaseData* row = GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(mission) : nullptr;
    if (!row) return 0;
    m_pMission = row;
    const GameNet::SMissionChallengeDataInfo* record =
        CGmameResetBuyTimesData::ShareData()->getMissionChallengeInfoByID(mission);
    const int used = record ? record->cTimes : 0;
    // No record counts as no tries used. With 5 daily tries and 2 used, 3 runs are left (if
    // kMaxRuns allows as many); if more were used than the row grants, the clamp gives 0.
    m_iTenRuns = std::clamp(row->GetDailyTimes() - used, 0, kMaxRuns);
    if (auto* label = Find<eng::ui::Label>(m_pLayoutRoot, SweepLayout::kMax))
        label->setText(Game::FormatGameStringInt(kMaxRunsString, m_iTenRuns));
    StageResult::SetNumber(Find<eng::ui::Label>(m_pLayoutRoot, SweepLayout::kCost), row->GetStaminaCost());
    StageResult::SetNumber(Find<eng::ui::Label>(m_pLayoutRoot, SweepLayout::kTotal),
                           static_cast<long long>(m_iTenRuns) * row->GetStaminaCost());
    return 1;
}

void CSaoDangLayer::OnBtnOnce() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    SendSaoDang(1);
}

void CSaoDangLayer::OnBtnTen() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    if (Data::g_player.GetPlayerData().wVipLevel < 1) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(kVipString, 1).c_str());
        return;
    }
    // With no tries left m_iTenRuns is 0, and SendSaoDang turns that down.
    SendSaoDang(m_iTenRuns);
}

void CSaoDangLayer::OnBtnClose() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    removeFromParentAndCleanup(true);
}

void CSaoDangLayer::SendSaoDang(int runs) {
    if (!m_pMission) return;
    if (g_pNetDelayLayer) return;  // one sweep in flight
    if (runs < 1 || runs > kMaxRuns) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no sweep of %d runs", runs);
        return;
    }
    const long long cost = static_cast<long long>(runs) * m_pMission->GetStaminaCost();
    // Both sides are long long, so the product is not cut. An equal amount is enough: 18 stamina
    // pays for 3 runs at 6.
    if (static_cast<long long>(Data::g_player.GetPlayerData().dwTili) < cost) {
        if (CreateTiLiTipsLayer() == 0) Game::CRootScene::ShowSystemTips(Game::GameString(kNoStaminaString));
        return;
    }
    CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    // Reset first, then the run count, so the reset cannot overwrite it; both come before the
    // request so the data is ready when the reply arrives. The results screen takes its number of
    // panels from this count.
    drops->InitializeData();
    drops->SetRequestSaoDangTimes(runs);
    const unsigned mission = m_pMission->iId;
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_SWEEP(static_cast<uint8_t>(runs), mission),
                                 GameNet::ENetWait::Spinner))
        return;
    // Set only once the request is out: CloseBtn reads it to choose the screen to return to.
    g_iMissionID = static_cast<int32_t>(mission);
    removeFromParentAndCleanup(true);  // only the overlay node held it: nothing of it is used after
}

void OpenSaoDangLayer(unsigned int mission) {
    if (g_pSaoDangLayer) return;
    CSaoDangLayer* dialog = CSaoDangLayer::create();
    if (!dialog) return;
    if (!dialog->InitMissionID(mission)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "mission %u has no row", mission);
        leaveInstance(g_pSaoDangLayer, dialog);  // never shown: the next open must not find it
        return;
    }
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(dialog);
}

// ---- the results ---------------------------------------------------------------------------

CSaoDangEndLayer::CSaoDangEndLayer() { DM_CLAIM_INSTANCE(g_pSaoDangEndLayer, CSaoDangEndLayer); }

CSaoDangEndLayer::~CSaoDangEndLayer() { DM_DROP_INSTANCE(g_pSaoDangEndLayer, CSaoDangEndLayer); }

bool CSaoDangEndLayer::init() {
    if (!initializeLayerFromJsonFile(SweepLayout::kResultsFile, kPriority)) return false;
    m_pCloseBtn = Find<eng::ui::Button>(m_pLayoutRoot, SweepLayout::kResultsClose);
    StageResult::OnTouchEnded(m_pCloseBtn, [this] { CloseBtn(); });
    setShownAndTouchable(m_pCloseBtn, false);
    const CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    // Runs are 0 before the first sweep request: a reply without one still shows one panel.
    m_iRuns = std::clamp(drops->GetRequestSaoDangTimes(), 1, CBoxDropData::kMaxSweepRuns);
    m_iExp = g_iRcvBattleExp;
    m_iGold = g_iRcvBattleGold;
    m_fTotal = kContentExtra;
    for (int r = 0; r < m_iRuns; ++r) {
        // More than one row of icons needs the tall panel: 6 drops fit the short one, 7 do not.
        // The total must be complete before InitScrolView, which uses it as the content height.
        m_afHeight[r] = drops->GetSaoDangDropCount(r) > kIconsPerRow ? kTallPanel : kShortPanel;
        m_fTotal += m_afHeight[r];
    }
    m_fCurrentY = kContentStart;
    InitScrolView();
    AddItemLayer(0);
    return true;
}

void CSaoDangEndLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pLayoutRoot) m_pLayoutRoot->setTouchEnabled(enabled);
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

void CSaoDangEndLayer::InitScrolView() {
    if (m_pScrollView) {
        LogAssert(nullptr, "InitScrolView", __LINE__);
        return;
    }
    eng::ui::ScrollView* view = eng::ui::ScrollView::create();
    if (!view) return;
    view->setDirection(eng::ui::ScrollDirection::Vertical);
    view->setAnchorPoint(eng::Vec2(0, 0));
    // This corner is the pivot of the half turn below, so the view extends left and down from it:
    // x from 759 - 750 = 9 and y from 1069 - 886 = 183.
    view->setPosition(759, 1069);
    view->setTouchEnabled(true);
    view->setBounceEnabled(true);
    view->setSize(eng::Size(750, 886));
    view->setInnerContainerSize(eng::Size(750, m_fTotal));
    // Turned upside down (and each panel with it) so the list grows downwards from the top.
    view->setRotation(-180);
    view->setTag(kScrollTag);
    view->setColor(eng::Color3B(107, 107, 107));
    m_pLayoutRoot->addChild(view, 2);
    m_pScrollView = view;
}

eng::ui::Widget* CSaoDangEndLayer::panel(int run) const { return run >= 0 && run < m_iRuns ? m_apPanels[run] : nullptr; }

void CSaoDangEndLayer::AddItemLayer(int run) {
    if (!m_pScrollView || run < 0 || run >= m_iRuns) return;
    // The content is upside down, so its bottom is what the player sees as the top: the first two
    // runs stay there. Later runs scroll by their y; with content 2000 high and y 500 the jump is
    // (1 - 500/2000) * 100 = 75 percent. The last two runs add their own height to scroll further
    // toward the end.
    if (run >= 2) {
        float y = m_fCurrentY;
        if (run >= m_iRuns - 2) y += m_afHeight[run];
        m_pScrollView->jumpToPercentVertical((1.0f - y / m_fTotal) * 100.0f);
    } else {
        m_pScrollView->jumpToBottom();
    }
    InitItemLayer(run);
}

void CSaoDangEndLayer::InitItemLayer(int run) {
    // The title label is also the panel: it holds the run's other labels, pictures and icons,
    // whose positions are offsets from it. Its own half turn cancels the view's, so the text reads
    // upright.
    eng::ui::Label* panel = makeLabel(Game::FormatGameStringInt(kRunTitle, run + 1), 40, eng::Color3B(0, 0, 0));
    if (!panel) return;
    panel->setPosition(384, m_fCurrentY);
    panel->setRotation(-180);
    m_pScrollView->addChild(panel);
    m_apPanels[run] = panel;
    const struct {
        float x, y;
        std::string text;
        eng::Color3B colour;
    } lines[] = {
        {-250, -55, Game::FormatGameStringInt(kGoldString, perRun(m_iGold)), eng::Color3B(0, 0, 0)},
        {85, -55, Game::FormatGameStringInt(kExpString, perRun(m_iExp)), eng::Color3B(0, 0, 0)},
        {-351, -84, Game::GameString(kItemsString), eng::Color3B(255, 0, 0)},
    };
    for (const auto& line : lines) {
        eng::ui::Label* label = makeLabel(line.text, 25, line.colour);
        if (!label) continue;
        label->setAnchorPoint(eng::Vec2(0, 0));
        label->setPosition(line.x, line.y);
        panel->addChild(label);
    }
    const int drops = CBoxDropData::SharedBoxDropData()->GetSaoDangDropCount(run);
    if (drops > 0) {
        // The icons come after 0.6 s and take 0.3 + 0.2 s to pop, so they settle at 1.1 s, half a
        // second before the next panel at 1.6 s.
        after(this, 0.6f, [this, panel, run, drops] {
            // Two rows of six: drops beyond twelve are recorded but not drawn.
            for (int i = 0; i < std::min(drops, kIconsPerRow * kIconRows); ++i) AddItemIcon(panel, run, i);
        });
        after(panel, 1.6f, [this, run] { AddNextItemLayer(run); });
        return;
    }
    if (eng::ui::Label* none = makeLabel(Game::GameString(kNoDrop), 40, eng::Color3B(255, 255, 255))) {
        none->setPosition(-8, -182);
        panel->addChild(none, 3);
    }
    if (eng::ui::ImageView* row = eng::ui::ImageView::create(SweepLayout::kRowPicture)) {
        row->setPosition(0, -183);
        panel->addChild(row);
    }
    after(panel, 0.2f, [this, run] { AddNextItemLayer(run); });
}

void CSaoDangEndLayer::AddItemIcon(eng::ui::Widget* panel, int run, int index) {
    const GameNet::SBoxDropItemInfo* drop = CBoxDropData::SharedBoxDropData()->GetSaoDangBoxDropData(run, index);
    if (!panel || !drop) return;
    const bool firstRow = index < kIconsPerRow;
    // The first icon of a row brings the row's background, so a second background appears only
    // with a seventh drop.
    if (index == 0 || index == kIconsPerRow) {
        if (eng::ui::ImageView* row = eng::ui::ImageView::create(SweepLayout::kRowPicture)) {
            row->setPosition(0, firstRow ? -183.0f : -335.0f);
            panel->addChild(row);
        }
    }
    eng::ui::ImageView* icon = eng::ui::ImageView::create();
    eng::ui::Label* name = eng::ui::Label::create();
    if (!icon || !name) return;
    // Both rows run from x -300 to 300 in steps of 120: index 0 gives -300, index 5 gives 300, and
    // index 6 gives 720 - 1020 = -300 again, lower down.
    icon->setPosition(firstRow ? 120.0f * index - 300.0f : 120.0f * index - 1020.0f, firstRow ? -175.0f : -325.0f);
    icon->setTag(kIconTagBase + index);
    name->setFontSize(20);
    name->setPosition(0, -66);
    icon->addChild(name);
    panel->addChild(icon, 3);
    ShowItemPic(icon, name, drop->cType, drop->wID, drop->iNum);
    icon->setScale(0.6f);
    icon->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.1f), eng::ScaleTo::create(0.2f, 1.0f)));
}

void CSaoDangEndLayer::AddNextItemLayer(int run) {
    // Moved on first, since AddItemLayer uses m_fCurrentY both to scroll and to place the next
    // panel.
    m_fCurrentY += panelHeight(run);
    if (run + 1 < m_iRuns) {
        AddItemLayer(run + 1);
    } else {
        SaoDangFinish();
    }
}

// Ends the chain after the last panel. Without a level gain the close button comes at once; with
// one it waits for effectStep, so the button stays hidden during the level-up effect.
void CSaoDangEndLayer::SaoDangFinish() {
    if (GGameDataMgr && m_pScrollView) {
        m_pFinishEffect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
            kFinishEffect, eng::Vec2(384, m_fTotal - 45), -1, 1.0f, 0);
        if (m_pFinishEffect) {
            m_pFinishEffect->setRotation(-180);
            m_pFinishEffect->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            m_pScrollView->getInnerContainer()->addNode(m_pFinishEffect);
        }
        // The top of the upside-down content is the visual end of the list, where the finish
        // effect sits 45 inside the content's edge.
        m_pScrollView->jumpToTop();
    }
    uint16_t oldLevel = 0, newLevel = 0;
    Data::g_player.calcLevelUpPro(oldLevel, newLevel);
    if (newLevel <= oldLevel) {
        setShownAndTouchable(m_pCloseBtn, true);
        return;
    }
    EventSystem::Sound::playEffect(kLevelUpSound);
    // Stays 0 when there is no effect; effectStep is still scheduled then and brings the close
    // button.
    float length = 0;
    if (GGameDataMgr) {
        m_pLevelUpEffect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
            kLevelUpEffect, eng::Vec2(384, 1000), 0, 1.0f, 0);
    }
    if (m_pLevelUpEffect) {
        m_pLevelUpEffect->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(m_pLevelUpEffect);
        length = m_pLevelUpEffect->getAnimation()->getMovementDuration(0);
    }
    scheduleOnce("levelup-effect", [this](float) { effectStep(); }, length);
    AddLvUpLayer(oldLevel, newLevel);
}

void CSaoDangEndLayer::effectStep() {
    setShownAndTouchable(m_pCloseBtn, true);
    const int unlock = StageLink::Open2FunctionLayer(false);
    // 1 and 2 both mean that the level has an unlock row, so the results make way for it. Removal
    // comes last, as the layer may be gone after it.
    if (unlock == 1 || unlock == 2) removeFromParentAndCleanup(true);
}

void CSaoDangEndLayer::CloseBtn() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    removeFromParentAndCleanup(true);  // only the overlay node held it: only free calls follow
    const bool jump = g_sSkipInfoData.byActive != 0;
    if (IsEliteMission(g_iMissionID) || jump) {
        StageLink::OpenEliteInnerLayer(g_iMissionID);
        if (jump && g_sSkipInfoData.callback) {
            // Called through a copy, so the function object stays whole if the callback rewrites
            // g_sSkipInfoData.
            std::function<void()> callback = g_sSkipInfoData.callback;
            callback();
        }
    } else {
        StageLink::RefreshMissionItem();
    }
    // The next results screen copies these in init, so old amounts must not remain.
    g_iRcvBattleExp = 0;
    g_iRcvBattleGold = 0;
}

void CSaoDangEndLayer::onExit() {
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(kLevelUpEffect, kFinishEffect, 0);
    // Stops a pending effectStep, whose callback holds a raw `this`.
    unscheduleAllSelectors();
    leaveInstance(g_pSaoDangEndLayer, this);
    CGameBaseLayer::onExit();
}

void OpenSaoDangEndLayer() {
    if (g_pSaoDangEndLayer) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the sweep results are open already");
        return;
    }
    if (CSaoDangEndLayer* results = CSaoDangEndLayer::create())
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(results);
}

}  // namespace Dunmarrow
