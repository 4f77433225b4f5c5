#pragma once
// One texture a widget shows: the name it was given and the cached texture, held so that the
// texture counts as in use while the widget shows it.
#include <string>

#include "engine/ref.h"
#include "engine/texture_cache.h"

namespace eng::ui {

class TextureSlot {
public:
    // An empty name clears the slot. A missing file keeps the name (the cache logs it) and no
    // texture.
    void load(const std::string& file) {
        name_ = file;
        texture_.reset();
        if (!file.empty()) texture_ = RefPtr<Texture2D>(TextureCache::getInstance()->addImage(file));
    }
    const std::string& name() const { return name_; }
    Texture2D* texture() const { return texture_.get(); }
    bool empty() const { return name_.empty(); }

private:
    std::string name_;
    RefPtr<Texture2D> texture_;
};

}  // namespace eng::ui
