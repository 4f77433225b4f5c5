/*
 * Turns property values and skill rows into display text. GetFloatCharString does the number
 * formatting for both the skill descriptions and the property labels; PropValText picks whole
 * number or percent by kind, and SetLabelPropValShow writes the result into whichever text widget
 * it is given.
 */
#include "UI/HeroCommon/HeroTexts.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Core/Logger.h"
#include "Data/doc/SkillData.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr int kSpeedKind = 5;  // attack speed: its screens write it through their own text
constexpr int kLastWholeKind = 2;
constexpr int kMaxDescriptionValues = 3;
}  // namespace

std::string GetFloatCharString(float value, bool percent) {
    const double shown = percent ? static_cast<double>(value) * 100.0 : static_cast<double>(value);
    // The first call only measures, so a very large float is not cut off by a fixed buffer; the
    // extra character is room for the terminator, removed again below.
    const int length = std::snprintf(nullptr, 0, "%.2f", shown);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.2f", shown);
    text.resize(static_cast<size_t>(length));
    // Only a number with its decimal point loses zeros: "inf" and "nan" have none.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        // The point goes only after the zeros: 10 becomes "10.00", then "10.", then "10". With
        // percent, 0.125 becomes "12.50" and then "12.5%".
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return percent ? text + "%" : text;
}

std::string GetSkillDescription(const SKillBaseData* row, int level) {
    if (!row) return std::string();
    const int n = row->iDescValueNum;
    // The count is checked before aiDescValue is read, which keeps the loop below within three
    // entries.
    if (n < 1 || n > kMaxDescriptionValues) {
        Logger::LogInfo("error skill description num");
        DM_ASSERT_INFO(false, "error skill description num");
        return std::string();
    }
    // Clamping avoids wrap-around in the cast: 70000 becomes 65535 instead of 4464, and -1 becomes
    // 0.
    const unsigned short lvl = static_cast<unsigned short>(level < 0 ? 0 : level > 65535 ? 65535 : level);
    std::vector<std::string> values;
    for (int k = 0; k < n; ++k) {
        const int pair = row->aiDescValue[k];
        values.push_back(GetFloatCharString(row->GetFloatShowSkillPropVal(pair, lvl), row->IsShowBaiFeiBi(pair)));
    }
    const char* format = row->szDescription ? row->szDescription : "";
    std::string out;
    size_t next = 0;
    for (size_t i = 0; format[i] != '\0'; ++i) {
        // Looking one character ahead is fine because at the last character it reads the
        // terminator. With the values "5" and "20%", "%s hits, %s" becomes "5 hits, 20%".
        if (format[i] == '%' && format[i + 1] == 's') {
            if (next < values.size()) out += values[next];
            ++next;
            ++i;
        } else if (format[i] == '%' && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

bool PropValText(int kind, float value, const char* prefix, std::string& text) {
    if (kind == kSpeedKind || kind < 0) return false;
    text = prefix ? prefix : "";
    // Kind 1 with 12.9 gives "12", cut and not rounded; kind 3 with 0.155 gives "15.5%".
    text += kind <= kLastWholeKind ? GetFloatCharString(std::trunc(value), false) : GetFloatCharString(value, true);
    return true;
}

void SetLabelPropValShow(eng::ui::Widget* label, int kind, float value, const char* prefix) {
    std::string text;
    if (!label || !PropValText(kind, value, prefix, text)) return;
    if (auto* plain = dynamic_cast<eng::ui::Label*>(label))
        plain->setText(text);
    else if (auto* bitmap = dynamic_cast<eng::ui::LabelBMFont*>(label))
        bitmap->setText(text);
    else if (auto* atlas = dynamic_cast<eng::ui::LabelAtlas*>(label))
        atlas->setStringValue(text);
}

}  // namespace Dunmarrow
