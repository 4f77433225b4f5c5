#pragma once
// Text widgets: the plain label, the bitmap-font label (each glyph a node, reachable by index),
// the digit-atlas label and the text field.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/texture_slot.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class Label : public Widget {
public:
    Label() = default;
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    std::string getDescription() const override { return "Label"; }

    void setText(const std::string& text);
    const std::string& getStringValue() const { return text_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // A fixed size (the text wraps inside it); 0 x 0 lets the size follow the text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return areaSize_; }
    size_t getStringLength() const;  // characters

protected:
    Widget* createCloneInstance() const override { return Label::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void updateSize();
    std::string text_;
    std::string fontName_;
    float fontSize_ = 20.0f;
    Size areaSize_;
};

class LabelBMFont : public Widget {
public:
    // Glyph cells of the headless font: the advance and the line height per glyph.
    static constexpr float kGlyphWidth = 18.0f;
    static constexpr float kGlyphHeight = 32.0f;

    LabelBMFont() = default;
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    std::string getDescription() const override { return "BitmapLabel"; }

    void setFntFile(const std::string& file);
    const std::string& getFntFile() const { return fntFile_; }
    void setText(const std::string& text);
    const std::string& getStringValue() const { return text_; }
    // The node of the glyph at a character index, or null out of range.
    Node* getLetter(int index) const;
    size_t getLetterCount() const { return glyphs_.size(); }

protected:
    Widget* createCloneInstance() const override { return LabelBMFont::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void rebuildGlyphs();
    std::string fntFile_;
    std::string text_;
    std::vector<Node*> glyphs_;  // children
};

class LabelAtlas : public Widget {
public:
    LabelAtlas() = default;
    static LabelAtlas* create();
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, const std::string& startChar);
    std::string getDescription() const override { return "AtlasLabel"; }

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setStringValue(const std::string& text);
    const std::string& getStringValue() const { return text_; }
    const std::string& getCharMapFile() const { return charMap_.name(); }
    // The atlas cell of each character (its code minus the start character); -1 for a
    // character before the start.
    std::vector<int> getCellIndices() const;

protected:
    Widget* createCloneInstance() const override { return LabelAtlas::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void updateSize();
    std::string text_;
    TextureSlot charMap_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    char startChar_ = '0';
};

enum class TextFieldEventType { AttachWithIME = 0, DetachWithIME = 1, InsertText = 2, DeleteBackward = 3 };

class TextField : public Widget {
public:
    using EventListener = std::function<void(Ref* sender, TextFieldEventType type)>;

    TextField();
    static TextField* create();
    std::string getDescription() const override { return "TextField"; }

    // Text beyond the length limit (in characters) is cut off.
    void setText(const std::string& text);
    const std::string& getStringValue() const { return text_; }
    // What the field shows: the placeholder when empty, one password character per character in
    // password mode, else the text.
    std::string getDisplayText() const;
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontSize(float size) { fontSize_ = size; }
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    void setPasswordEnabled(bool on) { password_ = on; }
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(const std::string& ch) { passwordChar_ = ch.empty() ? "*" : ch; }
    void setMaxLengthEnabled(bool on);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }

    // Input side (the host's text input stands in for the keyboard).
    void attachWithIME();
    void detachWithIME();
    void insertText(const std::string& text);
    void deleteBackward();
    bool isAttached() const { return attached_; }
    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

protected:
    Widget* createCloneInstance() const override { return TextField::create(); }
    void copySpecialProperties(const Widget* model) override;
    void onTouchEnded(Touch* touch) override;

private:
    void applyLimit();
    void send(TextFieldEventType type);
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20.0f;
    bool password_ = false;
    std::string passwordChar_ = "*";
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool attached_ = false;
    EventListener listener_;
};

// UTF-8 helpers shared by the text widgets.
size_t utf8Length(const std::string& text);
std::string utf8Prefix(const std::string& text, size_t characters);
std::string utf8DropLast(const std::string& text);

}  // namespace eng::ui
