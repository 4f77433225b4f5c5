/*
 * Implements text widgets that keep a string and derive their size, glyph nodes or displayed text
 * from it. Setters store a value and then run the widget's own update step, so the derived state
 * follows the text. The label and the glyph label work in UTF-8 characters through the helpers at
 * the top, while the atlas label works in bytes. The text field passes new text through its length
 * limit and reports edits and focus changes to one listener. Cloning copies the fields first and
 * ends with that same update step.
 */
#include "engine/ui/text_widgets.h"

#include "engine/label.h"

namespace eng::ui {

namespace {
// UTF-8 bytes after the first of a character have the top bits 10. In the pair C3 A9, C3 starts
// the character and A9 continues it.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t utf8Length(const std::string& text) {
    size_t n = 0;
    // Counts the bytes that start a character, so C3 A9 31 has length 2. Malformed input is not
    // detected.
    for (unsigned char c : text) n += isContinuation(c) ? 0 : 1;
    return n;
}

std::string utf8Prefix(const std::string& text, size_t characters) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            // The cut falls on the first byte of the character after the last one kept, so no
            // character is split. For 61 C3 A9 62 and a limit of 2, it cuts at byte 3. Text within
            // the limit is returned whole.
            if (seen == characters) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

std::string utf8DropLast(const std::string& text) {
    // Steps back over continuation bytes, then drops the byte before them. For 61 C3 A9 the index
    // goes from 3 to 2 and one byte remains. Empty text stays empty.
    size_t i = text.size();
    while (i > 0 && isContinuation(static_cast<unsigned char>(text[i - 1]))) --i;
    return i > 0 ? text.substr(0, i - 1) : std::string();
}

// --- Label ------------------------------------------------------------------------------------

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    Label* l = create();
    // The font fields are set directly so that setText measures once, with the final size.
    l->fontName_ = fontName;
    l->fontSize_ = fontSize;
    l->setText(text);
    return l;
}

void Label::setText(const std::string& text) {
    text_ = text;
    updateSize();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    updateSize();
}

void Label::setTextAreaSize(const Size& size) {
    areaSize_ = size;
    updateSize();
}

size_t Label::getStringLength() const { return utf8Length(text_); }

void Label::updateSize() {
    // One positive dimension is enough to select the fixed area. Otherwise the estimate uses the
    // text and font size but not the font name, which is why setFontName does not measure again.
    if (areaSize_.width > 0 || areaSize_.height > 0) {
        setContentSize(areaSize_);
    } else {
        setContentSize(LabelTTF::estimateSize(text_, fontSize_));
    }
}

void Label::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const Label*>(model);
    // A model of another type leaves this label unchanged.
    if (!m) return;
    text_ = m->text_;
    fontName_ = m->fontName_;
    fontSize_ = m->fontSize_;
    areaSize_ = m->areaSize_;
    updateSize();
}

// --- LabelBMFont ------------------------------------------------------------------------------

LabelBMFont* LabelBMFont::create() { return createAutoreleased<LabelBMFont>(); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    LabelBMFont* l = create();
    l->setFntFile(fntFile);
    l->setText(text);
    return l;
}

void LabelBMFont::setFntFile(const std::string& file) { fntFile_ = file; }

void LabelBMFont::setText(const std::string& text) {
    text_ = text;
    rebuildGlyphs();
}

Node* LabelBMFont::getLetter(int index) const {
    // The index counts characters, not bytes. Negative values are rejected before the cast to an
    // unsigned type.
    if (index < 0 || index >= static_cast<int>(glyphs_.size())) return nullptr;
    return glyphs_[static_cast<size_t>(index)];
}

// Replaces the whole set of glyph nodes, so a node obtained from getLetter no longer belongs to
// the label after the text is set again, even to the same string.
void LabelBMFont::rebuildGlyphs() {
    for (Node* g : glyphs_) Node::removeChild(g, true);
    glyphs_.clear();
    const size_t n = utf8Length(text_);
    for (size_t i = 0; i < n; ++i) {
        Node* g = Node::create();
        g->setContentSize(Size(kGlyphWidth, kGlyphHeight));
        g->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Glyphs are anchored at their centres, half a cell in: the first at x 9, the second at
        // 27, both at y 16. Two characters make the label 36 x 32, and empty text makes it 0 x 0.
        g->setPosition(Vec2(kGlyphWidth * (static_cast<float>(i) + 0.5f), kGlyphHeight * 0.5f));
        Node::addChild(g);
        glyphs_.push_back(g);
    }
    setContentSize(Size(kGlyphWidth * static_cast<float>(n), n ? kGlyphHeight : 0.0f));
}

void LabelBMFont::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const LabelBMFont*>(model);
    if (!m) return;
    fntFile_ = m->fntFile_;
    setText(m->text_);
}

// --- LabelAtlas -------------------------------------------------------------------------------

LabelAtlas* LabelAtlas::create() { return createAutoreleased<LabelAtlas>(); }

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, const std::string& startChar) {
    LabelAtlas* l = create();
    l->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return l;
}

void LabelAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startChar) {
    charMap_.load(charMapFile);
    // Negative dimensions become 0, so the content size cannot be negative. Of the start string
    // just the first byte counts, with the digit zero as the default.
    itemWidth_ = itemWidth > 0 ? itemWidth : 0;
    itemHeight_ = itemHeight > 0 ? itemHeight : 0;
    startChar_ = startChar.empty() ? '0' : startChar[0];
    // Comes last because the size is computed from the item dimensions set above.
    setStringValue(text);
}

void LabelAtlas::setStringValue(const std::string& text) {
    text_ = text;
    updateSize();
}

std::vector<int> LabelAtlas::getCellIndices() const {
    std::vector<int> cells;
    for (unsigned char c : text_) {
        // Both sides are read as unsigned so that bytes from 128 up do not turn negative. With
        // start '0' (48), '7' (55) gives cell 7 and '/' (47) gives -1. There is no upper bound,
        // since the number of cells in the atlas is not known here.
        const int cell = static_cast<int>(c) - static_cast<unsigned char>(startChar_);
        cells.push_back(cell < 0 ? -1 : cell);
    }
    return cells;
}

void LabelAtlas::updateSize() {
    // Width counts bytes, matching the one entry per byte of getCellIndices. Three digits of 12 x
    // 16 give 36 x 16.
    setContentSize(Size(static_cast<float>(itemWidth_) * static_cast<float>(text_.size()),
                        text_.empty() ? 0.0f : static_cast<float>(itemHeight_)));
}

void LabelAtlas::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const LabelAtlas*>(model);
    if (!m) return;
    // Copying the slot shares the texture already held instead of asking the cache for it again.
    charMap_ = m->charMap_;
    itemWidth_ = m->itemWidth_;
    itemHeight_ = m->itemHeight_;
    startChar_ = m->startChar_;
    setStringValue(m->text_);
}

// --- TextField --------------------------------------------------------------------------------

TextField::TextField() { setTouchEnabled(true); }

TextField* TextField::create() { return createAutoreleased<TextField>(); }

// Setting text from code sends no event; insertText and deleteBackward do that themselves.
void TextField::setText(const std::string& text) {
    text_ = text;
    applyLimit();
}

std::string TextField::getDisplayText() const {
    // The placeholder is shown as it is, even in password mode.
    if (text_.empty()) return placeholder_;
    if (!password_) return text_;
    std::string shown;
    for (size_t i = utf8Length(text_); i > 0; --i) shown += passwordChar_;
    return shown;
}

// Switching the limit on trims the current text at once. Switching it off does not bring back what
// was cut.
void TextField::setMaxLengthEnabled(bool on) {
    maxLengthEnabled_ = on;
    applyLimit();
}

void TextField::setMaxLength(int length) {
    maxLength_ = length > 0 ? length : 0;
    applyLimit();
}

void TextField::applyLimit() {
    // A maximum of 0 means no limit even when the limit is enabled. With a maximum of 3, "abcde"
    // becomes "abc".
    if (maxLengthEnabled_ && maxLength_ > 0) text_ = utf8Prefix(text_, static_cast<size_t>(maxLength_));
}

void TextField::send(TextFieldEventType type) {
    if (!listener_) return;
    // The listener may drop the last outside reference to the field, so it is held during the
    // call. The function is copied because the listener may install another one, which would
    // destroy the function while it runs.
    RefPtr<TextField> keep(this);
    EventListener l = listener_;
    l(this, type);
}

void TextField::attachWithIME() {
    // The flag changes before the event, so a listener that asks isAttached sees the new state.
    // Repeated calls send the event again.
    attached_ = true;
    send(TextFieldEventType::AttachWithIME);
}

void TextField::detachWithIME() {
    attached_ = false;
    send(TextFieldEventType::DetachWithIME);
}

void TextField::insertText(const std::string& text) {
    const std::string before = text_;
    setText(text_ + text);
    // With a limit of 3, adding "d" to "abc" changes nothing and sends no event, while adding "cd"
    // to "ab" gives "abc" and sends one.
    if (text_ != before) send(TextFieldEventType::InsertText);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    text_ = utf8DropLast(text_);
    send(TextFieldEventType::DeleteBackward);
}

void TextField::onTouchEnded(Touch* touch) {
    Widget::onTouchEnded(touch);
    // The field attaches only if the touch ended on it; a finger that slid off leaves it as it
    // was.
    if (hitTest(getTouchEndPos())) attachWithIME();
}

void TextField::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const TextField*>(model);
    if (!m) return;
    placeholder_ = m->placeholder_;
    fontName_ = m->fontName_;
    fontSize_ = m->fontSize_;
    password_ = m->password_;
    passwordChar_ = m->passwordChar_;
    maxLengthEnabled_ = m->maxLengthEnabled_;
    maxLength_ = m->maxLength_;
    // The copy reports to the same listener. The attached state is not copied.
    listener_ = m->listener_;
    // Runs after the limit fields are copied, so the text is trimmed by the model's limit.
    setText(m->text_);
}

}  // namespace eng::ui
