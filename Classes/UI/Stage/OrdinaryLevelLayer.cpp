/*
 * Runs the ordinary map from entry to mission list. Each onEnter clears the draw flag and adds
 * pages, then the first visit calls FirstDraw, which picks the page from the player's progress or
 * the battle just fought and may put the mission list back up. A node tap goes through OpenNode to
 * EnterGameFunc, which hands the chosen row to the list through a global. Progress comes from
 * Data::g_PassMissionInfo, and the return from battle from g_iMissionID, g_bFromBattleOver and
 * g_bBossFlagIgnore, which this class also resets.
 */
#include "UI/Stage/OrdinaryLevelLayer.h"

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Stage/EnterGameLayer.h"
#include "UI/Stage/StageLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/StageRules.h"
#include "UI/Stage/results/StageResults.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {

COrdinaryLevelLayer* g_pOrdinaryLevelLayer = nullptr;

namespace {
constexpr int kClickSound = 2;
constexpr int kMissionListZ = 100;
constexpr int kEliteGuideFlag = 14;
const char* const kBossTextures[3] = {StagePictures::kBossNormal, StagePictures::kBossPressed,
                                      StagePictures::kBossDisabled};
const float kBossStarX[3] = {-40, -10, 20};
constexpr float kBossStarY = -75;
}  // namespace

COrdinaryLevelLayer* COrdinaryLevelLayer::create() { return eng::createAutoreleased<COrdinaryLevelLayer>(); }

COrdinaryLevelLayer::COrdinaryLevelLayer() { DM_CLAIM_INSTANCE(g_pOrdinaryLevelLayer, COrdinaryLevelLayer); }

// EnterGameFunc retained the list, so it is given back here, with the table link cut while the
// list still exists. Clearing the two battle flags keeps a later map from acting on an old battle.
COrdinaryLevelLayer::~COrdinaryLevelLayer() {
    DM_DROP_INSTANCE(g_pOrdinaryLevelLayer, COrdinaryLevelLayer);
    if (m_pMissionList) {
        m_pMissionList->ReleaseTableLink();
        m_pMissionList->removeFromParentAndCleanup(true);
        m_pMissionList->release();
    }
    g_bFromBattleOver = false;
    g_bBossFlagIgnore = false;
}

bool COrdinaryLevelLayer::init() {
    if (!initMap(false)) return false;
    if (m_pRewardBtn)
        m_pRewardBtn->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnChapterReward();
        });
    if (m_pEliteBtn)
        m_pEliteBtn->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnElite();
        });
    if (m_pTabList)
        m_pTabList->setEdgeListener([this](eng::ui::ListView*, int state) { SetLeftAndRightArrowVisible(state); });
    // Both arrows stay hidden until the tab list first reports an edge state.
    SetLeftAndRightArrowVisible(0);
    return true;
}

void COrdinaryLevelLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

// The big chapter of the progress row is also the page count: progress in big chapter 4 opens
// pages 1 to 4.
int COrdinaryLevelLayer::wantedPages() const {
    const SChapterBaseData* row = ProgressChapterRow();
    if (!row) {
        // The map then shows its first page with every node dark.
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "story %u has no chapter row: no chapter is open",
                       Data::g_PassMissionInfo.dwStoryId);
        return 0;
    }
    return row->iBigChapter;
}

void COrdinaryLevelLayer::onEnter() {
    // Lets visit call FirstDraw again, so each entry redraws with current progress.
    m_bDrawn = false;
    ShowMainBottomLayer(this);
    CGameBaseLayer::onEnter();
    // Must come before the first visit, because nodes can only be placed on pages that exist.
    InintNewChapter();
    // From here on each check is a reason not to start the elite guide: another guide was opened,
    // the gray background or the mission list is up, the elite map is still locked, or the
    // player's flag is already set.
    if (OpenDifferentLayerNoviceGuide() != 0) return;
    if (g_pGrayBackground && g_pGrayBackground->getParent()) return;
    if (m_pMissionList && m_pMissionList->getParent()) return;
    if (!IsOpenEliterGates()) return;
    if (Data::g_player.GetGameFlag(kEliteGuideFlag)) return;
    g_GuideId = 1600;
    OpenNercomerGuides(1600, 1601, 0);
}

void COrdinaryLevelLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kRingEffect);
    // Leaving ends the return from battle, so a later entry goes to the progress page unless the
    // flag is set anew.
    g_bFromBattleOver = false;
}

// Mission ids hold the chapter in their leading digits: 30205 / 10000 gives big chapter 3, and
// 30205 / 100 gives node 302. Without a progress row the map starts at page 1.
void COrdinaryLevelLayer::FirstDraw() {
    const CMissionBaseDataList* missions = GGameDataMgr ? &GGameDataMgr->m_MissionBaseData : nullptr;
    const SMissionBaseData* progress = missions ? missions->GetMissionBaseByID(Data::g_PassMissionInfo.dwMissionId) : nullptr;
    int page = progress ? static_cast<int>(progress->iId / 10000) : 1;
    const SMissionBaseData* fought = missions ? missions->GetMissionBaseByID(static_cast<unsigned>(g_iMissionID)) : nullptr;
    // After an ordinary battle the map returns to the chapter fought in, not to the furthest one
    // reached.
    if (g_bFromBattleOver && fought && fought->GetKind() == SMissionBaseData::kOrdinary) {
        page = static_cast<int>(fought->iId / 10000);
        // The battle opened the next big chapter.
        if (progress && progress->iIndex == fought->iIndex + 1 && static_cast<int>(progress->iId / 10000) == page + 1) ++page;
    }
    const bool bossMission = fought && fought->aiWaveInfo[0] == 1;  // the row's boss flag
    // A list still attached is refilled for the mission's node, but after a boss mission it is
    // taken down to show the map. g_bBossFlagIgnore overrides that, and also opens the list when
    // none is attached; it works once and is then cleared.
    if (m_pMissionList && m_pMissionList->getParent() == this) {
        if (g_bBossFlagIgnore || !bossMission) {
            m_iChosenNode = g_iMissionID / 100;
            EnterGameFunc();
        } else {
            m_pMissionList->removeFromParentAndCleanup(false);
        }
        g_bBossFlagIgnore = false;
    } else if (g_bBossFlagIgnore) {
        m_iChosenNode = g_iMissionID / 100;
        EnterGameFunc();
        g_bBossFlagIgnore = false;
    }
    // The scroll comes first because RefreshListViewContent takes its chapter from the page view's
    // current index. A page outside the range leaves the view where it is.
    if (m_pPageView && page >= 1 && page <= m_pPageView->getPageCount()) m_pPageView->scrollToPage(page - 1);
    RefreshListViewContent();
}

// Runs on each redraw of the chapter, so touch, brightness, ring and stars follow the current
// progress even though the button is reused. The last row of a big chapter gets the boss look.
void COrdinaryLevelLayer::SetStoryIcon(const SChapterBaseData& row) {
    eng::ui::Button* button = nodeFor(row, row.iLastOfBigChapter == 1, kBossTextures, kBossStarX, kBossStarY);
    if (!button) return;
    const SChapterBaseData* progressRow = ProgressChapterRow();
    // Without a progress row the index is -1, which is below any row index from 0 up, so the node
    // stays dark and untouchable.
    const int progressIndex = progressRow ? progressRow->iIndex : -1;
    const bool reached = progressIndex >= row.iIndex;
    button->setTouchEnabled(reached);
    button->setBright(reached);
    // Order is compared by iIndex, but the current node is recognised by its id, so the ring moves
    // only to the one matching the story id.
    if (reached && static_cast<uint32_t>(row.iId) == Data::g_PassMissionInfo.dwStoryId) putCircleOnButton(button);
    tintStars(button, ShownChapterStars(ChapterStarSum(row), row.iFullStars));
}

void COrdinaryLevelLayer::OpenNode(int chapterId) {
    if (IsTheSameGuideStepIds(9, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    // Stored before the plot call because EnterGameFunc reads it. If OpenPlotLayer returns
    // anything but 0, the list isn't opened from here.
    m_iChosenNode = chapterId;
    if (Game::OpenPlotLayer(1, 1) == 0) EnterGameFunc();
}

// Creates the list on first use and keeps it for later nodes. A node without a row returns before
// the list is moved, leaving it attached or detached as it was.
void COrdinaryLevelLayer::EnterGameFunc() {
    if (!m_pMissionList) {
        m_pMissionList = EnterGameLayer::create();
        if (!m_pMissionList) return;
        m_pMissionList->retain();
    }
    const SChapterBaseData* row =
        GGameDataMgr ? GGameDataMgr->m_ChapterBaseData.GetChapterBaseByID(m_iChosenNode) : nullptr;
    if (!row) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "chapter node %d has no chapter row: no mission list", m_iChosenNode);
        return;
    }
    // Set before addChild so that the row is in place when the list enters.
    Data::g_pIntoNormalChapter = row;
    m_pMissionList->setZOrder(kMissionListZ);
    // FirstDraw can get here with the list still attached, and a node must leave its parent before
    // being added again. The reference held by the map keeps it alive meanwhile.
    m_pMissionList->removeFromParentAndCleanup(false);
    addChild(m_pMissionList, kMissionListZ);
}

void COrdinaryLevelLayer::BtnChapterReward() {
    EventSystem::Sound::playEffect(kClickSound);
    if (IsTheSameGuideStepIds(31, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    OpenPopup(kBattleLvRewardPopup, 1);
}

// InitGatesIcon calls this for each chapter it draws, so the button speaks for the chapter on
// view. The reward flag is updated before the group is read, and both happen even if the layout
// has no button.
void COrdinaryLevelLayer::SetChapterRewardBtn(int big) {
    CGmameResetBuyTimesData::ShareData()->setChapterRewardChoice(0, big);
    CBattleLvRewardData* rewards = GGameDataMgr ? &GGameDataMgr->m_BattleLvRewardData : nullptr;
    bool claimable = false;
    if (rewards) {
        rewards->setChapterRewardFlag(big, 1);
        const CBattleLvRewardData::SGroup* group = rewards->GetGroup(big, 1);
        claimable = group && group->cAvailable != 0;
    }
    if (!m_pRewardBtn) return;
    auto* dot = dynamic_cast<eng::ui::ImageView*>(m_pRewardBtn->getChildByTag(GatesLayout::kRedDotTag));
    // The dot is made on the first call and found again by its tag afterwards, so redraws don't
    // stack new ones.
    if (!dot) {
        dot = eng::ui::ImageView::create();
        dot->loadTexture(StagePictures::kRedDot);
        dot->setPosition(eng::Vec2(40, 35));
        dot->setTag(GatesLayout::kRedDotTag);
        m_pRewardBtn->addChild(dot);
    }
    dot->setVisible(claimable);
}

void COrdinaryLevelLayer::BtnElite() {
    // A locked elite map shows only a tip; the guide step below advances only when the map really
    // opens.
    if (!IsOpenEliterGates()) {
        Game::CRootScene::ShowSystemTips(Game::GameString(91));
        return;
    }
    if (IsNercomerGuideId(1601) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    Game::CRootScene::OpenInterface(Game::UILT_EliteLevel);
}

// The state works as two bits, 1 for left and 2 for right: 3 shows both arrows and 0 neither.
void COrdinaryLevelLayer::SetLeftAndRightArrowVisible(int state) {
    if (m_pLeftArrow) m_pLeftArrow->setVisible(state == 1 || state == 3);
    if (m_pRightArrow) m_pRightArrow->setVisible(state == 2 || state == 3);
}

}  // namespace Dunmarrow
