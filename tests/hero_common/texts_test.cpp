// The number texts and the skill description: no fixed buffer, no table text used as a format.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Data/doc/SkillData.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "core/log_capture.h"
#include "engine/ui/text_widgets.h"

namespace {

using namespace Dunmarrow;

TEST(HeroTexts, FloatTextsDropTrailingZeros) {
    struct Case {
        float value;
        bool percent;
        const char* shown;
    } cases[] = {
        {12.5f, false, "12.5"},   {10.0f, false, "10"},     {10.05f, false, "10.05"}, {0.125f, true, "12.5%"},
        {3.0f, false, "3"},       {100.0f, false, "100"},   {0.0f, false, "0"},       {-2.5f, false, "-2.5"},
        {0.15f, true, "15%"},     {0.001f, false, "0"},
        {1e20f, false, "100000002004087734272"},  // far past 15 characters, whole
    };
    for (const Case& c : cases) EXPECT_EQ(GetFloatCharString(c.value, c.percent), c.shown) << c.value;
    EXPECT_EQ(GetFloatCharString(std::numeric_limits<float>::infinity(), false), "inf") << "no decimal point: nothing cut";
}

// Kinds 0 to 2 are cut toward zero, not rounded: 123.9 gives "123" and -3.7 gives "-3". Kinds 3
// and 9 are shown as percents, so 0.1525 gives "15.25%". Kinds 5 and -1 write nothing, even with a
// prefix. A null prefix adds no text.
TEST(HeroTexts, PropertyValuesByKind) {
    struct Case {
        int kind;
        float value;
        const char* prefix;
        const char* shown;  // null: the label keeps its text
    } cases[] = {
        {1, 123.9f, nullptr, "123"}, {0, 99.99f, "+", "+99"},      {2, -3.7f, "", "-3"},
        {3, 0.1525f, nullptr, "15.25%"}, {3, 0.05f, nullptr, "5%"}, {9, 0.2f, "Dmg: ", "Dmg: 20%"},
        {5, 1.5f, "+", nullptr},     {-1, 4.0f, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        eng::RefPtr<eng::ui::Label> label(eng::ui::Label::create());
        eng::RefPtr<eng::ui::LabelBMFont> bitmap(eng::ui::LabelBMFont::create());
        eng::RefPtr<eng::ui::LabelAtlas> atlas(eng::ui::LabelAtlas::create());
        label->setText("old");
        SetLabelPropValShow(label.get(), c.kind, c.value, c.prefix);
        SetLabelPropValShow(bitmap.get(), c.kind, c.value, c.prefix);
        SetLabelPropValShow(atlas.get(), c.kind, c.value, c.prefix);
        const std::string shown = c.shown ? c.shown : "old";
        EXPECT_EQ(label->getStringValue(), shown) << c.kind << " " << c.value;
        // Only the plain label was given "old" beforehand, so the other two widgets are compared
        // only when the kind writes a text.
        if (c.shown) {
            EXPECT_EQ(bitmap->getStringValue(), shown);
            EXPECT_EQ(atlas->getStringValue(), shown);
        }
    }
    SetLabelPropValShow(nullptr, 1, 1.0f, nullptr);  // no label: nothing
    eng::AutoreleasePool::instance().drain();  // no frame ran: hand the labels back here
}

// At level 2 the passive value is 0.1 + 0.05 = 0.15, the growth counted once, which shows as
// "15%". The effect value stays 40. `values` says how many of the pairs the description may use.
SKillBaseData skillRow(const char* description, int values, int pair1, int pair2) {
    SKillBaseData row;
    row.szDescription = description;
    row.iDescValueNum = values;
    row.aiDescValue[0] = pair1;
    row.aiDescValue[1] = pair2;
    row.iPassiveProperty = 3;  // pair 1 a critical rate: shown as a percent
    row.fPassiveBase = 0.1f;
    row.fPassiveGrowth = 0.05f;
    row.fEffectBase = 40.0f;  // pair 2 a plain number
    return row;
}

// Each "%s" takes the next value in order, and values left over are dropped. "%%" is consumed as a
// unit and gives one percent sign, so in "%%s is %s" the first "s" is plain text and the only
// token gets the first value.
TEST(HeroTexts, SkillDescriptionsReplaceTextTokensOnly) {
    struct Case {
        const char* description;
        int values;
        const char* shown;
    } cases[] = {
        {"Crit +%s, hits %s", 2, "Crit +15%, hits 40"},
        {"%s then %s then %s", 2, "15% then 40 then "},  // a token past the values shows nothing
        {"only %s", 2, "only 15%"},
        {"%d%n 100%% %x", 1, "%d%n 100% %x"},         // printf sequences stay text
        {"%%s is %s", 1, "%s is 15%"},
        {"ends with %", 1, "ends with %"},
    };
    for (const Case& c : cases) {
        const SKillBaseData row = skillRow(c.description, c.values, SKillBaseData::kPassiveValue, SKillBaseData::kEffectValue);
        EXPECT_EQ(GetSkillDescription(&row, 2), c.shown) << c.description;
    }
    EXPECT_EQ(GetSkillDescription(nullptr, 1), "");
    // A row may exist without a description; that gives an empty text just as a null row does.
    const SKillBaseData none = skillRow(nullptr, 1, SKillBaseData::kPassiveValue, 0);
    EXPECT_EQ(GetSkillDescription(&none, 1), "");
}

// A count outside the accepted range must give no text at all, not even the plain "x ". The
// capture is made anew for each count, so a record from an earlier turn can't satisfy the check.
TEST(HeroTexts, SkillDescriptionsOfAnotherValueCountAreEmpty) {
    for (int values : {0, 4, -1}) {
        coretest::LogCapture log;
        const SKillBaseData row = skillRow("x %s", values, 1, 2);
        EXPECT_EQ(GetSkillDescription(&row, 1), "") << values;
        EXPECT_NE(log.records().find("error skill description num"), std::string::npos) << values;
    }
}

}  // namespace
