// The host's two battle options: the seed of the game's random source and the battle trace.
#include "options.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HostBattleOptions, SeedAndBattleTrace) {
    dmtest::TempDir tmp;
    // The seed is given as a separate word and the trace path after an equals sign, so both ways
    // of writing a value are covered. The seed is the largest that fits in 32 bits.
    const host::ParseResult r =
        host::parseOptions({"--assets", tmp.path(), "--seed", "4294967295", "--battle-trace=" + tmp.path() + "/t.txt"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.hasSeed);
    EXPECT_EQ(r.options.seed, 4294967295ul);
    EXPECT_EQ(r.options.battleTrace, tmp.path() + "/t.txt");

    const host::ParseResult none = host::parseOptions({"--assets", tmp.path()});
    ASSERT_TRUE(none.ok);
    // The flag is what tells a missing seed from a seed of 0.
    EXPECT_FALSE(none.options.hasSeed);
    EXPECT_TRUE(none.options.battleTrace.empty());
}

TEST(HostBattleOptions, BadValuesAreNamed) {
    dmtest::TempDir tmp;
    // Covers missing, negative, half-numeric and empty values; 4294967296 is one past the largest
    // seed.
    const std::vector<std::vector<std::string>> cases = {
        {"--seed"}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "7x"}, {"--battle-trace"}, {"--battle-trace="}};
    for (const auto& tail : cases) {
        std::vector<std::string> args = {"--assets", tmp.path()};
        args.insert(args.end(), tail.begin(), tail.end());
        const host::ParseResult r = host::parseOptions(args);
        EXPECT_FALSE(r.ok) << tail[0];
        // The error has to contain the option name without its value, so "--battle-trace=" is cut
        // to "--battle-trace"; with no equals sign the whole word is used.
        EXPECT_NE(r.error.find(tail[0].substr(0, tail[0].find('='))), std::string::npos) << r.error;
    }
}

}  // namespace
