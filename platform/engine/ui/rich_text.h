#pragma once
// Rich text: a run of text, image and custom-node elements laid out in lines. With a fixed width
// (the widget's width, content adaption off) text wraps at that width; otherwise everything
// stands on one line and the size follows the content. formatText lays the elements out; the
// pieces are children of the widget.
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace eng::ui {

class RichElement : public Ref {
public:
    enum class Type { Text, Image, Custom };
    Type getType() const { return type_; }
    int getTag() const { return tag_; }
    const Color3B& getColor() const { return color_; }
    uint8_t getOpacity() const { return opacity_; }

protected:
    RichElement(Type type, int tag, const Color3B& color, uint8_t opacity)
        : type_(type), tag_(tag), color_(color), opacity_(opacity) {}

private:
    Type type_;
    int tag_;
    Color3B color_;
    uint8_t opacity_;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }

private:
    RichElementText(int tag, const Color3B& c, uint8_t o, std::string text, std::string font, float size)
        : RichElement(Type::Text, tag, c, o), text_(std::move(text)), fontName_(std::move(font)), fontSize_(size) {}
    std::string text_;
    std::string fontName_;
    float fontSize_;
};

class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& file);
    const std::string& getFile() const { return file_; }

private:
    RichElementImage(int tag, const Color3B& c, uint8_t o, std::string file)
        : RichElement(Type::Image, tag, c, o), file_(std::move(file)) {}
    std::string file_;
};

class RichElementCustomNode : public RichElement {
public:
    static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* node);
    ~RichElementCustomNode() override;
    Node* getCustomNode() const { return node_; }

private:
    RichElementCustomNode(int tag, const Color3B& c, uint8_t o, Node* node);
    Node* node_;  // retained
};

class RichText : public Widget {
public:
    RichText();
    ~RichText() override;
    static RichText* create();
    std::string getDescription() const override { return "RichText"; }

    void pushBackElement(RichElement* element);
    void insertElement(RichElement* element, int index);
    void removeElement(int index);
    void removeElement(RichElement* element);
    void removeAllElements();
    const std::vector<RichElement*>& getElements() const { return elements_; }
    size_t getElementCount() const { return elements_.size(); }

    void setVerticalSpace(float space) { verticalSpace_ = space; }
    // On (the default): one line, size follows the content. Off: wrap at the widget's width.
    void ignoreContentAdaptWithSize(bool ignore) { adaptToContent_ = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return adaptToContent_; }

    // Lays the elements out; the pieces are rebuilt from scratch.
    void formatText();
    size_t getLineCount() const { return lines_; }
    // The laid-out pieces, in order: text runs (labels), images and custom nodes.
    const std::vector<Node*>& getPieces() const { return pieces_; }

protected:
    Widget* createCloneInstance() const override { return RichText::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void clearPieces();

    std::vector<RichElement*> elements_;  // retained
    std::vector<Node*> pieces_;           // children
    float verticalSpace_ = 0.0f;
    bool adaptToContent_ = true;
    size_t lines_ = 0;
};

}  // namespace eng::ui
