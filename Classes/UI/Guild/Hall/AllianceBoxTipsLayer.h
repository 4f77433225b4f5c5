#pragma once
// The guild's confirmation box: one message (string 236 + kind with a member's name), OK and
// cancel. The step to run on OK is held until OK or cancel, and dropped with the box whichever
// way it goes, so it never outlives the box. Steps look their member up by id when they run.
#include <functional>
#include <string>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

namespace AllianceBox {
// The kinds, in the order of their strings.
enum EKind {
    kRemoveVice = 0,
    kAppointVice = 1,
    kHandOver = 2,
    kRemoveMember = 3,
    kLeave = 4,
    kDisband = 5,
};
constexpr unsigned kFirstString = 236;
}  // namespace AllianceBox

class CAllianceBoxTipsLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -401;

    static CAllianceBoxTipsLayer* create() { return eng::createAutoreleased<CAllianceBoxTipsLayer>(); }
    CAllianceBoxTipsLayer();
    ~CAllianceBoxTipsLayer() override;
    bool init() override;
    // Leaving the scene (closed, or with its owner) drops the step and the single-instance name.
    void onExit() override;

    void SetBoxTipsInfo(std::function<void()> onOk, const std::string& name, int kind);
    void OnOk();
    void OnCancel();

    int kind() const { return m_iKind; }
    std::string message() const;
    bool holdsCallback() const { return static_cast<bool>(m_onOk); }

private:
    std::function<void()> m_onOk;
    int m_iKind = -1;
};

extern CAllianceBoxTipsLayer* g_pAllianceBoxTipsLayer;

}  // namespace Dunmarrow
