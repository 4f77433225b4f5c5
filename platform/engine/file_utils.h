#pragma once
// File utilities: the writable directory, ordered resource search paths and whole-file reads.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "regular_file.h"

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Directory the game may write to; always ends with '/'.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Search paths are tried in order; each ends with '/'. A relative resource name is looked up
    // under each in turn; an absolute name is used as it is.
    std::vector<std::string> getSearchPaths() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);

    // Full path of the first regular file that matches, or "" when none exists (logs a notice
    // when enabled). A FIFO, folder or device in a match's place is logged and passed over.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole file as bytes; empty when missing, unreadable or larger than `limit` (check ok for
    // the difference with an empty file). Opened through RegularFile (regular_file.h).
    std::vector<uint8_t> getFileData(const std::string& name, bool* ok = nullptr,
                                     size_t limit = kMaxResource) const;
    std::string getStringFromFile(const std::string& name, size_t limit = kMaxResource) const;
    // The first `limit` bytes at most, for files whose useful part is their start.
    std::vector<uint8_t> getFileHead(const std::string& name, size_t limit, bool* ok = nullptr) const;

    bool createDirectory(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;

    // The engine's "file not found" notice, on by default.
    void setPopupNotify(bool on);
    bool isPopupNotify() const;

    // Back to an empty state (tests).
    void reset();

private:
    FileUtils() = default;
    static std::string withSlash(const std::string& p);
    mutable std::mutex mutex_;
    std::string writable_;
    std::vector<std::string> searchPaths_;
    bool notify_ = true;
};

}  // namespace eng
