/*
 * Shows the stages of one activity as a scrolling list and, for a chosen stage, a box with its
 * drops and a begin button. The list is filled from the activity's table row, while the tries left
 * also need the player's activity record. Touching a stage either offers a reset, refuses with a
 * tip, or swaps the list for the box; returning from the box creates the list again from the
 * activity id. The two are therefore linked only by the row, stage index and id passed between
 * them, and instance pointers keep each to one object.
 */
#include "UI/EventCopy/ChallengeLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameActivityData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/EventCopy/EventCopyLayer.h"
#include "UI/EventCopy/EventCopyLayouts.h"
#include "UI/HeroCommon/HeroActions.h"
#include "UI/Stage/BattleEntry.h"
#include "UI/Stage/results/BattleReminder.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CChallengeLayer* g_pChallengeLayer = nullptr;

namespace {

CChallengeInnerLayer* s_pInner = nullptr;

constexpr int kClickSound = 2;
constexpr unsigned kNoResetTip = 89;
constexpr unsigned kLevelTip = 123;
constexpr unsigned kNoResetLeftTip = 133;
const eng::Color3B kGrey(66, 66, 66);
const eng::Color3B kWhite(255, 255, 255);

const CGameActivityData* activityTable() { return GGameDataMgr ? &GGameDataMgr->m_GameActivityData : nullptr; }

// Ids of 0 or below mean no mission and are stopped before the cast, where a negative one would
// turn into a huge unsigned id.
const SMissionBaseData* missionRow(int id) {
    return GGameDataMgr && id > 0 ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(id)) : nullptr;
}

// The stages a row lists: its count, cut to the ten mission ids a row holds.
int stageCount(const ActivityItem* row) { return row ? std::clamp(row->iMissionNum, 0, ActivityItem::kMissionMax) : 0; }

// With four stages, index 3 gives the last mission id, while 4 or -1 gives 0, which missionRow
// turns into null. Callers can thus pass an unchecked index.
int stageMission(const ActivityItem* row, int index) {
    return row && index >= 0 && index < stageCount(row) ? row->aiMission[index] : 0;
}

std::string formatPath(const char* format, int value) {
    char path[128];
    std::snprintf(path, sizeof path, format, value);
    return path;
}

std::string namedPicture(const char* name) {
    char path[160];
    std::snprintf(path, sizeof path, ChallengeLayout::kActivityPicture, name ? name : "");
    return path;
}

void tint(eng::ui::Widget* widget, bool on) {
    if (widget) widget->setColor(on ? kWhite : kGrey);
}

// Without a root scene the node is added nowhere; a freshly created layer is then held only by the
// autorelease pool.
void addToSecondNode(eng::Node* node) {
    if (Game::CRootScene* root = Game::CRootScene::sharedRootScene()) root->Add2ndNodeChild(node);
}

}  // namespace

// ---- the stage list ----

CChallengeLayer::CChallengeLayer() { DM_CLAIM_INSTANCE(g_pChallengeLayer, CChallengeLayer); }

CChallengeLayer::~CChallengeLayer() {
    // The reminder box is given this list as its owner, so it has to forget the pointer before the
    // list is gone.
    ForgetBattleReminderOwner(this);
    DM_DROP_INSTANCE(g_pChallengeLayer, CChallengeLayer);
}

bool CChallengeLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(ChallengeLayout::kFile, kPriority)) return false;
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    m_pBackBtn = FindWidget(m_pLayoutRoot, ChallengeLayout::kBackBtn);
    m_pResetBtn = Find<eng::ui::Button>(m_pLayoutRoot, ChallengeLayout::kResetBtn);
    m_pList = Find<eng::ui::ListView>(m_pLayoutRoot, ChallengeLayout::kList);
    m_pPicture = Find<eng::ui::ImageView>(m_pLayoutRoot, ChallengeLayout::kPicture);
    m_pTries = Find<eng::ui::Label>(m_pLayoutRoot, ChallengeLayout::kTries);
    OnTouchEnded(m_pBackBtn, [this] { OnBack(); });
    OnTouchEnded(m_pResetBtn, [this] { OnReset(); });
    // The first row is the model of every row.
    if (m_pList && m_pList->getItem(0)) m_pList->setItemModel(m_pList->getItem(0));
    // Emptied only after the model was taken from the first row; the other way round there would
    // be no row left to copy.
    if (m_pList) m_pList->removeAllItems();
    return true;
}

const ActivityItem* CChallengeLayer::activityRow() const {
    return activityTable() ? activityTable()->getGameActivity(m_wActivityId) : nullptr;
}

// The id is stored first because both fill steps find their table row and record through it.
void CChallengeLayer::initializeActivity(unsigned short id) {
    m_wActivityId = id;
    initialize_ChallengeInfo();
    initializeChallengeTimes();
}

// Rebuilds the rows from nothing, so it can be called again for another activity. Without a table
// row the list stays empty.
void CChallengeLayer::initialize_ChallengeInfo() {
    if (!m_pList) return;
    m_pList->removeAllItems();
    const ActivityItem* row = activityRow();
    if (!row) return;
    if (m_pPicture) m_pPicture->loadTexture(namedPicture(row->aszText[0]));
    const int n = row->aiInfo[2];
    // Consecutive picture numbers form the normal and pressed pair: a value of 3 uses pictures 3
    // and 4. The disabled state reuses the normal picture and is set apart by the grey tint alone.
    const std::string normal = formatPath(ChallengeLayout::kStageBtnPicture, n);
    const std::string pressed = formatPath(ChallengeLayout::kStageBtnPicture, n + 1);
    const int level = PlayerLevel();
    for (int i = 0; i < stageCount(row); ++i) {
        m_pList->pushBackDefaultItem();
        // The list was emptied above and gains one row per pass, so index i is the row just added.
        eng::ui::Widget* item = m_pList->getItem(i);
        if (!item) break;
        auto* button = LoginLayouts::Find<eng::ui::Button>(item, ChallengeLayout::kRowBtn);
        if (button) {
            // The tag carries the stage index to OnStageTouch, which subtracts the same base
            // again.
            button->setTag(ChallengeLayout::kRowBtnTagBase + i);
            button->loadTextures(normal, pressed, normal);
            button->addTouchEventListener([this, button](eng::Ref*, eng::ui::TouchEventType type) {
                OnStageTouch(button, static_cast<int>(type));
            });
        }
        auto* number = dynamic_cast<eng::ui::ImageView*>(item->getChildByTag(ChallengeLayout::kRowNumberTag));
        if (number) number->loadTexture(formatPath(ChallengeLayout::kStageNumberPicture, i + 1));
        auto* label = dynamic_cast<eng::ui::Widget*>(item->getChildByTag(ChallengeLayout::kRowLabelTag));
        if (label) label->setVisible(true);
        const SMissionBaseData* mission = missionRow(row->aiMission[i]);
        // A stage without a mission row counts as level 0, so it is drawn open; its touch ends at
        // the mission check in OnStageTouch.
        const int need = mission ? mission->GetNeedLevel() : 0;
        if (auto* levelLabel = dynamic_cast<eng::ui::Label*>(item->getChildByTag(ChallengeLayout::kRowLevelTag))) {
            levelLabel->setVisible(true);
            levelLabel->setText(std::to_string(need));
        }
        const bool open = level >= need;
        tint(button, open);
        tint(number, open);
        tint(dynamic_cast<eng::ui::Widget*>(item->getChildByTag(ChallengeLayout::kRowImageTag)), open);
        if (button) button->setTouchEnabled(open);
    }
}

void CChallengeLayer::initializeChallengeTimes() {
    const ActivityItem* row = activityRow();
    const GameNet::_SSCActivityInfo* record = CGmameResetBuyTimesData::ShareData()->getActivityInfo(m_wActivityId);
    const int daily = row ? row->iDailyTimes : 0;
    const int used = record ? record->cTimes : 0;
    // With 3 daily tries and 1 used, 2 are left; with 4 used the difference of -1 becomes 0. A
    // missing row gives 0 tries, and a missing record counts as none used.
    m_iTriesLeft = std::max(0, daily - used);
    if (m_pTries) m_pTries->setText(std::to_string(m_iTriesLeft));
    if (m_pResetBtn) {
        // A reset is offered only once the tries are used up; until then the button is grey and
        // takes no touch.
        const bool none = m_iTriesLeft == 0;
        m_pResetBtn->setTouchEnabled(none);
        tint(m_pResetBtn, none);
    }
}

void CChallengeLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pList) m_pList->setTouchEnabled(enabled);
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

// Resets the player's VIP level allows minus those already used. The result is not clamped and can
// be negative, so callers must compare with 0 by sign and not test for equality.
int CChallengeLayer::getSurplusRestartTimes() const {
    const unsigned resetRow = ActivityResetRow(m_wActivityId);
    const int allowed = GGameDataMgr ? GGameDataMgr->m_ResetPurchaseData.getVipResetTime(resetRow) : 0;
    const GameNet::_SSCActivityInfo* record = CGmameResetBuyTimesData::ShareData()->getActivityInfo(m_wActivityId);
    return allowed - (record ? record->cResetTimes : 0);
}

// Tells a tap from a scroll over one touch: the start clears the drag mark, a sideways move of
// more than 35 sets it, and the end acts only if it is still clear. A move of exactly 35 remains a
// tap, and vertical movement is not counted. Moving back does not clear the mark.
void CChallengeLayer::OnStageTouch(eng::ui::Widget* button, int type) {
    switch (static_cast<eng::ui::TouchEventType>(type)) {
        case eng::ui::TouchEventType::Began: m_bDragged = 0; return;
        case eng::ui::TouchEventType::Moved:
            if (button && std::abs(button->getTouchMovePos().x - button->getTouchStartPos().x) > kDragDistance) m_bDragged = 1;
            return;
        case eng::ui::TouchEventType::Ended: break;
        default: return;
    }
    EventSystem::Sound::playEffect(kClickSound);
    if (m_bDragged) return;
    // Tries are checked before the stage itself, so with none left any stage leads to the reset
    // offer or the tip, whatever its level.
    if (m_iTriesLeft == 0) {
        if (getSurplusRestartTimes() > 0) OpenBattleReminder(Activity, this, m_wActivityId);
        else Game::CRootScene::ShowSystemTips(Game::GameString(kNoResetTip));
        return;
    }
    const ActivityItem* row = activityRow();
    const int index = button ? button->getTag() - ChallengeLayout::kRowBtnTagBase : -1;
    const SMissionBaseData* mission = missionRow(stageMission(row, index));
    if (!mission) return;
    // The button's enabled state dates from when the list was filled; this compares against the
    // player's level at the moment of the touch.
    if (PlayerLevel() < mission->GetNeedLevel()) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(kLevelTip, mission->GetNeedLevel()).c_str());
        return;
    }
    // The row belongs to the activity table and not to this list, so it can be passed on after the
    // list is removed.
    const unsigned short id = m_wActivityId;
    retain();  // the box opens after the list has left the scene
    removeFromParentAndCleanup(true);
    OpenChallengeInnerLayer(row, index, id);
    // This may destroy the list, so nothing of the object may be used afterwards.
    release();
}

void CChallengeLayer::OnReset() {
    EventSystem::Sound::playEffect(kClickSound);
    // Checked here as well as in OnStageTouch, since the reset button reaches the reminder without
    // passing through there.
    if (getSurplusRestartTimes() <= 0) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoResetLeftTip));
        return;
    }
    OpenBattleReminder(Activity, this, m_wActivityId);
}

void CChallengeLayer::OnBack() {
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
}

void CreateChallengeLayer(unsigned short id) {
    // The activity is checked before anything is created, so an unknown id leaves the screen as it
    // was.
    if (!activityTable() || !activityTable()->getGameActivity(id)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "activity %u has no game activity row: no stage list", static_cast<unsigned>(id));
        return;
    }
    if (g_pChallengeLayer && g_pChallengeLayer->getParent()) return;
    // A list that exists but has no parent is reused, because a second object would compete for
    // the single instance pointer.
    CChallengeLayer* list = g_pChallengeLayer ? g_pChallengeLayer : CChallengeLayer::create();
    if (!list) return;
    addToSecondNode(list);
    list->initializeActivity(id);
}

// ---- the stage box ----

CChallengeInnerLayer* ChallengeInnerLayer() { return s_pInner; }

// Two pointers lead to the same box: the class pointer used here, and the interface pointer
// through which other code can close it.
CChallengeInnerLayer::CChallengeInnerLayer() {
    DM_CLAIM_INSTANCE(s_pInner, CChallengeInnerLayer);
    g_pChallengeInnerLayer = this;
}

CChallengeInnerLayer::~CChallengeInnerLayer() {
    DM_DROP_INSTANCE(s_pInner, CChallengeInnerLayer);
    // The cast is needed to compare with the interface part of this object. Clearing only on a
    // match keeps a box destroyed late from wiping the pointer of a newer one.
    if (g_pChallengeInnerLayer == static_cast<IChallengeInnerLayer*>(this)) g_pChallengeInnerLayer = nullptr;
}

bool CChallengeInnerLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(ChallengeInnerLayout::kFile, kPriority)) return false;
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    m_pDropList = Find<eng::ui::ListView>(m_pLayoutRoot, ChallengeInnerLayout::kDropList);
    m_pPicture = Find<eng::ui::ImageView>(m_pLayoutRoot, ChallengeInnerLayout::kPicture);
    m_pNumberImage = Find<eng::ui::ImageView>(m_pLayoutRoot, ChallengeInnerLayout::kNumberImage);
    m_pStagePicture = Find<eng::ui::ImageView>(m_pLayoutRoot, ChallengeInnerLayout::kStagePicture);
    m_pBlink1 = FindWidget(m_pLayoutRoot, ChallengeInnerLayout::kBlink1);
    m_pBlink2 = FindWidget(m_pLayoutRoot, ChallengeInnerLayout::kBlink2);
    FlickerAtion(m_pBlink1);
    FlickerAtion(m_pBlink2);
    OnTouchEnded(FindWidget(m_pLayoutRoot, ChallengeInnerLayout::kBeginBtn), [this] { OnBegin(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, ChallengeInnerLayout::kReturnBtn2), [this] { OnReturn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, ChallengeInnerLayout::kReturnBtn), [this] { OnReturn(); });
    if (m_pDropList && m_pDropList->getItem(0)) m_pDropList->setItemModel(m_pDropList->getItem(0));
    if (m_pDropList) m_pDropList->removeAllItems();
    return true;
}

// Fills the box for one stage and can be called again on an open box. The row is borrowed, not
// copied, and OnBegin reads it later, so it must outlive the box. With a null row only the stage
// picture changes, and OnBegin then finds no mission.
void CChallengeInnerLayer::SetChallengeInnerInfo(const ActivityItem* row, int index, unsigned short id) {
    m_pRow = row;
    m_iIndex = index;
    m_iActivityId = id;
    if (m_pStagePicture) m_pStagePicture->loadTexture(formatPath(ChallengeInnerLayout::kStagePictureFormat, index + 1));
    if (!row) return;
    if (m_pNumberImage) m_pNumberImage->loadTexture(formatPath(ChallengeLayout::kStageBtnPicture, row->aiInfo[2]));
    if (m_pPicture) m_pPicture->loadTexture(namedPicture(row->aszText[0]));
    const SMissionBaseData* mission = missionRow(stageMission(row, index));
    // No mission means 0 drops, which also keeps the loop below from reading through a null
    // mission.
    const int drops = mission ? mission->GetRewardNum() : 0;
    if (m_pDropList) {
        m_pDropList->removeAllItems();
        for (int i = 0; i < drops; ++i) {
            m_pDropList->pushBackDefaultItem();
            auto* image = dynamic_cast<eng::ui::ImageView*>(m_pDropList->getItem(i));
            if (image) ShowGiftImage(image, mission->aRewards[i].iGiftKind, mission->aRewards[i].iGiftId, 0, kWhite);
        }
    }
    // With 5 drops the blinkers stay off, with 6 they come on. They are set both ways, as a reused
    // box may still carry the state of the previous stage.
    for (eng::ui::Widget* blink : {m_pBlink1, m_pBlink2})
        if (blink) blink->setEnabled(drops > kBlinkDrops);
}

void CChallengeInnerLayer::OnBegin() {
    EventSystem::Sound::playEffect(kClickSound);
    // Read again from the stored row and index; a null row or an index outside the stage count
    // gives 0 and starts nothing.
    const int mission = stageMission(m_pRow, m_iIndex);
    if (mission <= 0) return;
    // The box stays: the enter reply closes it.
    Game::OpenInterfaceBattleLayer(static_cast<unsigned>(mission), m_iActivityId, 2, 0);
}

void CChallengeInnerLayer::OnReturn() {
    EventSystem::Sound::playEffect(kClickSound);
    // Copied first because the removal may destroy the box. The cast loses nothing, as the member
    // was set from an unsigned short.
    const unsigned short id = static_cast<unsigned short>(m_iActivityId);
    removeFromParentAndCleanup(true);  // only free calls follow
    CreateChallengeLayer(id);
}

void CChallengeInnerLayer::closeLayer() { removeFromParentAndCleanup(true); }

// An existing box is refilled where it is and not added to the overlay a second time; only a new
// one is attached, before its contents are set.
void OpenChallengeInnerLayer(const ActivityItem* row, int index, unsigned short id) {
    CChallengeInnerLayer* box = s_pInner;
    if (!box) {
        box = CChallengeInnerLayer::create();
        if (!box) return;
        addToSecondNode(box);
    }
    box->SetChallengeInnerInfo(row, index, id);
}

}  // namespace Dunmarrow
