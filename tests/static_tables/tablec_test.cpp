// The table compiler: source errors, encodings, and the round trip source -> .dat -> source.
#include <cstdlib>
#include <filesystem>

#include "core/log_capture.h"
#include "data_support.h"
#include "table_source.h"
#include "test_support/temp_dir.h"

namespace datatest {
namespace {

namespace fs = std::filesystem;

// Checks the table compiler by comparing bytes: against a DatWriter filled by hand, against the
// build's own .dat files, and against what a dumped table gives when compiled again. The helper
// here turns source text into bytes and reports a source error, with its line, as a failure of the
// calling test. Further tests feed in broken sources and broken .dat files, which must be refused
// with a fitting message. The last one runs the command-line tool as a separate process and checks
// its exit codes and the files it leaves.
std::vector<uint8_t> compiled(const std::string& text) {
    std::vector<uint8_t> out;
    tablec::SourceError error;
    EXPECT_TRUE(tablec::compileText(text, out, error)) << error.line << ": " << error.message;
    return out;
}

TEST(TableCompiler, EncodesCellsAsTheHeaderSays) {
    // Packs the syntax into one source: @header sets the 9 given to the writer below, pair*2 makes
    // two columns so that five names give six cells, quotes keep outer spaces, and a backslash at
    // the end of a line continues the row. Inside a cell a backslash escapes the bar, itself and
    // n.
    const std::string source =
        "# comment\n"
        "@header 9\n"
        "id:int | flags:uint | rate:float | name:str | pair*2:int\n"
        "\n"
        "-7 | 0xffffffff | 1.5 | \"  spaced  \" | 1 | \\\n"
        "   2\n"
        "2147483647 | 0 | -2e-3 | a\\|b\\\\c\\n | 0x10 | -2147483648\n"
        "0 | 1 | 0 |  | 0 | 0\n";
    tablec::DatWriter w(6, 9);
    w.setColumnTypes({tablec::ColumnType::Int, tablec::ColumnType::Uint, tablec::ColumnType::Float,
                      tablec::ColumnType::String, tablec::ColumnType::Int, tablec::ColumnType::Int});
    w.i32(-7).u32(0xffffffffu).f32(1.5f).str("  spaced  ").i32(1).i32(2).endRow();
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    // The cell 0x10 in the source arrives as 16.
    w.i32(2147483647).u32(0).f32(-2e-3f).str("a|b\\c\n").i32(16).i32(-2147483647 - 1).endRow();
    w.i32(0).u32(1).f32(0).str("").i32(0).i32(0).endRow();
    EXPECT_EQ(compiled(source), w.bytes());
}

TEST(TableCompiler, SourceErrorsNameTheirLine) {
    struct SCase {
        const char* source;
        // Counts lines of the text from 1, blank and comment lines included. It is 0 where no line
        // is to blame, as with an empty source.
        int line;
        // A part of the expected message, so the full wording may change around it. An empty
        // string marks a source that must compile, such as a header without rows or text with
        // valid multi-byte characters.
        const char* message;
    } cases[] = {
        {"", 0, "no column header"},
        {"id:int\n1\n2 | 3\n", 3, "row has 2 cells, the header 1 columns"},
        {"id:number\n", 1, "unknown type"},
        {"id\n", 1, "has no type"},
        {"v*0:int\n", 1, "bad repeat count"},
        {"a:int\n\n12x\n", 3, "is not a valid int"},
        {"a:int\n2147483648\n", 2, "is not a valid int"},
        {"a:uint\n-1\n", 2, "is not a valid uint"},
        {"a:float\nabc\n", 2, "is not a valid float"},
        {"a:int\n\n", 0, ""},
        {"a:str\nbad \\q escape\n", 2, "unknown escape"},
        {"a:int\n@header 3\n", 2, "@header"},
        {"\xEF\xBB\xBF" "a:int\n1\n", 1, "byte-order mark"},
        {"a:str\nok\n\xE9t\xE9\n", 3, "not valid UTF-8"},
        {"a:str\n\xC0\xAF\n", 2, "not valid UTF-8"},            // overlong '/'
        {"a:str\n\xED\xA0\x80\n", 2, "not valid UTF-8"},        // surrogate
        {"a:str\nx\nab\xE2\x82", 3, "not valid UTF-8"},          // cut at the end
        {"a:str\n\xE2\x82\xAC \xF0\x9F\x98\x80\n", 0, ""},  // euro sign, emoji
        {"# c\n\xEF\xBB\xBF" "id:int\n", 2, "a name is letters"},  // a mark after a comment
        {"id:int | na me:str\n", 1, "a name is letters"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<uint8_t> out;
        tablec::SourceError error;
        const bool ok = tablec::compileText(c.source, out, error);
        if (*c.message == '\0') {
            EXPECT_TRUE(ok) << error.message;
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(TableCompiler, DumpRefusesFilesItCannotFollow) {
    tablec::TableSource source;
    tablec::SourceError error;
    // The dump takes its column names and types from a parsed source, so one with a header and no
    // rows is enough here.
    ASSERT_TRUE(tablec::parseSource("id:int | name:str\n", source, error));
    struct SCase {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    tablec::DatWriter good(2);
    good.i32(1).str("one").endRow();
    // Without its last byte the final string is shorter than its stored length says, which is the
    // error expected for this case.
    std::vector<uint8_t> cut = good.bytes();
    cut.pop_back();
    // Each case breaks one thing: three bytes are too few for a header, a row count of 5 stands
    // over no rows at all, and the last adds a stray byte to a copy of the good table.
    const SCase cases[] = {
        {"short header", {1, 0, 0}, "header"},
        {"other column count", tablec::DatWriter(3).bytes(), "columns"},
        {"cut string", cut, "bad string length"},
        {"rows past the end", tablec::DatWriter(2).overrideRowCount(5).bytes(), "ends early"},
        {"bytes after the rows", tablec::DatWriter(good).raw("x", 1).bytes(), "after the last row"},
    };
    for (const SCase& c : cases) {
        std::string text, message;
        EXPECT_FALSE(tablec::dumpDat(c.bytes, source.columns, text, message)) << c.what;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

TEST(TableCompiler, DumpOfRowsThatCouldReadAsSomethingElseCompilesBack) {
    // Sources whose dump once lost or changed a row (the first found by the fuzzer: a lone
    // empty string became a blank line).
    const char* sources[] = {
        "d:str\n\"\"\n",
        "d:str\nx\n\"\"\n\"\"\ny\n",
        "d:str\n\"#not a comment\"\n\"@header 5\"\n\"  \"\n",
        "a:str | b:str\n | \n",
    };
    // A dump need not repeat its source letter for letter, so the test compares the bytes from
    // both. The rows hold text that would read as a blank line, a comment or a directive if the
    // dump left out the quotes.
    for (const char* text : sources) {
        SCOPED_TRACE(text);
        tablec::TableSource source;
        tablec::SourceError error;
        ASSERT_TRUE(tablec::parseSource(text, source, error)) << error.message;
        const std::vector<uint8_t> dat = compiled(text);
        std::string dumped, message;
        ASSERT_TRUE(tablec::dumpDat(dat, source.columns, dumped, message)) << message;
        EXPECT_EQ(compiled(dumped), dat) << dumped;
    }
}

// Every sample source: the build's .dat is what the library compiles, and dumping it gives a source
// that compiles to the same bytes.
TEST(TableCompiler, SampleSourcesRoundTrip) {
    // Counted so that a wrong or empty directory cannot pass as a loop with nothing to check.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(std::string(DM_SOURCE) + "/assets/tables")) {
        if (entry.path().extension() != ".txt") continue;
        ++count;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = coretest::readFile(entry.path().string());
        tablec::TableSource source;
        tablec::SourceError error;
        ASSERT_TRUE(tablec::parseSource(text, source, error)) << error.line << ": " << error.message;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(tablec::compileSource(source, bytes, error));

        // Source and table share the stem of their names: ChapterData.txt belongs to
        // ChapterData.dat. A difference here means the build did not run again after a change to
        // the source or the compiler.
        const std::string built = coretest::readFile(std::string(DM_ASSETS) + "/data/" + entry.path().stem().string() + ".dat");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), built) << "the build's .dat is stale";

        std::string dumped, message;
        ASSERT_TRUE(tablec::dumpDat(bytes, source.columns, dumped, message)) << message;
        EXPECT_EQ(compiled(dumped), bytes);
    }
    // A lower bound, so new tables can be added without touching the test, while lost sources are
    // noticed.
    EXPECT_GE(count, 29);

    // A removed source must not leave its old .dat behind for the game to load.
    for (const auto& entry : fs::directory_iterator(std::string(DM_ASSETS) + "/data")) {
        if (entry.path().extension() != ".dat") continue;
        EXPECT_TRUE(fs::exists(std::string(DM_SOURCE) + "/assets/tables/" + entry.path().stem().string() + ".txt"))
            << entry.path().filename().string() << " has no source (stale build output: clean assets/data)";
    }
}

TEST(TableCompiler, CommandLine) {
    dmtest::TempDir dir;
    // The values are ones a dump could easily lose: 0.1 has no exact float, -0 differs from 0 in
    // its sign alone, and "#six" needs its quotes kept.
    coretest::writeFile(dir.file("t.txt"), "id:int | name:str | v:float\n5 | five | 0.1\n6 | \"#six\" | -0\n");
    coretest::writeFile(dir.file("bad.txt"), "id:int\nnope\n");
    const std::string tool = DM_TABLEC;
    // Error output is dropped to keep the test log short, since the checks use the exit status,
    // where 0 means success.
    auto run = [](const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); };
    ASSERT_EQ(run(tool + " compile " + dir.file("t.txt") + " " + dir.file("t.dat")), 0);
    // The dump goes to standard output and is sent to a file by the shell. The source is passed as
    // well, because it supplies the columns.
    ASSERT_EQ(run(tool + " dump " + dir.file("t.dat") + " " + dir.file("t.txt") + " > " + dir.file("again.txt")), 0);
    ASSERT_EQ(run(tool + " compile " + dir.file("again.txt") + " " + dir.file("again.dat")), 0);
    // Compares the two tables and not the two texts, so the round trip must keep the values but
    // not the layout of the source.
    EXPECT_EQ(coretest::readFile(dir.file("again.dat")), coretest::readFile(dir.file("t.dat")));
    EXPECT_NE(coretest::readFile(dir.file("again.txt")).find("\"#six\""), std::string::npos);

    EXPECT_NE(run(tool + " compile " + dir.file("bad.txt") + " " + dir.file("bad.dat")), 0);
    EXPECT_FALSE(fs::exists(dir.file("bad.dat"))) << "no half table is left behind";
    EXPECT_NE(run(tool + " compile " + dir.file("missing.txt") + " " + dir.file("m.dat")), 0);
    // An unknown command must also end with an error status, so a build script with a mistyped
    // command stops there.
    EXPECT_NE(run(tool + " frobnicate a b"), 0);
}

}  // namespace
}  // namespace datatest
