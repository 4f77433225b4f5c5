/*
 * Creates image views, loads their texture and copies their state for clones.
 */
#include "engine/ui/image_view.h"

namespace eng::ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& file) {
    ImageView* v = create();
    v->loadTexture(file);
    return v;
}

void ImageView::loadTexture(const std::string& file) {
    texture_.load(file);
    Texture2D* t = texture_.texture();
    // With scale9_ on, the widget keeps its own size, so nine-slice has to be switched on before
    // loading.
    if (t && !scale9_ && t->getPixelsWide() > 0 && t->getPixelsHigh() > 0) setContentSize(t->getContentSize());
}

void ImageView::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const ImageView*>(model);
    if (!m) return;
    texture_ = m->texture_;
    scale9_ = m->scale9_;
    capInsets_ = m->capInsets_;
}

}  // namespace eng::ui
