#pragma once
// Every file the game reads is opened here. A FIFO, folder or device put in a file's place must
// neither hang start-up nor read as an empty file: the open never blocks (O_NONBLOCK), and the
// opened descriptor (fstat, so nothing can be swapped in between) must be a regular file. Each
// read names a size limit fitting what the file holds, so a huge file costs neither memory nor
// time; a refusal writes one console line naming the file and why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class FileStatus {
    Ok,
    Missing,     // no such file (not logged: callers say what a missing file means)
    NotRegular,  // a FIFO, folder, device or socket in the file's place
    TooLarge,    // larger than the reader's limit
    Failed,      // cannot be opened or read (permissions, I/O error)
};

// One open regular file, closed with the object.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens `path` for reading; `extraFlags` are added to the open (O_NOFOLLOW for a key).
    // Refusals other than Missing are logged.
    FileStatus open(const std::string& path, int extraFlags = 0);
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Size and mode as the open descriptor saw them.
    uint64_t size() const { return size_; }
    uint32_t mode() const { return mode_; }
    uint32_t owner() const { return owner_; }

    // Up to `n` bytes at `offset`; the count read (short at the end of the file), -1 on error.
    long long readAt(uint64_t offset, void* out, size_t n) const;
    // The whole file when it holds at most `limit` bytes; TooLarge (logged) otherwise. A file that
    // grows while it is read is cut at the limit and refused the same way.
    FileStatus readAll(size_t limit, std::vector<uint8_t>& out) const;
    // The first `limit` bytes at most, whatever the file's size.
    FileStatus readHead(size_t limit, std::vector<uint8_t>& out) const;

    void close();

private:
    int fd_ = -1;
    std::string path_;
    uint64_t size_ = 0;
    uint32_t mode_ = 0;
    uint32_t owner_ = 0;
};

// Shorthands: open and read the whole file (at most `limit`), or its first `limit` bytes.
FileStatus readRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& out);
FileStatus readRegularFileHead(const std::string& path, size_t limit, std::vector<uint8_t>& out);

// "is not a regular file" and so on, for callers' own lines.
const char* describeFileStatus(FileStatus status);

// Size limits of the resources whose size nothing in them fixes.
constexpr size_t kMaxJsonResource = 1u << 20;     // the JSON configuration files
constexpr size_t kMaxDocumentResource = 16u << 20;  // layouts, armatures, property lists, texts
constexpr size_t kMaxResource = 64u << 20;        // anything else read whole

}  // namespace eng
