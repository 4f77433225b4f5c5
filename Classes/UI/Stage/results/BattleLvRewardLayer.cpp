/*
 * Runs the star reward box of one big chapter, from opening to claim. OpenBattleLvRewardLayer
 * creates the box, picks its reward group and puts it in the scene, after which update adds the
 * rows. A claim keeps its list index in g_iChapterRewardIndex, and ReceiveFromServerRefresh uses
 * that index to mark the row as taken once the award is answered. Two globals name the box, one by
 * its class and one by its interface, and both are let go when it leaves the scene.
 */
#include "UI/Stage/results/BattleLvRewardLayer.h"

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Stage/results/ResultCommon.h"
#include "UI/Stage/results/StageLinks.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CBattleLvRewardLayer* g_pBattleLvRewardLayerBox = nullptr;
int32_t g_iChapterRewardIndex = 0;

namespace {

// The x of each award entry inside a row, 138 apart.
constexpr float kAwardX[SBattleLvRewardBaseData::kEntries] = {115, 253, 391, 529};

// The manager's table (the one its shared pointer names while the manager lives).
CBattleLvRewardData* rewards() { return GGameDataMgr ? &GGameDataMgr->m_BattleLvRewardData : nullptr; }
// Hands out the table's own row, not a copy, so a cTaken set through it outlives the box and still
// holds when the box is opened again.
SBattleLvRewardBaseData* rewardRow(int number) { return rewards() ? rewards()->getBattleLvRewardBase(number) : nullptr; }

}  // namespace

CBattleLvRewardLayer::CBattleLvRewardLayer() {
    DM_CLAIM_INSTANCE(g_pBattleLvRewardLayerBox, CBattleLvRewardLayer);
    g_pBattleLvRewardLayer = this;
}

CBattleLvRewardLayer::~CBattleLvRewardLayer() {
    // Cleared only if it still names this box, so a late destruction cannot unregister a newer
    // one. The destructor repeats what onExit does for a box that never entered the scene.
    if (g_pBattleLvRewardLayer == this) g_pBattleLvRewardLayer = nullptr;
    DM_DROP_INSTANCE(g_pBattleLvRewardLayerBox, CBattleLvRewardLayer);
}

bool CBattleLvRewardLayer::init() {
    if (!initializeLayerFromJsonFile(LvRewardLayout::kFile, kPriority)) return false;
    m_pList = LoginLayouts::Find<eng::ui::ListView>(m_pLayoutRoot, LvRewardLayout::kList);
    StageResult::OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, LvRewardLayout::kCloseBtn), [this] { OnBtnClose(); });
    return true;
}

void CBattleLvRewardLayer::initializa_RankInfo(int kind) {
    m_iKind = kind;
    // The choices are stored from index 0, so kind 1 reads entry 0 and kind 2 entry 1.
    m_iBigChapter = CGmameResetBuyTimesData::ShareData()->getChapterRewardChoice(kind - 1);
    const CBattleLvRewardData::SGroup* group = rewards() ? rewards()->GetGroup(m_iBigChapter, kind) : nullptr;
    m_Group = group ? *group : CBattleLvRewardData::SGroup();
    if (!group) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no star rewards for chapter %d kind %d", m_iBigChapter, kind);
    m_iAdded = 0;
    if (!m_pList) return;
    // The layout's first row is the pattern for all rows. It has to be cloned before the list is
    // emptied, or there would be nothing left to copy.
    if (eng::ui::Widget* first = m_pList->getItem(0)) m_pList->setItemModel(first->clone());
    m_pList->removeAllItems();
}

void CBattleLvRewardLayer::onEnter() {
    OpenSameGuidesStep(32, 0);
    CFilterLayer::onEnter();
    scheduleUpdate();
}

void CBattleLvRewardLayer::onExit() {
    unscheduleUpdate();
    if (g_pBattleLvRewardLayer == this) g_pBattleLvRewardLayer = nullptr;  // a late award reply finds no box
    leaveInstance(g_pBattleLvRewardLayerBox, this);
    CFilterLayer::onExit();
}

// Adds one row a frame, which spreads the cost of building them. Five rows take five frames, and a
// sixth stops the updates, lays out the list and moves it to the top.
void CBattleLvRewardLayer::update(float) {
    // Without a pattern row no item can be inserted, so the updates stop instead of running on
    // idly.
    if (!m_pList || !m_pList->getItemModel()) {
        unscheduleUpdate();
        return;
    }
    if (m_iAdded < m_Group.iRowNum) {
        m_pList->insertDefaultItem(m_iAdded);
        fillRow(m_pList->getItem(m_iAdded), m_iAdded);
        ++m_iAdded;
        return;
    }
    unscheduleUpdate();
    m_pList->refreshView();
    m_pList->jumpToItem(0);
}

// The index is the place in the list; the table number is the group's first row plus that index,
// so index 2 in a group starting at 11 reads row 13.
void CBattleLvRewardLayer::fillRow(eng::ui::Widget* row, int index) {
    const SBattleLvRewardBaseData* reward = rewardRow(m_Group.iFirstRow + index);
    if (!row || !reward) return;
    if (auto* stars = dynamic_cast<eng::ui::LabelAtlas*>(row->getChildWidgetByTag(LvRewardLayout::kStarLabelTag)))
        stars->setStringValue(StageResult::Number(reward->iStars));
    for (int e = 0; e < SBattleLvRewardBaseData::kEntries; ++e) {
        const auto& award = reward->aReward[e];
        // An empty entry is skipped but keeps its place, because x goes by the entry number and
        // the later awards do not move up.
        if (award.iAwardKind == 0) continue;
        eng::ui::ImageView* image = eng::ui::ImageView::create();
        eng::ui::Label* name = eng::ui::Label::create();
        if (!image || !name) continue;
        image->setPosition(kAwardX[e], 99);
        name->setPosition(0, -70);
        name->setFontSize(20);
        name->setColor(eng::Color3B(139, 0, 2));
        image->addChild(name, 2);
        row->addChild(image, 2);
        ShowItemPic(image, name, award.iAwardKind, award.iItemId, award.iCount);
    }
    initItemButton(row, index);
}

// Runs when a row is filled and again after its award arrives. The look and the touch state are
// worked out anew from cTaken and the star count, so the second run turns the button to taken.
void CBattleLvRewardLayer::initItemButton(eng::ui::Widget* row, int index) {
    auto* button = dynamic_cast<eng::ui::Button*>(row->getChildWidgetByTag(LvRewardLayout::kClaimBtnTag));
    const SBattleLvRewardBaseData* reward = rewardRow(m_Group.iFirstRow + index);
    if (!button) {
        LogAssert(nullptr, "init_ItemButton", __LINE__);
        return;
    }
    if (!reward) return;
    StageResult::OnTouchEnded(button, [this, index] { OnClaim(index); });
    if (m_iKind != SMissionBaseData::kOrdinary && m_iKind != SMissionBaseData::kElite) {
        button->setEnabled(false);
        return;
    }
    button->setEnabled(true);
    const int stars = CGmameResetBuyTimesData::ShareData()->getChapterLvNum(m_iBigChapter, m_iKind);
    // Tested before the stars: a taken row has enough stars too and would otherwise look claimable
    // again.
    if (reward->cTaken) {
        button->loadTextures(LvRewardLayout::kTaken, LvRewardLayout::kTaken, LvRewardLayout::kTaken);
        button->setTouchEnabled(false);
    } else if (stars < reward->iStars) {
        button->loadTextures(LvRewardLayout::kTooFewStars, LvRewardLayout::kTooFewStars, LvRewardLayout::kTooFewStars);
        button->setTouchEnabled(false);
    } else {
        button->loadTextures(LvRewardLayout::kClaimable, LvRewardLayout::kClaimPressed, LvRewardLayout::kClaimable);
        button->setTouchEnabled(true);
    }
}

eng::ui::Button* CBattleLvRewardLayer::claimButton(int index) const {
    eng::ui::Widget* row = m_pList ? m_pList->getItem(index) : nullptr;
    return row ? dynamic_cast<eng::ui::Button*>(row->getChildWidgetByTag(LvRewardLayout::kClaimBtnTag)) : nullptr;
}

void CBattleLvRewardLayer::OnClaim(int index) {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    // One claim in flight, so the index names the row the award reply answers.
    if (g_pNetDelayLayer) return;
    if (index < 0 || index >= m_Group.iRowNum) return;
    const int number = m_Group.iFirstRow + index;
    // The index is stored only when the request went out, so a failed send leaves the earlier
    // value in place.
    if (GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_MISSION(static_cast<uint16_t>(number)), GameNet::ENetWait::Spinner))
        g_iChapterRewardIndex = index;
}

// The guide moves on before the row is checked, so it advances even if the index fits no row of
// this group.
void CBattleLvRewardLayer::ReceiveFromServerRefresh() {
    if (IsTheSameGuideStepIds(32, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    OpenSameGuidesStep(41, 0);
    SBattleLvRewardBaseData* reward = rewardRow(m_Group.iFirstRow + g_iChapterRewardIndex);
    if (!reward || g_iChapterRewardIndex < 0 || g_iChapterRewardIndex >= m_Group.iRowNum) return;
    reward->cTaken = 1;
    // The list may not hold the row yet, as rows arrive one a frame. The table is marked already,
    // so a row built later shows as taken.
    if (eng::ui::Widget* row = m_pList ? m_pList->getItem(g_iChapterRewardIndex) : nullptr)
        initItemButton(row, g_iChapterRewardIndex);
}

void CBattleLvRewardLayer::OnBtnClose() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    if (IsTheSameGuideStepIds(33, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    // Passes the chapter back so that the map can renew its reward button. It has to come before
    // the removal, which may destroy the box and its members.
    if (m_iKind == SMissionBaseData::kOrdinary || m_iKind == SMissionBaseData::kElite)
        StageLink::SetChapterRewardBtn(m_iKind, m_iBigChapter);
    removeFromParentAndCleanup(true);
}

void OpenBattleLvRewardLayer(int kind) {
    // Only one box at a time: a call while one is open does nothing.
    if (g_pBattleLvRewardLayerBox) return;
    CBattleLvRewardLayer* box = CBattleLvRewardLayer::create();
    if (!box) return;
    // Has to come before the box enters the scene, since onEnter starts the updates and these end
    // for good if there is no pattern row yet.
    box->initializa_RankInfo(kind);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(box);
}

}  // namespace Dunmarrow
