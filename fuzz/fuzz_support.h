#pragma once
// What every fuzz target shares: a scratch folder for parsers that only read files, file
// writing, and a quiet console (the lines are still formatted and walked, so a bad format
// argument shows up under the sanitizers).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Once per process: console echo off, a sink that touches every line, the log file closed.
void quietOutput();

// One fresh folder per process, removed at exit; ends without '/'.
const std::string& scratchDir();
// scratchDir() + "/" + relative, with the folders in between made.
std::string scratchPath(const std::string& relative);

// Replaces the file with exactly these bytes; false when it cannot be written.
bool writeFile(const std::string& path, const uint8_t* data, size_t size);
bool writeFile(const std::string& path, std::string_view text);

// The resource search paths reduced to the scratch folder (for readers that look files up).
void searchScratchOnly();

// Splits the first byte off an input: the selector of what the rest is fed to.
struct Selected {
    uint8_t selector = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
};
bool select(const uint8_t* data, size_t size, Selected& out);

}  // namespace fuzz
