/*
 * Puts fuzz inputs where file readers can find them and keeps the program's output quiet. A target
 * splits its input with select, then writes the body with writeFile to a path from scratchPath,
 * which makes the scratch folder on first use. The folder and the console setup last for the whole
 * process, so files from one input remain for the next until overwritten.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Core/Logger.h"
#include "engine/console.h"
#include "engine/file_utils.h"

namespace fuzz {
namespace {

std::atomic<size_t> g_consoleBytes{0};

struct Scratch {
    std::string path;
    Scratch() {
        std::string templ = (std::filesystem::temp_directory_path() / "dmfuzz-XXXXXX").string();
        const char* made = ::mkdtemp(templ.data());
        path = made ? made : std::filesystem::temp_directory_path().string();
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

void quietOutput() {
    static const bool done = [] {
        eng::Console::setEcho(false);
        eng::Console::setSink([](const std::string& line) {
            size_t n = 0;
            // Comparing each character reads the whole line, and adding the count to the atomic
            // gives that read a use.
            for (char c : line) n += static_cast<unsigned char>(c) != 0;
            g_consoleBytes.fetch_add(n, std::memory_order_relaxed);
        });
        Dunmarrow::Logger::uninitializeLogger();
        return true;
    }();
    (void)done;
}

const std::string& scratchDir() {
    static Scratch scratch;
    return scratch.path;
}

std::string scratchPath(const std::string& relative) {
    std::filesystem::path full = std::filesystem::path(scratchDir()) / relative;
    std::error_code ec;
    // An error is dropped here; a missing folder shows up as a failed fopen in writeFile.
    std::filesystem::create_directories(full.parent_path(), ec);
    return full.string();
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose runs first so the file is closed even after a short write, and its own result counts
    // because buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

bool writeFile(const std::string& path, std::string_view text) {
    return writeFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void searchScratchOnly() {
    auto* files = eng::FileUtils::getInstance();
    files->setSearchPaths({scratchDir()});
    files->setPopupNotify(false);
}

bool select(const uint8_t* data, size_t size, Selected& out) {
    if (!data || size == 0) return false;
    out.selector = data[0];
    // A one-byte input is accepted: size becomes 0 and data points one past the end, so it must
    // not be read.
    out.data = data + 1;
    out.size = size - 1;
    return true;
}

}  // namespace fuzz

// Read by the undefined-behaviour sanitizer at start-up; UBSAN_OPTIONS still overrides.
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1:suppressions=" DM_UBSAN_SUPPRESSIONS;
}
