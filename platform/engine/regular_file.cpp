/*
 * Opens a path, accepts it only if the descriptor turns out to be a regular file, and then reads
 * it in bounded amounts. A successful open stores the descriptor and what fstat reported, and the
 * read methods work from that state through readAt. Failures travel back as a FileStatus, with the
 * output buffer left empty. The free functions at the end wrap one open and one read around a
 * temporary object.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console.h"

namespace eng {

namespace {

// Words for the refusal line in open, which calls this only once S_ISREG has failed.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

RegularFile::~RegularFile() { close(); }

// Can be called repeatedly: fd_ goes back to -1, so the destructor does not close a descriptor
// number that may by then belong to another file.
void RegularFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

FileStatus RegularFile::open(const std::string& path, int extraFlags) {
    // An object can be reused: the previous file is closed first, so a failed open leaves it
    // closed rather than still reading the old file.
    close();
    path_ = path;
    if (path.empty()) return FileStatus::Missing;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    int fd;
    // A signal can interrupt the open before it completes; that is no verdict on the file, so it
    // is tried again.
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | extraFlags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist there
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return FileStatus::Missing;
        Console::writef("file %s cannot be opened (%s); refused", path.c_str(), std::strerror(errno));
        return FileStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Console::writef("file %s cannot be examined (%s); refused", path.c_str(), std::strerror(errno));
        ::close(fd);
        return FileStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        Console::writef("file %s is %s, not a regular file; refused", path.c_str(), kindOf(st.st_mode));
        ::close(fd);
        return FileStatus::NotRegular;
    }
    // Reads of a regular file never block; the flag only mattered for the open.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The descriptor is stored only after every check has passed, so isOpen() is true just for a
    // regular file. The error paths above close the local fd themselves.
    fd_ = fd;
    size_ = static_cast<uint64_t>(st.st_size);
    mode_ = static_cast<uint32_t>(st.st_mode);
    owner_ = static_cast<uint32_t>(st.st_uid);
    return FileStatus::Ok;
}

// pread takes an explicit offset and leaves the descriptor's position alone, so reads do not
// affect one another. The loop continues after short reads until n bytes have arrived or the file
// ends.
long long RegularFile::readAt(uint64_t offset, void* out, size_t n) const {
    if (fd_ < 0) return -1;
    size_t got = 0;
    auto* bytes = static_cast<uint8_t*>(out);
    while (got < n) {
        const ssize_t r = ::pread(fd_, bytes + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        // An error discards the count of bytes read so far, though out may already hold some of
        // them.
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return static_cast<long long>(got);
}

FileStatus RegularFile::readAll(size_t limit, std::vector<uint8_t>& out) const {
    out.clear();
    if (fd_ < 0) return FileStatus::Failed;
    // Checked before the buffer is sized, so an oversized file costs no allocation.
    if (size_ > limit) {
        Console::writef("file %s holds %llu bytes, more than the %zu its kind may; refused", path_.c_str(),
                        static_cast<unsigned long long>(size_), limit);
        return FileStatus::TooLarge;
    }
    // One byte past the limit tells a file that grew since the fstat.
    out.resize(static_cast<size_t>(size_) < limit ? static_cast<size_t>(size_) + 1 : limit + 1);
    // With a limit of 100 and a file of 100 bytes the buffer holds 101. A count of 100 is
    // accepted, while 101 shows that the file has grown and is refused below.
    const long long got = readAt(0, out.data(), out.size());
    if (got < 0) {
        Console::writef("file %s cannot be read (%s); refused", path_.c_str(), std::strerror(errno));
        out.clear();
        return FileStatus::Failed;
    }
    if (static_cast<size_t>(got) > limit) {
        Console::writef("file %s grew past the %zu bytes its kind may while it was read; refused", path_.c_str(),
                        limit);
        out.clear();
        return FileStatus::TooLarge;
    }
    // Trims the spare byte, and more if the file shrank after the open.
    out.resize(static_cast<size_t>(got));
    return FileStatus::Ok;
}

// A file shorter than limit is no error: out shrinks to what was there, and an empty file gives Ok
// with an empty buffer.
FileStatus RegularFile::readHead(size_t limit, std::vector<uint8_t>& out) const {
    out.clear();
    if (fd_ < 0) return FileStatus::Failed;
    out.resize(limit);
    const long long got = readAt(0, out.data(), limit);
    if (got < 0) {
        Console::writef("file %s cannot be read (%s); refused", path_.c_str(), std::strerror(errno));
        out.clear();
        return FileStatus::Failed;
    }
    out.resize(static_cast<size_t>(got));
    return FileStatus::Ok;
}

FileStatus readRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& out) {
    // Cleared here as well because readAll does not run when the open fails, and the caller's old
    // bytes must not pass for the file's content.
    out.clear();
    RegularFile file;
    const FileStatus status = file.open(path);
    return status == FileStatus::Ok ? file.readAll(limit, out) : status;
}

FileStatus readRegularFileHead(const std::string& path, size_t limit, std::vector<uint8_t>& out) {
    out.clear();
    RegularFile file;
    const FileStatus status = file.open(path);
    return status == FileStatus::Ok ? file.readHead(limit, out) : status;
}

const char* describeFileStatus(FileStatus status) {
    switch (status) {
        case FileStatus::Ok: return "was read";
        case FileStatus::Missing: return "is missing";
        case FileStatus::NotRegular: return "is not a regular file";
        case FileStatus::TooLarge: return "is larger than its kind may be";
        case FileStatus::Failed: return "cannot be read";
    }
    // Reached only by a value outside the enumerators.
    return "cannot be read";
}

}  // namespace eng
