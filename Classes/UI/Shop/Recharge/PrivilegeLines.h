#pragma once
// The privilege lines of a VIP page: each line a rich text of a bullet and its fragments (a
// fragment starting with "c" green without the "c", any other white), shown as text, never used
// as a format. A line wider than 625 is wrapped at 625 and given one line height per 610-wide
// piece (rounded up; a remainder of 0.005 or less not counted). Lines stack from y 424 down at
// x 5, 10 apart; when they need more than 424 the area grows to 640 x total and the lines move
// up by the excess. Widths are the headless label's estimate, so tests and pictures agree.
#include <string>
#include <vector>

namespace eng::ui {
class RichText;
class ScrollView;
}  // namespace eng::ui

namespace Dunmarrow {
namespace VipPrivilege {

constexpr float kWrapWidth = 625.0f;
constexpr float kPieceWidth = 610.0f;
constexpr float kPieceRemainder = 0.005f;
constexpr float kTopY = 424.0f;
constexpr float kLeftX = 5.0f;
constexpr float kLineGap = 10.0f;
constexpr float kAreaWidth = 640.0f;
constexpr float kFontSize = 30.0f;
constexpr int kLineTagBase = 100;

// The height of a line `width` wide whose single line is `lineHeight` high.
float WrappedLineHeight(float width, float lineHeight);
// One laid-out line (autoreleased): the bullet and the fragments, wrapped by the rule above.
eng::ui::RichText* BuildPrivilegeLine(const std::vector<std::string>& parts);
// Replaces the view's lines (tags 100 + line) and returns the height they need.
float FillPrivilegeLines(eng::ui::ScrollView* view, const std::vector<std::vector<std::string>>& lines);

}  // namespace VipPrivilege
}  // namespace Dunmarrow
