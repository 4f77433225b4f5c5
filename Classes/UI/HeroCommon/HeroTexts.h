#pragma once
// The texts the hero and equipment screens build from numbers and skill rows. Table texts are
// never used as printf formats here: a description's "%s" tokens are replaced in order and any
// other '%' sequence is shown as it stands.
#include <string>

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

struct SKillBaseData;

// The value with two decimals, trailing zeros and then a bare point removed (12.5, 10, 10.05);
// with `percent` the value times 100 followed by "%". Any float gives its whole text.
std::string GetFloatCharString(float value, bool percent);

// The row's description at a level: its "%s" tokens replaced in order by the texts of its one
// to three description values (a token past the values shows nothing), "%%" shown as "%". A
// row of another value count gives no text (and the error line); a null row gives no text.
std::string GetSkillDescription(const SKillBaseData* row, int level);

// The text SetLabelPropValShow writes for a property value: kinds 0 to 2 the whole part of the
// value, other kinds the value as a percent, after the prefix (null or empty: none). Kind 5
// and negative kinds have no text (the label keeps its own): false.
bool PropValText(int kind, float value, const char* prefix, std::string& text);
// Writes PropValText into a text widget (label, bitmap label or atlas label); kind 5 leaves
// the label unchanged.
void SetLabelPropValShow(eng::ui::Widget* label, int kind, float value, const char* prefix);

}  // namespace Dunmarrow
