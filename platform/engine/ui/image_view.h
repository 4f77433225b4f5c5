#pragma once
// The image view: one texture, optionally nine-sliced at the widget's size.
#include "engine/ui/texture_slot.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    ImageView() = default;
    static ImageView* create();
    static ImageView* create(const std::string& file);
    std::string getDescription() const override { return "ImageView"; }

    // Without nine-slice the widget takes the texture's size (when the file has one).
    void loadTexture(const std::string& file);
    const std::string& getTextureFile() const { return texture_.name(); }
    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

protected:
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    TextureSlot texture_;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace eng::ui
