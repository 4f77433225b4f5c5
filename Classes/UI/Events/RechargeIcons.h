#pragma once
// The four reward icons that the first-charge and month-card pages show for their single
// award row, found by name on the page's root.
namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

struct SAwardBaseData;

namespace Event {

// Icon i below the row's item count shows item i (white captions), the others are hidden; with
// `heroStars` a hero also gets the stars of its quality. A null row leaves the icons as they are.
void ShowRechargeIcons(eng::ui::Widget* root, const SAwardBaseData* row, bool heroStars);

}  // namespace Event
}  // namespace Dunmarrow
