// The newbie-guide mask. A row the mask needs and the table lacks (the current id, or id + 1
// of an advance row) ends the step: a log line, the mask removed, the id left as it was.
#include "UI/Home/GrayBackground.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Config/GameConfig.h"
#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/armature/armature.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CGrayBackground* g_pGrayBackground = nullptr;
// Nonzero while g_GuideId is itself the step to show; zero means the step is done and the next
// screen starts at g_GuideId + 1. g_AddGrayLayer sets it and advanceRow clears it when the next
// row belongs to another layer.
uint8_t g_bInTheSameLayer = 0;
uint8_t g_bOnlyGuideArrow = 0;
SkipLayerInfoData g_sSkipInfoData;

namespace {

constexpr int kClickSound = 2;
constexpr int kMaskZ = 100;
constexpr int kEliteGuideDoneFlag = 14;

SGuideBattleHooks& battleHooks() {
    static SGuideBattleHooks hooks;
    return hooks;
}

// Does nothing until a front hook is installed, so guide steps can run without one.
void setFrontState(int state) {
    if (battleHooks().setFrontState) battleHooks().setFrontState(state);
}

bool guideOn() { return g_iFreshmanGuideStatus == 1; }

const SFreshmanGuide* guideRow(int id) {
    return GGameDataMgr ? GGameDataMgr->m_FreshmanGuideData.getFreshmanGuideInfo(id) : nullptr;
}

// Detaches the mask without cleanup, because the same object is added again for a later step.
void missingRow(int id, const char* function, int line) {
    LogLookupError(id, function, line);
    eng::Console::writef("guide row %d is missing: the step ends", id);
    if (g_pGrayBackground) g_pGrayBackground->ResetSkipTime();
    if (g_pGrayBackground && g_pGrayBackground->getParent()) g_pGrayBackground->removeFromParentAndCleanup(false);
    if (Game::g_pIndicateArmature) Game::g_pIndicateArmature->setVisible(false);
}

struct SHandOff {
    uint16_t from;
    uint16_t to;
};
// Applied when a dialogue ends, to jump over gaps in the step numbers: 1007 becomes 1101. 1508
// becomes kGuideOverId, at which g_AddGrayLayer stops showing steps.
const SHandOff kHandOffs[] = {{1007, 1101}, {1181, 1300}, {1307, 1400}, {1408, 1500}, {1508, kGuideOverId}};

bool isBattleFightId(int id) { return id == 1001 || id == 1004 || id == 1007; }

}  // namespace

void SetGuideBattleHooks(SGuideBattleHooks hooks) { battleHooks() = std::move(hooks); }
const SGuideBattleHooks& GuideBattleHooks() { return battleHooks(); }

// With the name "Ann", the text "x, welcome" becomes four spaces and "Ann, welcome". The leading x
// is dropped even when there is no name, and a null text gives the four spaces alone.
std::string GuideHintText(const char* text, const char* roleName, size_t roleNameField) {
    std::string shown = "    ";
    if (!text) return shown;
    if (text[0] == 'x') {
        if (roleName && roleNameField > 0) {
            // The length is bounded by the field, so a name that fills it without a terminator is
            // not read past its end.
            const size_t length = strnlen(roleName, roleNameField);
            int32_t valid = 0, bad = 0;
            // When the check fails, the count it returned in bad is used instead, so a name cut
            // inside a character adds only its valid prefix.
            if (length > 0 && !IsLegalUtf8String(roleName, valid, bad, roleNameField)) valid = bad;
            if (length == 0) valid = 0;
            shown.append(roleName, static_cast<size_t>(valid));
        }
        shown += text + 1;
    } else {
        shown += text;
    }
    return shown;
}

// --- the mask --------------------------------------------------------------------------------

CGrayBackground::CGrayBackground() { DM_CLAIM_INSTANCE(g_pGrayBackground, CGrayBackground); }

CGrayBackground::~CGrayBackground() { DM_DROP_INSTANCE(g_pGrayBackground, CGrayBackground); }

bool CGrayBackground::init() {
    if (!initializeLayerFromJsonFile(GuideLayout::kFile)) return false;
    using LoginLayouts::Find;
    m_pHintPanel = Find<eng::ui::ImageView>(m_pLayoutRoot, GuideLayout::kHintPanel);
    m_pHintLabel = Find<eng::ui::Label>(m_pLayoutRoot, GuideLayout::kHintLabel);
    m_pShade = Find<eng::ui::ImageView>(m_pLayoutRoot, GuideLayout::kShade);
    m_pSkipBtn = Find<eng::ui::Button>(m_pLayoutRoot, GuideLayout::kSkipBtn);
    if (m_pSkipBtn) {
        m_pSkipBtn->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) onBtnSkip();
        });
    }
    showSkip(false);
    return true;
}

// Runs each time the mask is attached again, not just once. A where-to-obtain jump still pending
// is dropped first, which also closes its source pop-ups.
void CGrayBackground::onEnter() {
    if (g_sSkipInfoData.byActive) RestSkipData();
    CGameBaseLayer::onEnter();
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, kTouchPriority, true);
    scheduleUpdate();
}

void CGrayBackground::onExit() {
    unscheduleUpdate();
    // The mask outlives its removal from the scene, so without this the detached layer would stay
    // registered for touches.
    eng::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    CGameBaseLayer::onExit();
}

void CGrayBackground::showSkip(bool shown) {
    if (!m_pSkipBtn) return;
    m_pSkipBtn->setEnabled(shown);
    m_pSkipBtn->setVisible(shown);
}

void CGrayBackground::ResetSkipTime() {
    m_fSkipTime = 0;
    showSkip(false);
}

// Time counts only on finger-only steps that are not blocked and while the start animation state
// is 2. Otherwise the count pauses without falling, so once it reaches 5 seconds the skip button
// stays until ResetSkipTime.
void CGrayBackground::update(float dt) {
    if (!m_bBlocked && m_bHasRow && m_Row.iArrowOnly == 1 && g_iPlayStartAnumationState == 2) {
        m_fSkipTime += dt;
    }
    showSkip(m_fSkipTime >= kSkipAfterSeconds);
}

void CGrayBackground::SetGuideInfo(const SFreshmanGuide& row) {
    // Tests g_GuideId, not row, so the caller must have moved the id on already, as g_AddGrayLayer
    // does. WaittingFuncCallBack lifts the block after 0.8 seconds.
    if (guideOn() && (g_GuideId == GuideIds::kBlockedA || g_GuideId == GuideIds::kBlockedB)) {
        m_bBlocked = true;
        scheduleOnce(&CGrayBackground::WaittingFuncCallBack, kBlockSeconds);
    }
    // A copy, so touches are judged by the row on display even after g_GuideId has moved on.
    m_Row = row;
    m_bHasRow = true;
    const bool fingerOnly = row.iArrowOnly == 1;
    if (m_pHintPanel) m_pHintPanel->setVisible(!fingerOnly);
    if (m_pShade) m_pShade->setVisible(!fingerOnly);
    if (!fingerOnly && m_pHintLabel) {
        const GameNet::_SSCPlayerData& player = Data::g_player.GetPlayerData();
        m_pHintLabel->setText(GuideHintText(row.szText, player.szRoleName, sizeof player.szRoleName));
    }
    // The finger is shared and lives outside this layer, so a text step has to hide it explicitly.
    if (eng::Armature* finger = Game::g_pIndicateArmature) {
        finger->setVisible(fingerOnly);
        if (fingerOnly) finger->setPosition(static_cast<float>(row.iPosX), static_cast<float>(row.iPosY));
    }
}

void CGrayBackground::SetBackImageVisable(bool visible) {
    if (m_pShade) m_pShade->setVisible(visible);
}

// Called at the end of advanceRow, so it sees the id after the move: going from 1003 to 1004 sets
// the front fighting. At 1007 it also gives the battle countdown one second, if that hook is
// installed.
void CGrayBackground::JudegeNextBattleFunc() {
    eng::Console::writef("1 arrow: g_ID = %d", g_GuideId);
    if (isBattleFightId(g_GuideId)) setFrontState(kGuideFrontFighting);
    if (g_GuideId == GuideIds::kBattleTalkEnd && battleHooks().setNoviceGuideTime) {
        battleHooks().setNoviceGuideTime(1.0f);
    }
}

// Serves both timers, the 0.8 second block and the 3 second battle wait, and so clears both flags.
// Only at 1001 does it go on to 1002; with g_bInTheSameLayer set, g_AddGrayLayer then shows 1002
// itself rather than 1003.
void CGrayBackground::WaittingFuncCallBack(float) {
    m_bBlocked = false;
    m_bWaiting = false;
    if (g_GuideId == GuideIds::kBattleStart) {
        g_GuideId = GuideIds::kBattleWait;
        setFrontState(kGuideFrontWaiting);
        g_AddGrayLayer();
    }
}

void CGrayBackground::onBtnSkip() {
    EventSystem::Sound::playEffect(kClickSound);
    g_GuideId = GuideIds::kSkipped;
    // 1605 lies just above the range that sendNoviceGuideMsg holds back, so the skip does reach
    // the server.
    sendNoviceGuideMsg(GuideIds::kSkipped);
    g_RemoveGrayLayer();
}

// The rectangle is centred on the finger's origin. Without a finger the row's position stands in:
// a row at (400, 200) accepts x from 340 to 460 and y from 170 to 230, edges included.
bool CGrayBackground::inFingerRect(eng::Touch* touch) const {
    eng::Vec2 at;
    if (Game::g_pIndicateArmature) {
        at = Game::g_pIndicateArmature->convertTouchToNodeSpace(touch);
    } else {
        const eng::Vec2 world = touch->getLocation();
        at = eng::Vec2(world.x - static_cast<float>(m_Row.iPosX), world.y - static_cast<float>(m_Row.iPosY));
    }
    return at.x >= -kFingerHalfWidth && at.x <= kFingerHalfWidth && at.y >= -kFingerHalfHeight &&
           at.y <= kFingerHalfHeight;
}

bool CGrayBackground::skipHit(eng::Touch* touch) const {
    // The button is disabled until the skip time is reached, so an early tap on its place is not a
    // skip.
    if (!m_pSkipBtn || !m_pSkipBtn->isEnabled()) return false;
    const eng::Vec2 at = m_pSkipBtn->convertTouchToNodeSpace(touch);
    return at.x >= -kFingerHalfWidth && at.x <= kFingerHalfWidth && at.y >= -kFingerHalfHeight &&
           at.y <= kFingerHalfHeight;
}

// Moves a chained step on. fromTouch is true for a tap on the mask and false when
// AddArrowGuideStep calls; only the latter can start the battle wait or leave the next row for its
// screen to show.
void CGrayBackground::advanceRow(bool fromTouch) {
    const SFreshmanGuide current = m_Row;
    const SFreshmanGuide* next = guideRow(g_GuideId + 1);
    if (!next) {
        missingRow(g_GuideId + 1, __FUNCTION__, __LINE__);
        return;
    }
    if (next->iLayer == current.iLayer) {
        const uint16_t old = g_GuideId;
        g_GuideId = static_cast<uint16_t>(g_GuideId + 1);
        if (current.iEndMark != 0) {
            // Undoes the increment: 1001 has to stay current for the 3 second wait, because
            // WaittingFuncCallBack moves on to 1002 only if it still finds 1001.
            if (!fromTouch && old == GuideIds::kBattleStart) g_GuideId = GuideIds::kBattleStart;
            if (!fromTouch && g_GuideId == GuideIds::kBattleStart) {
                m_bWaiting = true;
                scheduleOnce(&CGrayBackground::WaittingFuncCallBack, kBattleWaitSeconds);
            } else {
                g_RemoveGrayLayer();
            }
        } else if (!fromTouch && next->iIndicator != 0) {
            // The id has moved but the old row stays on the mask with the finger hidden; the next
            // g_AddGrayLayer call shows the new row.
            if (Game::g_pIndicateArmature) Game::g_pIndicateArmature->setVisible(false);
        } else {
            g_AddGrayLayer();
        }
    } else {
        // The id is left alone here. At 1010 with row 1011 on another layer, it stays 1010 and the
        // next g_AddGrayLayer computes 1011.
        g_bInTheSameLayer = 0;
        g_RemoveGrayLayer();
    }
    JudegeNextBattleFunc();
}

// Returning true keeps the touch from the screens below, false lets it through. Waiting is tested
// before blocking, so during the battle wait the touches pass.
bool CGrayBackground::onTouchBegan(eng::Touch* touch) {
    m_bPassThrough = false;
    m_bDialogueTouch = false;
    if (m_bWaiting) return false;
    if (m_bBlocked) return true;
    if (!m_bHasRow) return false;
    bool skip = false;
    if (m_Row.iArrowOnly == 1) {
        m_bPassThrough = inFingerRect(touch);
        skip = skipHit(touch);
    } else if (m_Row.iStepKind == 1) {
        // A tap anywhere advances a chained step, and the touch is then swallowed unless the new
        // id is 1001.
        advanceRow(true);
    } else {
        m_bDialogueTouch = true;
    }
    if (skip) {
        onBtnSkip();
        return true;
    }
    // Comes after advanceRow, so a tap that has just moved the guide to 1001 passes through too.
    if (g_GuideId == GuideIds::kBattleStart) m_bPassThrough = true;
    if (m_bPassThrough) return false;
    // Only swallowed touches are reported here, with the id as it stands after any advance.
    sendNoviceGuideMsg(g_GuideId);
    return true;
}

void CGrayBackground::onTouchEnded(eng::Touch*) {
    // Only a touch that began on the dialogue ends it: a tap that moved a chained step on to a
    // dialogue must not also tap that dialogue away.
    if (m_bBlocked || !m_bDialogueTouch || !m_bHasRow) return;
    m_bDialogueTouch = false;
    // The row's own id is kept for the last test, because the hand-off has by then turned
    // g_GuideId from 1007 into 1101.
    const int rowId = m_Row.iGuideId;
    for (const SHandOff& handOff : kHandOffs) {
        if (g_GuideId == handOff.from) {
            g_GuideId = handOff.to;
            break;
        }
    }
    // Reports the id after the hand-off, so the server records 1101 rather than 1007.
    sendNoviceGuideMsg(g_GuideId);
    g_RemoveGrayLayer();
    if (rowId == GuideIds::kBattleTalkEnd) setFrontState(kGuideFrontFighting);
}

// Ends a step without a tap on the mask. Chained rows advance, finger-only rows just remove the
// mask and keep their id, and a dialogue row only has its id reported again.
void CGrayBackground::AddArrowGuideStep() {
    if (!guideOn() || !m_bHasRow) return;
    if (m_Row.iStepKind == 1) {
        advanceRow(false);
    } else if (m_Row.iArrowOnly == 1) {
        g_RemoveGrayLayer();
        // sendNoviceGuideMsg stays silent for 1600 to 1604, so the end of this stretch has its own
        // request and a local flag.
        if (g_GuideId == GuideIds::kEliteLast) {
            GameNet::SendNetRequest(GameNet::Build_NGL_EliterNovice());
            Data::g_player.SetGameFlag(kEliteGuideDoneFlag, true);
        }
    }
    sendNoviceGuideMsg(g_GuideId);
}

// --- free functions --------------------------------------------------------------------------

void g_AddGrayLayer() {
    // A finished guide has no next row: every screen entry would otherwise log one missing.
    if (!guideOn() || g_GuideId == kGuideOverId) return;
    const int id = g_bInTheSameLayer ? g_GuideId : g_GuideId + 1;
    const SFreshmanGuide* row = guideRow(id);
    if (!row) {
        missingRow(id, __FUNCTION__, __LINE__);
        return;
    }
    // The id changes only once its row is known to exist, so a missing row leaves both the id and
    // the flag as they were.
    if (!g_bInTheSameLayer) {
        g_GuideId = static_cast<uint16_t>(id);
        g_bInTheSameLayer = 1;
    }
    g_bOnlyGuideArrow = row->iArrowOnly == 1 ? 1 : 0;
    if (!g_pGrayBackground) {
        // The constructor claims g_pGrayBackground, which is why the code below uses the global
        // and not this local.
        CGrayBackground* mask = CGrayBackground::create();
        if (!mask) return;
        mask->retain();  // the slot's own reference, dropped by the per-login release
    }
    // A mask already on screen is not added twice; it only takes the new row.
    if (!g_pGrayBackground->getParent() && Game::CRootScene::Instance) {
        Game::CRootScene::Instance->Add1stNodeChild(g_pGrayBackground);
        g_pGrayBackground->setZOrder(kMaskZ);
    }
    g_pGrayBackground->SetGuideInfo(*row);
    g_pGrayBackground->ResetSkipTime();
}

void g_RemoveGrayLayer() {
    if (!guideOn() || !g_pGrayBackground) return;
    g_pGrayBackground->ResetSkipTime();
    // Only detached: the reference taken in g_AddGrayLayer keeps the object alive for the next
    // step.
    if (g_pGrayBackground->getParent()) g_pGrayBackground->removeFromParentAndCleanup(false);
    if (Game::g_pIndicateArmature) Game::g_pIndicateArmature->setVisible(false);
}

// Returns 1 once it has called g_AddGrayLayer, even if no mask came up; IsNoviceGuideOpen tells
// whether one is on screen.
int OpenDifferentLayerNoviceGuide() {
    if (g_bInTheSameLayer) return 0;
    g_AddGrayLayer();
    return 1;
}

bool IsNoviceGuideOpen() { return g_pGrayBackground && g_pGrayBackground->getParent(); }

void sendNoviceGuideMsg(uint16_t guideId) {
    if (guideId >= GuideIds::kEliteFirst && guideId <= GuideIds::kEliteLast) return;
    GameNet::SendNetRequest(GameNet::Build_NGL_NoviceGuide(guideId));
}

namespace {
std::function<void()>& sourcePopupsCloser() {
    static std::function<void()> closer;
    return closer;
}
}  // namespace

void SetSourcePopupsCloser(std::function<void()> closer) { sourcePopupsCloser() = std::move(closer); }

void SkipLayerInfoData::SetCallBackFunc(eng::Ref* target, std::function<void()> fn) {
    // Retain first: the same target given again must not be freed on the way.
    if (target) target->retain();
    if (pTarget) pTarget->release();
    pTarget = target;
    callback = std::move(fn);
}

void SkipLayerInfoData::RestSkipData() {
    // A pop-up closed below may call back in here; the record is already clear by then.
    static bool closing = false;
    // Assigning a fresh record overwrites pTarget without releasing it, so the pointer is saved
    // first. It is released only after the reset, so code run by that release finds the record
    // already empty. The callback is dropped, not called.
    eng::Ref* target = pTarget;
    *this = SkipLayerInfoData();
    if (target) target->release();
    if (closing) return;
    closing = true;
    // The closing flag stops a pop-up that calls back in from running the closer a second time.
    if (sourcePopupsCloser()) sourcePopupsCloser()();
    closing = false;
}

void SetSkipData(int32_t interfaceId, int32_t secondId, eng::Ref* target, std::function<void()> callback) {
    // Any jump pending before is dropped; the source pop-ups stay open, one of them starts this one.
    eng::Ref* old = g_sSkipInfoData.pTarget;
    // The reset leaves pTarget null, so SetCallBackFunc releases nothing and the old reference is
    // dropped last. If the same target is given again, it gains one reference and then loses one,
    // and is never freed in between.
    g_sSkipInfoData = SkipLayerInfoData();
    g_sSkipInfoData.byActive = 1;
    g_sSkipInfoData.iInterfaceId = interfaceId;
    g_sSkipInfoData.iSecondId = secondId;
    g_sSkipInfoData.SetCallBackFunc(target, std::move(callback));
    if (old) old->release();
}

void RestSkipData() { g_sSkipInfoData.RestSkipData(); }

void RegisterGuideMask() {
    SetGuideMaskOpener(&g_AddGrayLayer);
    Game::registerRetainedInstance(g_pGrayBackground);
}

}  // namespace Dunmarrow
