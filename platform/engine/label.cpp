/*
 * Keeps a label's content size in step with its text, font size and fixed dimensions. The create
 * overloads funnel into initWithString(), and it and the setters that affect layout end in
 * updateSize(), which measures the text with estimateSize() and then applies the dimensions.
 * Alignment, font name and stroke do not enter the measurement.
 */
#include "label.h"

#include <algorithm>
#include <cmath>

namespace eng {

LabelTTF::LabelTTF() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

LabelTTF* LabelTTF::create() { return create("", "", 20.0f); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Left, VerticalAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment hAlign, VerticalAlignment vAlign) {
    auto* l = new LabelTTF();
    if (!l->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign)) {
        // Deleted directly because autorelease() has not been called yet, so no pool holds the
        // label.
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment hAlign, VerticalAlignment vAlign) {
    if (!Node::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize > 0 ? fontSize : 20.0f;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    updateSize();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

void LabelTTF::setFontSize(float size) {
    // A size of zero or less keeps the current one, whereas initWithString() falls back to 20.
    if (size > 0) fontSize_ = size;
    updateSize();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    updateSize();
}

size_t LabelTTF::characterCount(const std::string& utf8) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte character
    // counts once.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The width is that of the widest line. "Hi\nabc" at size 20 measures 20 and 30, giving 30 x 48
// for two lines. A trailing newline adds a line, and empty text gives a zero size.
Size LabelTTF::estimateSize(const std::string& utf8, float fontSize) {
    if (utf8.empty()) return Size();
    float widest = 0.0f, line = 0.0f;
    int lines = 1;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
        } else if (c < 0x80) {
            line += fontSize * 0.5f;
        } else if ((c & 0xC0) != 0x80) {
            line += fontSize;
        }
    }
    widest = std::max(widest, line);
    return Size(widest, lines * fontSize * 1.2f);
}

void LabelTTF::updateSize() {
    const Size natural = estimateSize(text_, fontSize_);
    // Without a fixed width the natural size is used, even if a height was given.
    if (dimensions_.width <= 0.0f) {
        setContentSize(natural);
        return;
    }
    float height = dimensions_.height;
    if (height <= 0.0f) {
        // Fixed width only: the text wraps, so the height grows with the lines it needs.
        const float lines = std::max(1.0f, std::ceil(natural.width / dimensions_.width));
        // A natural size of 250 x 24 in a width of 100 needs ceil(2.5) = 3 lines, so the height is
        // 72. Empty text stays at height 0.
        height = natural.height > 0 ? lines * natural.height : 0.0f;
    }
    setContentSize(Size(dimensions_.width, height));
}

}  // namespace eng
