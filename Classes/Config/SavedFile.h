#pragma once
// Small files the game keeps in its writable directory: bounded path building, whole reads
// and writes that never leave a torn file (a temporary file, flushed, then renamed).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Dunmarrow {
namespace Config {

// Longest path the game builds for its own files.
constexpr size_t kMaxSavedPath = 256;

// "%s/<name>" under `dir` into `out`; false (and a log line) when the result would not fit
// kMaxSavedPath - 1 characters or `dir` is empty.
bool formatSavedPath(std::string& out, const char* dir, const char* name);

// The whole file when it is a regular file of at most `limit` bytes; false (and a line unless
// it is missing) otherwise.
bool readSavedFile(const std::string& path, std::vector<uint8_t>& out, size_t limit);

// Writes `bytes` to "<path>.tmp", flushes it to the disk and renames it over `path`. On any
// failure the temporary file is removed, `path` keeps its old content and false is returned.
bool writeSavedFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Little-endian fields of the saved files.
void putI32(std::vector<uint8_t>& out, int32_t v);
int32_t getI32(const uint8_t* p);

}  // namespace Config
}  // namespace Dunmarrow
