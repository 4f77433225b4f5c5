#pragma once
// One row of the friend mail box: portrait (a requester's lineup card, tab 1 only), the main
// button (read, accept or claim by tab) and the refuse button (tab 1). A touch begun or ended in
// the bands just above and below the table, or dragged more than 35 points along x, does
// nothing (the click still plays). The friend is kept by id and looked up at the press.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Friend/FriendCommon.h"

namespace eng::ui {
enum class TouchEventType;
}

namespace Dunmarrow {
namespace Data {
class CFriend;
}

class CFriendMailItemLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -100;
    enum EAction { kPortraitAction = 0, kButtonAction = 1 };

    static CFriendMailItemLayer* create() { return eng::createAutoreleased<CFriendMailItemLayer>(); }
    bool init() override;

    void SetFriendMsg(Data::CFriend* f, int tab);
    void BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action);
    // decision: 1 the main button, 0 refuse.
    void DealwithSendMsg(int decision);

    Data::CFriend* shownFriend() const;

private:
    uint64_t m_qwFriendId = 0;
    int m_iTab = 0;
    FriendUi::CRowTouch m_touch;
};

}  // namespace Dunmarrow
