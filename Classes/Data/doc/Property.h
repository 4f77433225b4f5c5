#pragma once
// CProperty: the reader of one static table file (.dat) and the base of every table class.
//
// File layout, little-endian, no cipher or checksum:
//   int32 header word | int32 row count R | int32 column count C | C x int32 column words |
//   R rows, back to back.
// A row is a sequence of fields whose kinds only the table's readBuffer() knows: a 4-byte
// integer (read as int, unsigned or float, bytes copied) or a string (int32 length n, then n
// bytes of UTF-8 without terminator; n <= 0 means no string and no bytes, the data writes -1).
//
// The files are outside input: every read is checked against the buffer. A read that would run
// past the end throws CTableFormatError out of readBuffer(); the load then ends in state 5 and
// the table keeps the rows it had stored whole before that. Row readers therefore fill a local
// row and store it only once all its fields are read. A file far larger than its counts need is
// refused unread (state 5); bytes left after the last row are reported, and the load stands.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Dunmarrow {

// Loading progress, written on the resource thread, read by the loading screen every frame.
extern std::atomic<int> g_iLoadAllDataNum;    // table files the whole load reads (70)
extern std::atomic<int> g_iLoadDataNum;       // table files finished, successfully or not
extern std::atomic<int> g_iLoadResourceType;  // loading phase: 1 tables, 2 sounds, 3 effects

// A table file larger than this is refused before it is read: its counts times the factor,
// never less than the floor nor more than the ceiling.
constexpr uint64_t kTableSizeFactor = 64;
constexpr uint64_t kTableSizeFloor = 1u << 20;
constexpr uint64_t kTableSizeCeiling = 256u << 20;
uint64_t TableSizeLimit(int32_t rows, int32_t columns);

// Thrown by the field readers when the file does not hold what the row reader asks for.
class CTableFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CProperty {
public:
    enum ELoadState {
        kLoadStarted = 0,
        kLoadFileRead = 1,     // file read, header accepted
        kLoadNoFile = 2,       // missing or empty
        kLoadNoRows = 3,       // row count 0
        kLoadDone = 4,
        kLoadReaderFailed = 5  // the row reader failed or the file is shorter than it says
    };

    CProperty() = default;
    virtual ~CProperty();
    CProperty(const CProperty&) = delete;
    CProperty& operator=(const CProperty&) = delete;

    // Unused entry kept for the table interface; logs a failed check and answers false.
    virtual bool LoadFromFile(const char* path);

    // Loads one table file by full path; true when the load ends in state 4. The progress
    // counters move whatever the outcome.
    bool LoadContent(const char* path);
    // The same on bytes already in memory (tests, tools, benchmarks); `name` stands in for the
    // path in log lines.
    bool LoadContentFromMemory(const void* data, size_t size, const char* name);

    int GetLoadState() const { return m_iLoadState; }
    int GetHeadWord() const { return m_iHeadWord; }
    // The row count as the file declares it (the rows stored may be fewer after a failure).
    int GetRowNum() const { return m_iRowNum; }
    int GetColumnNum() const { return m_iColumnNum; }

protected:
    // The row reader; every table class overrides it. The base only logs a failed check.
    virtual void readBuffer();

    // Field readers, for readBuffer(). Each throws CTableFormatError when the bytes run out.
    void ReadInteger(int& target);
    void ReadInteger(unsigned int& target);
    void ReadInteger(float& target);
    // A string into the string arena (zero-terminated, lives for the run); null for a length of 0 or less.
    void ccReadString2Charbuffer(const char*& target);
    void ccReadString2Charbuffer(char*& target);
    // A string into the caller's buffer, cut to fit and zero-terminated (size >= 1); the whole
    // field is consumed either way.
    void ccReadString2Addr(char* buffer, size_t bufferSize);
    template <size_t N>
    void ccReadString2Addr(char (&buffer)[N]) { ccReadString2Addr(buffer, N); }
    // The stat columns that hero and monster rows share, in file order: HP, attack and defence
    // (base and growth), critical rate and damage, the unused columns in `unused`, speed (base
    // and growth, stored in thousandths), anti-critical, block chance and value, damage rate.
    template <class Row, size_t N>
    void ReadFighterStats(Row& r, float (&unused)[N]) {
        ReadInteger(r.fHpBase);
        ReadInteger(r.fHpGrowth);
        ReadInteger(r.fAttackBase);
        ReadInteger(r.fAttackGrowth);
        ReadInteger(r.fDefenceBase);
        ReadInteger(r.fDefenceGrowth);
        ReadInteger(r.fCritRate);
        ReadInteger(r.fCritDamage);
        for (float& f : unused) ReadInteger(f);
        ReadInteger(r.fSpeedBase);
        ReadInteger(r.fSpeedGrowth);
        r.fSpeedBase /= 1000.0f;
        r.fSpeedGrowth /= 1000.0f;
        ReadInteger(r.fAntiCrit);
        ReadInteger(r.fBlockChance);
        ReadInteger(r.fBlockValue);
        ReadInteger(r.fDamageRate);
    }
    // Award entries with a text, each in file order: kind, text, id, count.
    template <class Entry, size_t N>
    void ReadAwardTextEntries(Entry (&entries)[N]) {
        for (Entry& e : entries) {
            ReadInteger(e.iKind);
            ccReadString2Charbuffer(e.szText);
            ReadInteger(e.iId);
            ReadInteger(e.iCount);
        }
    }
    // Reads past fields the row does not keep.
    void SkipInteger(int count = 1);
    void SkipString(int count = 1);

    // Bytes not yet read; a row reader may use it to bound what it reserves for the declared
    // row count (rows of at least `minRowBytes` each).
    size_t GetRemainBytes() const { return m_iBufferSize - m_iReadPos; }
    int GetReservableRows(size_t minRowBytes) const;

    // The fixed steps of LoadContent.
    bool loadFile2buffer(const char* path);
    void releseBuffer();
    void outputErrorInfo(const char* path);

private:
    bool parseHeader(const char* path);
    bool finishLoad(const char* path);
    const uint8_t* take(size_t n, const char* what);

    int m_iLoadState = kLoadStarted;
    std::vector<uint8_t> m_Buffer;
    const uint8_t* m_pData = nullptr;  // the bytes being read (m_Buffer or the caller's)
    size_t m_iBufferSize = 0;
    size_t m_iReadPos = 0;
    int m_iHeadWord = 0;
    int m_iRowNum = 0;
    int m_iColumnNum = 0;
};

// float -> int truncated toward zero, clamped to the int range (table values are outside input:
// a plain conversion of a value past the range is undefined).
int TruncToInt(float value);
// a x b + c on 32 bits, wrapping instead of overflowing (keys computed from file values).
inline int WrapInt(long long value) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// A lookup that found no row: "[TOLVE]: ERROR: [%d] {%s, %d}" in the log and the engine's
// assertion report "base data not found!" on the console.
void LogTableMiss(int id, const char* function, int line);

// A table text that the game passes to a printf-style formatter: answers `text` when it holds
// no conversion but "%%" and at most `maxCount` of the conversion `conversion` (e.g. 's');
// otherwise logs the table, row id and text and answers an arena copy in which every '%' is
// doubled, so the formatter prints the text as it stands. Null stays null.
const char* CheckTableFormat(const char* text, char conversion, int maxCount, const char* table, int rowId);

}  // namespace Dunmarrow
