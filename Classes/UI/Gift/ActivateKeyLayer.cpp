/*
 * Takes a gift code from the platform's dialog to the server. InputBtn opens the dialog,
 * GetInputValue parks the answer in m_strInput, update copies it into the code label on the next
 * frame, and SendBtn reads the label back and sends it. The label therefore holds the current
 * code, and it is also the text the dialog starts with.
 */
#include "UI/Gift/ActivateKeyLayer.h"

#include <algorithm>
#include <cstring>

#include "Core/Logger.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Gift/GiftLayouts.h"
#include "UI/Gift/GiftUi.h"
#include "engine/ui/layout.h"

namespace Dunmarrow {

CActivateKeyLayer* g_pActivateKeyLayer = nullptr;

CActivateKeyLayer::CActivateKeyLayer() { DM_CLAIM_INSTANCE(g_pActivateKeyLayer, CActivateKeyLayer); }

CActivateKeyLayer::~CActivateKeyLayer() { DM_DROP_INSTANCE(g_pActivateKeyLayer, CActivateKeyLayer); }

bool CActivateKeyLayer::init() {
    if (!initializeLayerFromJsonFile(ActivateKeyLayout::kFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, ActivateKeyLayout::kSendBtn), [this] { SendBtn(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, ActivateKeyLayout::kCloseBtn), [this] { CloseBtn(); });
    if (eng::ui::Widget* input = LoginLayouts::FindWidget(m_pLayoutRoot, ActivateKeyLayout::kInputBtn)) {
        input->setTouchEnabled(true);
        OnTouchEnded(input, [this] { InputBtn(); });
    }
    if (auto* area = LoginLayouts::Find<eng::ui::Layout>(m_pLayoutRoot, ActivateKeyLayout::kInputArea))
        area->setClippingEnabled(true);
    GiftUi::SetText(LoginLayouts::FindWidget(m_pLayoutRoot, ActivateKeyLayout::kCodeLabel), "");
    return true;
}

void CActivateKeyLayer::onEnter() {
    CFilterLayer::onEnter();
    scheduleUpdate();
}

void CActivateKeyLayer::onExit() {
    unscheduleUpdate();
    // A dialog still open must find nothing to call once the box is gone.
    if (m_bOwnsInput) Platform::setInputInfoCallback(nullptr);
    leaveInstance(g_pActivateKeyLayer, this);
    CFilterLayer::onExit();
}

void CActivateKeyLayer::update(float) {
    if (!m_bInputReceived) return;
    m_bInputReceived = false;
    GiftUi::SetText(LoginLayouts::FindWidget(m_pLayoutRoot, ActivateKeyLayout::kCodeLabel), m_strInput);
}

std::string CActivateKeyLayer::CodeText() const {
    return GiftUi::GetText(LoginLayouts::FindWidget(m_pLayoutRoot, ActivateKeyLayout::kCodeLabel));
}

void CActivateKeyLayer::InputBtn() {
    // Tells onExit to clear the callback. A box that never opened the dialog leaves the callback
    // alone, since another screen may have set it.
    m_bOwnsInput = true;
    // Captures nothing: the box is looked up when the answer arrives, and without a box the answer
    // is dropped.
    Platform::setInputInfoCallback([] {
        if (g_pActivateKeyLayer) g_pActivateKeyLayer->GetInputValue();
    });
    Platform::OpenInputText(Game::GameString(kGiftCodeInputTitle), Game::GameString(kGiftCodeInputHint), CodeText());
}

void CActivateKeyLayer::GetInputValue() {
    m_strInput = Platform::GetInputString();
    m_bInputReceived = true;
}

void CActivateKeyLayer::SendBtn() {
    const std::string code = CodeText();
    // Exactly 16 bytes are accepted and fill the field with no zero after them; 17 bring the tip,
    // and the label keeps its text.
    if (code.size() > kCodeBytes) {
        GiftUi::ShowTip(kGiftCodeInputHint);
        return;
    }
    if (code.empty()) return;
    // Zeroed first, so a code of 10 bytes travels with 6 zeros after it.
    uint8_t field[kCodeBytes] = {};
    std::memcpy(field, code.data(), std::min(code.size(), sizeof field));
    // Emptied before the send, so a second tap finds no code and sends nothing.
    GiftUi::SetText(LoginLayouts::FindWidget(m_pLayoutRoot, ActivateKeyLayout::kCodeLabel), "");
    GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_CDKEY(field));
}

void CActivateKeyLayer::CloseBtn() {
    GiftUi::Click();
    removeFromParentAndCleanup(true);  // the gift box held it: nothing may follow
}

}  // namespace Dunmarrow
