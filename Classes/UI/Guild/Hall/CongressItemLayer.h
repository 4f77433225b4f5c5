#pragma once
// One row of the congress hall: a member (post, online state, contribution, the action button)
// or an applicant (accept and refuse). The row keeps its member's id and looks the member up at
// each press, so a member deleted or cleaned since the last reload is never reached. Its touch
// group takes touches at priority 0 without swallowing, so the table under it still scrolls.
#include <cstdint>
#include <string>

#include "engine/node.h"

namespace eng::ui {
class Label;
class Layout;
}  // namespace eng::ui

namespace Dunmarrow {

class TouchGroupEx;
namespace Data {
class CAllianceMember;
}

// "在线" for 0 seconds, else "离线" with the count of days, hours, minutes or seconds.
std::string OfflineTimeText(uint32_t seconds);
void ShowOfflineTime(eng::ui::Label* label, uint32_t seconds);

class CCongressItemLayer : public eng::Layer {
public:
    static constexpr float kDragLimit = 35;

    static CCongressItemLayer* create() { return eng::createAutoreleased<CCongressItemLayer>(); }
    bool init() override;

    void SetCongressItemInfo(const Data::CAllianceMember* member);
    void OnAccept(bool accept);
    void OnAction();

    uint64_t memberId() const { return m_qwMemberId; }
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    Data::CAllianceMember* shownMember() const;

    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    uint64_t m_qwMemberId = 0;
};

// The player's own row: the leave box (or the disband box for the last member) on the root
// scene's second overlay node; nothing while a box is shown.
void OpenLeaveOrDisbandBox();
// The confirmed leave or disband: the kind shown is tested again against the member count.
void RunLeaveOrDisband(int kind);

}  // namespace Dunmarrow
