#include "Data/doc/Property.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "Core/CharBuffer.h"
#include "Core/Logger.h"
#include "engine/console.h"
#include "engine/file_utils.h"

namespace Dunmarrow {

std::atomic<int> g_iLoadAllDataNum{0};
std::atomic<int> g_iLoadDataNum{0};
std::atomic<int> g_iLoadResourceType{0};

namespace {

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

bool CProperty::LoadContent(const char* path) {
    m_iLoadState = kLoadStarted;
    if (loadFile2buffer(path)) {
        m_pData = m_Buffer.data();
        m_iBufferSize = m_Buffer.size();
        parseHeader(path);
    }
    return finishLoad(path);
}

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

bool CProperty::loadFile2buffer(const char* path) {
    releseBuffer();
    bool ok = false;
    m_Buffer = eng::FileUtils::getInstance()->getFileData(path ? path : "", &ok);
    if (!ok || m_Buffer.empty()) {
        m_Buffer.clear();
        m_iLoadState = kLoadNoFile;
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
        if (m_iRowNum < 0 || m_iColumnNum < 0) throw CTableFormatError("negative row or column count");
        take(static_cast<size_t>(m_iColumnNum) * 4u, "column words");
    } catch (const CTableFormatError& e) {
        Logger::LogFatal("[skerry] read file[%s] header broken: %s", path, e.what());
        m_iLoadState = kLoadReaderFailed;
        return false;
    }
    try {
        readBuffer();
        m_iLoadState = kLoadDone;
    } catch (const CTableFormatError& e) {
        Logger::LogFatal("[skerry] read file[%s] broken at byte %zu: %s", path, m_iReadPos, e.what());
        m_iLoadState = kLoadReaderFailed;
    } catch (const std::exception& e) {
        Logger::LogFatal("[skerry] read file[%s] reader failed: %s", path, e.what());
        m_iLoadState = kLoadReaderFailed;
    } catch (...) {
        m_iLoadState = kLoadReaderFailed;
    }
    return m_iLoadState == kLoadDone;
}

bool CProperty::finishLoad(const char* path) {
    if (m_iLoadState != kLoadDone) outputErrorInfo(path);
    g_iLoadDataNum.fetch_add(1, std::memory_order_relaxed);
    g_iLoadResourceType.store(1, std::memory_order_relaxed);
    releseBuffer();
    return m_iLoadState == kLoadDone;
}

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
    if (n > m_iBufferSize - m_iReadPos) {
        throw CTableFormatError(std::string(what) + " runs past the end of the file");
    }
    const uint8_t* p = m_pData + m_iReadPos;
    m_iReadPos += n;
    return p;
}

void CProperty::ReadInteger(int& target) { target = loadWord(take(4, "integer field")); }

void CProperty::ReadInteger(unsigned int& target) {
    std::memcpy(&target, take(4, "integer field"), sizeof target);
}

void CProperty::ReadInteger(float& target) {
    static_assert(sizeof(float) == 4, "table floats are 4 bytes");
    std::memcpy(&target, take(4, "float field"), sizeof target);
}

void CProperty::ccReadString2Charbuffer(const char*& target) {
    char* text = nullptr;
    ccReadString2Charbuffer(text);
    target = text;
}

void CProperty::ccReadString2Charbuffer(char*& target) {
    target = nullptr;
    int n = 0;
    ReadInteger(n);
    if (n < 0) throw CTableFormatError("negative string length");
    if (n == 0) return;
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
    if (n < 0) throw CTableFormatError("negative string length");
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
    for (int i = 0; i < count; ++i) {
        int n = 0;
        ReadInteger(n);
        if (n < 0) throw CTableFormatError("negative string length");
        take(static_cast<size_t>(n), "string");
    }
}

int CProperty::GetReservableRows(size_t minRowBytes) const {
    if (m_iRowNum <= 0) return 0;
    if (minRowBytes == 0) minRowBytes = 1;
    const size_t fit = GetRemainBytes() / minRowBytes;
    return fit < static_cast<size_t>(m_iRowNum) ? static_cast<int>(fit) : m_iRowNum;
}

int TruncToInt(float value) {
    if (!(value == value)) return 0;  // NaN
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
