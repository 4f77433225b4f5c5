#pragma once
// The pop-up about another guild member: what it offers depends on the player's post (the
// president's panel or the other one). Its own touch delegate at -400 leaves the touches that
// begin on an active button to the button and takes every other one; a taken touch that ends
// outside the shown panel closes it. The member is kept by id and looked up when a button acts,
// so a member deleted or cleaned under the pop-up is never reached: its deletion closes the
// pop-up and its confirmation box.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Seams/GuildSeams.h"
#include "engine/geometry.h"

namespace Dunmarrow {
namespace Data {
class CAllianceMember;
}

namespace TopMemberTips {
// In the layout root's node space.
const eng::Rect kHandOverRect(116, 590, 156, 57);
const eng::Rect kViceRect(306, 590, 156, 57);
const eng::Rect kPresidentRemoveRect(496, 590, 156, 57);
const eng::Rect kPresidentLineupRect(116, 490, 156, 57);
const eng::Rect kPresidentFriendRect(496, 490, 156, 57);
const eng::Rect kPresidentPanelRect(94, 450, 590, 300);
const eng::Rect kOtherLineupRect(116, 572, 156, 57);
const eng::Rect kOtherRemoveRect(306, 572, 156, 57);
const eng::Rect kOtherFriendRect(496, 572, 156, 57);
const eng::Rect kOtherPanelRect(97, 544, 580, 230);
}  // namespace TopMemberTips

class CTopMemberTipsLayer : public CGameBaseLayer, public ITopMemberTipsLayer {
public:
    static constexpr int kPriority = -400;

    static CTopMemberTipsLayer* create() { return eng::createAutoreleased<CTopMemberTipsLayer>(); }
    static CTopMemberTipsLayer* Instance();
    CTopMemberTipsLayer();
    ~CTopMemberTipsLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    void SetMemberTipsLayerInfo(const Data::CAllianceMember* member);
    void RemoveLayerByServerDeleMember() override;

    void OnLineup();
    void OnFriendRequest();
    void OnHandOver();
    void OnVicePresident();
    void OnRemove();
    void Close();

    uint64_t memberId() const { return m_qwMemberId; }
    // Whether a touch beginning at this layout point goes to a button (not taken by the pop-up).
    bool IsOnActiveButton(const eng::Vec2& at) const;
    const eng::Rect& ShownPanelRect() const;

private:
    Data::CAllianceMember* shownMember() const;
    void openBox(int kind);

    uint64_t m_qwMemberId = 0;
    int m_iViewerPost = 3;  // the player's post when the pop-up was filled
};

// The confirmed step of a box the card opened: the member looked up by id now, the request sent
// only with the connection up, the posts changed only once it is queued; the card closes.
void RunMemberStep(uint64_t id, int kind);

}  // namespace Dunmarrow
