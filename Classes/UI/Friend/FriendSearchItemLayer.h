#pragma once
// One result row of the friend search: portrait (the candidate's lineup card, without delete)
// and the "add" button. Bands and drag as the mail box's rows. The candidate is kept by id and
// found in the search results at the tap; a candidate no longer there is left alone.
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

class CFriendSearchItemLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -100;
    enum EAction { kPortraitAction = 0, kAddAction = 1 };

    static CFriendSearchItemLayer* create() { return eng::createAutoreleased<CFriendSearchItemLayer>(); }
    bool init() override;

    void SetMsg(Data::CFriend* candidate);
    void BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action);

    // The candidate shown, found again in the results (null once it is gone).
    Data::CFriend* candidate() const;

private:
    void Add(Data::CFriend& candidate);

    uint64_t m_qwCandidateId = 0;
    FriendUi::CRowTouch m_touch;
};

}  // namespace Dunmarrow
