#pragma once
// The panel: a container widget with an optional background image or colour and clipping.
// Layout files' roots are panels.
#include "engine/ui/texture_slot.h"
#include "engine/ui/widget.h"

namespace eng::ui {

enum class BackGroundColorType { None, Solid };

class Layout : public Widget {
public:
    Layout();
    static Layout* create();
    std::string getDescription() const override { return "Panel"; }

    void setBackGroundImage(const std::string& file);
    const std::string& getBackGroundImage() const { return background_.name(); }
    void setBackGroundImageScale9Enabled(bool on) { backgroundScale9_ = on; }
    bool isBackGroundImageScale9Enabled() const { return backgroundScale9_; }
    void setBackGroundImageCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getBackGroundImageCapInsets() const { return capInsets_; }

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    // Setting a colour also switches the solid background on.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }

    // Clipping: children outside the panel's box are neither drawn nor touchable there.
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const override { return clipping_; }

protected:
    Widget* createCloneInstance() const override { return Layout::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    TextureSlot background_;
    bool backgroundScale9_ = false;
    Rect capInsets_;
    BackGroundColorType colorType_ = BackGroundColorType::None;
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
};

}  // namespace eng::ui
