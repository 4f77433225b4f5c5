#pragma once
// Opens the log file in a fresh directory for one test and hands back what was written.
#include <fstream>
#include <sstream>
#include <string>

#include "Core/Logger.h"
#include "test_support/temp_dir.h"

namespace coretest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Source line numbers vary with edits; tests compare the rest of a record byte for byte.
inline std::string withoutLines(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 5, "line=") == 0) {
            out += "line=#";
            i += 5;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        } else {
            out += text[i++];
        }
    }
    return out;
}

class LogCapture {
public:
    LogCapture() : path_(dir_.file("gamelog.txt")) {
        Dunmarrow::Logger::initializeLogger(path_.c_str(), 1);
    }
    ~LogCapture() { Dunmarrow::Logger::uninitializeLogger(); }

    // The records written so far, without the byte-order mark.
    std::string records() const { return readFile(path_).substr(3); }
    const dmtest::TempDir& dir() const { return dir_; }

private:
    dmtest::TempDir dir_;
    std::string path_;
};

}  // namespace coretest
