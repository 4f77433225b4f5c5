#pragma once
// Textures and sprite frames as records: a texture is the file it came from and its pixel size
// (read from a PNG header when there is one); nothing is uploaded anywhere. The caches check that
// files exist, keep what was loaded, and log what was added and dropped so tests can read it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

// Width and height from the first `n` bytes of a PNG file (signature, then the IHDR chunk);
// 0 x 0 for anything else. The cache reads only these 24 bytes of an image.
void readPngSize(const uint8_t* head, size_t n, int* width, int* height);

class Texture2D : public Ref {
public:
    Texture2D(std::string key, std::string fullPath, int width, int height);
    const std::string& getKey() const { return key_; }        // the name it was added by
    const std::string& getFullPath() const { return fullPath_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }

private:
    std::string key_;
    std::string fullPath_;
    int width_;
    int height_;
};

class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture of that file, loading it on first use; nullptr (and a console line) when
    // the file is not found.
    Texture2D* addImage(const std::string& file);
    Texture2D* textureForKey(const std::string& file) const;
    // Adds a texture for a name that has no file (generated images); replaces one of that key.
    Texture2D* addTexture(const std::string& key, int width, int height);

    // Drops every texture that nothing but the cache holds; returns how many.
    size_t removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();

    size_t textureCount() const { return textures_.size(); }
    std::vector<std::string> cachedKeys() const;
    // History since the last clearRecords(): keys loaded, keys dropped.
    const std::vector<std::string>& loadedRecord() const { return loaded_; }
    const std::vector<std::string>& removedRecord() const { return removed_; }
    void clearRecords();

private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> textures_;  // retained, keyed by full path
    std::map<std::string, std::string> keyToPath_;
    std::vector<std::string> loaded_;
    std::vector<std::string> removed_;
};

// A rectangle of a texture, with the trimmed offset and the untrimmed size.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Reads a sheet's .plist (frames in any of the usual key layouts); the texture is the one the
    // sheet names, or the .plist's name with .png, next to the .plist. Returns how many frames
    // were added; a missing or malformed sheet adds none and logs one line.
    size_t addSpriteFramesWithFile(const std::string& plist);
    size_t addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSheetLoaded(const std::string& plist) const;

    // nullptr and a console line when unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    SpriteFrame* getSpriteFrameByName(const std::string& name) const { return spriteFrameByName(name); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    size_t removeUnusedSpriteFrames();
    void removeSpriteFrames();

    size_t frameCount() const { return frames_.size(); }
    const std::vector<std::string>& loadedSheets() const { return sheetRecord_; }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame*> frames_;  // retained
    std::map<std::string, std::vector<std::string>> sheets_;  // plist -> frame names
    std::vector<std::string> sheetRecord_;
};

}  // namespace eng
