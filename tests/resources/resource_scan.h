#pragma once
// Finds the resource paths a C++ source names as string literals. A small lexer rather than a
// pattern over lines, so that comments, #include lines, character and raw literals cannot yield
// a path and escaped quotes cannot end one early.
#include <string>
#include <vector>

namespace resourcecheck {

struct SNamedPath {
    std::string path;
    int line = 0;
};

// Every ordinary string literal of the text with the line it starts on (escapes kept as written).
std::vector<SNamedPath> StringLiterals(const std::string& source);

// A literal that names a resource file: it starts with one of the game's resource roots, ends
// in a resource extension and holds no format directive or blank.
bool IsResourcePath(const std::string& literal);

// The resource paths among the literals of the text.
std::vector<SNamedPath> NamedResources(const std::string& source);

}  // namespace resourcecheck
