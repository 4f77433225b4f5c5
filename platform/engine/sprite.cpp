/*
 * Builds sprite nodes from image files, textures or cached frames and keeps the references they
 * hold. The factories look up the texture or frame, return nullptr if there is none, and pass the
 * new node through an init step and then finish(), which autoreleases it. Each node retains the
 * texture it shows and releases it in its destructor; a Sprite does the same with its frame.
 * Setters swap these references and keep the node's content size in step with what is shown.
 */
#include "sprite.h"

#include "console.h"

namespace eng {

namespace {
// Ends a factory: ok is the result of the object's init. On failure nothing else refers to the
// object, so it is deleted directly, and its destructor gives back whatever init had retained.
template <class T>
T* finish(T* object, bool ok) {
    if (!ok) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}
// The rectangle covering the full texture, starting at the origin. t must not be null.
Rect whole(const Texture2D* t) { return Rect(Vec2(), t->getContentSize()); }
}  // namespace

// --- Sprite ----------------------------------------------------------------------------------

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

// Both are released because the sprite took its own reference to each; the frame's use of the same
// texture is counted separately.
Sprite::~Sprite() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    return t ? createWithTexture(t) : nullptr;
}

// Shows only the part of the image given by rect, which also sets the node's content size.
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return nullptr;
    auto* s = new Sprite();
    return finish(s, s->initWithTexture(t, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    auto* s = new Sprite();
    return finish(s, s->initWithTexture(texture, whole(texture)));
}

// A null frame is reported here; createWithSpriteFrameName returns before reaching this when the
// name is not found.
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        Console::write("Sprite::createWithSpriteFrame: the frame is null");
        return nullptr;
    }
    auto* s = new Sprite();
    return finish(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

// Node::init() runs before the frame is tested, but either failure makes the factory delete the
// sprite.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init() || !frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // Retaining the new texture first keeps it alive even if releasing the old one leads to a
    // release of the new one. Null is allowed and leaves the sprite without a texture.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return false;
    // The sprite now shows a file, so the frame is dropped. If it stayed, setting that same frame
    // later would return early and leave the file's texture in place.
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    setTexture(t);
    setTextureRect(whole(t));
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame is ignored and does not clear the sprite. The frame already shown is skipped as
    // well, so its rectangle and size are not applied again.
    if (!frame || frame == frame_) return;
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    setTexture(frame->getTexture());
    // Set directly rather than through setTextureRect, which would size the node by the rectangle.
    // The node takes the frame's original size, which is stored apart from the rectangle.
    rect_ = frame->getRect();
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    // An unknown name leaves the sprite as it was.
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

std::string Sprite::getTextureFile() const { return texture_ ? texture_->getKey() : std::string(); }

// --- NineSliceSprite -------------------------------------------------------------------------

NineSliceSprite::NineSliceSprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

NineSliceSprite::~NineSliceSprite() {
    if (texture_) texture_->release();
}

// The empty rectangle stands for no insets, which makes initWith choose the centre third.
NineSliceSprite* NineSliceSprite::create(const std::string& file) { return create(file, Rect()); }

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return nullptr;
    auto* s = new NineSliceSprite();
    return finish(s, s->initWith(t, whole(t), capInsets));
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) return nullptr;
    auto* s = new NineSliceSprite();
    // Keeps the frame's texture but not the frame itself, so only the texture is retained.
    return finish(s, s->initWith(frame->getTexture(), Rect(frame->getRect().origin, frame->getOriginalSize()), capInsets));
}

// Either a positive width or a positive height makes the given insets count. Otherwise a 90 by 60
// image gets insets at (30, 20) with size 30 by 20.
bool NineSliceSprite::initWith(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!Node::init() || !texture) return false;
    texture->retain();
    texture_ = texture;
    original_ = rect.size;
    // No insets given: the centre third stretches, as artists expect of a plain image.
    capInsets_ = capInsets.size.width > 0 || capInsets.size.height > 0
                     ? capInsets
                     : Rect(rect.size.width / 3, rect.size.height / 3, rect.size.width / 3, rect.size.height / 3);
    // The preferred size is the node's content size, so it starts at the image's own size;
    // original_ keeps that value when the node is stretched later.
    setContentSize(original_);
    return true;
}

// --- SpriteBatchNode -------------------------------------------------------------------------

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    return t ? createWithTexture(t, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    (void)capacity;  // nothing is preallocated headless
    if (!texture) return nullptr;
    auto* b = new SpriteBatchNode();
    // Retained and stored before init() runs, so that if init fails, the destructor called by
    // finish() releases exactly this reference.
    texture->retain();
    b->texture_ = texture;
    return finish(b, b->init());
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    // The cast gives null for a null child and for a node that is not a Sprite, so both are
    // refused along with sprites of another texture. The texture is compared by pointer, and only
    // at the time of adding.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || sprite->getTexture() != texture_) {
        Console::write("SpriteBatchNode::addChild: only sprites of the batch's texture can be added");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace eng
