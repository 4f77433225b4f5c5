#include "file_utils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "console.h"

namespace eng {

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::withSlash(const std::string& p) {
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
        searchPaths_.insert(searchPaths_.begin(), p);
    } else {
        searchPaths_.push_back(p);
    }
}

static bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name[0] == '/') return isRegularFile(name) ? name : "";
    std::vector<std::string> paths;
    bool notify;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paths = searchPaths_;
        notify = notify_;
    }
    for (const auto& dir : paths) {
        const std::string full = dir + name;
        if (isRegularFile(full)) return full;
    }
    if (isRegularFile(name)) return name;  // relative to the working directory, as a last resort
    if (notify) Console::writef("fullPathForFilename: No file found at %s.", name.c_str());
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    if (name.empty()) return false;
    if (name[0] == '/') return isRegularFile(name);
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paths = searchPaths_;
    }
    for (const auto& dir : paths) {
        if (isRegularFile(dir + name)) return true;
    }
    return isRegularFile(name);
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& name, bool* ok) const {
    std::vector<uint8_t> data;
    if (ok) *ok = false;
    const std::string full = fullPathForFilename(name);
    if (full.empty()) return data;
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) {
        Console::writef("getFileData: cannot open %s (errno %d)", full.c_str(), errno);
        return data;
    }
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        data.insert(data.end(), buffer, buffer + n);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        Console::writef("getFileData: read error on %s", full.c_str());
        data.clear();
        return data;
    }
    if (ok) *ok = true;
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const auto data = getFileData(name);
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
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectoryExist(partial)) continue;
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
