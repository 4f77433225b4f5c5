/*
 * Checks how JSON layouts become widget trees, and what is reported when they do not. The load
 * calls return a result with the root, an error text and warnings; an error means no root at all,
 * while a warning leaves the tree usable. loadPanel is a stricter entry that gives null unless the
 * root is a Panel. Messages carry the layout's name and the path to the faulty key, and the tests
 * match on these. Small faults are written inline as text, while whole trees come from files under
 * json/.
 */
#include "engine/ui/layout_reader.h"

#include <functional>

#include "engine/texture_cache.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"
#include "engine_ui/ui_fixture.h"

namespace {

using namespace eng::ui;
using uitest::UiFixture;

class LayoutReaderTest : public UiFixture {};

TEST_F(LayoutReaderTest, ReadsFilesOrReportsWhyNot) {
    struct Case {
        const char* file;
        // Whether load returns a tree. The error text has to be empty in exactly these cases.
        bool root;
        // Whether that root is a Panel; false as well when nothing was loaded.
        bool panel;
        const char* logPart;  // expected in the console, "" for none
    } cases[] = {
        {"json/all_widgets.json", true, true, ""},
        {"json/row_cell.json", true, true, ""},
        {"json/not_panel_root.json", true, false, ""},
        {"json/malformed.json", false, false, "layout json/malformed.json: malformed JSON at offset"},
        {"json/wrong_kind.json", false, false, "layout json/wrong_kind.json: root.children[0].tag: expected an integer"},
        {"json/no_such_file.json", false, false, "layout json/no_such_file.json: cannot be read"},
    };
    for (const auto& c : cases) {
        // Console lines gather across calls, so they are cleared here to keep one file's messages
        // from satisfying or failing the checks of the next.
        lines.clear();
        const LayoutLoad r = LayoutReader::load(c.file);
        EXPECT_EQ(r.root != nullptr, c.root) << c.file;
        EXPECT_EQ(r.rootIsPanel, c.panel) << c.file;
        EXPECT_EQ(r.error.empty(), c.root) << c.file << ": " << r.error;
        // An empty logPart selects the silent branch: a good file must log nothing at all, not
        // even a warning.
        if (*c.logPart) {
            EXPECT_TRUE(logged(c.logPart)) << c.file;
        } else {
            EXPECT_TRUE(lines.empty()) << c.file << ": " << (lines.empty() ? "" : lines[0]);
        }
        // The screens' entry: a panel root or nothing.
        EXPECT_EQ(LayoutReader::loadPanel(c.file) != nullptr, c.panel) << c.file;
        // This holds for not_panel_root.json alone: load accepts it without a message, and the
        // refusal is logged by the loadPanel call just above. That call therefore has to come
        // after the check for silence.
        if (c.root && !c.panel) {
            EXPECT_TRUE(logged(std::string("layout ") + c.file + ": root is a Button, not a Panel"));
        }
    }
}

TEST_F(LayoutReaderTest, RejectsBadWidgetsWithThePathOfTheFault) {
    // The head leaves the document, the root and its children array open, so a row built on it
    // supplies the first child and closes with "]}}". That is why the paths below start with
    // root.children[0]. The rows without the head test the document's outer fields.
    const std::string head = R"({"format":"dm-layout","version":1,"root":{"type":"Panel","children":[)";
    struct Case {
        std::string text;
        // A part of the error, often just the path, so that the rest of the wording can change
        // without breaking the row.
        const char* errorPart;
    } cases[] = {
        {R"({"format":"dm-layout","version":2,"root":{"type":"Panel"}})", "version: expected 1"},
        {R"({"version":1,"root":{"type":"Panel"}})", "format"},
        {R"({"format":"dm-layout","version":1})", "root: missing"},
        {R"([])", "expected an object"},
        {head + R"({"type":"Gizmo"}]}})", "root.children[0].type: unknown widget type \"Gizmo\""},
        {head + R"({"tag":3}]}})", "root.children[0].type: expected a string"},
        {head + R"({"type":"Label","color":[255,0,300]}]}})", "root.children[0].color"},
        {head + R"({"type":"Label","opacity":-1}]}})", "root.children[0].opacity"},
        {head + R"({"type":"Label","position":[1]}]}})", "root.children[0].position"},
        {head + R"({"type":"Label","visible":1}]}})", "root.children[0].visible"},
        {head + R"({"type":"Label","children":{}}]}})", "root.children[0].children"},
        {head + R"({"type":"Button","images":{"normal":5}}]}})", "root.children[0].images.normal"},
        {head + R"({"type":"LoadingBar","options":{"percent":101}}]}})", "options.percent"},
        {head + R"({"type":"ListView","options":{"direction":"diagonal"}}]}})", "options.direction"},
        {head + R"({"type":"TextField","options":{"maxLength":-2}}]}})", "options.maxLength"},
        {head + R"({"type":"AtlasLabel","text":"1"}]}})", "needs itemSize"},
        {head + R"({"type":"PageView","children":[{"type":"Button"}]}]}})", "a page must be a Panel"},
        {head + R"(5]}})", "root.children[0]: expected a widget object"},
    };
    for (const auto& c : cases) {
        const LayoutLoad r = LayoutReader::loadFromText(c.text, "inline");
        // One faulty child refuses the whole layout; no partial tree is returned.
        EXPECT_EQ(r.root, nullptr) << c.text;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.text << "\n  got: " << r.error;
    }

    // Hostile nesting: deeper than the limit is refused, raw JSON depth cannot overflow the stack.
    std::string deep = R"({"format":"dm-layout","version":1,"root":)";
    // The first pass writes the root itself, so this opens 100 panels and the next line puts one
    // more inside. The loop after it closes them in pairs, which keeps the text well formed and
    // leaves depth as the reason to refuse it.
    for (int i = 0; i < 100; ++i) deep += R"({"type":"Panel","children":[)";
    deep += R"({"type":"Panel"})";
    for (int i = 0; i < 100; ++i) deep += "]}";
    deep += "}";
    EXPECT_NE(LayoutReader::loadFromText(deep, "deep").error.find("nested deeper than the limit"), std::string::npos);
    // These brackets are never closed, so the text is malformed as well as deep and the check
    // accepts whatever error comes back.
    EXPECT_FALSE(LayoutReader::loadFromText(std::string(200000, '['), "brackets").error.empty());
}

TEST_F(LayoutReaderTest, UnknownKeysWarnButLoad) {
    const LayoutLoad r = LayoutReader::loadFromText(
        R"({"format":"dm-layout","version":1,"root":{"type":"Panel","colour":[1,2,3],"options":{"clip":true},)"
        R"("children":[{"type":"Label","nineSlice":[1,1,2,2]}]}})", "typo");
    ASSERT_NE(r.root, nullptr);
    // One warning for each kind of misfit: a key no widget has, an option the type lacks, and a
    // key that belongs to other types. The exact count also shows that the valid keys beside them
    // raise none.
    EXPECT_EQ(r.warnings.size(), 3u);
    EXPECT_TRUE(logged("layout typo: warning: root.colour: unknown key"));
    EXPECT_TRUE(logged("root.options.clip: not an option of a Panel"));
    EXPECT_TRUE(logged("root.children[0].nineSlice: not used by a Label"));
}

TEST_F(LayoutReaderTest, BuildsEveryWidgetTypeWithItsOptions) {
    Layout* root = LayoutReader::loadPanel("json/all_widgets.json");
    ASSERT_NE(root, nullptr);
    // The tree is not added to the scene, so this reference is what keeps it alive while the cases
    // run.
    eng::RefPtr<Layout> keep(root);
    struct Case {
        int tag;
        const char* name;
        const char* type;
        // Casts the widget to its concrete class without a runtime check, so the cast in a row has
        // to agree with the type column. May be null when being found and having the right type is
        // enough.
        std::function<void(Widget*)> check;
    } cases[] = {
        {1, "root", "Panel", [](Widget* w) {
             auto* p = static_cast<Layout*>(w);
             EXPECT_EQ(p->getBackGroundColorType(), BackGroundColorType::Solid);
             EXPECT_EQ(p->getBackGroundColorOpacity(), 128);
             EXPECT_EQ(p->getSize(), eng::Size(768, 1280));
         }},
        {2, "OkBtn", "Button", [](Widget* w) {
             auto* b = static_cast<Button*>(w);
             EXPECT_EQ(b->getTitleText(), "OK");
             EXPECT_EQ(b->getPosition(), eng::Vec2(384, 200));
             EXPECT_EQ(b->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
             EXPECT_TRUE(b->isTouchEnabled());
             EXPECT_EQ(b->getShownTexture(), "json/texture/ui/btn_n.png");
         }},
        {10, "Inner", "Panel", [](Widget* w) {
             auto* p = static_cast<Layout*>(w);
             EXPECT_TRUE(p->isClippingEnabled());
             EXPECT_TRUE(p->isBackGroundImageScale9Enabled());
             EXPECT_EQ(p->getBackGroundImageCapInsets(), eng::Rect(10, 10, 20, 20));
         }},
        {11, "Icon", "ImageView", [](Widget* w) {
             auto* v = static_cast<ImageView*>(w);
             EXPECT_TRUE(v->isScale9Enabled());
             EXPECT_EQ(v->getCapInsets(), eng::Rect(4, 4, 8, 8));
             EXPECT_EQ(v->getSize(), eng::Size(80, 40));  // nine-slice keeps the layout's size
             EXPECT_TRUE(v->isTouchEnabled());
         }},
        {12, "Title", "Label", [](Widget* w) {
             auto* l = static_cast<Label*>(w);
             EXPECT_EQ(l->getStringValue(), "Hello");
             EXPECT_EQ(l->getColor(), eng::Color3B(255, 120, 0));
             EXPECT_EQ(l->getSize(), eng::Size(200, 40));
         }},
        {14, "DeepBtn", "Button", [](Widget* w) { EXPECT_EQ(w->getZOrder(), 3); }},
        {20, "Score", "BitmapLabel", [](Widget* w) {
             auto* l = static_cast<LabelBMFont*>(w);
             // Three letters have indices 0 to 2, so index 3 is the first one past the end and
             // gives null.
             EXPECT_EQ(l->getLetterCount(), 3u);
             EXPECT_NE(l->getLetter(2), nullptr);
             EXPECT_EQ(l->getLetter(3), nullptr);
         }},
        {21, "Digits", "AtlasLabel", [](Widget* w) {
             auto* l = static_cast<LabelAtlas*>(w);
             EXPECT_EQ(l->getCellIndices(), (std::vector<int>{4, 5, 6, 0}));
             // Four cells in a width of 80 make each 20 wide.
             EXPECT_EQ(l->getSize(), eng::Size(80, 30));
         }},
        {22, "Bar", "LoadingBar", [](Widget* w) {
             auto* b = static_cast<LoadingBar*>(w);
             EXPECT_FLOAT_EQ(b->getPercent(), 40);
             EXPECT_TRUE(b->isScale9Enabled());
             EXPECT_EQ(b->getCapInsets(), eng::Rect(2, 2, 6, 6));
             EXPECT_TRUE(static_cast<LoadingBar*>(b->clone())->isScale9Enabled()) << "clone keeps nine-slice";
         }},
        {23, "Volume", "Slider", [](Widget* w) { EXPECT_FLOAT_EQ(static_cast<Slider*>(w)->getPercent(), 25); }},
        {24, "Music", "CheckBox", [](Widget* w) { EXPECT_TRUE(static_cast<CheckBox*>(w)->getSelectedState()); }},
        {25, "Password", "TextField", [](Widget* w) {
             auto* t = static_cast<TextField*>(w);
             EXPECT_TRUE(t->isPasswordEnabled());
             EXPECT_EQ(t->getMaxLength(), 8);
             // Password mode does not mask the placeholder: with no text entered, it is shown as
             // written.
             EXPECT_EQ(t->getDisplayText(), "password");  // the placeholder while empty
         }},
        {30, "Scroll", "ScrollView", [](Widget* w) {
             auto* s = static_cast<ScrollView*>(w);
             EXPECT_EQ(s->getDirection(), ScrollDirection::Horizontal);
             EXPECT_EQ(s->getInnerContainerSize(), eng::Size(1000, 200));
             EXPECT_TRUE(s->isBounceEnabled());
             EXPECT_NE(s->getChildByTag(31), nullptr);  // content children live in the inner container
         }},
        {40, "Strip", "ListView", [](Widget* w) {
             auto* l = static_cast<ListView*>(w);
             // A failed ASSERT leaves just this lambda, before getItem(0) is used; the loop goes
             // on to the next case.
             ASSERT_EQ(l->getItems().size(), 1u);
             EXPECT_EQ(l->getItem(0)->getTag(), 41);
             // The item is at index 0 yet has z-order 2, so the list must not overwrite the
             // z-order with the item's position.
             EXPECT_EQ(l->getItem(0)->getZOrder(), 2);
         }},
        {50, "Pages", "PageView", [](Widget* w) {
             auto* p = static_cast<PageView*>(w);
             ASSERT_EQ(p->getPageCount(), 2);
             EXPECT_EQ(p->getPage(1)->getTag(), 52);
         }},
        {60, "Notice", "RichText", nullptr},
        {70, "Holder", "Widget", [](Widget* w) { EXPECT_FALSE(w->isVisible()); }},
    };
    for (const auto& c : cases) {
        Widget* byTag = Widget::seekWidgetByTag(root, c.tag);
        ASSERT_NE(byTag, nullptr) << c.tag;
        // Both searches must stop at the same widget. Tag 1 is on the root and on RedImage further
        // down, and the root wins because it is visited first.
        EXPECT_EQ(Widget::seekWidgetByName(root, c.name), byTag) << c.name;
        EXPECT_EQ(byTag->getDescription(), c.type) << c.tag;
        if (c.check) c.check(byTag);
    }
    // Names and tags repeat in nested trees: the search is depth-first from the root, and a
    // missing one is null.
    EXPECT_EQ(Widget::seekWidgetByName(Widget::seekWidgetByTag(root, 40), "RedImage")->getTag(), 1);
    EXPECT_EQ(Widget::seekWidgetByTag(root, 999), nullptr);
    EXPECT_EQ(Widget::seekWidgetByName(root, "Nope"), nullptr);
    // Accepting a null start lets one search feed another directly, as in the RedImage lookup
    // above, even if the outer one finds nothing.
    EXPECT_EQ(Widget::seekWidgetByTag(nullptr, 1), nullptr);
    // Textures the widgets show are loaded through the cache and held while shown.
    EXPECT_NE(eng::TextureCache::getInstance()->textureForKey("json/texture/ui/btn_p.png"), nullptr);
}

}  // namespace
