// Image files as the caches read them from the resources: even selector, a picture whose PNG
// header gives the texture's size; odd selector, a sprite sheet's frame list (.plist) next to a
// small valid picture.
#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "engine/texture_cache.h"
#include "fuzz_support.h"

namespace {

// A 24-byte PNG start: signature, IHDR length and type, 64 x 32.
const uint8_t kSmallPng[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                               'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};

void picture(const fuzz::Selected& in) {
    int w = -1, h = -1;
    eng::readPngSize(in.data, in.size, &w, &h);
    if (w < 0 || h < 0 || w > 65536 || h > 65536) __builtin_trap();
    if (!fuzz::writeFile(fuzz::scratchPath("fuzz.png"), in.data, in.size)) return;
    auto* cache = eng::TextureCache::getInstance();
    eng::Texture2D* texture = cache->addImage("fuzz.png");
    if (!texture) __builtin_trap();
    // The file's own bytes and the header reader agree.
    if (texture->getPixelsWide() != w || texture->getPixelsHigh() != h) __builtin_trap();
    cache->removeAllTextures();
}

void sheet(const fuzz::Selected& in) {
    if (!fuzz::writeFile(fuzz::scratchPath("sheet.plist"), in.data, in.size) ||
        !fuzz::writeFile(fuzz::scratchPath("sheet.png"), kSmallPng, sizeof kSmallPng))
        return;
    auto* frames = eng::SpriteFrameCache::getInstance();
    const size_t added = frames->addSpriteFramesWithFile("sheet.plist");
    if (added > frames->frameCount()) __builtin_trap();
    frames->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::AutoreleasePool::instance().drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        fuzz::searchScratchOnly();
        return true;
    }();
    (void)ready;
    fuzz::Selected in;
    if (!fuzz::select(data, size, in)) return 0;
    if (in.selector % 2 == 0)
        picture(in);
    else
        sheet(in);
    return 0;
}
