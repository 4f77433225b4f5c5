/*
 * Turns sprite sheet .plist dictionaries into SpriteFrame objects that can be looked up by name. A
 * load settles which image the sheet uses, asks TextureCache for it, decodes each frame entry by
 * the keys it carries and stores the result in frames_, while sheets_ remembers the names each
 * .plist brought so that a sheet can be removed as a whole. Names share one map across sheets, so
 * a later frame replaces an earlier one of the same name. The cache owns one reference to each
 * stored frame and gives it back on removal.
 */
#include <cstdlib>

#include "console.h"
#include "plist.h"
#include "texture_cache.h"

namespace eng {

namespace {
// Numbers in the order they appear: "{{1,2},{3,4}}" -> 1 2 3 4.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or dot passes the test above but strtof consumes nothing; stepping past
            // it by hand keeps the loop from running forever.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

float number(const PlistValue& dict, const char* key) {
    const PlistValue* v = dict.find(key);
    if (!v) return 0.0f;
    // Values may be strings or plain numbers; a string with no number in it gives 0, like a
    // missing key.
    if (v->isString()) {
        const auto n = numbersIn(v->asString());
        return n.empty() ? 0.0f : n[0];
    }
    return static_cast<float>(v->asReal());
}

std::vector<float> numbers(const PlistValue& dict, const char* key, size_t want) {
    const PlistValue* v = dict.find(key);
    std::vector<float> n = v ? numbersIn(v->asString()) : std::vector<float>();
    // Callers index the result unchecked, so it is padded or cut to `want` values: "{1,2}" with
    // want 4 gives 1 2 0 0.
    n.resize(want, 0.0f);
    return n;
}

bool flag(const PlistValue& dict, const char* key) {
    const PlistValue* v = dict.find(key);
    return v && v->asBool();
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, "");
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // A sheet already registered is not read again and returns 0, as a failed load does;
    // isSheetLoaded tells the two apart.
    if (sheets_.count(plist)) return 0;
    const PlistValue root = PlistValue::dictionary(Plist::dictionaryFromFile(plist));
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDictionary()) {
        Console::writef("SpriteFrameCache: %s has no frames", plist.c_str());
        return 0;
    }
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        if (const PlistValue* meta = root.find("metadata")) {
            const PlistValue* name = meta->find("realTextureFileName");
            // The second key is used when the first is absent or empty; either name is taken
            // relative to the .plist's directory.
            if (!name || name->asString().empty()) name = meta->find("textureFileName");
            if (name && !name->asString().empty()) texturePath = directoryOf(plist) + name->asString();
        }
    }
    if (texturePath.empty()) {
        const size_t dot = plist.rfind('.');
        texturePath = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        Console::writef("SpriteFrameCache: the texture %s of %s is missing", texturePath.c_str(), plist.c_str());
        return 0;
    }

    // Registered only once the texture exists, so a failed load leaves no entry and can be tried
    // again. The reference stays valid through the loop because addSpriteFrame does not touch
    // sheets_.
    std::vector<std::string>& names = sheets_[plist];
    sheetRecord_.push_back(plist);
    for (const auto& [name, f] : frames->asDictionary()) {
        if (!f.isDictionary()) continue;
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        if (f.find("frame")) {  // formats 1 and 2
            const auto r = numbers(f, "frame", 4);
            const auto o = numbers(f, "offset", 2);
            const auto s = numbers(f, "sourceSize", 2);
            rect = Rect(r[0], r[1], r[2], r[3]);
            offset = Vec2(o[0], o[1]);
            original = Size(s[0], s[1]);
            rotated = flag(f, "rotated");
        } else if (f.find("textureRect")) {  // format 3
            const auto r = numbers(f, "textureRect", 4);
            const auto o = numbers(f, "spriteOffset", 2);
            const auto s = numbers(f, "spriteSourceSize", 2);
            rect = Rect(r[0], r[1], r[2], r[3]);
            offset = Vec2(o[0], o[1]);
            original = Size(s[0], s[1]);
            rotated = flag(f, "textureRotated");
        } else {  // format 0
            rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
            offset = Vec2(number(f, "offsetX"), number(f, "offsetY"));
            original = Size(number(f, "originalWidth"), number(f, "originalHeight"));
        }
        // One missing dimension replaces both: a 30 x 40 rectangle without a source size counts as
        // untrimmed, 30 x 40.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        addSpriteFrame(frame, name);
        names.push_back(name);
    }
    return names.size();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old frame is released, because both may be the same object when a frame
    // is added again under its name.
    frame->retain();
    frame->setName(name);
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        Console::writef("SpriteFrameCache: no frame named %s", name.c_str());
        return nullptr;
    }
    // Still owned by the cache: a caller that keeps the frame past its removal must retain it.
    return it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (const auto& name : it->second) removeSpriteFrameByName(name);
    sheets_.erase(it);
}

size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    size_t removed = 0;
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference. Frames hold their textures, so run this
        // before TextureCache::removeUnusedTextures to let those textures go too.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    if (removed) {
        for (auto& [plist, names] : sheets_) {
            // Keeps the sheets' name lists in step with frames_, so they do not name frames that
            // are gone.
            std::vector<std::string> kept;
            for (auto& n : names) {
                if (frames_.count(n)) kept.push_back(n);
            }
            names.swap(kept);
        }
    }
    return removed;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    sheets_.clear();
    sheetRecord_.clear();
}

}  // namespace eng
