/*
 * Lets a button open the platform's text dialog and brings the answer into a label. The dialog's
 * callback only stores the text and raises m_bNewInput; update() then writes it to the label.
 * InitInputText must have supplied a label before OnInputBtn can open anything.
 */
#include "UI/Guild/InputTextBase.h"

#include "Config/GameString.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Login/LoginCommon.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CInputTextBase::~CInputTextBase() { LoginUi::DropInputOwner(this); }

void CInputTextBase::onEnter() {
    CGameBaseLayer::onEnter();
    scheduleUpdate();
}

void CInputTextBase::onExit() {
    unscheduleUpdate();
    LoginUi::DropInputOwner(this);
    // An answer not yet taken over is dropped, so it cannot appear in the label when the screen is
    // entered again.
    m_bNewInput = false;
    CGameBaseLayer::onExit();
}

void CInputTextBase::update(float) {
    if (!m_bNewInput) return;
    m_bNewInput = false;
    SetInputText(m_strInput);
}

void CInputTextBase::InitInputText(eng::ui::Widget* inputButton, eng::ui::Label* label, unsigned titleString,
                                   unsigned hintString) {
    m_pInputLabel = label;
    m_strTitle = Game::GameString(titleString);
    m_strHint = Game::GameString(hintString);
    // The label starts empty, replacing whatever text the layout gave it.
    SetInputText("");
    if (inputButton) {
        inputButton->setTouchEnabled(true);
        OnTouchEnded(inputButton, [this] { OnInputBtn(); });
    }
}

void CInputTextBase::OnInputBtn() {
    if (!m_pInputLabel) return;
    LoginUi::RegisterInputOwner(this, [this] {
        m_strInput = Platform::GetInputString();
        m_bNewInput = true;
    });
    Platform::OpenInputText(m_strTitle, m_strHint, GetInputText());
}

std::string CInputTextBase::GetInputText() const { return m_pInputLabel ? m_pInputLabel->getStringValue() : std::string(); }

void CInputTextBase::SetInputText(const std::string& text) {
    if (m_pInputLabel) m_pInputLabel->setText(text);
}

}  // namespace Dunmarrow
