#pragma once
// The string arena: texts that live for the whole run (table strings, localized texts) are cut
// one after another from large pools instead of one heap block each. Nothing is given back
// piece by piece; texts handed out never move.
//
// No lock: one thread writes at a time (the main thread during start-up, then the resource
// thread while it loads the tables).
#include <memory>
#include <vector>

namespace Dunmarrow {

class CCharBuffer {
public:
    static constexpr int kStandardPoolSize = 1048576;  // 1 MiB
    static constexpr int kMinimumPoolSize = 1024;

    // One block of the arena. Invariant: size = used + free; pieces lie back to back from the
    // start, each followed by two zero bytes.
    class CMemoryPool {
    public:
        CMemoryPool() = default;
        ~CMemoryPool();
        CMemoryPool(const CMemoryPool&) = delete;
        CMemoryPool& operator=(const CMemoryPool&) = delete;

        // Frees an earlier buffer and allocates `size` bytes; false when size is refused.
        bool initializePool(int size);
        // Room for a piece of n bytes and its two zeros.
        bool hasFreeSize(int n) const;
        // Cuts n + 2 bytes at the cursor; the first also copies n bytes of `text`.
        char* cacheContent(const char* text, int n);
        char* cacheContent(int n);
        void clearPool();

        const char* buffer() const { return buffer_.get(); }
        int size() const { return size_; }
        int freeSize() const { return free_; }
        int usedSize() const { return used_; }

    private:
        std::unique_ptr<char[]> buffer_;
        char* cursor_ = nullptr;
        int size_ = 0;
        int free_ = 0;
        int used_ = 0;
    };

    // The one process-wide arena (g_CharBufer) is built with this; a second such object in
    // the same process reports "CCharBuffer: Only initialize once!" and goes on.
    CCharBuffer();
    // An arena of its own that does not count as the process-wide one (tests, tools).
    struct Private {};
    explicit CCharBuffer(Private);
    ~CCharBuffer();
    CCharBuffer(const CCharBuffer&) = delete;
    CCharBuffer& operator=(const CCharBuffer&) = delete;

    // Creates the first pool; a later call changes nothing and reports it.
    void initialize();
    // A copy of a zero-terminated text followed by two zeros; null for an empty or null text.
    char* copyContent(const char* text);
    // n + 2 bytes whose last two are zero; the first n are the caller's to fill. Null for
    // n <= 0 or a size the arena cannot count.
    char* newContent(int n);
    // Frees every pool; every text handed out is gone.
    void clearBuffer();

    bool isInitialized() const { return initialized_; }
    size_t poolCount() const { return pools_.size(); }
    const CMemoryPool& pool(size_t index) const { return *pools_[index]; }

private:
    char* store(const char* text, int n);

    std::vector<std::unique_ptr<CMemoryPool>> pools_;
    bool initialized_ = false;
};

extern CCharBuffer g_CharBufer;

}  // namespace Dunmarrow
