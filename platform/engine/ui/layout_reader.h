#pragma once
// Reads a layout file (docs/layout-format.md) into a widget tree. Files are outside input: a
// missing, malformed or wrongly typed file gives one console line "layout <file>: <what>" and
// no root, never a crash.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/layout.h"

namespace eng::ui {

struct LayoutLoad {
    Widget* root = nullptr;  // autoreleased; null on failure
    bool rootIsPanel = false;
    std::string error;                  // empty on success
    std::vector<std::string> warnings;  // unknown keys (also written to the console)
};

class LayoutReader {
public:
    // Through the file utilities' search paths.
    static LayoutLoad load(const std::string& file);
    static LayoutLoad loadFromText(std::string_view text, const std::string& nameForLog);
    // The root when it is a panel; otherwise null (and a line saying what the root is).
    static Layout* loadPanel(const std::string& file);
};

}  // namespace eng::ui
