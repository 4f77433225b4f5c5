#pragma once
// The button: normal, pressed and disabled textures, a title, bright and highlighted looks.
// Its touch events are the widget's: began, moved, ended (released on it), cancelled.
#include "engine/ui/texture_slot.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    Button();
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    std::string getDescription() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file) { normal_.load(file); }
    void loadTexturePressed(const std::string& file) { pressed_.load(file); }
    void loadTextureDisabled(const std::string& file) { disabled_.load(file); }
    const std::string& getNormalTexture() const { return normal_.name(); }
    const std::string& getPressedTexture() const { return pressed_.name(); }
    const std::string& getDisabledTexture() const { return disabled_.name(); }
    // The texture the button shows now: disabled when not bright, pressed while highlighted (the
    // normal one when a texture is missing).
    const std::string& getShownTexture() const;

    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void setTitleText(const std::string& text) { title_ = text; }
    const std::string& getTitleText() const { return title_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleFontName(const std::string& name) { titleFont_ = name; }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setPressedActionEnabled(bool on) { pressedAction_ = on; }
    bool isPressedActionEnabled() const { return pressedAction_; }

    // Shows and arms the button, or hides and disarms it, in one call: visible, bright, enabled
    // and touchable together.
    void setShownAndTouchable(bool on);

protected:
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    TextureSlot normal_;
    TextureSlot pressed_;
    TextureSlot disabled_;
    bool scale9_ = false;
    Rect capInsets_;
    std::string title_;
    Color3B titleColor_;
    float titleFontSize_ = 20.0f;
    std::string titleFont_;
    bool pressedAction_ = false;
};

}  // namespace eng::ui
