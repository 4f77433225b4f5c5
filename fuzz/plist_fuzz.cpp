// Property lists (XML): the parser on any text, and the tree it gives walked whole.
#include <cstdint>
#include <string_view>

#include "engine/plist.h"
#include "fuzz_support.h"

namespace {

size_t walk(const eng::PlistValue& v, int depth) {
    if (depth > eng::Plist::kMaxDepth + 1) __builtin_trap();  // the nesting limit held
    size_t n = v.asString().size() + v.asData().size();
    n += static_cast<size_t>(v.asInteger() & 1) + (v.asBool() ? 1 : 0) + (v.asReal() > 0 ? 1 : 0);
    for (const eng::PlistValue& item : v.asArray()) n += walk(item, depth + 1);
    for (const auto& entry : v.asDictionary()) n += entry.first.size() + walk(entry.second, depth + 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietOutput();
    const eng::PlistResult r = eng::Plist::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r.ok != r.error.empty()) __builtin_trap();
    walk(r.root, 0);
    return 0;
}
