/*
 * Keeps one retained Texture2D per full path and lets several requested names lead to it. addImage
 * turns a name into a path through FileUtils, reads the pixel size and creates the record;
 * keyToPath_ leads from name to path and textures_ from path to texture, so removal has to clear
 * both. The history lists grow until clearRecords, whatever happens to the textures. A texture
 * dropped by the cache lives on while a SpriteFrame or another owner still holds a reference.
 */
#include "texture_cache.h"

#include "console.h"
#include "file_utils.h"
#include "regular_file.h"

namespace eng {

namespace {
// Width and height from a PNG's IHDR chunk; 0 x 0 for anything else.
void readImageSize(const std::string& path, int* width, int* height) {
    *width = *height = 0;
    std::vector<uint8_t> head;
    if (readRegularFileHead(path, 24, head) != FileStatus::Ok) return;
    readPngSize(head.data(), head.size(), width, height);
}
}  // namespace

void readPngSize(const uint8_t* h, size_t n, int* width, int* height) {
    *width = *height = 0;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes end right after the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // width at 16, height at 20.
    if (!h || n < 24) return;
    for (int i = 0; i < 8; ++i) {
        if (h[i] != kSignature[i]) return;
    }
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return;
    auto be32 = [&](int at) {
        // PNG integers are big-endian: bytes 00 00 02 80 give 640. Widening each byte before the
        // shift keeps a high top byte out of an int's sign bit.
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | uint32_t(h[at + 3]);
    };
    const uint32_t w = be32(16), hh = be32(20);
    // Tested while still unsigned, so the casts to int below cannot overflow; 65536 itself passes.
    if (w > 65536 || hh > 65536) return;  // not an image this game could use
    *width = static_cast<int>(w);
    *height = static_cast<int>(hh);
}

Texture2D::Texture2D(std::string key, std::string fullPath, int width, int height)
    : key_(std::move(key)), fullPath_(std::move(fullPath)), width_(width), height_(height) {}

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    auto known = keyToPath_.find(file);
    if (known != keyToPath_.end()) {
        auto it = textures_.find(known->second);
        if (it != textures_.end()) return it->second;
    }
    const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) {
        Console::writef("TextureCache: cannot find the image %s", file.c_str());
        return nullptr;
    }
    // Noted before the path lookup so that a second name for the same file becomes an alias: it
    // gets the existing texture, whose key stays the first name, and adds nothing to loaded_.
    keyToPath_[file] = full;
    auto it = textures_.find(full);
    if (it != textures_.end()) return it->second;
    int w = 0, h = 0;
    // A file without a readable PNG header still gets a texture, sized 0 x 0.
    readImageSize(full, &w, &h);
    auto* texture = new Texture2D(file, full, w, h);  // the cache's reference
    textures_[full] = texture;
    loaded_.push_back(file);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
    auto known = keyToPath_.find(file);
    // A name never requested is tried as a full path, so either form finds the texture.
    const std::string& path = known != keyToPath_.end() ? known->second : file;
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

Texture2D* TextureCache::addTexture(const std::string& key, int width, int height) {
    removeTextureForKey(key);
    auto* texture = new Texture2D(key, "", width, height);
    textures_[key] = texture;
    // The key serves as its own path, so a later addImage(key) returns this texture without
    // looking for a file.
    keyToPath_[key] = key;
    loaded_.push_back(key);
    return texture;
}

size_t TextureCache::removeUnusedTextures() {
    size_t removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            // Copied because erasing the entry destroys its key, which the alias sweep below still
            // compares with.
            const std::string path = it->first;
            removed_.push_back(it->second->getKey());
            it->second->release();
            it = textures_.erase(it);
            for (auto k = keyToPath_.begin(); k != keyToPath_.end();) {
                k = k->second == path ? keyToPath_.erase(k) : std::next(k);
            }
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // Searched by pointer, so a texture the cache does not hold is left alone and not released.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second != texture) continue;
        const std::string path = it->first;
        removed_.push_back(texture->getKey());
        textures_.erase(it);
        for (auto k = keyToPath_.begin(); k != keyToPath_.end();) {
            k = k->second == path ? keyToPath_.erase(k) : std::next(k);
        }
        texture->release();  // sprites still showing it keep their own reference
        return;
    }
}

void TextureCache::removeTextureForKey(const std::string& file) { removeTexture(textureForKey(file)); }

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) {
        // The key is read first, since release may destroy the texture.
        removed_.push_back(texture->getKey());
        texture->release();
    }
    textures_.clear();
    keyToPath_.clear();
}

std::vector<std::string> TextureCache::cachedKeys() const {
    std::vector<std::string> keys;
    // The result follows the order of the full paths, not of loading.
    for (const auto& [path, texture] : textures_) keys.push_back(texture->getKey());
    return keys;
}

void TextureCache::clearRecords() {
    loaded_.clear();
    removed_.clear();
}

// --- SpriteFrame -----------------------------------------------------------------------------

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    if (texture) texture->retain();
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    // The caller does not own the new frame and must retain it to keep it, as
    // SpriteFrameCache::addSpriteFrame does.
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace eng
