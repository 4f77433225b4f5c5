/*
 * Keeps long-lived texts in large pools. copyContent() and newContent() check the length and hand
 * it to store(), which picks the first pool with room or adds a new one; that pool then cuts the
 * piece at its cursor. Cutting does not reallocate the buffer, so earlier pointers stay valid
 * until clearBuffer() or the arena's destructor frees the pools. initialize() makes the first pool
 * ahead of time, but store() also copes with an empty list.
 */
#include "Core/CharBuffer.h"

#include <atomic>
#include <climits>
#include <cstring>

#include "Core/Logger.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace {

// Counts arenas built with the default constructor. It is not lowered on destruction, so a second
// one is reported even after the first is gone.
std::atomic<int> g_sharedArenas{0};

// "[TOLVE]: TIPS: Info{...}" to the console and as a trace or a fatal record.
void tipsLine(bool fatal, const char* text, const char* function, int line) {
    static const char kFormat[] = "[TOLVE]: TIPS: Info{%s} [func=%s,line=%d]";
    eng::Console::writef(kFormat, text, function, line);
    if (fatal) {
        Logger::LogFatal(kFormat, text, function, line);
    } else {
        Logger::LogTrace(kFormat, text, function, line);
    }
}

}  // namespace

CCharBuffer g_CharBufer;

// ---- CMemoryPool ----

CCharBuffer::CMemoryPool::~CMemoryPool() { clearPool(); }

bool CCharBuffer::CMemoryPool::initializePool(int size) {
    if (size < kMinimumPoolSize) {
        EngineAssertReport("CMemoryPool: pool size below 1024 bytes!", __FUNCTION__, __LINE__);
        return false;
    }
    // Pieces cut from an earlier buffer dangle from here on; a refused size returns above and
    // leaves that buffer alone.
    clearPool();
    buffer_.reset(new char[static_cast<size_t>(size)]);
    cursor_ = buffer_.get();
    size_ = size;
    free_ = size;
    used_ = 0;
    return true;
}

// With 1024 bytes free, n = 1021 passes because 1023 < 1024, while n = 1022 is refused.
bool CCharBuffer::CMemoryPool::hasFreeSize(int n) const {
    // n + 2 strictly below free: a piece that would fill the pool exactly goes elsewhere.
    return n >= 0 && static_cast<long long>(n) + 2 < free_;
}

char* CCharBuffer::CMemoryPool::cacheContent(int n) {
    if (!buffer_ || !hasFreeSize(n)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s", "cacheContent: cache not enough!");
        DM_ASSERT_INFO(false, "cacheContent: cache not enough!");
        return nullptr;
    }
    char* piece = cursor_;
    // The zeros go in before any text, so a piece from newContent() is already terminated when the
    // caller starts to fill it.
    piece[n] = '\0';
    piece[n + 1] = '\0';
    cursor_ += n + 2;
    free_ -= n + 2;
    used_ += n + 2;
    return piece;
}

char* CCharBuffer::CMemoryPool::cacheContent(const char* text, int n) {
    char* piece = cacheContent(n);
    if (piece && n > 0) std::memcpy(piece, text, static_cast<size_t>(n));
    return piece;
}

void CCharBuffer::CMemoryPool::clearPool() {
    buffer_.reset();
    cursor_ = nullptr;
    size_ = 0;
    free_ = 0;
    used_ = 0;
}

// ---- CCharBuffer ----

CCharBuffer::CCharBuffer() {
    if (g_sharedArenas.fetch_add(1) > 0) {
        EngineAssertReport("CCharBuffer: Only initialize once!", __FUNCTION__, __LINE__);
    }
}

CCharBuffer::CCharBuffer(Private) {}

CCharBuffer::~CCharBuffer() { clearBuffer(); }

void CCharBuffer::initialize() {
    if (initialized_) {
        tipsLine(true, "CharBuffer initialize multi-time, already initialized!", __FUNCTION__, __LINE__);
        return;
    }
    initialized_ = true;
    auto first = std::make_unique<CMemoryPool>();
    first->initializePool(kStandardPoolSize);
    pools_.push_back(std::move(first));
    tipsLine(false, "CharBuffer initialize successful!", __FUNCTION__, __LINE__);
}

char* CCharBuffer::copyContent(const char* text) {
    if (!text) return nullptr;
    const size_t n = std::strlen(text);
    if (n == 0) return nullptr;
    if (n > static_cast<size_t>(INT_MAX - 4)) {
        Logger::LogError("CharBuffer: String too large: %zu", n);
        return nullptr;
    }
    return store(text, static_cast<int>(n));
}

char* CCharBuffer::newContent(int n) {
    if (n <= 0) return nullptr;
    if (n > INT_MAX - 4) {
        // A length read from a file; no pool could be counted in 32 bits.
        Logger::LogError("CharBuffer: String too large: %d", n);
        return nullptr;
    }
    return store(nullptr, n);
}

char* CCharBuffer::store(const char* text, int n) {
    CMemoryPool* target = nullptr;
    for (auto& pool : pools_) {
        if (pool->hasFreeSize(n)) {
            target = pool.get();
            break;
        }
    }
    if (!target) {
        int size = kStandardPoolSize;
        // Reached from n = 1048574, where n + 2 equals the standard size. Asking for n + 4 bytes
        // satisfies the strict test in hasFreeSize(), and at the largest accepted n, INT_MAX - 4,
        // the size is exactly INT_MAX.
        if (n + 2 >= kStandardPoolSize) {
            Logger::LogWarn("CharBuffer: String too large: %d", n);
            size = n + 4;
        }
        auto fresh = std::make_unique<CMemoryPool>();
        fresh->initializePool(size);
        target = fresh.get();
        pools_.push_back(std::move(fresh));
    }
    return text ? target->cacheContent(text, n) : target->cacheContent(n);
}

void CCharBuffer::clearBuffer() { pools_.clear(); }

}  // namespace Dunmarrow
