/*
 * Assembles the picture frames and number labels that the battle screen places on its fighters.
 * Each builder creates its widgets, hangs them on one frame under fixed tags and returns that
 * frame without a parent. Nothing is remembered here, so the tags are how a caller reaches a bar,
 * face or name again and must change together with the code that looks them up.
 */
#include "UI/Battle/BattleWidgets.h"

#include <string>

#include "engine/ui/bar_widgets.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Battle {

namespace {

// Bars start full at 100 percent. Mind the order: tag comes before z here, but addChild takes z
// first.
eng::ui::LoadingBar* addBar(eng::ui::ImageView* frame, const char* file, float x, float y, int tag, int z) {
    eng::ui::LoadingBar* bar = eng::ui::LoadingBar::create(file, 100.0f);
    bar->setPosition(eng::Vec2(x, y));
    frame->addChild(bar, z, tag);
    return bar;
}

}  // namespace

eng::ui::ImageView* createHpImage(const std::string& picture) {
    eng::ui::ImageView* frame = eng::ui::ImageView::create("json/texture/pic/pic_newxuetiao_002.png");
    addBar(frame, "json/texture/pic/pic_newxuetiao_006.png", 0, 4, 6, 3);
    addBar(frame, "json/texture/pic/pic_newxuetiao_007.png", 0, -5, 7, 3);
    eng::ui::ImageView* face = eng::ui::ImageView::create(picture);
    face->setPosition(eng::Vec2(-47, 0));
    face->setScale(0.8f);
    frame->addChild(face, 3, 1);
    return frame;
}

eng::ui::ImageView* createBossHpImage(const std::string& picture) {
    // The frame has no picture of its own; even the background is a child.
    eng::ui::ImageView* frame = eng::ui::ImageView::create();
    eng::ui::ImageView* back = eng::ui::ImageView::create("json/texture/pic/pic_newxuetiao_001.png");
    frame->addChild(back, 2);
    eng::ui::ImageView* plate = eng::ui::ImageView::create("json/texture/pic/pic_bossname_001.png");
    plate->setPosition(eng::Vec2(-10, 25));
    frame->addChild(plate, 3, 2);
    // Created empty under tag 3, to be given the boss's name later.
    eng::ui::Label* name = eng::ui::Label::create("", "", 20);
    name->setPosition(eng::Vec2(-10, 20));
    frame->addChild(name, 3, 3);
    eng::ui::ImageView* face = eng::ui::ImageView::create(picture);
    face->setPosition(eng::Vec2(-196, 2));
    frame->addChild(face, 3, 1);
    addBar(frame, "json/texture/pic/pic_newxuetiao_009.png", 0, 3, 5, 3);
    // Shares the point (0, 3) with the bar of tag 5 above.
    addBar(frame, "json/texture/pic/pic_newxuetiao_004.png", 0, 3, 6, 3);
    addBar(frame, "json/texture/pic/pic_newxuetiao_005.png", 1, -8, 7, 3);
    return frame;
}

eng::ui::LabelAtlas* createAttackValueLabelAtlas(int value, const std::string& atlasFile) {
    // The atlas begins at "0", so the value should not be negative: a minus sign comes before that
    // character.
    eng::ui::LabelAtlas* label = eng::ui::LabelAtlas::create(std::to_string(value), atlasFile, 37, 52, "0");
    label->setZOrder(4);
    return label;
}

}  // namespace Battle
}  // namespace Dunmarrow
