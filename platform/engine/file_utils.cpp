/*
 * Finds resources by trying a name under each search path and reads them whole or in part.
 * Settings sit behind one mutex, and lookups copy the path list under it and release it before
 * touching the disk or the console. Reads resolve the name through fullPathForFilename() and leave
 * the opening to the regular file helpers. The directory calls take their path as given, without
 * the search paths.
 */
#include "file_utils.h"

#include <sys/stat.h>

#include <cerrno>

#include "console.h"

namespace eng {

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::withSlash(const std::string& p) {
    // An empty path stays empty and does not become "/", so an empty search path means the working
    // directory and not the root. "res" becomes "res/".
    if (p.empty() || p.back() == '/') return p;
    return p + "/";
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writable_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    writable_ = withSlash(path);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string p = withSlash(path);
    if (front) {
        // In front, the path is tried before the others and can override their files; at the back
        // it only fills gaps.
        searchPaths_.insert(searchPaths_.begin(), p);
    } else {
        searchPaths_.push_back(p);
    }
}

namespace {

enum class Entry { None, Regular, Other };

// stat follows symbolic links, so a link to a regular file counts as Regular. Any failure of stat,
// such as a folder that may not be entered, counts as None.
Entry entryAt(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return Entry::None;
    return S_ISREG(st.st_mode) ? Entry::Regular : Entry::Other;
}

// True for a regular file; something else by that name is logged, since it stands where a
// resource should be and a player would otherwise only see the resource missing.
bool isUsableFile(const std::string& path) {
    switch (entryAt(path)) {
        case Entry::Regular: return true;
        case Entry::Other:
            Console::writef("file %s is not a regular file; passed over", path.c_str());
            return false;
        case Entry::None: return false;
    }
    return false;
}

}  // namespace

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // An absolute name skips the search paths, and a miss returns "" without the notice below.
    if (name[0] == '/') return isUsableFile(name) ? name : "";
    std::vector<std::string> paths;
    bool notify;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paths = searchPaths_;
        notify = notify_;
    }
    // The first match wins: with paths "a/" and "b/", "x.png" is tried as a/x.png, b/x.png and
    // then plain x.png.
    for (const auto& dir : paths) {
        const std::string full = dir + name;
        if (isUsableFile(full)) return full;
    }
    if (isUsableFile(name)) return name;  // relative to the working directory, as a last resort
    if (notify) Console::writef("fullPathForFilename: No file found at %s.", name.c_str());
    return "";
}

// Searches in the same order as fullPathForFilename() but logs nothing, neither a miss nor a
// folder in the file's place, so it suits callers that only ask.
bool FileUtils::isFileExist(const std::string& name) const {
    if (name.empty()) return false;
    if (name[0] == '/') return entryAt(name) == Entry::Regular;
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paths = searchPaths_;
    }
    for (const auto& dir : paths) {
        if (entryAt(dir + name) == Entry::Regular) return true;
    }
    return entryAt(name) == Entry::Regular;
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& name, bool* ok, size_t limit) const {
    std::vector<uint8_t> data;
    // Set to false up front, so each early return reports failure and only a completed read turns
    // it true.
    if (ok) *ok = false;
    const std::string full = fullPathForFilename(name);
    if (full.empty()) return data;
    // Swapped for something else since the lookup: refused and logged by the open.
    if (readRegularFile(full, limit, data) != FileStatus::Ok) return data;
    if (ok) *ok = true;
    return data;
}

std::vector<uint8_t> FileUtils::getFileHead(const std::string& name, size_t limit, bool* ok) const {
    std::vector<uint8_t> data;
    if (ok) *ok = false;
    const std::string full = fullPathForFilename(name);
    if (full.empty()) return data;
    if (readRegularFileHead(full, limit, data) != FileStatus::Ok) return data;
    if (ok) *ok = true;
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name, size_t limit) const {
    // Passes no ok flag, so a missing file, one over the limit and an empty one all come back as
    // ""; callers that must tell them apart use getFileData().
    const auto data = getFileData(name, nullptr, limit);
    return std::string(data.begin(), data.end());
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    // Create each missing component in turn, like mkdir -p.
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" gives "/a", then "/a/b" once
        // find returns npos, which also ends the loop. A trailing slash only adds a last round on
        // a folder that already exists.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectoryExist(partial)) continue;
        // EEXIST is let through because another process may have made the folder since the check.
        // If a plain file has that name, the final isDirectoryExist() returns false.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectoryExist(path);
}

void FileUtils::setPopupNotify(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    notify_ = on;
}

bool FileUtils::isPopupNotify() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return notify_;
}

void FileUtils::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    writable_.clear();
    searchPaths_.clear();
    notify_ = true;
}

}  // namespace eng
