/*
 * Turns the bytes of one table file into rows by a fixed sequence: get the bytes, check the
 * header, hand control to the table's readBuffer(), then log, count and release. The field readers
 * all advance one shared read position through take(), which does the bounds check, so a row
 * reader must ask for fields in exact file order. A failed check travels as an exception up to
 * parseHeader(), which turns it into a load state. The byte buffer is gone once a load returns, so
 * nothing stored in a row may point into it.
 */
#include "Data/doc/Property.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "Core/CharBuffer.h"
#include "Core/Logger.h"
#include "engine/console.h"
#include "engine/file_utils.h"
#include "engine/regular_file.h"

namespace Dunmarrow {

std::atomic<int> g_iLoadAllDataNum{0};
std::atomic<int> g_iLoadDataNum{0};
std::atomic<int> g_iLoadResourceType{0};

namespace {

// Builds the value byte by byte, so neither alignment nor the host's byte order matters: bytes 10
// 27 00 00 (hex) give 10000. The memcpy carries the bit pattern into the signed type, so FF FF FF
// FF gives -1.
int32_t loadWord(const uint8_t* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

}  // namespace

CProperty::~CProperty() = default;

bool CProperty::LoadFromFile(const char* /*path*/) {
    LogAssert(nullptr, "LoadFromFile", __LINE__);
    return false;
}

void CProperty::readBuffer() { LogAssert(nullptr, "readBuffer", __LINE__); }

// finishLoad() runs on both paths, so a missing file is still counted as finished and the loading
// screen can reach its total.
bool CProperty::LoadContent(const char* path) {
    m_iLoadState = kLoadStarted;
    if (loadFile2buffer(path)) {
        m_pData = m_Buffer.data();
        m_iBufferSize = m_Buffer.size();
        parseHeader(path);
    }
    return finishLoad(path);
}

// The caller keeps ownership of the bytes and must keep them alive until this returns; they are
// read in place, not copied into m_Buffer.
bool CProperty::LoadContentFromMemory(const void* data, size_t size, const char* name) {
    m_iLoadState = kLoadStarted;
    releseBuffer();
    if (data && size > 0) {
        m_pData = static_cast<const uint8_t*>(data);
        m_iBufferSize = size;
        parseHeader(name);
    } else {
        m_iLoadState = kLoadNoFile;
    }
    return finishLoad(name);
}

uint64_t TableSizeLimit(int32_t rows, int32_t columns) {
    // Every field takes at least 4 bytes; strings take more, so the counts get a generous
    // multiple, and small tables a floor that any real text fits in.
    const uint64_t r = rows > 0 ? static_cast<uint64_t>(rows) : 0;
    const uint64_t c = columns > 0 ? static_cast<uint64_t>(columns) : 0;
    // 12 bytes of header, one word per column, one word per field. 1000 rows of 10 columns need 12
    // + 40 + 40000 = 40052 bytes and may take 64 times that, 2563328. 100 rows of 5 columns need
    // 2032, whose multiple 130048 is raised to the floor.
    const uint64_t need = 12 + 4 * c + 4 * c * r;
    const uint64_t limit = need * kTableSizeFactor;
    if (limit < kTableSizeFloor) return kTableSizeFloor;
    return limit > kTableSizeCeiling ? kTableSizeCeiling : limit;
}

bool CProperty::loadFile2buffer(const char* path) {
    releseBuffer();
    // Set before the first check, so each early return below that sets no other state reports the
    // file as missing or empty.
    m_iLoadState = kLoadNoFile;
    const std::string full = eng::FileUtils::getInstance()->fullPathForFilename(path ? path : "");
    eng::RegularFile file;
    if (full.empty() || file.open(full) != eng::FileStatus::Ok || file.size() == 0) return false;
    // The limit follows from the counts, so the header is read before the rest.
    uint8_t head[12] = {};
    const bool whole = file.readAt(0, head, sizeof head) == static_cast<long long>(sizeof head);
    // A file too short for a header has no counts to go by and gets the floor; parseHeader() then
    // rejects it.
    const uint64_t limit = whole ? TableSizeLimit(loadWord(head + 4), loadWord(head + 8)) : kTableSizeFloor;
    if (file.size() > limit) {
        eng::Console::writef("[skerry] read file[%s]: %llu bytes, more than %d rows of %d columns can take; refused",
                             path, static_cast<unsigned long long>(file.size()), loadWord(head + 4), loadWord(head + 8));
        Logger::LogFatal("[skerry] read file[%s]: %llu bytes, more than %d rows of %d columns can take; refused",
                         path, static_cast<unsigned long long>(file.size()), loadWord(head + 4), loadWord(head + 8));
        m_iLoadState = kLoadReaderFailed;
        return false;
    }
    if (file.readAll(static_cast<size_t>(limit), m_Buffer) != eng::FileStatus::Ok || m_Buffer.empty()) {
        m_Buffer.clear();
        return false;
    }
    return true;
}

bool CProperty::parseHeader(const char* path) {
    m_iLoadState = kLoadFileRead;
    m_iReadPos = 0;
    try {
        ReadInteger(m_iHeadWord);
        ReadInteger(m_iRowNum);
        ReadInteger(m_iColumnNum);
        if (m_iRowNum == 0) {
            eng::Console::writef("[skerry] read file[%s]-Row[%d]-Error!", path, m_iRowNum);
            Logger::LogFatal("[skerry] read file[%s]-Row[%d]-Error!", path, m_iRowNum);
            m_iLoadState = kLoadNoRows;
            return false;
        }
        // Must come before the cast below, where a negative column count would become a huge size.
        // A negative row count would otherwise make a row loop run zero times and the load look
        // complete.
        if (m_iRowNum < 0 || m_iColumnNum < 0) throw CTableFormatError("negative row or column count");
        take(static_cast<size_t>(m_iColumnNum) * 4u, "column words");
    } catch (const CTableFormatError& e) {
        Logger::LogFatal("[skerry] read file[%s] header broken: %s", path, e.what());
        m_iLoadState = kLoadReaderFailed;
        return false;
    }
    try {
        // The state becomes done only if readBuffer() returns. A throw skips that line, and the
        // handlers below set the failed state while the rows already stored stay in the table.
        readBuffer();
        m_iLoadState = kLoadDone;
        // Kept, as a short read always was; but bytes past the last row mean the file is not
        // what its reader thinks, so they are reported.
        if (m_iReadPos < m_iBufferSize) {
            eng::Console::writef("[skerry] read file[%s]: %zu bytes after the last row", path,
                                 m_iBufferSize - m_iReadPos);
            Logger::LogError("[skerry] read file[%s]: %zu bytes after the last row", path,
                             m_iBufferSize - m_iReadPos);
        }
    } catch (const CTableFormatError& e) {
        Logger::LogFatal("[skerry] read file[%s] broken at byte %zu: %s", path, m_iReadPos, e.what());
        m_iLoadState = kLoadReaderFailed;
    } catch (const std::exception& e) {
        // Failures other than a broken format, such as running out of memory, are caught here too,
        // so that no exception leaves the load.
        Logger::LogFatal("[skerry] read file[%s] reader failed: %s", path, e.what());
        m_iLoadState = kLoadReaderFailed;
    } catch (...) {
        m_iLoadState = kLoadReaderFailed;
    }
    return m_iLoadState == kLoadDone;
}

bool CProperty::finishLoad(const char* path) {
    if (m_iLoadState != kLoadDone) outputErrorInfo(path);
    // Relaxed order is enough because the counter only shows progress; it must not be used as a
    // signal that a table's rows are ready for another thread.
    g_iLoadDataNum.fetch_add(1, std::memory_order_relaxed);
    g_iLoadResourceType.store(1, std::memory_order_relaxed);
    releseBuffer();
    return m_iLoadState == kLoadDone;
}

// Runs before a load to drop leftovers and after it to free the file bytes. Clearing size and
// position together keeps their difference, the unread byte count, at 0.
void CProperty::releseBuffer() {
    m_Buffer.clear();
    m_Buffer.shrink_to_fit();
    m_pData = nullptr;
    m_iBufferSize = 0;
    m_iReadPos = 0;
}

void CProperty::outputErrorInfo(const char* path) {
    eng::Console::writef("[skerry] read file filed[%s]!", path);
    Logger::LogFatal("[skerry] read file failed[%s]!", path);
}

const uint8_t* CProperty::take(size_t n, const char* what) {
    // The position never passes the size, so this subtraction cannot wrap, whereas adding n to the
    // position could. On a throw the position stays put, so the logged byte is where the refused
    // piece begins.
    if (n > m_iBufferSize - m_iReadPos) {
        throw CTableFormatError(std::string(what) + " runs past the end of the file");
    }
    const uint8_t* p = m_pData + m_iReadPos;
    m_iReadPos += n;
    return p;
}

void CProperty::ReadInteger(int& target) { target = loadWord(take(4, "integer field")); }

void CProperty::ReadInteger(unsigned int& target) {
    // Copied rather than read through a cast pointer, because a string of odd length before it
    // leaves the field unaligned.
    std::memcpy(&target, take(4, "integer field"), sizeof target);
}

void CProperty::ReadInteger(float& target) {
    static_assert(sizeof(float) == 4, "table floats are 4 bytes");
    std::memcpy(&target, take(4, "float field"), sizeof target);
}

// Reads through a local because a const char* cannot bind to the char*& overload; if the read
// throws, the target keeps its old value.
void CProperty::ccReadString2Charbuffer(const char*& target) {
    char* text = nullptr;
    ccReadString2Charbuffer(text);
    target = text;
}

void CProperty::ccReadString2Charbuffer(char*& target) {
    target = nullptr;
    int n = 0;
    ReadInteger(n);
    if (n <= 0) return;  // no string, and no bytes follow (-1 is how the data says "no text")
    // The length is checked against the file before the arena is asked for space, so a corrupt
    // length cannot cause a large request.
    const uint8_t* bytes = take(static_cast<size_t>(n), "string");
    char* copy = g_CharBufer.newContent(n);
    if (!copy) throw CTableFormatError("string arena refused the string");
    std::memcpy(copy, bytes, static_cast<size_t>(n));
    copy[n] = '\0';
    target = copy;
}

void CProperty::ccReadString2Addr(char* buffer, size_t bufferSize) {
    int n = 0;
    ReadInteger(n);
    if (n < 0) n = 0;  // no string, no bytes
    // Takes the whole field before cutting, so the next read starts at the right byte. A 10-byte
    // string into an 8-byte buffer stores 7 bytes and the terminator.
    const uint8_t* bytes = take(static_cast<size_t>(n), "string");
    if (!buffer || bufferSize == 0) return;
    size_t copy = static_cast<size_t>(n) < bufferSize - 1 ? static_cast<size_t>(n) : bufferSize - 1;
    std::memcpy(buffer, bytes, copy);
    buffer[copy] = '\0';
}

void CProperty::SkipInteger(int count) {
    if (count > 0) take(static_cast<size_t>(count) * 4u, "integer field");
}

void CProperty::SkipString(int count) {
    // Strings vary in length, so each length word has to be read to find the next one; integers
    // can be skipped in one step.
    for (int i = 0; i < count; ++i) {
        int n = 0;
        ReadInteger(n);
        if (n > 0) take(static_cast<size_t>(n), "string");
    }
}

int CProperty::GetReservableRows(size_t minRowBytes) const {
    if (m_iRowNum <= 0) return 0;
    if (minRowBytes == 0) minRowBytes = 1;
    // With 1000 rows declared but 600 bytes left at 12 bytes a row, the answer is 50, so a false
    // row count cannot drive a huge reservation.
    const size_t fit = GetRemainBytes() / minRowBytes;
    return fit < static_cast<size_t>(m_iRowNum) ? static_cast<int>(fit) : m_iRowNum;
}

int TruncToInt(float value) {
    if (!(value == value)) return 0;  // NaN
    // The bound is 2 to the 31st, which a float holds exactly; INT_MAX has no exact float and
    // would round up to it.
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

void LogTableMiss(int id, const char* function, int line) {
    LogLookupError(id, function, line);
    EngineAssertReport("base data not found!", function, line);
}

const char* CheckTableFormat(const char* text, char conversion, int maxCount, const char* table, int rowId) {
    if (!text) return nullptr;
    int count = 0;
    bool safe = true;
    for (const char* p = text; *p; ++p) {
        if (*p != '%') continue;
        // Steps over the second '%' so it is not taken for the start of a new conversion. A '%' at
        // the very end sees the terminator in p[1] and counts as unsafe, as does a width such as
        // "%5d".
        if (p[1] == '%') {
            ++p;
        } else if (p[1] == conversion) {
            ++p;
            if (++count > maxCount) safe = false;
        } else {
            safe = false;
        }
        if (!safe) break;
    }
    if (safe) return text;
    Logger::LogError("[skerry] table[%s] row[%d]: format text \"%s\" takes other values than it is given; shown as plain text",
                     table, rowId, text);
    // Sizes the copy for one extra character per '%': "Rate 50%" has 8 characters and 1 percent
    // sign, so 9 are requested and "Rate 50%%" is written.
    size_t length = 0, percents = 0;
    for (const char* p = text; *p; ++p, ++length) percents += (*p == '%');
    char* copy = g_CharBufer.newContent(static_cast<int>(length + percents));
    if (!copy) return nullptr;
    char* out = copy;
    for (const char* p = text; *p; ++p) {
        *out++ = *p;
        if (*p == '%') *out++ = '%';
    }
    *out = '\0';
    return copy;
}

}  // namespace Dunmarrow
