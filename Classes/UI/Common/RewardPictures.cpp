// Drawing rewards and objects on a widget: pictures, quality frames, stars, marks, names, counts.
#include <cstdio>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Core/TextUtil.h"
#include "Data/doc/GameDataManager.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/RewardTable.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

using eng::ui::ImageView;
using eng::ui::Label;
using eng::ui::Widget;

namespace {

// Indexed by quality, 0 to 6; entry 0 also serves for qualities outside that range.
const eng::Color3B kQualityColors[] = {{255, 255, 255}, {107, 107, 107}, {0, 161, 81},  {0, 92, 255},
                                       {201, 0, 255},   {255, 120, 0},   {196, 0, 4}};
const eng::Color3B kCurrencyNameColor(0, 0, 0);

template <class T>
T* childOf(Widget* widget, int tag) {
    // Null both when the tag is absent and when the child has another type, so callers treat the
    // two cases alike.
    return dynamic_cast<T*>(widget->getChildWidgetByTag(tag));
}

// The child of that tag, created (and placed by `setUp`) when missing.
template <class T, class SetUp>
T* reuseOrCreate(Widget* widget, int tag, int zOrder, SetUp setUp) {
    // A found child is returned without setUp, so whatever can differ between calls must be set by
    // the caller after this returns.
    if (T* existing = childOf<T>(widget, tag)) return existing;
    T* made = T::create();
    setUp(made);
    widget->addChild(made, zOrder, tag);
    return made;
}

const SHeroBaseData* heroRow(int id) {
    // Like the two lookups below, gives null while there is no data manager, so callers need one
    // test for both a missing manager and a missing row.
    return GGameDataMgr ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(static_cast<unsigned>(id)) : nullptr;
}
const SItemBaseData* itemRow(int id) { return GGameDataMgr ? GGameDataMgr->m_ItemBaseData.GetItemBaseByID(id) : nullptr; }
const SEquipBaseData* equipRow(int id) {
    return GGameDataMgr ? GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(id) : nullptr;
}
const char* nameOf(const char* text) { return text ? text : ""; }

void setName(Label* label, const char* text, const eng::Color3B& colour) {
    if (!label) return;
    label->setText(text);
    label->setColor(colour);
}

const char* digitFormat(int style) {
    // One static buffer for each of the styles 5 to 15, because the pointer outlives the call. A
    // style's text is the same each time, so writing it again does not disturb a pointer handed
    // out earlier.
    static char formats[11][64];
    if (style == 3) return "json/texture/pic/sz/pic_baojihuang_%03d.png";
    if (style == 4) return "json/texture/pic/sz/pic_shuzi_%03d.png";
    if (style >= 5 && style <= 15) {
        char* f = formats[style - 5];
        // The doubled percent leaves "%03d" in the result for the digit to be filled in later:
        // style 5 gives "pic_shuzi1_%03d.png" and style 15 gives "pic_shuzi11_%03d.png".
        std::snprintf(f, sizeof formats[0], "json/texture/pic/sz/pic_shuzi%d_%%03d.png", style - 4);
        return f;
    }
    return nullptr;  // styles 0 to 2 (and unknown ones) have no digit pictures
}

}  // namespace

eng::Color3B GetQualityColor(int quality) {
    return quality >= 0 && quality <= 6 ? kQualityColors[quality] : kQualityColors[0];
}

void AddQualityPic(Widget* widget, int quality) {
    if (!widget) return;
    ImageView* frame = reuseOrCreate<ImageView>(widget, kQualityPicTag, 0, [](ImageView* made) {
        made->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        made->setPosition(eng::Vec2(0, 0));
    });
    // Loaded on each call, since a reused frame still shows the quality of its previous content.
    frame->loadTexture(sprintf_sp(RewardTable::kQualityFrameFormat, quality));
}

// A reused icon (a recycled list cell) must not keep the stars of its previous content, so the
// stars of an earlier call are dropped before the new row is laid out.
void AddStarPic(Widget* widget, int count) {
    if (!widget) return;
    while (Widget* old = widget->getChildWidgetByTag(kStarPicTag)) widget->removeChild(old, true);
    // A count of 0 is therefore the way to clear the stars, and ShowItemPic uses it so.
    if (count <= 0) return;
    const float step = 20.0f;
    // Centres the row on x = 0. Five stars start at -40 and run to 40; four start at -(20 + 10) =
    // -30 and stand at -30, -10, 10 and 30.
    const float first = count % 2 == 1 ? -(count / 2) * step : -((count / 2 - 1) * step + step / 2);
    for (int i = 0; i < count; ++i) {
        ImageView* star = ImageView::create(RewardTable::kStarPicture);
        star->setScale(0.8f);
        star->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        star->setPosition(eng::Vec2(first + i * step, -50.0f));
        // The stars share one tag, which is why the removal above repeats until no child with it
        // is left.
        widget->addChild(star, 0, kStarPicTag);
    }
}

void AddEvoLvlPic(Widget* widget, int level) {
    if (!widget) return;
    Label* label = reuseOrCreate<Label>(widget, kEvoLevelTag, 0, [](Label* made) {
        made->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        made->setPosition(eng::Vec2(35, -40));
    });
    label->setText(sprintf_sp("%d", level));
    // At level 0 or below the label is hidden, not removed, and the next positive level shows it
    // again.
    label->setVisible(level > 0);
}

void AddPicSoulType(Widget* widget, int type) {
    if (!widget) return;
    ImageView* mark = reuseOrCreate<ImageView>(widget, kSoulTypeTag, 1001,
                                               [](ImageView* made) { made->setPosition(eng::Vec2(39, 41)); });
    // Needed for a reused mark, because ShowGiftImage hides it at the start of each call.
    mark->setVisible(true);
    // Only these two types choose a picture; with another type a reused mark keeps the one it had.
    if (type == kDropHeroSoul) mark->loadTexture(RewardTable::kSoulMark);
    if (type == kDropEquipDebris) mark->loadTexture(RewardTable::kDebrisMark);
}

// Uses a different tag from AddPicSoulType, so the two marks are separate children and
// RemoveHunPic takes away only this one.
void AddHunPic(Widget* widget, const char* picture) {
    if (!widget) return;
    ImageView* mark =
        reuseOrCreate<ImageView>(widget, kHunPicTag, 3, [](ImageView* made) { made->setPosition(eng::Vec2(38, 40)); });
    mark->loadTexture(picture ? picture : "");
}

void RemoveHunPic(Widget* widget) {
    if (!widget) return;
    if (Widget* mark = widget->getChildWidgetByTag(kHunPicTag)) widget->removeChild(mark, true);
}

void AddItemNum(Widget* widget, int count) {
    if (!widget) return;
    Label* label = reuseOrCreate<Label>(widget, kItemNumTag, 3, [](Label* made) {
        // Anchored at its lower right corner, so longer numbers grow to the left and stay inside
        // the icon.
        made->setAnchorPoint(eng::Vec2(1, 0));
        made->setPosition(eng::Vec2(50, -50));
        made->setFontSize(20);
        made->setColor(eng::Color3B(255, 255, 255));
    });
    label->setText(sprintf_sp("%d", count));
}

void ShowMoneyType(ImageView* image, int type) {
    if (!image) return;
    if (type == kDropDiamond) {
        image->loadTexture("json/texture/pic/pic_shop_006.png");
        image->setScale(0.7f);
    } else {
        image->loadTexture(type == kDropType13 ? "json/texture/pic/pic_gonghui_027.png" : "json/texture/pic/pic_ditu_012.png");
        // Sets the scale back, since the same image may have shown the diamond at 0.7 before.
        image->setScale(1.0f);
    }
}

// The first digit is the root and the others are its children, so moving the returned image moves
// the whole number. The caller has to add it to a parent.
ImageView* addNumImage(int number, float spacing, int style) {
    const char* format = digitFormat(style);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    ImageView* root = nullptr;
    int i = 0;
    for (const char* c = digits; *c; ++c) {
        // Skips the minus sign, so -12 is drawn as 12.
        if (*c < '0' || *c > '9') continue;
        // A style without digit pictures still makes one image per digit, with "none" as the
        // picture name.
        ImageView* digit = ImageView::create(format ? sprintf_sp(format, *c - '0') : "none");
        digit->setAnchorPoint(eng::Vec2(0, 0));
        if (!root) {
            root = digit;
            root->setPosition(eng::Vec2(0, 0));
        } else {
            // Relative to the root digit: with spacing 20, the digits of 305 stand at 0, 20 and
            // 40.
            digit->setPosition(eng::Vec2(spacing * i, 0));
            root->addChild(digit);
        }
        ++i;
    }
    return root;
}

// Fills a reusable icon. The type selects the table and the mark, and the row gives the picture,
// name and quality. When a row is missing, the old picture, name and frame stay, but the stars,
// the mark and the count are still brought up to date. The label may be null.
void ShowItemPic(ImageView* image, Label* label, int type, int id, int count) {
    if (!image) return;
    // Only hides the image; its children stay and are updated by the next call with a real type.
    if (type == kDropNone) {
        image->setVisible(false);
        return;
    }
    image->setVisible(true);
    // The stars of what the icon showed before go in every case, also when the row is missing.
    AddStarPic(image, 0);
    switch (type) {
        case kDropHero:
        case kDropHeroSoul:
            if (const SHeroBaseData* hero = heroRow(id)) {
                // Frame and name colour come from a fixed quality for heroes and another for
                // souls; the hero's own quality appears only as the number of stars.
                const int quality = type == kDropHero ? RewardTable::kHeroQuality : RewardTable::kHeroSoulQuality;
                image->loadTexture(sprintf_sp(RewardTable::kHeroPicFormat, hero->iPicId));
                setName(label, nameOf(hero->szName), GetQualityColor(quality));
                AddQualityPic(image, quality);
                if (type == kDropHero) {
                    AddStarPic(image, hero->iQuality);
                } else {
                    AddHunPic(image, RewardTable::kSoulMark);
                }
            }
            break;
        case kDropItem:
            if (const SItemBaseData* item = itemRow(id)) {
                image->loadTexture(sprintf_sp(RewardTable::kItemPicFormat, item->GetPicId()));
                setName(label, nameOf(item->szName), GetQualityColor(item->GetQuality()));
                AddQualityPic(image, item->GetQuality());
            }
            break;
        case kDropEquip:
        case kDropEquipDebris:
            if (const SEquipBaseData* equip = equipRow(id)) {
                image->loadTexture(sprintf_sp(RewardTable::kEquipPicFormat, equip->GetPicId()));
                setName(label, nameOf(equip->szName), GetQualityColor(equip->GetQuality()));
                AddQualityPic(image, equip->GetQuality());
                if (type == kDropEquipDebris) AddHunPic(image, RewardTable::kDebrisMark);
            }
            break;
        default:
            if (const RewardTable::SFixedReward* fixed = RewardTable::FindFixedReward(type)) {
                image->loadTexture(fixed->picture);
                setName(label, Game::GameString(static_cast<unsigned>(fixed->itemPicText)), kCurrencyNameColor);
            } else {
                setName(label, Game::GameString(0), kCurrencyNameColor);  // unknown type: picture unchanged
            }
            break;
    }
    // Done after the switch for types that carry no mark, so an icon that showed a soul or debris
    // before does not keep it.
    if (type != kDropHeroSoul && type != kDropEquipDebris) RemoveHunPic(image);
    AddItemNum(image, count);
}

// Draws a gift with its name below and its count at the right, using child tags of its own. The
// frame, name and count are made once, then given their position and style again on each call, so
// a reused image does not depend on what it showed before.
void ShowGiftImage(ImageView* image, int type, int id, int count, const eng::Color3B& colour) {
    if (!image) return;
    image->setVisible(true);
    const bool framed = type == kDropHero || type == kDropItem || type == kDropEquip || type == kDropHeroSoul ||
                        type == kDropEquipDebris;
    ImageView* frame = childOf<ImageView>(image, kGiftFrameTag);
    // A frame is created only for types that have a quality. One left by an earlier call is still
    // found for the other types, so that it can be hidden below.
    if (!frame && framed) {
        frame = ImageView::create();
        image->addChild(frame, 0, kGiftFrameTag);
    }
    Label* name = childOf<Label>(image, kGiftNameTag);
    if (!name) {
        name = Label::create();
        image->addChild(name, 0, kGiftNameTag);
    }
    Label* number = childOf<Label>(image, kGiftCountTag);
    if (!number) {
        number = Label::create();
        image->addChild(number, 0, kGiftCountTag);
    }
    if (frame) {
        frame->setPosition(eng::Vec2(0, 0));
        frame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        frame->setScale(1.0f);
        // Stays hidden until showFrame has a quality to load, so a missing row or a fixed reward
        // shows no old frame.
        frame->setVisible(false);
    }
    // Hides the mark of an earlier soul or debris; AddPicSoulType shows it again where it applies.
    if (Widget* mark = image->getChildWidgetByTag(kSoulTypeTag)) mark->setVisible(false);

    name->setPosition(eng::Vec2(0, -70));
    name->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    name->setFontName("htm");
    name->setFontSize(20);
    // The caller's colour is the default. Heroes, items and equipment replace it with their
    // quality colour once their row is found, and fixed rewards keep it.
    name->setColor(colour);
    // Counts below 1 hide the number, so its old text does not matter.
    number->setVisible(count >= 1);
    if (count >= 1) {
        number->setPosition(eng::Vec2(50, -35));
        number->setAnchorPoint(eng::Vec2(1, 0.5f));
        number->setFontSize(25);
        number->setText(sprintf_sp("%d", count));
    }

    auto showFrame = [frame](int quality) {
        if (!frame) return;
        frame->loadTexture(sprintf_sp(RewardTable::kQualityFrameFormat, quality));
        frame->setVisible(true);
    };
    switch (type) {
        case kDropNone:
            // Undoes the setVisible(true) above; the child widgets are already in place for the
            // next call.
            image->setVisible(false);
            return;
        case kDropHero:
        case kDropHeroSoul:
            if (const SHeroBaseData* hero = heroRow(id)) {
                const int quality = type == kDropHero ? RewardTable::kHeroQuality : RewardTable::kHeroSoulQuality;
                image->loadTexture(sprintf_sp(RewardTable::kHeroPicFormat, hero->iPicId));
                // Souls and debris share one mark widget, and the type passed here picks its
                // picture.
                if (type == kDropHeroSoul) AddPicSoulType(image, kDropHeroSoul);
                showFrame(quality);
                name->setText(nameOf(hero->szName));
                name->setColor(GetQualityColor(quality));
            }
            return;
        case kDropItem:
            if (const SItemBaseData* item = itemRow(id)) {
                name->setText(nameOf(item->szName));
                name->setColor(GetQualityColor(item->GetQuality()));
                image->loadTexture(sprintf_sp(RewardTable::kItemPicFormat, item->GetPicId()));
                showFrame(item->GetQuality());
            }
            return;
        case kDropEquip:
        case kDropEquipDebris:
            if (const SEquipBaseData* equip = equipRow(id)) {
                image->loadTexture(sprintf_sp(RewardTable::kEquipPicFormat, equip->GetPicId()));
                if (type == kDropEquipDebris) AddPicSoulType(image, kDropEquipDebris);
                showFrame(equip->GetQuality());
                name->setText(nameOf(equip->szName));
                name->setColor(GetQualityColor(equip->GetQuality()));
            }
            return;
        default: {
            const RewardTable::SFixedReward* fixed = RewardTable::FindFixedReward(type);
            // A negative giftText marks a fixed reward that has no gift name. Such a type, like an
            // unknown one, is reported through LogAssert and leaves the picture and the name text
            // unchanged.
            if (!fixed || fixed->giftText < 0) {
                LogAssert(nullptr, "ShowGiftImage", __LINE__);
                return;
            }
            image->loadTexture(fixed->picture);
            name->setText(Game::GameString(static_cast<unsigned>(fixed->giftText)));
            return;
        }
    }
}

}  // namespace Dunmarrow
