/*
 * Checks a parsed JSON layout against static tables and reports the first misfit with its path.
 * checkLayoutDocument tests the header, then hands the root to Checker::checkWidget, which finds
 * the widget's type, tests each key through checkValue and recurses into the children. An unknown
 * key, image or option adds a warning and the walk goes on, while a value of the wrong shape ends
 * it through fail. The steps after the key loop in checkWidget read values without testing them
 * again, so they have to stay behind that loop.
 */
#include "engine/ui/layout_schema.h"

#include <cstring>
#include <initializer_list>

namespace eng::ui {
namespace {

// The JSON shapes that checkValue can test. For Images, Object and Children it tests only the
// outer object or array; checkWidget goes into the contents.
enum class Kind { Int, NonNegInt, Number, Bool, String, Char, Vec2, Rect, Color, Byte, Percent, Choice, Images, Object, Children };

// One permitted key and the shape of its value. A Choice row must set choices, because checkValue
// builds a string_view from it, and that needs a non-null pointer.
struct Key {
    const char* name;
    Kind kind;
    const char* choices = nullptr;  // for Choice: '|'-separated allowed strings
};

// A row of the type table: images holds the names allowed inside "images", options the keys
// allowed inside "options". An initializer_list doesn't own its elements. Here they live as long
// as kTypes because the table is brace-initialised at namespace scope; a constructor that stored
// such lists would leave them dangling.
struct TypeInfo {
    WidgetKind kind;
    const char* name;
    std::initializer_list<const char*> images;
    std::initializer_list<Key> options;
};

// Keys accepted on a widget of any type. "type" is listed too, although checkWidget reads it
// beforehand, since otherwise the key loop would warn about it.
const Key kCommonKeys[] = {
    {"type", Kind::String},     {"tag", Kind::Int},         {"name", Kind::String},
    {"position", Kind::Vec2},   {"size", Kind::Vec2},       {"anchor", Kind::Vec2},
    {"scale", Kind::Vec2},      {"rotation", Kind::Number}, {"visible", Kind::Bool},
    {"enabled", Kind::Bool},    {"touch", Kind::Bool},      {"z", Kind::Int},
    {"color", Kind::Color},     {"opacity", Kind::Byte},    {"text", Kind::String},
    {"font", Kind::String},     {"fontSize", Kind::Number}, {"image", Kind::String},
    {"images", Kind::Images},   {"nineSlice", Kind::Rect},  {"options", Kind::Object},
    {"children", Kind::Children},
};

// One row for each WidgetKind, read in both directions by typeByName and kindName. An empty list
// means that whatever stands under "images" or "options" for that type draws a warning. A new kind
// needs a row here before a layout can use it.
const TypeInfo kTypes[] = {
    {WidgetKind::Widget, "Widget", {}, {}},
    {WidgetKind::Panel, "Panel", {},
     {{"backgroundColor", Kind::Color}, {"backgroundOpacity", Kind::Byte}, {"clipping", Kind::Bool}}},
    {WidgetKind::Button, "Button", {"normal", "pressed", "disabled"},
     {{"bright", Kind::Bool}, {"highlighted", Kind::Bool}, {"titleColor", Kind::Color}}},
    {WidgetKind::ImageView, "ImageView", {}, {}},
    {WidgetKind::Label, "Label", {}, {{"areaSize", Kind::Vec2}}},
    {WidgetKind::BitmapLabel, "BitmapLabel", {}, {}},
    {WidgetKind::AtlasLabel, "AtlasLabel", {}, {{"itemSize", Kind::Vec2}, {"startChar", Kind::Char}}},
    {WidgetKind::LoadingBar, "LoadingBar", {},
     {{"percent", Kind::Percent}, {"direction", Kind::Choice, "left|right"}}},
    {WidgetKind::Slider, "Slider", {"bar", "progress", "ball", "ballPressed", "ballDisabled"},
     {{"percent", Kind::Percent}}},
    {WidgetKind::CheckBox, "CheckBox",
     {"background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled"},
     {{"selected", Kind::Bool}}},
    {WidgetKind::TextField, "TextField", {},
     {{"placeholder", Kind::String}, {"password", Kind::Bool}, {"maxLength", Kind::NonNegInt}}},
    {WidgetKind::ScrollView, "ScrollView", {},
     {{"direction", Kind::Choice, "vertical|horizontal|both"}, {"innerSize", Kind::Vec2},
      {"bounce", Kind::Bool}, {"clipping", Kind::Bool}}},
    {WidgetKind::ListView, "ListView", {},
     {{"direction", Kind::Choice, "vertical|horizontal"}, {"itemsMargin", Kind::Number},
      {"bounce", Kind::Bool}, {"clipping", Kind::Bool}}},
    {WidgetKind::PageView, "PageView", {}, {{"clipping", Kind::Bool}}},
    {WidgetKind::RichText, "RichText", {}, {}},
};

// The types whose image can be drawn nine-sliced; on any other the key would do nothing.
bool takesNineSlice(WidgetKind kind) {
    // A kind that is not listed falls to the default, so its nineSlice key gives a warning but the
    // document still passes.
    switch (kind) {
        case WidgetKind::Panel:
        case WidgetKind::Button:
        case WidgetKind::ImageView:
        case WidgetKind::LoadingBar:
        case WidgetKind::ScrollView:
        case WidgetKind::ListView:
        case WidgetKind::PageView:
            return true;
        default:
            return false;
    }
}

// Exact, case-sensitive lookup. The pointer leads into the static table and stays valid; null
// means the name is unknown.
const TypeInfo* typeByName(std::string_view name) {
    for (const auto& t : kTypes) {
        if (name == t.name) return &t;
    }
    return nullptr;
}

// The length must match exactly, and integers and fractions both count as numbers.
bool isNumberArray(const rapidjson::Value& v, rapidjson::SizeType n) {
    if (!v.IsArray() || v.Size() != n) return false;
    for (const auto& e : v.GetArray()) {
        if (!e.IsNumber()) return false;
    }
    return true;
}

// IsInt comes first because GetInt may be called only on an integer. A value written as 255.0 is
// parsed as a double and is refused.
bool isByte(const rapidjson::Value& v) { return v.IsInt() && v.GetInt() >= 0 && v.GetInt() <= 255; }

// Compares s with each whole piece between the bars. For "left|right" and s = "right", the first
// piece "left" differs, five characters are dropped, and the rest has no bar, so it is compared as
// a whole and matches. A part such as "lef" does not match.
bool choiceAllowed(const char* choices, std::string_view s) {
    std::string_view all(choices);
    while (!all.empty()) {
        const size_t bar = all.find('|');
        if (all.substr(0, bar) == s) return true;
        if (bar == std::string_view::npos) break;
        all.remove_prefix(bar + 1);
    }
    return false;
}

// Empty when the value fits the kind; otherwise what was expected.
std::string checkValue(const rapidjson::Value& v, const Key& key) {
    switch (key.kind) {
        case Kind::Int:
            return v.IsInt() ? "" : "expected an integer";
        case Kind::NonNegInt:
            return v.IsInt() && v.GetInt() >= 0 ? "" : "expected an integer >= 0";
        case Kind::Number:
            return v.IsNumber() ? "" : "expected a number";
        case Kind::Bool:
            return v.IsBool() ? "" : "expected true or false";
        case Kind::String:
            return v.IsString() ? "" : "expected a string";
        case Kind::Char:
            // The length is counted in bytes, so a character that takes two bytes in UTF-8, such
            // as é, is refused.
            return v.IsString() && v.GetStringLength() == 1 ? "" : "expected a one-character string";
        case Kind::Vec2:
            return isNumberArray(v, 2) ? "" : "expected [number, number]";
        case Kind::Rect:
            return isNumberArray(v, 4) ? "" : "expected [x, y, w, h]";
        case Kind::Color:
            if (v.IsArray() && v.Size() == 3 && isByte(v[0]) && isByte(v[1]) && isByte(v[2])) return "";
            return "expected [r, g, b] with each 0..255";
        case Kind::Byte:
            return isByte(v) ? "" : "expected an integer 0..255";
        case Kind::Percent:
            // Fractions are allowed and both ends count: 0, 12.5 and 100 pass.
            return v.IsNumber() && v.GetDouble() >= 0 && v.GetDouble() <= 100 ? "" : "expected a number 0..100";
        case Kind::Choice:
            if (v.IsString() && choiceAllowed(key.choices, v.GetString())) return "";
            return std::string("expected one of ") + key.choices;
        case Kind::Images:
        case Kind::Object:
            return v.IsObject() ? "" : "expected an object";
        case Kind::Children:
            return v.IsArray() ? "" : "expected an array of widgets";
    }
    // Reached only by a kind without a case above. The text is not empty, so the callers treat it
    // as a failure.
    return "unknown key kind";
}

// State of one check, shared by the whole recursion; use a fresh one for each document.
struct Checker {
    LayoutCheck result;
    // Counts widgets over the whole tree, not for each branch.
    int widgets = 0;

    // Returns false so that a caller can report and leave in one statement. Each caller stops at
    // once, so the first error is the one that stays; warnings collected before it are kept.
    bool fail(const std::string& path, const std::string& what) {
        result.ok = false;
        result.error = path + ": " + what;
        return false;
    }

    // Needs an object, which checkValue has already confirmed. The value under an unknown name is
    // not looked at: "pressed" on a Slider only warns, but "bar": 5 fails.
    bool checkImages(const rapidjson::Value& images, const TypeInfo& type, const std::string& path) {
        for (auto it = images.MemberBegin(); it != images.MemberEnd(); ++it) {
            const char* name = it->name.GetString();
            bool known = false;
            for (const char* k : type.images) known = known || std::strcmp(k, name) == 0;
            if (!known) {
                result.warnings.push_back(path + "." + name + ": not an image of a " + type.name);
                continue;
            }
            if (!it->value.IsString()) return fail(path + "." + name, "expected a string");
        }
        return true;
    }

    // Works like checkImages, but each option has its own Kind, so the value goes through
    // checkValue. The caller must have confirmed that options is an object.
    bool checkOptions(const rapidjson::Value& options, const TypeInfo& type, const std::string& path) {
        for (auto it = options.MemberBegin(); it != options.MemberEnd(); ++it) {
            const char* name = it->name.GetString();
            const Key* key = nullptr;
            for (const auto& k : type.options) {
                if (std::strcmp(k.name, name) == 0) key = &k;
            }
            if (!key) {
                result.warnings.push_back(path + "." + name + ": not an option of a " + type.name);
                continue;
            }
            const std::string what = checkValue(it->value, *key);
            if (!what.empty()) return fail(path + "." + name, what);
        }
        return true;
    }

    // Returns true only when this widget and everything below it fit. On false, result.error is
    // already filled in, so callers just pass the false on.
    bool checkWidget(const rapidjson::Value& w, const std::string& path, int depth) {
        // The root has depth 1, so 64 levels pass and the 65th fails. This also bounds the
        // recursion of this method.
        if (depth > kMaxLayoutDepth) return fail(path, "nested deeper than the limit");
        // Counted before the test: widget 20000 passes and widget 20001 fails.
        if (++widgets > kMaxLayoutWidgets) return fail(path, "more widgets than the limit");
        if (!w.IsObject()) return fail(path, "expected a widget object");
        // The type is found before the key loop because the image, option and nineSlice checks
        // depend on it. That way "type" may stand anywhere among the keys.
        auto typeIt = w.FindMember("type");
        if (typeIt == w.MemberEnd() || !typeIt->value.IsString()) return fail(path + ".type", "expected a string");
        const TypeInfo* type = typeByName(typeIt->value.GetString());
        if (!type) return fail(path + ".type", std::string("unknown widget type \"") + typeIt->value.GetString() + "\"");

        for (auto it = w.MemberBegin(); it != w.MemberEnd(); ++it) {
            const char* name = it->name.GetString();
            const Key* key = nullptr;
            for (const auto& k : kCommonKeys) {
                if (std::strcmp(k.name, name) == 0) key = &k;
            }
            const std::string keyPath = path + "." + name;
            if (!key) {
                result.warnings.push_back(keyPath + ": unknown key");
                continue;
            }
            const std::string what = checkValue(it->value, *key);
            if (!what.empty()) return fail(keyPath, what);
            // nineSlice is the only common key of kind Rect, so the kind is enough to recognise
            // it. Another Rect key in kCommonKeys would get this warning too. The value was tested
            // above, so a malformed one fails even on a type that does not use it.
            if (key->kind == Kind::Rect && !takesNineSlice(type->kind)) {
                result.warnings.push_back(keyPath + ": not used by a " + type->name);
            }
            if (key->kind == Kind::Images && !checkImages(it->value, *type, keyPath)) return false;
            if (key->kind == Kind::Object && !checkOptions(it->value, *type, keyPath)) return false;
        }

        // The loop has shown that "options", if present, is an object, which HasMember requires.
        // Missing options and options without itemSize fail alike.
        if (type->kind == WidgetKind::AtlasLabel) {
            auto options = w.FindMember("options");
            if (options == w.MemberEnd() || !options->value.HasMember("itemSize")) {
                return fail(path + ".options", "an AtlasLabel needs itemSize");
            }
        }

        // A widget without children is a leaf. When the key exists, the loop has already confirmed
        // an array, so GetArray needs no test.
        auto children = w.FindMember("children");
        if (children == w.MemberEnd()) return true;
        rapidjson::SizeType i = 0;
        for (const auto& child : children->value.GetArray()) {
            // Builds paths such as root.children[2].children[0], with indexes from zero.
            const std::string childPath = path + ".children[" + std::to_string(i++) + "]";
            if (!checkWidget(child, childPath, depth + 1)) return false;
            // Runs after the child has passed checkWidget, so its "type" is known to exist and to
            // be a string. Before that call, the lookup and GetString would have no such
            // guarantee.
            if (type->kind == WidgetKind::PageView) {
                const auto& t = child["type"];
                if (std::strcmp(t.GetString(), "Panel") != 0) return fail(childPath, "a page must be a Panel");
            }
        }
        return true;
    }
};

}  // namespace

// Returns a string from the static table, so the caller never frees it; "?" stands for a value
// without a row.
const char* kindName(WidgetKind kind) {
    for (const auto& t : kTypes) {
        if (t.kind == kind) return t.name;
    }
    return "?";
}

// Pass null for out to test only whether the name exists. On false, out is left as it was.
bool kindFromName(std::string_view name, WidgetKind* out) {
    const TypeInfo* t = typeByName(name);
    if (!t) return false;
    if (out) *out = t->kind;
    return true;
}

// Header errors return at once with ok still false. Top-level keys other than format, version and
// root are neither checked nor reported.
LayoutCheck checkLayoutDocument(const rapidjson::Value& doc) {
    Checker c;
    if (!doc.IsObject()) {
        c.fail("(file)", "expected an object");
        return c.result;
    }
    auto format = doc.FindMember("format");
    if (format == doc.MemberEnd() || !format->value.IsString() || std::strcmp(format->value.GetString(), "dm-layout") != 0) {
        c.fail("format", "expected \"dm-layout\"");
        return c.result;
    }
    auto version = doc.FindMember("version");
    if (version == doc.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != 1) {
        c.fail("version", "expected 1");
        return c.result;
    }
    auto root = doc.FindMember("root");
    if (root == doc.MemberEnd()) {
        c.fail("root", "missing");
        return c.result;
    }
    // ok starts as false and fail only ever clears it, so it has to be set before the walk. The
    // walk's return value adds nothing to what the result holds.
    c.result.ok = true;
    c.checkWidget(root->value, "root", 1);
    return c.result;
}

}  // namespace eng::ui
