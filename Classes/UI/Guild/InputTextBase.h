#pragma once
// A screen with one label fed by the platform's text-input dialog. The dialog's answer goes
// through the input pick-up (LoginUi::RegisterInputOwner), so it reaches only the screen that
// opened the dialog and never one that has left the scene or been released; the label takes
// the text over in the next frame's update, which runs only while the screen is in the scene.
#include <string>

#include "Engine/GameLayer.h"

namespace eng::ui {
class Label;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

class CInputTextBase : public CGameBaseLayer {
public:
    ~CInputTextBase() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The input button opens the dialog (touch end, no sound); the label shows the text.
    // Either may be null (the layout lacks it): the input then does nothing.
    void InitInputText(eng::ui::Widget* inputButton, eng::ui::Label* label, unsigned titleString,
                       unsigned hintString);
    // Opens the dialog with the title, hint and the label's current text.
    void OnInputBtn();

    std::string GetInputText() const;
    void SetInputText(const std::string& text);

protected:
    eng::ui::Label* m_pInputLabel = nullptr;  // owned by the layout
    std::string m_strInput;                   // the dialog's text, taken over by the next frame
    bool m_bNewInput = false;
    std::string m_strTitle;
    std::string m_strHint;
};

}  // namespace Dunmarrow
