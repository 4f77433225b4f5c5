#pragma once
// The layout file's shape: which widget types exist and which keys each takes, checked over a
// parsed document before anything is built, so the builder can read values without checks.
#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

enum class WidgetKind {
    Widget,
    Panel,
    Button,
    ImageView,
    Label,
    BitmapLabel,
    AtlasLabel,
    LoadingBar,
    Slider,
    CheckBox,
    TextField,
    ScrollView,
    ListView,
    PageView,
    RichText,
};

const char* kindName(WidgetKind kind);
bool kindFromName(std::string_view name, WidgetKind* out);

struct LayoutCheck {
    bool ok = false;
    std::string error;                  // "<path>: <what>" when not ok
    std::vector<std::string> warnings;  // unknown keys, one line each
};

constexpr int kMaxLayoutDepth = 64;
constexpr int kMaxLayoutWidgets = 20000;

// Checks the whole document: header, then every widget of the tree.
LayoutCheck checkLayoutDocument(const rapidjson::Value& doc);

}  // namespace eng::ui
