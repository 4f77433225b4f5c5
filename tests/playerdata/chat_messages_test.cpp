// Chat lines and their histories: the 20-line window, and the checks a line read from the
// server passes (valid UTF-8 texts within their fields, terminated inside them).
#include "playerdata_fixture.h"

#include "Data/doc/ByteReader.h"

using namespace pdtest;
using Dunmarrow::GameNet::SAllChatWorlMsg;
using Dunmarrow::GameNet::SChatWorld;

namespace {

// The number goes into both the role id and the text, so a test can tell whether the two still
// belong together after lines were moved.
SChatWorld Line(int n) {
    SChatWorld line;
    line.qwRoleId = static_cast<uint64_t>(n);
    std::snprintf(line.szText, sizeof line.szText, "line %d", n);
    return line;
}

TEST(ChatHistory, TheTwentyFirstLinePushesOutTheFirst) {
    SAllChatWorlMsg history;
    for (int n = 1; n <= 21; ++n) history.PushBackData(Line(n));
    ASSERT_EQ(history.byCount, 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(history.sLines[i].qwRoleId, static_cast<uint64_t>(i + 2)) << i;
        EXPECT_STREQ(history.sLines[i].szText, ("line " + std::to_string(i + 2)).c_str());
    }
}

TEST(ChatHistory, ACopyEndsEachTextAtItsFirstZero) {
    SChatWorld line = Line(1);
    // Copied by length because a string copy would stop at the zero and never bring the bytes
    // after it into the field.
    std::memcpy(line.szName, "Ana\0junk", 8);
    std::memcpy(line.szText, "hi\0left over", 12);
    SAllChatWorlMsg history;
    history.PushBackData(line);
    // Compares the full width of the field, 3 + 21 = 24 bytes, so leftovers behind the terminator
    // would be seen.
    EXPECT_EQ(std::string(history.sLines[0].szName, 24), std::string("Ana") + std::string(21, '\0'));
    EXPECT_EQ(std::string(history.sLines[0].szText, 120), std::string("hi") + std::string(118, '\0'));
}

struct ReadCase {
    const char* what;
    std::string name, text;
    bool kept;
    std::string keptName, keptText;
};

TEST(ChatLineReader, TextsAreCheckedAndTerminatedInsideTheirFields) {
    // The last byte of a field must be the terminator, which leaves 23 bytes for the name and 119
    // for the text. A plain cut there would split the closing character, so it goes entirely: 22
    // and 117 bytes remain.
    const std::string full24 = std::string(22, 'n') + "\xC3\xA9";           // 24 bytes, ends in a 2-byte letter
    const std::string full120 = std::string(117, 't') + "\xE2\x82\xAC";      // 120 bytes, ends in a 3-byte sign
    const ReadCase cases[] = {
        {"plain", "Ana", "hello", true, "Ana", "hello"},
        {"empty name", "", "hello", true, "", "hello"},
        {"empty text", "Ana", "", false, "", ""},
        {"bad text", "Ana", "ok\xFF", false, "", ""},
        {"bad name", "A\xC3", "hello", false, "", ""},
        {"full name cut at a character", full24, "hello", true, std::string(22, 'n'), "hello"},
        {"full text cut at a character", "Ana", full120, true, "Ana", std::string(117, 't')},
    };
    for (const ReadCase& c : cases) {
        const std::vector<uint8_t> bytes = ChatLine(7, c.name, c.text);
        ByteReader reader(bytes.data(), bytes.size());
        SChatWorld line;
        EXPECT_EQ(GameNet::ReadChatLine(reader, line), c.kept) << c.what;
        // Checked for refused lines too: a backlog is read line after line, and the next one is
        // found only if the bad one was passed completely.
        EXPECT_EQ(reader.position(), SChatWorld::kSize) << c.what << ": the reader passes the whole record";
        if (!c.kept) continue;
        EXPECT_EQ(line.qwRoleId, 7u) << c.what;
        EXPECT_EQ(line.wLevel, 12) << c.what;
        EXPECT_EQ(line.szName[23], '\0') << c.what;
        EXPECT_EQ(line.szText[119], '\0') << c.what;
        EXPECT_EQ(std::string(line.szName), c.keptName) << c.what;
        EXPECT_EQ(std::string(line.szText), c.keptText) << c.what;
    }
}

TEST(ChatLineReader, AShortRecordFails) {
    const std::vector<uint8_t> bytes = ChatLine(7, "Ana", "hello");
    // One byte less than a whole record, though the buffer behind it is complete.
    ByteReader reader(bytes.data(), bytes.size() - 1);
    SChatWorld line;
    EXPECT_FALSE(GameNet::ReadChatLine(reader, line));
}

}  // namespace
