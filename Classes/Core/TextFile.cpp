#include "Core/TextFile.h"

#include <cstring>

#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "engine/console.h"
#include "engine/file_utils.h"

namespace Dunmarrow {
namespace {

constexpr unsigned char kMark[3] = {0xEF, 0xBB, 0xBF};
// Zero bytes after the file's content: the last line's terminator and some slack.
constexpr size_t kTailZeros = 4;

// A line that is not well-formed UTF-8 (a cut-off or foreign-encoded file) is kept, since
// callers decide what to do with it, but recorded and counted.
void checkLine(const char* line, const char* path, int* badLines) {
    if (!line[0]) return;
    int32_t length = 0;
    int32_t position = 0;
    if (IsLegalUtf8String(line, length, position)) return;
    Logger::LogError("Filename = [%s]: not UTF-8 at byte %d of line [%.64s]", path,
                     static_cast<int>(position), line);
    if (badLines) ++*badLines;
}

}  // namespace

int LoadFileToLinesAndriod(std::vector<char*>& lines, const char* path, char*& data,
                           int* badLines) {
    data = nullptr;
    if (badLines) *badLines = 0;
    if (!path || !path[0]) return static_cast<int>(lines.size());
    const std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getFileData(path, nullptr, eng::kMaxDocumentResource);
    if (bytes.empty()) {
        eng::Console::writef("LoadFileToLinesAndriod: nothing read from [%s]", path);
        return static_cast<int>(lines.size());
    }

    const size_t size = bytes.size();
    // The content and the last line live in one buffer, so every line stays valid as long as
    // the caller keeps `data` (also across later loads and on any thread).
    data = new char[size + kTailZeros];
    std::memcpy(data, bytes.data(), size);
    std::memset(data + size, 0, kTailZeros);

    size_t start = 0;
    if (size >= sizeof kMark && std::memcmp(data, kMark, sizeof kMark) == 0) {
        start = sizeof kMark;
    } else {
        EngineAssertReport("LoadFileToLinesAndriod UTF-8 BOM[0xEF,0xBB,0xBF]", __FUNCTION__, __LINE__);
    }

    size_t lineStart = start;
    for (size_t i = start; i < size; ++i) {
        if (data[i] != '\n') continue;
        char* line = data + lineStart;
        if (i > lineStart && data[i - 1] == '\r') {
            data[i - 1] = '\0';
            data[i] = '\0';
        } else {
            data[i] = '\0';
            EngineAssertReport("Read data error!", __FUNCTION__, __LINE__);
            Logger::LogError("Filename = [%s],[%s]", path, line);
        }
        checkLine(line, path, badLines);
        lines.push_back(line);
        lineStart = i + 1;
    }
    checkLine(data + lineStart, path, badLines);
    lines.push_back(data + lineStart);  // the text after the last line feed, maybe empty
    return static_cast<int>(lines.size());
}

}  // namespace Dunmarrow
