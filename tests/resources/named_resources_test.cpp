// Every resource path the game's code names as a literal is a file of the sample assets. A path
// built with a format directive is not checked here; the screens' own tests load what they show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "resource_scan.h"

namespace resourcecheck {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".inl";
}

TEST(NamedResources, EveryPathTheGameNamesIsInTheSampleAssets) {
    const fs::path source = fs::path(DM_SOURCE);
    const fs::path assets = source / "assets";
    ASSERT_TRUE(fs::is_directory(source / "Classes"));
    int named = 0;
    std::ostringstream missing;
    for (const auto& entry : fs::recursive_directory_iterator(source / "Classes")) {
        if (!entry.is_regular_file() || !isSource(entry.path())) continue;
        for (const SNamedPath& p : NamedResources(readFile(entry.path()))) {
            ++named;
            if (!fs::is_regular_file(assets / p.path)) {
                missing << "  " << fs::relative(entry.path(), source).generic_string() << ":" << p.line << ": " << p.path
                        << "\n";
            }
        }
    }
    EXPECT_GT(named, 0) << "the scan found no resource names at all";
    EXPECT_TRUE(missing.str().empty()) << "missing from assets/:\n" << missing.str();
}

}  // namespace
}  // namespace resourcecheck
