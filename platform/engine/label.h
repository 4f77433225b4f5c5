#pragma once
// Text labels drawn with a TrueType font. Headless: the content size is an estimate from the text
// (half the font size per ASCII character, the full size for every other character, 1.2 font
// sizes per line) unless fixed dimensions are given.
#include <string>

#include "engine/node.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

class LabelTTF : public Node {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment hAlign,
                            VerticalAlignment vAlign = VerticalAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextAlignment hAlign, VerticalAlignment vAlign);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);  // 0 x 0: size follows the text
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment a) { hAlign_ = a; }
    TextAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(VerticalAlignment a) { vAlign_ = a; }
    VerticalAlignment getVerticalAlignment() const { return vAlign_; }

    void enableStroke(const Color3B& color, float size) { strokeColor_ = color; strokeSize_ = size; }
    void disableStroke() { strokeSize_ = 0.0f; }
    float getStrokeSize() const { return strokeSize_; }
    void setFontFillColor(const Color3B& color) { setColor(color); }

    // Characters (UTF-8 code points) in the text.
    static size_t characterCount(const std::string& utf8);
    static Size estimateSize(const std::string& utf8, float fontSize);

protected:
    LabelTTF();

private:
    void updateSize();
    std::string text_;
    std::string fontName_;
    float fontSize_ = 20.0f;
    Size dimensions_;
    TextAlignment hAlign_ = TextAlignment::Left;
    VerticalAlignment vAlign_ = VerticalAlignment::Top;
    Color3B strokeColor_;
    float strokeSize_ = 0.0f;
};

}  // namespace eng
