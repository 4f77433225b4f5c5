#pragma once
// The treasure description screen (interface 40): the selected box's name, text, challenge
// rewards and guardian figure, and the Challenge that attacks the box in battle kind 6.
#include <string>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CMysteriousTreasureDescribeLayer : public CGameBaseLayer {
public:
    static CMysteriousTreasureDescribeLayer* create() { return eng::createAutoreleased<CMysteriousTreasureDescribeLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void InitLayer();
    // The mission's first wave's first monster, shown as a hero body figure.
    void ShowArmature(int missionId);
    void BtnChallenge();
    eng::ui::Widget* find(const std::string& path) const;
    eng::Node* armature() const { return m_pArmature; }

private:
    eng::Node* m_pArmature = nullptr;  // child of the layout root
};

// The picture id of a mission's first monster (first wave's group, first taken place), or 0
// when the mission, group or monster has no row.
int TreasureGuardianPicture(int missionId);

}  // namespace Dunmarrow
