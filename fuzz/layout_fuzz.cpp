// Layout files (JSON widget trees): the reader on any text; a tree it gives is walked whole.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ref.h"
#include "engine/ui/layout_reader.h"
#include "fuzz_support.h"

namespace {

size_t walk(eng::Node* node, int depth) {
    if (depth > 4096) __builtin_trap();
    size_t n = 1;
    for (eng::Node* child : node->getChildren()) n += walk(child, depth + 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        fuzz::searchScratchOnly();
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::AutoreleasePool::instance().drain();
    const long live = eng::Ref::liveObjects();
    eng::ui::LayoutLoad load = eng::ui::LayoutReader::loadFromText(text, "fuzz.json");
    if ((load.root != nullptr) == !load.error.empty()) __builtin_trap();
    if (load.root) walk(load.root, 0);
    // The tree is autoreleased: one drain, as at the end of a frame, frees all of it.
    eng::AutoreleasePool::instance().drain();
    if (eng::Ref::liveObjects() != live) __builtin_trap();
    return 0;
}
