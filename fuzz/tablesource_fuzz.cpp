// The table compiler's source reader: any text either fails with a line, or compiles to a .dat
// that dumps back to a source compiling to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "table_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietOutput();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tablec::TableSource source;
    tablec::SourceError error;
    if (!tablec::parseSource(text, source, error)) return 0;
    std::vector<uint8_t> dat;
    if (!tablec::compileSource(source, dat, error)) return 0;
    std::string dumped, dumpError;
    if (!tablec::dumpDat(dat, source.columns, dumped, dumpError)) __builtin_trap();
    std::vector<uint8_t> again;
    if (!tablec::compileText(dumped, again, error)) __builtin_trap();
    if (again != dat) __builtin_trap();
    return 0;
}
