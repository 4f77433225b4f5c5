#include "Config/SavedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Core/Logger.h"
#include "Core/TextUtil.h"
#include "engine/regular_file.h"

namespace Dunmarrow {
namespace Config {

bool formatSavedPath(std::string& out, const char* dir, const char* name) {
    out.clear();
    if (!dir || !*dir || !name) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no writable directory for %s", name ? name : "?");
        return false;
    }
    char buffer[kMaxSavedPath];
    if (!appFormatPath(buffer, sizeof buffer, "%s/%s", dir, name)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "path of %s is too long", name);
        return false;
    }
    out.assign(buffer);
    return true;
}

namespace {

// The rename itself lives in the directory: flush it too, so a power cut right after a save
// finds the new file rather than the old one or none. Best effort: the file is already whole.
void syncDirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0)
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "cannot flush the folder of %s (%s)", path.c_str(),
                       std::strerror(errno));
    ::close(fd);
}

}  // namespace

bool readSavedFile(const std::string& path, std::vector<uint8_t>& out, size_t limit) {
    out.clear();
    // A FIFO, folder or device in the file's place, or a file far larger than ours, is refused
    // (the open writes the console line) and the defaults stay.
    const eng::FileStatus status = eng::readRegularFile(path, limit, out);
    if (status == eng::FileStatus::Ok) return true;
    if (status != eng::FileStatus::Missing)
        Logger::LogError("saved file %s %s; ignored", path.c_str(), eng::describeFileStatus(status));
    return false;
}

bool writeSavedFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "cannot write %s (%s)", path.c_str(),
                        std::strerror(errno));
        return false;
    }
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ok = false;
        else done += static_cast<size_t>(w);
    }
    const int err = errno;
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "cannot write %s (%s); the old file is kept",
                        path.c_str(), std::strerror(err ? err : errno));
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

void putI32(std::vector<uint8_t>& out, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

int32_t getI32(const uint8_t* p) {
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(u);
}

}  // namespace Config
}  // namespace Dunmarrow
