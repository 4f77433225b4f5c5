/*
 * Runs the elite chapter map and the box that shows one elite mission. The map picks its page in
 * FirstDraw and lights its nodes in SetStoryIcon by comparing each chapter's index with the
 * player's progress. Tapping a node goes through OpenNode to OpenEliteInnerLayer, which creates or
 * reuses the single box held in g_pEliteInnerLayer and fills it through ShowListGiftsItem. That
 * call stores the mission id which Begin and Sweep use later, so it has to come before them.
 * FillMissionDrops is shared with the ordinary mission list.
 */
#include "UI/Stage/EliteLevelLayer.h"

#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginValues.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Stage/BattleEntry.h"
#include "UI/Stage/EnterGameLayer.h"
#include "UI/Stage/StageLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/StageRules.h"
#include "UI/Stage/results/BattleReminder.h"
#include "UI/Stage/results/StageResults.h"
#include "engine/armature/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CEliteLevelLayer* g_pEliteLevelLayer = nullptr;
CEliteInnerLayer* g_pEliteInnerLayer = nullptr;

namespace {
constexpr int kClickSound = 2;
const char* const kEliteTextures[3] = {StagePictures::kEliteNormal, StagePictures::kElitePressed,
                                       StagePictures::kEliteDisabled};
const float kEliteStarX[3] = {-45, -15, 15};
constexpr float kEliteStarY = -70;
// The drop arrows appear above this number, so five drops show none and six show both.
constexpr int kManyDrops = 5;

int eliteStars(int missionId) {
    const GameNet::SMissionChallengeDataInfo* record =
        CGmameResetBuyTimesData::ShareData()->getMissionChallengeInfoByID(static_cast<uint32_t>(missionId));
    // A mission without a challenge record counts as zero stars.
    return record ? record->cStar : 0;
}

template <class F>
void onEnded(eng::ui::Widget* widget, F f) {
    // A widget absent from the layout is skipped, so callers can pass a lookup result straight in.
    // The listener reacts to Ended alone, so a press that is cancelled triggers nothing.
    if (widget)
        widget->addTouchEventListener([f](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) f();
        });
}
}  // namespace

// --- the map ---------------------------------------------------------------------------------

CEliteLevelLayer* CEliteLevelLayer::create() { return eng::createAutoreleased<CEliteLevelLayer>(); }

CEliteLevelLayer::CEliteLevelLayer() {
    ::Dunmarrow::claimInstance<CEliteLevelLayer>(g_pEliteLevelLayer, this, "CMainEliteLayer", __FUNCTION__, __LINE__);
}

CEliteLevelLayer::~CEliteLevelLayer() {
    ::Dunmarrow::dropInstance<CEliteLevelLayer>(g_pEliteLevelLayer, this, "CMainEliteLayer", __FUNCTION__, __LINE__);
}

bool CEliteLevelLayer::init() {
    if (!initMap(true)) return false;
    onEnded(m_pRewardBtn, [this] { BtnChapterReward(); });
    onEnded(m_pPlotBtn, [this] { BtnPlotRisk(); });
    // Tabs count from 0, so with 3 open chapters tabs 0 to 2 respond and the rest are dimmed and
    // dead to touch.
    const int open = GetMaxEliterChapterId();
    for (int i = 0; i < kTabs && m_pTabList; ++i) {
        if (eng::ui::Widget* tab = m_pTabList->getItem(i)) {
            tab->setTouchEnabled(i < open);
            tab->setBright(i < open);
        }
    }
    return true;
}

void CEliteLevelLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

int CEliteLevelLayer::wantedPages() const { return GetMaxEliterChapterId(); }

void CEliteLevelLayer::onEnter() {
    m_bDrawn = false;
    ShowMainBottomLayer(this);
    CGameBaseLayer::onEnter();
    // Taken off its old button without cleanup, so the ring's running actions are kept for the
    // next button it is put on.
    if (m_pRing) m_pRing->removeFromParentAndCleanup(false);
    InintNewChapter();
    OpenDifferentLayerNoviceGuide();
}

void CEliteLevelLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
    // Cleared on leaving, so that the next visit starts at the progress page and doesn't reopen
    // the box as if a battle had just ended.
    g_bFromBattleOver = false;
}

// Starts from the page of the progress mission, or page 1 when that has no chapter row. After a
// battle the fought mission's page takes over, but the box is opened on the progress mission e,
// which may be a different one.
void CEliteLevelLayer::FirstDraw() {
    const uint32_t e = EliteProgressLookupId();
    const SChapterBaseData* row = ChapterRowOfEliteMission(e);
    int page = row ? row->iBigChapter : 1;
    if (g_bFromBattleOver) {
        if (const SChapterBaseData* fought = ChapterRowOfEliteMission(static_cast<uint32_t>(g_iMissionID)))
            page = fought->iBigChapter;
        if (g_pGrayBackground && g_pGrayBackground->getParent()) OpenEliteInnerLayer(static_cast<int>(e));
    }
    // Big chapters count from 1 and pages from 0, so chapter 3 scrolls to page 2. A chapter beyond
    // the built pages leaves the view where it is.
    if (m_pPageView && page >= 1 && page <= m_pPageView->getPageCount()) m_pPageView->scrollToPage(page - 1);
    RefreshListViewContent();
}

void CEliteLevelLayer::SetStoryIcon(const SChapterBaseData& row) {
    eng::ui::Button* button = nodeFor(row, true, kEliteTextures, kEliteStarX, kEliteStarY);
    if (!button) return;
    const SChapterBaseData* progress = ChapterRowOfEliteMission(EliteProgressLookupId());
    // Without a progress row the index falls back to 0. With progress at index 4, rows up to and
    // including 4 are lit.
    const int progressIndex = progress ? progress->iIndex : 0;
    const bool reached = progressIndex >= row.iIndex;
    button->setTouchEnabled(reached);
    button->setBright(reached);
    // Compares addresses, not contents, so the caller must pass the table's own row: a copy would
    // never get the ring.
    if (progress == &row) putCircleOnButton(button);
    tintStars(button, eliteStars(row.iEliteMission));
}

void CEliteLevelLayer::OpenNode(int chapterId) {
    if (IsNercomerGuideIds(1603, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    const SChapterBaseData* row = GGameDataMgr ? GGameDataMgr->m_ChapterBaseData.GetChapterBaseByID(chapterId) : nullptr;
    if (row) OpenEliteInnerLayer(row->iEliteMission);
}

void CEliteLevelLayer::BtnPlotRisk() { Game::CRootScene::OpenInterface(Game::UILT_OrdinaryLevel); }

void CEliteLevelLayer::BtnChapterReward() { OpenPopup(kBattleLvRewardPopup, 2); }

// Stores the choice, updates the group's flag and only then reads the group, so the red dot
// follows the updated state.
void CEliteLevelLayer::SetChapterRewardBtn(int big) {
    CGmameResetBuyTimesData::ShareData()->setChapterRewardChoice(1, big);
    CBattleLvRewardData* rewards = GGameDataMgr ? &GGameDataMgr->m_BattleLvRewardData : nullptr;
    bool claimable = false;
    if (rewards) {
        rewards->setChapterRewardFlag(big, 2);
        const CBattleLvRewardData::SGroup* group = rewards->GetGroup(big, 2);
        claimable = group && group->cAvailable != 0;
    }
    if (!m_pRewardBtn) return;
    // Runs before the claimable check, so an old dot disappears once nothing is left to claim and
    // repeated calls never stack two dots.
    m_pRewardBtn->removeAllChildrenWithCleanup(true);
    if (!claimable) return;
    auto* dot = eng::ui::ImageView::create();
    dot->loadTexture(StagePictures::kRedDot);
    dot->setPosition(eng::Vec2(40, 35));
    dot->setTag(GatesLayout::kRedDotTag);
    m_pRewardBtn->addChild(dot);
}

// --- the elite box ---------------------------------------------------------------------------

CEliteInnerLayer::CEliteInnerLayer() { DM_CLAIM_INSTANCE(g_pEliteInnerLayer, CEliteInnerLayer); }

CEliteInnerLayer::~CEliteInnerLayer() {
    DM_DROP_INSTANCE(g_pEliteInnerLayer, CEliteInnerLayer);
    ForgetBattleReminderOwner(this);  // a reminder still open never turns this box's touch back on
}

bool CEliteInnerLayer::init() {
    if (!CFilterLayer::initializeLayerFromJsonFile(Guanka2Layout::kFile, kPriority)) return false;
    using LoginLayouts::FindWidget;
    m_pDropHeader = FindWidget(m_pLayoutRoot, Guanka2Layout::kDropHeader);
    onEnded(FindWidget(m_pLayoutRoot, Guanka2Layout::kCancelBtn), [this] { OnBtn_Cancel_Click(); });
    onEnded(FindWidget(m_pLayoutRoot, Guanka2Layout::kBeginBtn), [this] { OnBtn_Begin_Click(); });
    onEnded(FindWidget(m_pLayoutRoot, Guanka2Layout::kSweepBtn), [this] { OnBtn_SaoDang_Click(); });
    onEnded(FindWidget(m_pLayoutRoot, Guanka2Layout::kBackBtn), [this] { OnBtn_Reback_Click(); });
    m_pArrows[0] = FindWidget(m_pLayoutRoot, Guanka2Layout::kArrowA);
    m_pArrows[1] = FindWidget(m_pLayoutRoot, Guanka2Layout::kArrowB);
    BlinkForever(m_pArrows[0]);
    BlinkForever(m_pArrows[1]);
    m_pTitle = FindWidget(m_pLayoutRoot, Guanka2Layout::kTitle);
    m_pDropList = LoginLayouts::Find<eng::ui::ListView>(m_pLayoutRoot, Guanka2Layout::kDropList);
    if (m_pDropList) {
        // The layout's first item serves as the template for later rows. It has to be cloned
        // before removeAllItems throws the original away; afterwards pushBackDefaultItem builds
        // rows from the clone.
        if (eng::ui::Widget* model = m_pDropList->getItem(0)) m_pDropList->setItemModel(model->clone());
        m_pDropList->removeAllItems();
    }
    // The details panel stands in at once: the box shows one mission.
    if (eng::ui::Widget* panel = FindWidget(m_pLayoutRoot, Guanka2Layout::kPanel)) panel->setPositionX(384 - 320);
    m_pBoard = EnterGameItemLayer::create();
    if (m_pBoard) {
        m_pBoard->setPosition(eng::Vec2(0, 730));
        m_pBoard->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(m_pBoard);
    }
    return true;
}

// Empties the list before filling it, so it can be called again for another mission. A null list
// or a missing row answers 0, which the callers use to hide the list and its header.
int FillMissionDrops(eng::ui::ListView* list, int missionId) {
    if (!list) return 0;
    list->removeAllItems();
    const SMissionBaseData* row =
        GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(missionId)) : nullptr;
    const int count = row ? row->GetRewardNum() : 0;
    for (int i = 0; i < count; ++i) {
        list->pushBackDefaultItem();
        if (auto* item = dynamic_cast<eng::ui::ImageView*>(list->getItem(i)))
            ShowGiftImage(item, row->aRewards[i].iGiftKind, row->aRewards[i].iGiftId, 0, eng::Color3B(255, 255, 255));
    }
    return count;
}

void CEliteInnerLayer::ShowListGiftsItem(int eliteMissionId) {
    // Stored first because Begin and Sweep act on this id, not on anything read back from the
    // widgets.
    m_iMissionId = eliteMissionId;
    const SChapterBaseData* chapter = ChapterRowOfEliteMission(static_cast<uint32_t>(eliteMissionId));
    // Fallback when no chapter names this elite mission: the chapter id is taken from the mission
    // id, so 1203 looks up chapter 12.
    if (!chapter && GGameDataMgr) chapter = GGameDataMgr->m_ChapterBaseData.GetChapterBaseByID(eliteMissionId / 100);
    if (auto* title = dynamic_cast<eng::ui::Label*>(m_pTitle)) title->setText(chapter && chapter->szName ? chapter->szName : "");
    const int drops = FillMissionDrops(m_pDropList, eliteMissionId);
    if (m_pDropList) m_pDropList->setVisible(drops > 0);
    if (m_pDropHeader) m_pDropHeader->setVisible(drops > 0);
    for (eng::ui::Widget* arrow : m_pArrows) {
        if (!arrow) continue;
        const bool many = drops > kManyDrops;
        arrow->setVisible(many);
        arrow->setBright(many);
        arrow->setEnabled(many);
        arrow->setTouchEnabled(many);
    }
    if (m_pBoard) m_pBoard->SetBoardInfo(eliteMissionId, -1);
}

void CEliteInnerLayer::OnBtn_Cancel_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    // With cleanup the parent lets go of the box, and its destructor may run here, so no member
    // should be touched after this line.
    removeFromParentAndCleanup(true);
}

void CEliteInnerLayer::OnBtn_Reback_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    if (IsTheSameGuideStepIds(14, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    removeFromParentAndCleanup(true);
}

void CEliteInnerLayer::OnBtn_SaoDang_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    execSaoDang(m_iMissionId, this);
}

void CEliteInnerLayer::OnBtn_Begin_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    if (IsNercomerGuideIds(1604, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    // Ignores the tap while an answer is still awaited, so quick double taps don't send two enter
    // requests.
    if (IsRequestAwaited()) return;
    if (ShowBuyChallengeTimeLayer(this, m_iMissionId) == 1) return;
    // The final 0 leaves g_pIntoNormalChapter as it is, so an elite battle doesn't replace the
    // recorded ordinary chapter.
    Game::OpenInterfaceBattleLayer(static_cast<unsigned>(m_iMissionId), 0, 1, 0);
}

void OpenEliteInnerLayer(int eliteMissionId) {
    // The pointer from create is used just to detect failure. The constructor registers the box in
    // g_pEliteInnerLayer, and that is what the next line reads.
    if (!g_pEliteInnerLayer && !CEliteInnerLayer::create()) return;
    CEliteInnerLayer* box = g_pEliteInnerLayer;
    // A new box is autoreleased and needs a parent to keep it alive. A box already on the scene is
    // only refilled, since adding a node twice isn't allowed.
    if (!box->getParent()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(box);
    box->ShowListGiftsItem(eliteMissionId);
}

}  // namespace Dunmarrow
