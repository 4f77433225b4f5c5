#pragma once
// The skill tip of the hero detail pop-up: icon, name, level and description of one skill.
// It claims every touch at -400 and closes when a touch ends outside its box.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

struct SKillBaseData;

class CSkillInfoLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -400;
    static CSkillInfoLayer* create() { return eng::createAutoreleased<CSkillInfoLayer>(); }
    CSkillInfoLayer();
    ~CSkillInfoLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    void SetSkillDetailInfo(const SKillBaseData* skill, int level);
};

// The open tip, or null.
CSkillInfoLayer* SkillInfoLayer();
// Creates the tip on the second overlay node unless one is open, then fills it.
void OpenSkillInfoLayer(const SKillBaseData* skill, int level);

}  // namespace Dunmarrow
