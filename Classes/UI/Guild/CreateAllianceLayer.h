#pragma once
// Founding a guild (interface 44): the future leader's name, the emblem (16 until the picker
// gives another) and the typed guild name. Confirm checks the name's length, the level, the
// diamonds and the name's characters in that order, then asks for the founding (16,8); the
// server's guild data and member list open the guild home. Kept by the root scene.
#include <cstddef>
#include <cstdint>

#include "UI/Guild/InputTextBase.h"

namespace Dunmarrow {

class CCreateAllianceLayer : public CInputTextBase {
public:
    static constexpr size_t kNameMax = 24;
    static constexpr int kLevelMin = 20;
    static constexpr uint32_t kDiamondsMin = 500;
    static constexpr int kDefaultEmblem = 16;
    static constexpr unsigned kInputTitle = 231, kInputHint = 174;
    static constexpr unsigned kTipTooLong = 159, kTipEmpty = 248, kTipLevel = 244, kTipBadName = 1;

    static CCreateAllianceLayer* create() { return eng::createAutoreleased<CCreateAllianceLayer>(); }
    bool init() override;
    void onEnter() override;

    void BackBtn();
    // Opens the emblem picker on this screen (one at a time).
    void OpenPicSelect();
    void PicSelectFunc(int emblem);
    void ConfirmBtn();

    int emblem() const { return m_byEmblem; }

private:
    void showEmblem();

    uint8_t m_byEmblem = kDefaultEmblem;
};

}  // namespace Dunmarrow
