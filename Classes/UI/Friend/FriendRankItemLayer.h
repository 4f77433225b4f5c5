#pragma once
// One row of the friend list: portrait (the friend's lineup card), chat and give-stamina buttons.
// Its touch group has priority 0 and does not swallow, so a drag still scrolls the table; a
// touch that moved more than 35 points along x, or that ends over the strip below the table,
// does nothing. The friend is kept by id and looked up at the press.
#include <cstdint>

#include "engine/node.h"

namespace eng::ui {
class Layout;
class Widget;
enum class TouchEventType;
}  // namespace eng::ui

namespace Dunmarrow {

class TouchGroupEx;
namespace Data {
class CFriend;
}

class CFriendRankItemLayer : public eng::Layer {
public:
    enum EAction { kPortraitAction = 0, kChatAction = 1, kGiveAction = 2 };

    static CFriendRankItemLayer* create() { return eng::createAutoreleased<CFriendRankItemLayer>(); }
    bool init() override;

    void SetFriendInfo(Data::CFriend* f);
    void BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action);

    // The friend shown, looked up again (null once it is gone).
    Data::CFriend* shownFriend() const;
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    void Give(Data::CFriend& f);

    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    uint64_t m_qwFriendId = 0;
    bool m_bMoved = false;
};

}  // namespace Dunmarrow
