/*
 * Feeds a TraceWriter hand-made records and checks the exact text it gathers, then checks that a
 * flush moves this text to a file and empties the buffer. No battle runs, so a failure here
 * concerns the writer alone.
 */
#include "trace_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace battlerun;

TEST(Trace, LineFormats) {
    TraceWriter trace;
    trace.eventLine(0, "E13 2 3 -1 -3 -5 0 3 0 0.333");
    trace.eventLine(1, "E15");
    trace.state(1, 3);
    const uint8_t payload[] = {0xd2, 0x04, 0x00, 0x00, 0x02, 0x00};
    trace.request(12, 6, 23, payload, sizeof payload);
    // A request without payload still keeps the space after its second number.
    trace.request(12, 13, 3, nullptr, 0);
    trace.end(140, 1, 3);
    EXPECT_EQ(trace.text(),
              "0 E13 2 3 -1 -3 -5 0 3 0 0.333\n"
              "1 E15\n"
              "1 S 3\n"
              "12 Q 6 23 d20400000200\n"
              "12 Q 13 3 \n"
              "140 END 1 3\n");
}

TEST(Trace, FlushWritesAndForgets) {
    TraceWriter trace;
    trace.state(0, 1);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(trace.flush(file));
    EXPECT_TRUE(trace.text().empty());
    std::rewind(file);
    char buf[16] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf - 1, file), 6u);
    EXPECT_STREQ(buf, "0 S 1\n");
    std::fclose(file);
}

}  // namespace
