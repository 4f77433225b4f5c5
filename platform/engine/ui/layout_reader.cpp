/*
 * Turns JSON layout text into a tree of widgets. load() reads the bytes and hands them to
 * loadFromText(), which parses them, has checkLayoutDocument() judge the document and only then
 * calls build(). build() makes one widget, applies the options of its kind, then the common keys,
 * and calls itself for the children. The small readers at the top do no type checks of their own,
 * so nothing may reach build() without passing the check first.
 */
#include "engine/ui/layout_reader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstring>

#include "engine/console.h"
#include "engine/file_utils.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_schema.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace eng::ui {
namespace {

using rapidjson::Value;

// The document has been checked: every value read here has the kind the format gives it.
const Value* get(const Value& obj, const char* key) {
    // A missing key gives null, which the callers take to mean that the default stands.
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}
std::string str(const Value& obj, const char* key, const std::string& fallback = "") {
    const Value* v = get(obj, key);
    // The explicit length keeps a string whole even if it contains a zero character.
    return v ? std::string(v->GetString(), v->GetStringLength()) : fallback;
}
float num(const Value& obj, const char* key, float fallback) {
    const Value* v = get(obj, key);
    return v ? static_cast<float>(v->GetDouble()) : fallback;
}
bool flag(const Value& obj, const char* key, bool fallback) {
    const Value* v = get(obj, key);
    return v ? v->GetBool() : fallback;
}
Vec2 vec(const Value& v) { return Vec2(static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble())); }
Color3B color(const Value& v) {
    // Narrowing to eight bits wraps, so 300 would turn into 44; the channels have to be in 0..255
    // already.
    return Color3B(static_cast<uint8_t>(v[0].GetInt()), static_cast<uint8_t>(v[1].GetInt()), static_cast<uint8_t>(v[2].GetInt()));
}
const Value& emptyObject() {
    // Static because callers keep a reference to it; a lookup in it finds nothing, so the defaults
    // apply.
    static const Value empty(rapidjson::kObjectType);
    return empty;
}

Rect rect(const Value& v) {
    return Rect(v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat(), v[3].GetFloat());
}

ScrollDirection direction(const std::string& s) {
    if (s == "horizontal") return ScrollDirection::Horizontal;
    if (s == "both") return ScrollDirection::Both;
    return ScrollDirection::Vertical;
}

Widget* createOfKind(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Widget: return Widget::create();
        case WidgetKind::Panel: return Layout::create();
        case WidgetKind::Button: return Button::create();
        case WidgetKind::ImageView: return ImageView::create();
        case WidgetKind::Label: return Label::create();
        case WidgetKind::BitmapLabel: return LabelBMFont::create();
        case WidgetKind::AtlasLabel: return LabelAtlas::create();
        case WidgetKind::LoadingBar: return LoadingBar::create();
        case WidgetKind::Slider: return Slider::create();
        case WidgetKind::CheckBox: return CheckBox::create();
        case WidgetKind::TextField: return TextField::create();
        case WidgetKind::ScrollView: return ScrollView::create();
        case WidgetKind::ListView: return ListView::create();
        case WidgetKind::PageView: return PageView::create();
        case WidgetKind::RichText: return RichText::create();
    }
    // Reached only by a value outside the cases above; a plain widget then stands in for it.
    return Widget::create();
}

void applyPanel(Layout* p, const Value& w, const Value& opt) {
    if (const Value* img = get(w, "image")) p->setBackGroundImage(img->GetString());
    // The key's presence is the switch: no separate flag for nine-slicing is read.
    if (const Value* nine = get(w, "nineSlice")) {
        p->setBackGroundImageScale9Enabled(true);
        p->setBackGroundImageCapInsets(rect(*nine));
    }
    // Giving a colour also makes the background solid; an opacity alone leaves the colour type as
    // it was.
    if (const Value* c = get(opt, "backgroundColor")) p->setBackGroundColor(color(*c));
    if (const Value* o = get(opt, "backgroundOpacity")) p->setBackGroundColorOpacity(static_cast<uint8_t>(o->GetInt()));
    if (const Value* c = get(opt, "clipping")) p->setClippingEnabled(c->GetBool());
}

// Type-specific state; the common keys follow in build().
void applyOptions(Widget* widget, WidgetKind kind, const Value& w) {
    const Value* o = get(w, "options");
    // Binding to the shared empty object lets the cases below read optional keys without testing
    // for the object itself.
    const Value& opt = o ? *o : emptyObject();
    const Value* im = get(w, "images");
    const Value& images = im ? *im : emptyObject();
    const Value* nine = get(w, "nineSlice");
    const std::string text = str(w, "text");
    const std::string font = str(w, "font");
    const float fontSize = num(w, "fontSize", 20.0f);
    // The casts in this switch are unchecked and hold because createOfKind() made the widget from
    // the same kind.
    switch (kind) {
        case WidgetKind::Widget:
        case WidgetKind::RichText:
            break;
        case WidgetKind::Panel:
            applyPanel(static_cast<Layout*>(widget), w, opt);
            break;
        case WidgetKind::Button: {
            auto* b = static_cast<Button*>(widget);
            b->loadTextures(str(images, "normal"), str(images, "pressed"), str(images, "disabled"));
            if (nine) {
                b->setScale9Enabled(true);
                b->setCapInsets(rect(*nine));
            }
            b->setTitleText(text);
            b->setTitleFontName(font);
            b->setTitleFontSize(fontSize);
            if (const Value* c = get(opt, "titleColor")) b->setTitleColor(color(*c));
            b->setBright(flag(opt, "bright", true));
            b->setHighlighted(flag(opt, "highlighted", false));
            break;
        }
        case WidgetKind::ImageView: {
            auto* v = static_cast<ImageView*>(widget);
            // Nine-slice goes first, since loadTexture() would otherwise resize the widget to the
            // texture.
            if (nine) {
                v->setScale9Enabled(true);
                v->setCapInsets(rect(*nine));
            }
            v->loadTexture(str(w, "image"));
            break;
        }
        case WidgetKind::Label: {
            auto* l = static_cast<Label*>(widget);
            l->setFontName(font);
            l->setFontSize(fontSize);
            if (const Value* a = get(opt, "areaSize")) l->setTextAreaSize(Size(vec(*a).x, vec(*a).y));
            l->setText(text);
            break;
        }
        case WidgetKind::BitmapLabel: {
            auto* l = static_cast<LabelBMFont*>(widget);
            l->setFntFile(font);
            l->setText(text);
            break;
        }
        case WidgetKind::AtlasLabel: {
            // itemSize is read without a null test, so an atlas label must have it by the time it
            // gets here. Both numbers lose any fraction below, 12.8 becoming 12.
            const Vec2 item = vec(*get(opt, "itemSize"));
            static_cast<LabelAtlas*>(widget)->setProperty(text, str(w, "image"), static_cast<int>(item.x),
                                                          static_cast<int>(item.y), str(opt, "startChar", "0"));
            break;
        }
        case WidgetKind::LoadingBar: {
            auto* b = static_cast<LoadingBar*>(widget);
            b->loadTexture(str(w, "image"));
            if (nine) {
                b->setScale9Enabled(true);
                b->setCapInsets(rect(*nine));
            }
            b->setPercent(num(opt, "percent", 100.0f));
            // Anything but "right", a missing key included, means left.
            b->setDirection(str(opt, "direction") == "right" ? LoadingBarDirection::Right : LoadingBarDirection::Left);
            break;
        }
        case WidgetKind::Slider: {
            auto* s = static_cast<Slider*>(widget);
            s->loadBarTexture(str(images, "bar"));
            s->loadProgressBarTexture(str(images, "progress"));
            s->loadSlidBallTextures(str(images, "ball"), str(images, "ballPressed"), str(images, "ballDisabled"));
            s->setPercent(num(opt, "percent", 0.0f));
            break;
        }
        case WidgetKind::CheckBox: {
            auto* c = static_cast<CheckBox*>(widget);
            c->loadTextures(str(images, "background"), str(images, "backgroundSelected"), str(images, "cross"),
                            str(images, "backgroundDisabled"), str(images, "crossDisabled"));
            c->setSelectedState(flag(opt, "selected", false));
            break;
        }
        case WidgetKind::TextField: {
            auto* t = static_cast<TextField*>(widget);
            t->setPlaceHolder(str(opt, "placeholder"));
            t->setPasswordEnabled(flag(opt, "password", false));
            t->setFontName(font);
            t->setFontSize(fontSize);
            if (const Value* m = get(opt, "maxLength")) {
                // A maxLength of 0 turns the limit off, and 12 turns it on at 12. Without the key
                // the field's own default stays. The text is set further down, once the limit is
                // in place.
                t->setMaxLengthEnabled(m->GetInt() > 0);
                t->setMaxLength(m->GetInt());
            }
            t->setText(text);
            break;
        }
        case WidgetKind::ScrollView:
        case WidgetKind::ListView: {
            // A list view is handled as the scroll view it derives from, and both take the panel's
            // background keys.
            auto* s = static_cast<ScrollView*>(widget);
            applyPanel(s, w, opt);
            // applyPanel() sets clipping only when the key is present; this second read makes true
            // the default for scrolling widgets.
            s->setClippingEnabled(flag(opt, "clipping", true));
            s->setDirection(direction(str(opt, "direction", "vertical")));
            s->setBounceEnabled(flag(opt, "bounce", false));
            if (kind == WidgetKind::ListView) static_cast<ListView*>(widget)->setItemsMargin(num(opt, "itemsMargin", 0.0f));
            break;
        }
        case WidgetKind::PageView:
            applyPanel(static_cast<Layout*>(widget), w, opt);
            // As for the scroll view, clipping is on unless the file says false.
            static_cast<Layout*>(widget)->setClippingEnabled(flag(opt, "clipping", true));
            break;
    }
}

Widget* build(const Value& w) {
    WidgetKind kind = WidgetKind::Widget;
    // kind already holds Widget, so that is what remains if the lookup writes nothing.
    kindFromName(w["type"].GetString(), &kind);
    Widget* widget = createOfKind(kind);
    // Options come before the common keys so that an explicit size is applied after the one an
    // image view takes from its texture. For a 64 by 64 texture and a size of [100, 40], the call
    // with 100 by 40 comes last.
    applyOptions(widget, kind, w);

    if (const Value* v = get(w, "tag")) widget->setTag(v->GetInt());
    if (const Value* v = get(w, "name")) widget->setName(v->GetString());
    if (const Value* v = get(w, "anchor")) widget->setAnchorPoint(vec(*v));
    if (const Value* v = get(w, "size")) widget->setSize(Size(vec(*v).x, vec(*v).y));
    if (const Value* v = get(w, "position")) widget->setPosition(vec(*v));
    if (const Value* v = get(w, "scale")) widget->setScale(vec(*v).x, vec(*v).y);
    if (const Value* v = get(w, "rotation")) widget->setRotation(static_cast<float>(v->GetDouble()));
    if (const Value* v = get(w, "visible")) widget->setVisible(v->GetBool());
    if (const Value* v = get(w, "enabled")) widget->setEnabled(v->GetBool());
    if (const Value* v = get(w, "touch")) widget->setTouchEnabled(v->GetBool());
    if (const Value* v = get(w, "color")) widget->setColor(color(*v));
    if (const Value* v = get(w, "opacity")) widget->setOpacity(static_cast<uint8_t>(v->GetInt()));
    // Comes after the size key because the fallback is the widget's own size: with size [300, 200]
    // and no innerSize, the inner container is given 300 by 200.
    if (kind == WidgetKind::ScrollView) {
        auto* s = static_cast<ScrollView*>(widget);
        const Value* opt = get(w, "options");
        const Value* inner = opt ? get(*opt, "innerSize") : nullptr;
        s->setInnerContainerSize(inner ? Size(vec(*inner).x, vec(*inner).y) : widget->getSize());
    }

    if (const Value* children = get(w, "children")) {
        for (const auto& c : children->GetArray()) {
            // The child's whole subtree is finished before the child is attached to this widget.
            Widget* child = build(c);
            // z is a key of the child but is read here, because addChild() takes it along with the
            // child; without one the order is 0.
            const Value* z = get(c, "z");
            const int zOrder = z ? z->GetInt() : 0;
            // Items and pages keep file order for their place; z only orders their drawing.
            child->setZOrder(zOrder);
            switch (kind) {
                case WidgetKind::ListView:
                    static_cast<ListView*>(widget)->pushBackCustomItem(child);
                    break;
                case WidgetKind::PageView:
                    // The cast assumes that a page is a Layout or derived from it, which must be
                    // settled before this point.
                    static_cast<PageView*>(widget)->addPage(static_cast<Layout*>(child));
                    break;
                default:
                    widget->addChild(child, zOrder);
                    break;
            }
        }
    }
    if (kind == WidgetKind::ListView) {
        // A list starts at its first item.
        auto* list = static_cast<ListView*>(widget);
        // Done after the loop, when the items are in; both jumps are made, so the direction need
        // not be looked at.
        list->jumpToTop();
        list->jumpToLeft();
    }
    return widget;
}

}  // namespace

LayoutLoad LayoutReader::loadFromText(std::string_view text, const std::string& nameForLog) {
    LayoutLoad result;
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested hostile file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        result.error = "malformed JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                       rapidjson::GetParseError_En(doc.GetParseError());
    } else {
        // Has to pass before the root is touched, because build() takes required keys and value
        // types for granted.
        LayoutCheck check = checkLayoutDocument(doc);
        result.warnings = std::move(check.warnings);
        // Warnings are written even when the check has failed.
        for (const auto& w : result.warnings) Console::writef("layout %s: warning: %s", nameForLog.c_str(), w.c_str());
        if (!check.ok) {
            result.error = check.error;
        } else {
            const Value& root = doc["root"];
            result.root = build(root);
            // Compares the type name, not the class, so a scroll view as root does not count as a
            // panel, though it is also a Layout.
            result.rootIsPanel = std::strcmp(root["type"].GetString(), "Panel") == 0;
        }
    }
    // Parse errors and failed checks both end here, so a failure gives one error line and a
    // success none.
    if (!result.error.empty()) Console::writef("layout %s: %s", nameForLog.c_str(), result.error.c_str());
    return result;
}

LayoutLoad LayoutReader::load(const std::string& file) {
    bool ok = false;
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(file, &ok, kMaxDocumentResource);
    if (!ok) {
        LayoutLoad result;
        result.error = "cannot be read (missing or unreadable)";
        // loadFromText() is not reached on this path, so the console line has to be written here.
        Console::writef("layout %s: %s", file.c_str(), result.error.c_str());
        return result;
    }
    // The view points into bytes, which stays alive until loadFromText() returns.
    return loadFromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file);
}

Layout* LayoutReader::loadPanel(const std::string& file) {
    LayoutLoad result = load(file);
    // load() has already written the reason, so no second line is added.
    if (!result.root) return nullptr;
    if (!result.rootIsPanel) {
        Console::writef("layout %s: root is a %s, not a Panel", file.c_str(), result.root->getDescription().c_str());
        // The tree that was built is left to the autorelease.
        return nullptr;
    }
    return static_cast<Layout*>(result.root);
}

}  // namespace eng::ui
