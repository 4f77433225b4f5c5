/*
 * Turns a list of text, image and custom-node elements into positioned child nodes. formatText
 * first fills lines from left to right and records their widths and heights, then sets the
 * vertical positions once the total height is known. Changing the elements or settings does not
 * lay anything out again; the caller has to run formatText afterwards. The widget retains its
 * elements, and clearPieces consults them to recognise custom nodes.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/ui/text_widgets.h"

namespace eng::ui {

// The element comes back autoreleased, so the caller must retain it or insert it into a RichText
// to keep it.
RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize) {
    auto* e = new RichElementText(tag, color, opacity, text, fontName, fontSize);
    e->autorelease();
    return e;
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity, const std::string& file) {
    auto* e = new RichElementImage(tag, color, opacity, file);
    e->autorelease();
    return e;
}

RichElementCustomNode::RichElementCustomNode(int tag, const Color3B& c, uint8_t o, Node* node)
    : RichElement(Type::Custom, tag, c, o), node_(node) {
    // The element's own reference keeps the node alive while it has no parent, as between
    // clearPieces and the next layout. A null node is allowed and formatText skips it.
    if (node_) node_->retain();
}

RichElementCustomNode::~RichElementCustomNode() {
    if (node_) node_->release();
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, uint8_t opacity, Node* node) {
    auto* e = new RichElementCustomNode(tag, color, opacity, node);
    e->autorelease();
    return e;
}

RichText::RichText() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

RichText::~RichText() {
    // Must come before the releases, because clearPieces reads the elements and they may be gone
    // afterwards.
    clearPieces();
    for (RichElement* e : elements_) e->release();
}

RichText* RichText::create() { return createAutoreleased<RichText>(); }

void RichText::pushBackElement(RichElement* element) { insertElement(element, static_cast<int>(elements_.size())); }

// Null is ignored and the index is cut to the valid range. The same element may be inserted twice;
// each entry holds its own reference.
void RichText::insertElement(RichElement* element, int index) {
    if (!element) return;
    index = std::min(static_cast<int>(elements_.size()), std::max(0, index));
    element->retain();
    elements_.insert(elements_.begin() + index, element);
}

void RichText::removeElement(int index) {
    if (index < 0 || index >= static_cast<int>(elements_.size())) return;
    RichElement* e = elements_[static_cast<size_t>(index)];
    elements_.erase(elements_.begin() + index);
    // Released last, since this may destroy the element.
    e->release();
}

// Removes only the first entry that matches.
void RichText::removeElement(RichElement* element) {
    auto it = std::find(elements_.begin(), elements_.end(), element);
    if (it != elements_.end()) removeElement(static_cast<int>(it - elements_.begin()));
}

void RichText::removeAllElements() {
    for (RichElement* e : elements_) e->release();
    elements_.clear();
}

void RichText::clearPieces() {
    for (Node* p : pieces_) {
        // Custom nodes belong to their elements: keep their actions (an armature keeps playing).
        const bool custom = std::any_of(elements_.begin(), elements_.end(), [p](RichElement* e) {
            return e->getType() == RichElement::Type::Custom && static_cast<RichElementCustomNode*>(e)->getCustomNode() == p;
        });
        // A piece that has meanwhile been moved to another parent is left there.
        if (p->getParent() == this) Node::removeChild(p, !custom);
    }
    pieces_.clear();
}

namespace {

// A node waiting for its vertical position. x is the left edge within its line, and line is an
// index into the line arrays.
struct Piece {
    Node* node;
    float x;
    float width;
    float height;
    size_t line;
};

}  // namespace

void RichText::formatText() {
    clearPieces();
    const float inf = std::numeric_limits<float>::max();
    // A width of zero or less also counts as no limit; otherwise each character would land on a
    // line of its own.
    const float limit = adaptToContent_ || getContentSize().width <= 0 ? inf : getContentSize().width;

    std::vector<Piece> placed;
    // There is one line from the start, so back() is valid before anything is placed.
    std::vector<float> lineHeights(1, 0.0f);
    std::vector<float> lineWidths(1, 0.0f);
    float x = 0;
    auto newLine = [&]() {
        lineHeights.push_back(0.0f);
        lineWidths.push_back(0.0f);
        x = 0;
    };
    auto place = [&](Node* node, float w, float h) {
        // The test for x > 0 keeps a node wider than the limit on the line it starts, instead of
        // opening one empty line first. With a limit of 100, a node 30 wide at x = 80 moves to the
        // next line.
        if (x > 0 && x + w > limit) newLine();
        placed.push_back({node, x, w, h, lineHeights.size() - 1});
        x += w;
        lineHeights.back() = std::max(lineHeights.back(), h);
        lineWidths.back() = x;
    };

    for (RichElement* e : elements_) {
        switch (e->getType()) {
            case RichElement::Type::Text: {
                auto* t = static_cast<RichElementText*>(e);
                const std::string& text = t->getText();
                std::string run;
                float runWidth = 0;
                // Turns the collected characters into one label on the current line. x has already
                // moved past them, so the label starts at x - runWidth.
                auto flush = [&]() {
                    if (run.empty()) return;
                    LabelTTF* label = LabelTTF::create(run, t->getFontName(), t->getFontSize());
                    label->setColor(t->getColor());
                    label->setOpacity(t->getOpacity());
                    label->setAnchorPoint(Vec2(0, 0));
                    // The height is taken from a fixed letter, so runs of the same font size get
                    // the same height whatever they contain.
                    const float h = LabelTTF::estimateSize("A", t->getFontSize()).height;
                    placed.push_back({label, x - runWidth, runWidth, h, lineHeights.size() - 1});
                    lineHeights.back() = std::max(lineHeights.back(), h);
                    lineWidths.back() = x;
                    run.clear();
                    runWidth = 0;
                };
                size_t i = 0;
                while (i < text.size()) {
                    // Takes one UTF-8 character at a time. Continuation bytes have the form
                    // 10xxxxxx, so é (C3 A9) moves j by two and is never split between labels.
                    size_t j = i + 1;
                    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
                    const std::string ch = text.substr(i, j - i);
                    i = j;
                    // A newline breaks the line even when there is no width limit.
                    if (ch == "\n") {
                        flush();
                        newLine();
                        continue;
                    }
                    const float w = LabelTTF::estimateSize(ch, t->getFontSize()).width;
                    if (x > 0 && x + w > limit) {
                        // The run has to be flushed before newLine, which resets x and changes the
                        // line that flush writes to. Text may break between any two characters,
                        // not just between words.
                        flush();
                        newLine();
                    }
                    run += ch;
                    runWidth += w;
                    x += w;
                }
                flush();
                break;
            }
            case RichElement::Type::Image: {
                auto* im = static_cast<RichElementImage*>(e);
                Sprite* s = Sprite::create(im->getFile());
                if (!s) break;  // the texture cache logged the missing file
                s->setColor(im->getColor());
                s->setOpacity(im->getOpacity());
                s->setAnchorPoint(Vec2(0, 0));
                place(s, s->getContentSize().width, s->getContentSize().height);
                break;
            }
            case RichElement::Type::Custom: {
                Node* n = static_cast<RichElementCustomNode*>(e)->getCustomNode();
                if (!n) break;
                // The node may still hang under another parent and must be free before it is added
                // here. Passing false keeps its actions running.
                if (n->getParent()) n->removeFromParentAndCleanup(false);
                const Size s = n->getContentSize();
                // A mirrored node has a negative scale but still takes up a positive width.
                place(n, s.width * std::fabs(n->getScaleX()), s.height * std::fabs(n->getScaleY()));
                break;
            }
        }
    }

    float total = 0;
    for (size_t l = 0; l < lineHeights.size(); ++l) total += lineHeights[l] + (l ? verticalSpace_ : 0.0f);
    std::vector<float> lineBottom(lineHeights.size());
    // Works down from the top, because y grows upwards. Heights 20 and 10 with a space of 5 give a
    // total of 35 and line bottoms of 15 and 0.
    float top = total;
    for (size_t l = 0; l < lineHeights.size(); ++l) {
        top -= l ? verticalSpace_ : 0.0f;
        lineBottom[l] = top - lineHeights[l];
        top = lineBottom[l];
    }
    for (const Piece& p : placed) {
        const Vec2& a = p.node->getAnchorPoint();
        // Adding the anchor's share of the size puts the piece's lower-left corner at x and the
        // line's bottom, whatever anchor a custom node has.
        p.node->setPosition(Vec2(p.x + a.x * p.width, lineBottom[p.line] + a.y * p.height));
        Node::addChild(p.node);
        pieces_.push_back(p.node);
    }
    // lineHeights has an entry even when nothing was placed, so that case is set to zero here.
    lines_ = placed.empty() ? 0 : lineHeights.size();
    const float widest = *std::max_element(lineWidths.begin(), lineWidths.end());
    // With a limit the width stays as it was, so the next formatText wraps at the same place.
    Node::setContentSize(Size(limit == inf ? widest : limit, total));
}

// The copy shares the text and image elements and retains them itself. Pieces are not copied, so
// the copy needs its own formatText.
void RichText::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const RichText*>(model);
    if (!m) return;
    verticalSpace_ = m->verticalSpace_;
    adaptToContent_ = m->adaptToContent_;
    for (RichElement* e : m->elements_) {
        if (e->getType() != RichElement::Type::Custom) pushBackElement(e);  // a node has one parent
    }
}

}  // namespace eng::ui
