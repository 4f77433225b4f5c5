/*
 * Shows one hero at a time on a full card: updateCallHeroInfo fills the widgets and starts the
 * body spinning in, FlashStep follows when the spin ends, and a timer then makes taps count. Such
 * a tap clears the moving parts and either hands control back to the summon show or takes the next
 * hero from the queue, removing the layer when none is left. The mode flags choose that path, so
 * they are set before the first hero is shown. The layer joins the scene in updateCallHeroInfo,
 * not where it is created.
 */
#include "UI/Summon/Show/CallOnePreviewLayer.h"

#include <string>

#include "Core/Logger.h"
#include "Core/TextUtil.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Stage/results/BattleOverLayer.h"
#include "UI/Summon/Show/CallHeroFirstStatgeAnimationLayer.h"
#include "UI/Summon/Show/SummonShowLayouts.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/console.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CCallOnePreviewLayer* _pCallOnePreviewLayerInstance = nullptr;

namespace {

// FlashStep schedules under this key and clearShow cancels by it, so both must use the same one.
constexpr const char kReadyKey[] = "TouchReady";
constexpr int kOwnLoop = -1;
const eng::Color3B kNameColor(107, 107, 107);
const eng::Vec2 kBackEffectPlace(384, 700);
const eng::Vec2 kFlashPlace(384, 640);
const char* const kTitleStrips[] = {
    "json/texture/pic/pic_timu_lan.png", "json/texture/pic/pic_timu_hong.png", "json/texture/pic/pic_timu_huang.png",
};

template <class T>
T* find(eng::ui::Widget* root, const char* path) {
    return LoginLayouts::Find<T>(root, path);
}

// A label missing from the layout is skipped, so the rest of the card still fills in.
void setText(eng::ui::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

// The result of create is not read: the constructor fills the global that is returned. The new
// layer is autoreleased, so a caller must give it a hero within the same frame to keep it.
CCallOnePreviewLayer* CCallOnePreviewLayer::ShareCallShowInstance() {
    if (!_pCallOnePreviewLayerInstance) create();
    return _pCallOnePreviewLayerInstance;
}

CCallOnePreviewLayer::CCallOnePreviewLayer() { DM_CLAIM_INSTANCE(_pCallOnePreviewLayerInstance, CCallOnePreviewLayer); }

CCallOnePreviewLayer::~CCallOnePreviewLayer() {
    DM_DROP_INSTANCE(_pCallOnePreviewLayerInstance, CCallOnePreviewLayer);
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(kBackEffect, kFlashEffect, 0);
}

bool CCallOnePreviewLayer::init() {
    if (!initializeLayerFromJsonFile(CallOneLayout::kFile)) return false;
    setTouchPriority(kPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    if (eng::ui::Widget* back = LoginLayouts::FindWidget(m_pLayoutRoot, CallOneLayout::kBackground); back && GGameDataMgr) {
        if (eng::Armature* effect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
                kBackEffect, kBackEffectPlace, kOwnLoop, 1.0f, 0))
            back->addNode(effect);
    }
    return true;
}

void CCallOnePreviewLayer::onEnter() {
    CGameBaseLayer::onEnter();
    m_bTouchReady = false;
}

void CCallOnePreviewLayer::onExit() {
    leaveInstance(_pCallOnePreviewLayerInstance, this);
    // The heroes just obtained take the free lineup places.
    Data::g_player.AutoBattleHeroInDeck();
    CGameBaseLayer::onExit();  // the layer leaves the touch dispatcher here
}

// Claims each touch, even while the card is still spinning, so that with swallowing on a tap does
// not reach what lies below.
bool CCallOnePreviewLayer::onTouchBegan(eng::Touch*) { return true; }

// Cancels the pending ready timer as well as the figures; otherwise the timer of the previous hero
// could make the next card tappable too early. The pointers are nulled because removal may free
// the nodes.
void CCallOnePreviewLayer::clearShow() {
    unschedule(kReadyKey);
    m_bTouchReady = false;
    if (m_pFlash) {
        m_pFlash->stopAllActions();
        m_pFlash->removeFromParentAndCleanup(true);
        m_pFlash = nullptr;
    }
    if (m_pBody) {
        m_pBody->stopAllActions();
        m_pBody->removeFromParentAndCleanup(true);
        m_pBody = nullptr;
    }
}

void CCallOnePreviewLayer::onTouchEnded(eng::Touch*) {
    // Taps during the spin and the flash delay are dropped, not remembered.
    if (!m_bTouchReady) return;
    clearShow();
    if (GGameDataMgr)
        GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(kBackEffect,
                                                                    CCallHeroFirstStatgeAnimationLayer::kOpenEffect,
                                                                    kFlashEffect, 0);
    if (m_bSummonMode) {
        if (_pCallFirstStatgeAnimationInstance) _pCallFirstStatgeAnimationInstance->ContinueShowPic();
        removeFromParentAndCleanup(true);  // the overlay node held it: nothing of this follows
        return;
    }
    // The hero on screen is still the queue's front, so it is popped before the next one is looked
    // for.
    if (!m_queue.empty()) m_queue.pop_front();
    if (showQueueFront()) return;
    if (m_bBattleMode && g_pBattleWinLayer) g_pBattleWinLayer->ClearNewHeroes();
    removeFromParentAndCleanup(true);
}

bool CCallOnePreviewLayer::showQueueFront() {
    // A hero that is shown stays at the front until its tap. With a queue of one unknown and one
    // known id, the unknown one is logged and popped, and the known one is shown and kept.
    while (!m_queue.empty()) {
        const GameNet::SShowRaiseHero& front = m_queue.front();
        const SHeroBaseData* row =
            GGameDataMgr ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(front.wId) : nullptr;
        if (row) {
            updateCallHeroInfo(row, front.byAlreadyOwned != 0);
            return true;
        }
        eng::Console::writef("CCallOnePreviewLayer: hero %u has no row, not shown", static_cast<unsigned>(front.wId));
        m_queue.pop_front();
    }
    return false;
}

void CCallOnePreviewLayer::SetOnlyShowHeroData(const std::vector<GameNet::SShowRaiseHero>& list) {
    // Must come before the first hero is shown, so that a tap walks the queue instead of
    // continuing the summon show.
    m_bSummonMode = false;
    m_queue.assign(list.begin(), list.end());
    // Nothing to show: the preview never joins the scene and goes with the frame's releases.
    if (!showQueueFront() && m_bBattleMode && g_pBattleWinLayer) g_pBattleWinLayer->ClearNewHeroes();
}

void CCallOnePreviewLayer::ShowHeroByBattle(const std::vector<GameNet::SShowRaiseHero>& list) {
    // Set first because SetOnlyShowHeroData reads it at once when the list has nothing to show.
    m_bBattleMode = true;
    SetOnlyShowHeroData(list);
}

void CCallOnePreviewLayer::updateCallHeroInfo(const SHeroBaseData* row, bool owned) {
    if (!row || !m_pLayoutRoot) {
        LogAssert(nullptr, __FUNCTION__, __LINE__);
        return;
    }
    // Only the first hero adds the layer to the scene; later heroes of the queue reuse it where it
    // is.
    if (!getParent()) Game::CRootScene::sharedRootScene()->Add1stNodeChild(this);
    EventSystem::Sound::playEffect(row->iVoice);
    // Takes away the previous hero's body, flash and timer before m_pBody and m_pFlash are filled
    // again.
    clearShow();

    using namespace CallOneLayout;
    // Races 1 to 3 map to strips 0 to 2, so race 2 loads kTitleStrips[1]. Outside that range the
    // title keeps the picture it has.
    if (auto* title = find<eng::ui::ImageView>(m_pLayoutRoot, kTitle); title && row->iRace >= 1 && row->iRace <= 3)
        title->loadTexture(kTitleStrips[row->iRace - 1]);
    if (auto* name = find<eng::ui::Label>(m_pLayoutRoot, kName)) {
        name->setText(row->szName ? row->szName : "");
        name->setColor(kNameColor);
    }
    if (eng::ui::Widget* notice = LoginLayouts::FindWidget(m_pLayoutRoot, kDuplicate)) notice->setVisible(owned);
    setText(find<eng::ui::Label>(m_pLayoutRoot, kNumber), sprintf_sp("%d", row->iNumber));
    setText(find<eng::ui::Label>(m_pLayoutRoot, kDescription), row->szText ? row->szText : "");
    setText(find<eng::ui::Label>(m_pLayoutRoot, kBattleValue), sprintf_sp("%d", row->GetBaseBattleVal()));
    setText(find<eng::ui::Label>(m_pLayoutRoot, kHp), sprintf_sp("%d", row->calcHP(1)));
    setText(find<eng::ui::Label>(m_pLayoutRoot, kAttack), sprintf_sp("%d", row->calcAttack(1)));
    eng::ui::ImageView* stars[] = {find<eng::ui::ImageView>(m_pLayoutRoot, kStar1), find<eng::ui::ImageView>(m_pLayoutRoot, kStar2),
                                   find<eng::ui::ImageView>(m_pLayoutRoot, kStar3), find<eng::ui::ImageView>(m_pLayoutRoot, kStar4),
                                   find<eng::ui::ImageView>(m_pLayoutRoot, kStar5)};
    SetQualityStarPosition(stars, row->iQuality, 221, 40, 6);

    // The digits are children of the duplicate notice, which is hidden for a hero not owned
    // before, so they are left alone in that case.
    if (owned) {
        // The whole soul count: the units digit alone sits at 215, beside a tens digit at 225.
        const int souls = row->iSouls < 0 ? 0 : row->iSouls;
        auto* units = find<eng::ui::ImageView>(m_pLayoutRoot, kUnits);
        auto* tens = find<eng::ui::ImageView>(m_pLayoutRoot, kTens);
        if (units && tens) {
            // Both digits start hidden so that a tens digit left by an earlier hero does not stay
            // beside a count below 10.
            units->setVisible(false);
            tens->setVisible(false);
            units->setPositionX(souls < 10 ? kUnitsOneDigitX : kUnitsTwoDigitsX);
            units->loadTexture(sprintf_sp(kDigitFormat, souls % 10));
            units->setVisible(true);
            if (souls >= 10) {
                tens->loadTexture(sprintf_sp(kDigitFormat, (souls / 10) % 10));
                tens->setVisible(true);
            }
            // Three or more digits: the hundreds and beyond go in front of the tens digit.
            if (eng::Node* old = tens->getChildByTag(kHundredsTag)) tens->removeChild(old, true);
            // For 1234 souls the units show 4, the tens show 123 % 10 = 3, and the picture in
            // front is 12. That has two digits, so it is moved two steps of 10 left, to x = -20
            // relative to the tens digit.
            if (souls >= 100) {
                if (eng::ui::ImageView* more = addNumImage(souls / 100, kDigitStep, kDigitStyle)) {
                    const float digits = static_cast<float>(std::to_string(souls / 100).size());
                    more->setPosition(eng::Vec2(-kDigitStep * digits, 0));
                    tens->addChild(more, 0, kHundredsTag);
                }
            }
        }
    }

    if (auto* holder = find<eng::ui::ImageView>(m_pLayoutRoot, kBody)) {
        m_pBody = AddHeroBodyArmature(holder, row->iPicId, 1.0f, 1);
        if (m_pBody) {
            // Grows from a tenth to full size while making two turns in half a second. The
            // callback belongs to the body's action, so clearShow stops it together with the body.
            m_pBody->setScale(0.1f);
            m_pBody->runAction(eng::Sequence::create(
                eng::Spawn::create(eng::ScaleTo::create(kSpinSeconds, 1.0f), eng::RotateBy::create(kSpinSeconds, 720.0f)),
                eng::CallFunc::create([this] { FlashStep(); })));
        }
    }
    EventSystem::Sound::playEffect(kBodySound);
    // A hero without a body figure still flashes and becomes ready.
    if (!m_pBody) FlashStep();
}

void CCallOnePreviewLayer::FlashStep() {
    if (m_pFlash) {
        m_pFlash->removeFromParentAndCleanup(true);
        m_pFlash = nullptr;
    }
    if (GGameDataMgr && m_pLayoutRoot) {
        m_pFlash = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kFlashEffect, kFlashPlace, kOwnLoop, 1.0f, 0);
        if (m_pFlash) m_pLayoutRoot->addNode(m_pFlash, kFlashZ, kFlashTag);
    }
    // The wait starts with the flash: a tap counts about one second after a card with a body
    // appears (0.5 spin plus 0.5 delay), and after half a second without one. It is scheduled even
    // when no flash could be made, since otherwise the card could not be closed.
    scheduleOnce(kReadyKey, [this](float) { m_bTouchReady = true; }, kReadyDelay);
}

}  // namespace Dunmarrow
