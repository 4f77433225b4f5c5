#pragma once
// The widget builders of the battle screen's fighter frames and numbers.
#include <string>

namespace eng {
namespace ui {
class ImageView;
class LabelAtlas;
}  // namespace ui
}  // namespace eng

namespace Dunmarrow {
namespace Battle {

// A fighter frame: HP bar (tag 6), energy bar (tag 7), the race picture (tag 1).
eng::ui::ImageView* createHpImage(const std::string& picture);
// A boss frame: background, name plate (2), name label (3), picture (1), red bar (5), HP (6), energy (7).
eng::ui::ImageView* createBossHpImage(const std::string& picture);
// A number label of `value` from the atlas, characters 37 x 52 from "0".
eng::ui::LabelAtlas* createAttackValueLabelAtlas(int value, const std::string& atlasFile);

}  // namespace Battle
}  // namespace Dunmarrow
