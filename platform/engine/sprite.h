#pragma once
// Sprites show a texture or a sprite frame; nine-slice sprites stretch a texture around fixed
// corners; batch nodes group sprites of one texture. Headless: they keep what they would draw.
#include <string>

#include "engine/node.h"
#include "engine/texture_cache.h"

namespace eng {

class Sprite : public Node {
public:
    // nullptr (and a console line) when the file or frame is not found.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const { return texture_; }
    virtual void setTexture(Texture2D* texture);
    bool setTexture(const std::string& file);  // false when not found; the sprite keeps its texture
    const Rect& getTextureRect() const { return rect_; }
    void setTextureRect(const Rect& rect);
    void setSpriteFrame(SpriteFrame* frame);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    // The file shown (the texture's key), or "" for none.
    std::string getTextureFile() const;

protected:
    Sprite();

private:
    Texture2D* texture_ = nullptr;  // retained
    SpriteFrame* frame_ = nullptr;  // retained
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
};

// A texture cut in nine by cap insets: corners keep their size, edges and centre stretch to the
// preferred size.
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    ~NineSliceSprite() override;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    Size getOriginalSize() const { return original_; }
    Texture2D* getTexture() const { return texture_; }

protected:
    NineSliceSprite();

private:
    bool initWith(Texture2D* texture, const Rect& rect, const Rect& capInsets);
    Texture2D* texture_ = nullptr;  // retained
    Rect capInsets_;
    Size original_;
};

// Groups sprites drawn from one texture; children that use another texture are refused.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file, int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = 29);
    ~SpriteBatchNode() override;

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    Texture2D* getTexture() const { return texture_; }

protected:
    SpriteBatchNode() = default;

private:
    Texture2D* texture_ = nullptr;  // retained
};

}  // namespace eng
