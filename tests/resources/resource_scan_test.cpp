// The literal scanner on small sources: what counts as a named resource and on which line.
#include <gtest/gtest.h>

#include "resource_scan.h"

namespace resourcecheck {
namespace {

// Joins path and line, as in "json/a.json:1", so that one vector comparison checks paths, lines
// and order together.
std::vector<std::string> paths(const std::string& source) {
    std::vector<std::string> out;
    for (const SNamedPath& p : NamedResources(source)) out.push_back(p.path + ":" + std::to_string(p.line));
    return out;
}

TEST(ResourceScan, FindsOnlyTheLiteralsOfCode) {
    const struct {
        const char* what;
        const char* source;
        std::vector<std::string> found;
    } cases[] = {
        {"a plain literal", "f(\"json/a.json\");", {"json/a.json:1"}},
        {"line counts across comments and strings",
         "/* one\n two */\nint a; // \"json/no.png\"\ng(\"a\\\nb\");\nh(\"sound/x.ogg\");", {"sound/x.ogg:6"}},
        {"a line comment", "// load \"json/old.png\"\n", {}},
        {"a block comment", "/* \"json/old.png\" */ x();", {}},
        {"an include line", "#include \"json/inc.json\"\nint x;", {}},
        {"a continued directive", "#define A \\\n  \"json/def.png\"\nf(\"json/b.png\");", {"json/b.png:3"}},
        {"an escaped quote does not end the literal", "f(\"say \\\"json/q.png\\\"\", \"json/r.png\");",
         {"json/r.png:1"}},
        {"a character literal holding a quote", "c = '\"'; f(\"json/c.png\");", {"json/c.png:1"}},
        {"a digit separator is no character literal", "n = 1'000; f(\"json/d.png\");", {"json/d.png:1"}},
        {"a raw string", "s = R\"x(\"json/raw.png\")x\"; f(\"json/e.png\");", {"json/e.png:1"}},
        {"a name ending in R before a literal", "FOOR\"json/f.png\"", {"json/f.png:1"}},
        {"a formatted path", "f(\"json/texture/pic_%03d.png\");", {}},
        {"no resource root", "f(\"pic_shuzi8_010.png\"); g(\"tables/x.txt\");", {}},
        {"no resource extension", "f(\"json/texture/\"); g(\"data/ChapterData.dat\");", {}},
        {"a sentence naming a file", "log(\"missing in json/pvebattlelayer.json\");", {}},
        {"every extension",
         "a(\"json/1.png\",\"json/2.jpg\",\"json/3.json\",\"json/4.ExportJson\",\"json/5.plist\","
         "\"sound/6.mp3\",\"sound/7.ogg\",\"sound/8.wav\",\"fonts/9.fnt\",\"data/10.txt\");",
         {"json/1.png:1", "json/2.jpg:1", "json/3.json:1", "json/4.ExportJson:1", "json/5.plist:1",
          "sound/6.mp3:1", "sound/7.ogg:1", "sound/8.wav:1", "fonts/9.fnt:1", "data/10.txt:1"}},
        {"an unterminated literal stops at its line", "f(\"json/open.png\n\"json/next.png\");",
         {"json/open.png:1", "json/next.png:2"}},
    };
    // The label in the message tells which row failed, and the loop goes on to the next. In the
    // last row the open quote ends at the newline; if it ran on, it would swallow the quote that
    // starts json/next.png and the second path would be lost.
    for (const auto& c : cases) EXPECT_EQ(paths(c.source), c.found) << c.what;
}

}  // namespace
}  // namespace resourcecheck
