// The .dat reader: how a load ends for every kind of file, what it keeps, and that it never reads
// past the bytes it was given.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "data_support.h"
#include "test_support/temp_dir.h"

namespace datatest {
namespace {

// A table of (int id, string name) rows; rows are stored only once read whole.
class CPairTable : public CProperty {
public:
    struct SRow {
        int iId = 0;
        const char* szName = nullptr;
    };
    std::vector<SRow> rows;
    size_t remainAfter = 0;

protected:
    // A read that runs out of bytes does not come back into this loop, so the row being read is
    // never pushed. That makes rows.size() the number of complete rows, which the failure cases
    // rely on.
    void readBuffer() override {
        for (int i = 0; i < GetRowNum(); ++i) {
            SRow r;
            ReadInteger(r.iId);
            ccReadString2Charbuffer(r.szName);
            rows.push_back(r);
        }
        remainAfter = GetRemainBytes();
    }
};

// The smallest useful file: 12 header bytes, two 4-byte column words and two rows of 11 bytes (id,
// string length, three characters). The second argument is the head word that GetHeadWord returns.
tablec::DatWriter twoRows() {
    tablec::DatWriter w(2, 77);
    w.i32(1).str("one").endRow();
    w.i32(2).str("two").endRow();
    return w;
}

// Drops bytes from the end of a file image. drop must not exceed the size, since the unsigned
// subtraction would wrap to a huge length.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
}

// One kind of file with the state and rows its load must end with. bytes is a function, so the
// image is built only when its case runs.
struct SBadFile {
    const char* what;
    std::function<std::vector<uint8_t>()> bytes;
    int state;
    size_t rowsKept;
};

class ReaderTest : public ManagerTest {};

TEST_F(ReaderTest, LoadEndsInTheStateOfItsFile) {
    // The cuts are chosen by size. An empty two-column table has 20 bytes, so dropping 13 leaves 7
    // of the 12 header bytes. Dropping 1 byte from twoRows hits the last character, and dropping 5
    // takes all three characters and two bytes of their length word.
    const SBadFile cases[] = {
        {"whole file", [] { return twoRows().bytes(); }, CProperty::kLoadDone, 2},
        {"zero rows", [] { return tablec::DatWriter(2).bytes(); }, CProperty::kLoadNoRows, 0},
        {"header cut short", [] { return cut(tablec::DatWriter(2).bytes(), 13); }, CProperty::kLoadReaderFailed, 0},
        {"column words past the end", [] { return tablec::DatWriter(2).overrideColumnCount(1000).overrideRowCount(1).bytes(); },
         CProperty::kLoadReaderFailed, 0},
        {"negative row count", [] { return twoRows().overrideRowCount(-1).bytes(); }, CProperty::kLoadReaderFailed, 0},
        {"negative column count", [] { return twoRows().overrideColumnCount(-2).bytes(); }, CProperty::kLoadReaderFailed, 0},
        {"more rows declared than present", [] { return twoRows().overrideRowCount(1000000).bytes(); },
         CProperty::kLoadReaderFailed, 2},
        {"last row cut in its string", [] { return cut(twoRows().bytes(), 1); }, CProperty::kLoadReaderFailed, 1},
        {"last row cut in its length", [] { return cut(twoRows().bytes(), 5); }, CProperty::kLoadReaderFailed, 1},
        {"string length past the end",
         [] {
             // The length claims 2147483647 characters where three follow; the row must fail
             // before any of them is used.
             tablec::DatWriter w(2);
             w.i32(1).i32(0x7fffffff).raw("abc", 3).endRow();
             return w.bytes();
         },
         CProperty::kLoadReaderFailed, 0},
        {"negative string length is no string and no bytes",
         [] {
             // With -4 as its length the string takes up no bytes, so the next row starts right
             // after the length word and is still read correctly.
             tablec::DatWriter w(2);
             w.i32(1).i32(-4).endRow().i32(2).str("two").endRow();
             return w.bytes();
         },
         CProperty::kLoadDone, 2},
        {"fewer bytes read than the file holds", [] { return twoRows().raw("extra", 5).bytes(); }, CProperty::kLoadDone, 2},
    };
    for (const SBadFile& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter is global and keeps its value between loads, so only the difference counts.
        // It rises by one for failed loads too.
        const int before = g_iLoadDataNum.load();
        const std::vector<uint8_t> bytes = c.bytes();
        // The reader gets exactly the file's bytes, so the sanitizers see any read past them.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::memcpy(exact.get(), bytes.data(), bytes.size());
        // The log and the console text grow from case to case. Searching from the old size keeps
        // an earlier failure from passing for this one's.
        const size_t logBefore = log().size();
        const size_t consoleBefore = console_.joined().size();
        CPairTable table;
        const bool ok = table.LoadContentFromMemory(exact.get(), bytes.size(), "data/Pairs.dat");
        // Every failed load, whatever broke, ends with the same pair of lines.
        const bool failLines = log().find("[F][skerry] read file failed[data/Pairs.dat]!", logBefore) != std::string::npos &&
                               console_.joined().find("[skerry] read file filed[data/Pairs.dat]!", consoleBefore) !=
                                   std::string::npos;
        // A table with zero rows counts as failed here as well: only kLoadDone goes without the
        // two lines.
        EXPECT_EQ(failLines, c.state != CProperty::kLoadDone);
        EXPECT_EQ(table.GetLoadState(), c.state);
        EXPECT_EQ(ok, c.state == CProperty::kLoadDone);
        EXPECT_EQ(table.rows.size(), c.rowsKept);
        EXPECT_EQ(g_iLoadDataNum.load(), before + 1);
        EXPECT_EQ(g_iLoadResourceType.load(), 1);
    }
}

TEST_F(ReaderTest, NoticeRowWithoutTextKeepsTheRowsAfterIt) {
    // The data writes -1 for "no text".
    tablec::DatWriter w(2);
    w.i32(1).i32(-1).endRow().i32(2).str("two").endRow();
    CNoticeData notices;
    ASSERT_TRUE(Load(notices, w));
    // A row without text is still stored, so readers of notices must expect a null szText.
    ASSERT_EQ(notices.GetNoticeDataLine(), 2);
    EXPECT_EQ(notices.GetNoticeData(0)->iId, 1);
    EXPECT_EQ(notices.GetNoticeData(0)->szText, nullptr);
    EXPECT_EQ(notices.GetNoticeData(1)->iId, 2);
    EXPECT_STREQ(notices.GetNoticeData(1)->szText, "two");
}

// Extra bytes do not spoil a load whose rows were all read; they are only reported, with their
// exact number, in the log and on the console.
TEST_F(ReaderTest, BytesAfterTheLastRowAreReportedAndTheLoadStands) {
    CPairTable table;
    EXPECT_TRUE(Load(table, twoRows().raw("extra", 5), "data/Tail.dat"));
    EXPECT_EQ(table.rows.size(), 2u);
    EXPECT_NE(log().find("[skerry] read file[data/Tail.dat]: 5 bytes after the last row"), std::string::npos) << log();
    EXPECT_NE(console_.joined().find("data/Tail.dat]: 5 bytes after the last row"), std::string::npos);
}

TEST_F(ReaderTest, FileFarLargerThanItsCountsNeedIsRefusedUnread) {
    dmtest::TempDir dir;
    // Two rows need 40 bytes: junk past the floor is refused, a little junk only reported.
    std::vector<uint8_t> bytes = twoRows().bytes();
    // One byte over the floor, which is the limit for so small a table. The header still says two
    // rows, so only the size can give the file away.
    bytes.resize(kTableSizeFloor + 1, 0xAB);
    coretest::writeFile(dir.file("junk.dat"), std::string(bytes.begin(), bytes.end()));
    CPairTable big;
    EXPECT_FALSE(big.LoadContent(dir.file("junk.dat").c_str()));
    EXPECT_EQ(big.GetLoadState(), CProperty::kLoadReaderFailed);
    // The two good rows at the start were not read either: the size check comes before readBuffer.
    EXPECT_TRUE(big.rows.empty());
    EXPECT_NE(log().find("more than 2 rows of 2 columns can take; refused"), std::string::npos) << log();

    // A sparse gibibyte behind a valid table: refused at once from its size.
    {
        std::vector<uint8_t> head = twoRows().bytes();
        coretest::writeFile(dir.file("huge.dat"), std::string(head.begin(), head.end()));
        // truncate lengthens the file to 1 GiB as a hole, so the test needs hardly any disk space,
        // while the reader sees the full size.
        ASSERT_EQ(::truncate(dir.file("huge.dat").c_str(), off_t(1) << 30), 0);
    }
    CPairTable huge;
    EXPECT_FALSE(huge.LoadContent(dir.file("huge.dat").c_str()));
    EXPECT_EQ(huge.GetLoadState(), CProperty::kLoadReaderFailed);

    // The limit is the size the counts need times a factor, held between a floor and a ceiling.
    // For 10000 rows of 20 columns that is 12 header bytes, 80 for column words and 800000 for
    // 4-byte cells. Negative counts fall to the floor, and the largest ones must reach the ceiling
    // without overflowing on the way.
    struct SLimit {
        int32_t rows, columns;
        uint64_t limit;
    } limits[] = {
        {2, 2, kTableSizeFloor},
        {10000, 20, (12 + 80 + 800000ull) * kTableSizeFactor},
        {-5, -5, kTableSizeFloor},
        {0x7fffffff, 0x7fffffff, kTableSizeCeiling},
    };
    for (const SLimit& l : limits) EXPECT_EQ(TableSizeLimit(l.rows, l.columns), l.limit) << l.rows;
}

// Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
// reader that simply opened the path would hang this test.
TEST_F(ReaderTest, SomethingElseInATablesPlaceIsRefusedWithALine) {
    dmtest::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo.dat").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("folder.dat").c_str(), 0700), 0);
    for (const char* name : {"fifo.dat", "folder.dat"}) {
        SCOPED_TRACE(name);
        CPairTable table;
        EXPECT_FALSE(table.LoadContent(dir.file(name).c_str()));  // returns at once: no hang on the FIFO
        EXPECT_EQ(table.GetLoadState(), CProperty::kLoadNoFile);
        EXPECT_NE(console_.joined().find(dir.file(name) + " is not a regular file"), std::string::npos)
            << console_.joined();
    }
}

TEST_F(ReaderTest, FailureWritesItsLines) {
    {
        CPairTable table;
        // The result is ignored on purpose: this load must fail, and only its lines matter.
        Load(table, tablec::DatWriter(2), "data/Zero.dat");
    }
    EXPECT_NE(log().find("[F][skerry] read file[data/Zero.dat]-Row[0]-Error!"), std::string::npos) << log();
    EXPECT_NE(log().find("[F][skerry] read file failed[data/Zero.dat]!"), std::string::npos);
    // The console wording differs slightly from the log's, so the two are checked separately.
    const std::string console = console_.joined();
    EXPECT_NE(console.find("[skerry] read file[data/Zero.dat]-Row[0]-Error!"), std::string::npos) << console;
    EXPECT_NE(console.find("[skerry] read file filed[data/Zero.dat]!"), std::string::npos);

    CPairTable ok;
    const std::string before = log();
    EXPECT_TRUE(Load(ok, twoRows(), "data/Fine.dat"));
    EXPECT_EQ(log(), before) << "a good load writes nothing";
}

// A missing file and an empty one cannot be told apart by state; both end in kLoadNoFile, are
// counted as a load and write the failure line.
TEST_F(ReaderTest, MissingAndEmptyFilesEndInStateTwo) {
    dmtest::TempDir dir;
    coretest::writeFile(dir.file("empty.dat"), "");
    for (const std::string& path : {dir.file("missing.dat"), dir.file("empty.dat")}) {
        SCOPED_TRACE(path);
        const int before = g_iLoadDataNum.load();
        CPairTable table;
        EXPECT_FALSE(table.LoadContent(path.c_str()));
        EXPECT_EQ(table.GetLoadState(), CProperty::kLoadNoFile);
        EXPECT_EQ(g_iLoadDataNum.load(), before + 1);
        EXPECT_NE(log().find("[skerry] read file failed[" + path + "]!"), std::string::npos);
    }
    // A real file goes through the same steps as bytes in memory.
    ASSERT_TRUE(twoRows().writeFile(dir.file("pairs.dat")));
    CPairTable table;
    EXPECT_TRUE(table.LoadContent(dir.file("pairs.dat").c_str()));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_STREQ(table.rows[1].szName, "two");
    EXPECT_EQ(table.GetHeadWord(), 77);
    EXPECT_EQ(table.GetColumnNum(), 2);
}

// Reads a single row with one field of each kind. Fields carry no names, so a wrong width in any
// read would show in the ones after it.
TEST_F(ReaderTest, FieldsAreReadAsTheRowSays) {
    class CFieldTable : public CProperty {
    public:
        int i = 0;
        unsigned u = 0;
        float f = 0;
        // Starts as a non-null dummy, so the null expected below can only come from the reader. An
        // empty string is stored as null, not as "".
        const char* empty = reinterpret_cast<const char*>(1);
        char small[4] = {};
        // Proves the position after the cut string: it reads "next" only if all nine characters of
        // "truncated" were consumed.
        const char* after = nullptr;

    protected:
        void readBuffer() override {
            ReadInteger(i);
            ReadInteger(u);
            ReadInteger(f);
            ccReadString2Charbuffer(empty);
            ccReadString2Addr(small);  // cut to three characters, the field consumed whole
            ccReadString2Charbuffer(after);
        }
    };
    // Zero columns: the first row starts right after the 12 header bytes.
    tablec::DatWriter w(0);
    w.i32(-5).u32(0xfffffff0u).f32(2.5f).str("").str("truncated").str("next").endRow();
    CFieldTable t;
    ASSERT_TRUE(Load(t, w));
    EXPECT_EQ(t.i, -5);
    EXPECT_EQ(t.u, 0xfffffff0u);
    EXPECT_EQ(t.f, 2.5f);
    EXPECT_EQ(t.empty, nullptr);
    EXPECT_STREQ(t.small, "tru");
    EXPECT_STREQ(t.after, "next");
}

// Guards tables that reserve memory from the declared row count. Two billion rows are declared,
// but the answer is limited by what the remaining bytes can hold at the given minimum row size.
TEST_F(ReaderTest, ReservableRowsAreBoundedByTheBytesLeft) {
    class CProbe : public CProperty {
    public:
        // Starts at -1, a value that would show if readBuffer had not run.
        int reservable = -1;

    protected:
        void readBuffer() override { reservable = GetReservableRows(8); }
    };
    CProbe probe;
    // The load itself may fail; only the number taken inside readBuffer is checked.
    Load(probe, twoRows().overrideRowCount(2000000000));
    EXPECT_EQ(probe.reservable, 2);  // 22 bytes of rows / 8
}

// CheckTableFormat lets a text through only if its conversions are of the given letter and no more
// than max. Otherwise all of them are escaped, so the text can be passed to a formatter and no
// argument is read: with max 1, "%s and %s" turns into "%%s and %%s". A doubled percent sign is
// plain text and does not count.
TEST(TableFormat, OnlyTheGivenConversionsPass) {
    struct SCase {
        const char* text;
        int max;
        const char* shown;
    } cases[] = {
        {"Deals %s damage.", 1, "Deals %s damage."},
        {"%s and %s", 2, "%s and %s"},
        {"100%% sure, %s", 1, "100%% sure, %s"},
        {"%s and %s", 1, "%%s and %%s"},
        {"Deals %d damage.", 1, "Deals %%d damage."},
        {"%n crash", 3, "%%n crash"},
        {"50%", 0, "50%%"},
        {"plain", 0, "plain"},
    };
    coretest::LogCapture log;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(CheckTableFormat(c.text, 's', c.max, "T", 1), c.shown);
    }
    // A row without text passes through as null.
    EXPECT_EQ(CheckTableFormat(nullptr, 's', 1, "T", 1), nullptr);
    EXPECT_NE(log.records().find("table[T] row[1]"), std::string::npos);
}

}  // namespace
}  // namespace datatest
