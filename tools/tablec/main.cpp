// dunmarrow-tablec: compiles a readable table source into a .dat file, or dumps a .dat as source.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "table_source.h"

namespace {

// Binary mode keeps the bytes unchanged, which a .dat needs. An empty file gives an empty string
// and true.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Returns 2 for a wrong command line, while failures in the work itself return 1.
int usage() {
    std::cerr << "usage: dunmarrow-tablec compile <source.txt> <out.dat>\n"
                 "       dunmarrow-tablec dump <file.dat> <source.txt>\n";
    return 2;
}

// The whole table is compiled in memory before any output is opened, so a source error leaves the
// old file alone.
int compile(const std::string& sourcePath, const std::string& outPath) {
    std::string text;
    if (!readFile(sourcePath, text)) {
        std::cerr << sourcePath << ": cannot read\n";
        return 1;
    }
    std::vector<uint8_t> dat;
    tablec::SourceError error;
    if (!tablec::compileText(text, dat, error)) {
        std::cerr << sourcePath << ":" << error.line << ": " << error.message << "\n";
        return 1;
    }
    // Write beside the target and rename, so a failed run never leaves half a table behind.
    const std::string temp = outPath + ".part";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(dat.data()), static_cast<std::streamsize>(dat.size()));
    out.close();
    // The stream keeps its failed state, so this one test after close() covers opening, writing
    // and the final flush. The rename runs only if all of them worked.
    if (!out || std::rename(temp.c_str(), outPath.c_str()) != 0) {
        std::remove(temp.c_str());
        std::cerr << outPath << ": cannot write\n";
        return 1;
    }
    return 0;
}

// The .dat holds no column names, so they come from the source file. That source is parsed in
// full, and a bad row in it stops the dump too.
int dump(const std::string& datPath, const std::string& sourcePath) {
    std::string bytes, sourceText;
    if (!readFile(datPath, bytes)) {
        std::cerr << datPath << ": cannot read\n";
        return 1;
    }
    if (!readFile(sourcePath, sourceText)) {
        std::cerr << sourcePath << ": cannot read\n";
        return 1;
    }
    tablec::TableSource source;
    tablec::SourceError error;
    if (!tablec::parseSource(sourceText, source, error)) {
        std::cerr << sourcePath << ":" << error.line << ": " << error.message << "\n";
        return 1;
    }
    std::string text, message;
    const std::vector<uint8_t> dat(bytes.begin(), bytes.end());
    if (!tablec::dumpDat(dat, source.columns, text, message)) {
        std::cerr << datPath << ": " << message << "\n";
        return 1;
    }
    // Printed only after the whole file was decoded, so a failed dump puts no partial table on
    // standard output.
    std::cout << text;
    return std::cout.good() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name, the command and two paths make four.
    if (argc != 4) return usage();
    const std::string command = argv[1];
    if (command == "compile") return compile(argv[2], argv[3]);
    if (command == "dump") return dump(argv[2], argv[3]);
    return usage();
}
