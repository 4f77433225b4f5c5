/*
 * Puts the result of a gold buy on top of the open gold purchase pop-up. ShareMoneySuccessInstance
 * finds or attaches the board and starts the reward animation, and SetSuccessBoardInfo separately
 * writes the numbers. Touch handling lasts from onEnter to onExit, and closing hands control back
 * to the parent, which refills itself. The global pointer lets a further buy reuse a board that is
 * still standing.
 */
#include "UI/Shop/Recharge/MoneySuccessLayer.h"

#include <string>

#include "Core/Logger.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Shop/Recharge/MoneyProductLayer.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CMoneySuccessLayer* _pMoneySuccessLayer = nullptr;

namespace {
// The reward animation opens by kind; 2 is the gold purchase's effect.
constexpr int kRewardAnimationGold = 2;
constexpr int kBoardZ = 10;
const eng::Vec2 kBonusAt(392, 655);
const eng::Vec2 kGoldBesideBonus(426, 607);
const eng::Vec2 kGoldAlone(392, 640);
// A touch ending inside keeps the board; anywhere else closes it.
const eng::Rect kKeepRect(164, 558, 440, 160);
constexpr int kAtlasWidth = 37;
constexpr int kAtlasHeight = 52;
}  // namespace

CMoneySuccessLayer* CMoneySuccessLayer::ShareMoneySuccessInstance() {
    CMoneyProductLayer* parent = CMoneyProductLayer::GetMoneyProductInstance();
    if (!parent) {
        // The pop-up closed (or its overlay gave up) before the reply: the counts are stored,
        // nothing is shown.
        Logger::LogTrace("gold purchase closed: no success board");
        return nullptr;
    }
    if (!_pMoneySuccessLayer) {
        CMoneySuccessLayer* board = create();
        if (!board) return nullptr;
        // The parent takes ownership here; create() returned an autoreleased board that would
        // otherwise be freed soon after.
        parent->addChild(board, kBoardZ);
    }
    // Outside the creation branch, so a reused board gets the animation as well.
    OpenPopup(kRewardAnimationPopup, kRewardAnimationGold);
    return _pMoneySuccessLayer;
}

CMoneySuccessLayer::CMoneySuccessLayer() { DM_CLAIM_INSTANCE(_pMoneySuccessLayer, CMoneySuccessLayer); }

CMoneySuccessLayer::~CMoneySuccessLayer() { DM_DROP_INSTANCE(_pMoneySuccessLayer, CMoneySuccessLayer); }

bool CMoneySuccessLayer::init() { return initializeLayerFromJsonFile(RechargeLayout::kSuccessFile, kPriority); }

void CMoneySuccessLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // The last argument makes the handler swallow the touches it claims, so the pop-up below does
    // not react to them.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, kTouchPriority, true);
}

void CMoneySuccessLayer::onExit() {
    eng::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    // The pointer is given up on exit and not just in the destructor, because the object can
    // outlive its removal while a callback still runs.
    leaveInstance(_pMoneySuccessLayer, this);
    CGameBaseLayer::onExit();
}

// Claiming the touch here is what makes onTouchEnded arrive for it.
bool CMoneySuccessLayer::onTouchBegan(eng::Touch*) { return true; }

void CMoneySuccessLayer::onTouchEnded(eng::Touch* touch) {
    // The kept area spans x 164 to 604 and y 558 to 718, so a touch ending at (384, 640) keeps the
    // board and one at (100, 640) closes it.
    if (!touch || IsInsideTouchRect(&kKeepRect, 1, touch->getLocation(), m_pLayoutRoot)) return;
    CMoneyProductLayer* parent = CMoneyProductLayer::GetMoneyProductInstance();
    removeFromParentAndCleanup(true);  // the engine holds this object until the callback returns
    if (parent) parent->SetMoneyProductBoardInfo();
}

void CMoneySuccessLayer::SetSuccessBoardInfo(uint32_t gold, int multiple) {
    eng::ui::Widget* goldGroup = LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kSuccessGoldGroup);
    eng::ui::Widget* bonusGroup = LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kSuccessBonusGroup);
    if (auto* label = dynamic_cast<eng::ui::Label*>(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kSuccessGold)))
        label->setText(std::to_string(gold));
    // Both branches set the bonus visibility and the gold position, since a reused board may still
    // show the other state. A multiple of 3 shows the bonus and puts the gold at (426, 607); 0
    // hides the bonus and puts the gold at (392, 640).
    if (multiple > 0) {
        if (bonusGroup) {
            bonusGroup->setVisible(true);
            bonusGroup->setPosition(kBonusAt);
        }
        // The atlas is cut into 37 by 52 cells starting at "0", so "12" is drawn from the second
        // and third cells.
        if (auto* atlas =
                dynamic_cast<eng::ui::LabelAtlas*>(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kSuccessBonus)))
            atlas->setProperty(std::to_string(multiple), RechargeLayout::kSuccessAtlas, kAtlasWidth, kAtlasHeight, "0");
        if (goldGroup) goldGroup->setPosition(kGoldBesideBonus);
    } else {
        if (bonusGroup) bonusGroup->setVisible(false);
        if (goldGroup) goldGroup->setPosition(kGoldAlone);
    }
}

}  // namespace Dunmarrow
