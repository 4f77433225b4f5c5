#pragma once
// The breakthrough's result panel: the old form beside the new one (names, stars, values,
// skills) over the new form's figure. The breakthrough page creates it once and keeps it; a
// touch anywhere takes it off the second overlay node, and the next breakthrough shows it again.
#include "Engine/GameLayer.h"

namespace eng {
class Armature;
}
namespace eng::ui {
class ImageView;
class Label;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

struct SKillBaseData;
namespace Data {
class CHero;
}

class Breakthrough2Layer : public CGameBaseLayer {
public:
    static constexpr int kTouchPriority = -1020;
    static constexpr int kPictureEffect = 19;
    static constexpr int kTitleEffect = 20;
    static constexpr int kCloseGuideGroup = 40;

    static Breakthrough2Layer* create() { return eng::createAutoreleased<Breakthrough2Layer>(); }
    bool init() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // `hero` is the new form; the old form is the hero row of its base id - 1 (skipped when
    // missing) and `oldBattleValue` its battle value 3 before the breakthrough.
    void SetBreak2Info(const Data::CHero* hero, float oldBattleValue);
    void deleteHeroArmature();

    eng::Armature* heroArmature() const { return m_pHeroArmature; }
    eng::Armature* pictureEffect() const { return m_pPictureEffect; }
    eng::Armature* titleEffect() const { return m_pTitleEffect; }

private:
    eng::ui::Widget* find(int tag) const;
    eng::ui::Widget* find(int tag, int child) const;

    eng::ui::Widget* m_pPicture = nullptr;
    eng::Armature* m_pHeroArmature = nullptr;
    eng::Armature* m_pPictureEffect = nullptr;
    eng::Armature* m_pTitleEffect = nullptr;
};

// The skill's icon on the image and its name in the image's child label tag 1 (made when the
// image has none). A null row hides the image: the slot holds no skill.
void ShowSkillPicAndName(eng::ui::ImageView* image, const SKillBaseData* skill);

}  // namespace Dunmarrow
