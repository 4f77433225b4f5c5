#pragma once
// The gift-code box: the code typed in the platform's input dialog, sent as (11,11). The code
// travels in a zeroed 16-byte field that is never read as a C string. The dialog's callback
// reaches the box only while g_pActivateKeyLayer names it, and the box's exit replaces the
// callback, so a dialog that returns after the box closed touches nothing.
#include <string>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

constexpr unsigned kGiftCodeInputTitle = 218;
constexpr unsigned kGiftCodeInputHint = 219;  // also the tip of a code that is too long

class CActivateKeyLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -1600;
    static constexpr size_t kCodeBytes = 16;

    static CActivateKeyLayer* create() { return eng::createAutoreleased<CActivateKeyLayer>(); }
    CActivateKeyLayer();
    ~CActivateKeyLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void InputBtn();
    // The dialog's answer: kept until the next frame copies it into the code label.
    void GetInputValue();
    void SendBtn();
    void CloseBtn();

    std::string CodeText() const;

private:
    std::string m_strInput;
    bool m_bInputReceived = false;
    bool m_bOwnsInput = false;  // the dialog's callback is ours
};

extern CActivateKeyLayer* g_pActivateKeyLayer;

}  // namespace Dunmarrow
