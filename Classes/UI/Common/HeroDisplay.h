#pragma once
// How every hero screen shows a hero the same way: the row of quality stars, centred x
// positions of a row of icons, the name with its evolution level in the quality colour, the
// body animation on a picture widget, the aura of an evolved hero and a pulsing scale. The
// only state is the sixth star image, created on demand under tag 6000 and found again.
#include <vector>

#include "engine/ui/touch_group.h"

namespace eng {
class Armature;
class RepeatForever;
}  // namespace eng
namespace eng::ui {
class ImageView;
class Label;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

struct SEvolutionCoefficientData;
namespace Data {
class CHero;
}

inline constexpr const char kQualityStarPicture[] = "json/texture/pic/pic_wuxing_001.png";
constexpr int kSixthStarTag = 6000;
constexpr int kMaxStarRow = 6;
constexpr int kAuraTag = 1;
constexpr int kAuraEffectBase = 66;  // effect id = evolution quality + 66

// The x of item j of a row of `count` around centreX: items alternate right and left.
float RowItemX(int j, int count, float centreX, float step);

// `stars`: up to five existing images; `n` images in the row (at most 6, the sixth found or
// made under tag 6000 of the first star's parent). The first `count` are shown and moved in x.
void SetQualityStarPosition(eng::ui::ImageView* const* stars, int count, float centreX, float step, int n);
// `n` (cut to 5) new star images at y under parent, laid out as above.
void CreateQualityStar(eng::ui::Widget* parent, int count, float centreX, float y, float step, int n);
// The x of the first min(count, n) positions, ascending.
void GetXPosition(std::vector<float>& out, int count, float centreX, float step, int n);

void SetHeroNameEvoShow(eng::ui::Label* label, const Data::CHero* hero);
void SetHeroNameEvoShow(eng::ui::Label* label, const char* name, const SEvolutionCoefficientData* row);

// Placements: 1 and 3 lift the figure by half its height less half the widget's and 70 or 120;
// 2 puts it on the widget's base line; others leave it where it was added.
eng::Armature* AddHeroBodyArmature(eng::ui::Widget* widget, int picId, float scale, int placement);
void AddEvolvedQualityArmature(eng::ui::Widget* widget, const Data::CHero* hero);

// Scale to a over b seconds, then to b over a seconds, forever.
eng::RepeatForever* GetScalActionByScaleCoefficient(float a, float b);

// The touch group of list cells: its own priority and swallow flag, set before it enters the
// scene, so a cell can take touches without stopping its list from scrolling.
class TouchGroupEx : public eng::ui::TouchGroup {
public:
    static TouchGroupEx* create();
    void registerWithTouchDispatcher() override;

    int m_iTouchPriority = 0;
    bool m_bSwallow = true;
};

}  // namespace Dunmarrow
