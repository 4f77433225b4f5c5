/*
 * Fills one tooltip layer that is reused from icon to icon through g_pItemTipInfoLayer.
 * ShowItemTipInfo creates it on first need and passes the drop kind and id to showInfo, which
 * looks up the row of a hero, item or equipment, or takes a currency from kOtherKinds, and
 * rewrites the widgets. The widgets keep their last content, so each branch has to hide what it
 * does not use. RemoveItemTipInfo takes the layer down.
 */
#include "UI/Tips/ItemTipInfoLayer.h"

#include <cstdio>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Engine/GameScene.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Tips/BattlePropNames.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CItemTipInfoLayer* g_pItemTipInfoLayer = nullptr;

namespace {

// LastKind bounds the kind showInfo accepts and sizes kOtherKinds, so a new kind needs a higher
// LastKind and its own table entry together.
enum EDropKind { Hero = 1, Item = 2, Equip = 3, HeroSoul = 7, EquipDebris = 8, LastKind = 13 };

// The table index is the drop kind itself, so the object kinds 1, 2, 3, 7 and 8 keep empty entries
// as placeholders.
struct SOtherKind {
    int stringId;
    const char* icon;
};
// Currencies and points, by drop kind 0..13 (the object kinds are handled apart).
const SOtherKind kOtherKinds[LastKind + 1] = {
    {0, "none"}, {0, nullptr}, {0, nullptr}, {0, nullptr},
    {7, "json/texture/daoju/daoju_001.png"}, {0, "json/texture/daoju/daoju_003.png"},
    {8, "json/texture/daoju/daoju_002.png"}, {0, nullptr}, {0, nullptr},
    {151, "json/texture/daoju/daoju_006.png"}, {126, "json/texture/daoju/daoju_005.png"},
    {127, "json/texture/daoju/daoju_007.png"}, {150, "json/texture/daoju/daoju_036.png"},
    {0, "json/texture/daoju/daoju_057.png"},
};

const char* const kProfessionStrips[] = {
    "json/texture/pic/pic_timu_lan.png", "json/texture/pic/pic_timu_hong.png", "json/texture/pic/pic_timu_huang.png",
};

constexpr int kSoulQuality = 4;
const char kSoulMark[] = "json/texture/pic/pic_chenghao2_013.png";
const char kDebrisMark[] = "json/texture/pic/pic_chenghao2_013_02.png";

// The tooltip is reused from one icon to the next: a kind without a frame or mark must not show
// the previous kind's.
void clearIconMarks(eng::ui::Widget* icon) {
    RemoveHunPic(icon);
    if (eng::ui::Widget* frame = icon->getChildWidgetByTag(kQualityPicTag)) icon->removeChild(frame, true);
}

// The format must take exactly one int; text beyond 127 characters is cut.
std::string format(const char* fmt, int value) {
    char text[128];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

}  // namespace

// Quality q takes entry q - 1: 5 gives (255, 120, 0), while 0 or 7 gives the grey (107, 107, 107).
eng::Color3B CItemTipInfoLayer::qualityColor(int quality) {
    static const eng::Color3B kColors[] = {
        {107, 107, 107}, {0, 161, 81}, {0, 92, 255}, {201, 0, 255}, {255, 120, 0}, {196, 0, 4},
    };
    return quality >= 1 && quality <= 6 ? kColors[quality - 1] : kColors[0];
}

CItemTipInfoLayer::CItemTipInfoLayer() { DM_CLAIM_INSTANCE(g_pItemTipInfoLayer, CItemTipInfoLayer); }

CItemTipInfoLayer::~CItemTipInfoLayer() { DM_DROP_INSTANCE(g_pItemTipInfoLayer, CItemTipInfoLayer); }

void CItemTipInfoLayer::onExit() {
    leaveInstance(g_pItemTipInfoLayer, this);
    CGameBaseLayer::onExit();
}

// Returns true whether or not the layout loaded; showInfo tests m_pLayoutRoot for that.
bool CItemTipInfoLayer::init() {
    initializeLayerFromJsonFile("json/item_tip_info.json");
    return true;
}

void CItemTipInfoLayer::showInfo(int type, int id, const eng::Vec2& point) {
    // The range check also guards the kOtherKinds index at the end of the method.
    if (!m_pLayoutRoot || type < 0 || type > LastKind) return;
    using eng::ui::Widget;
    auto* icon = dynamic_cast<eng::ui::ImageView*>(Widget::seekWidgetByTag(m_pLayoutRoot, TagIcon));
    auto* strip = dynamic_cast<eng::ui::ImageView*>(Widget::seekWidgetByTag(m_pLayoutRoot, TagProfession));
    auto* name = dynamic_cast<eng::ui::Label*>(Widget::seekWidgetByTag(m_pLayoutRoot, TagName));
    auto* propName = dynamic_cast<eng::ui::Label*>(Widget::seekWidgetByTag(m_pLayoutRoot, TagPropName));
    auto* value = dynamic_cast<eng::ui::Label*>(Widget::seekWidgetByTag(m_pLayoutRoot, TagValue));
    auto* description = dynamic_cast<eng::ui::Label*>(Widget::seekWidgetByTag(m_pLayoutRoot, TagDescription));
    // All six widgets are required before anything is changed, so an incomplete layout leaves the
    // tooltip as it was.
    if (!icon || !strip || !name || !propName || !value || !description) return;

    setPosition(point);
    // Only some kinds use the strip or the description, so both start hidden and the branch that
    // fills one shows it again.
    strip->setVisible(false);
    description->setVisible(false);
    clearIconMarks(icon);
    char path[128];

    if (type == Hero || type == HeroSoul) {
        const SHeroBaseData* row = GGameDataMgr ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(id) : nullptr;
        if (!row) return;
        std::snprintf(path, sizeof path, "json/texture/monster/a/m_a_%04d.png", row->iPicId);
        icon->loadTexture(path);
        name->setText(row->szName ? row->szName : "");
        // No quality is read from a hero's row: a plain hero counts as 1 and a soul as 4, for the
        // name colour and for the frame below alike.
        name->setColor(qualityColor(type == HeroSoul ? kSoulQuality : 1));
        // Races 1..3 pick strips 0..2; another race keeps the strip hidden instead of reading
        // outside the table.
        if (row->iRace >= 1 && row->iRace <= 3) {
            strip->loadTexture(kProfessionStrips[row->iRace - 1]);
            strip->setVisible(true);
        }
        // Label 5 has no text for a hero; hidden so an equipment's property name does not stay.
        propName->setVisible(false);
        value->setVisible(true);
        value->setText(format("%d", row->iNumber));
        AddQualityPic(icon, type == HeroSoul ? kSoulQuality : 1);
        if (type == HeroSoul) AddHunPic(icon, kSoulMark);
        return;
    }
    if (type == Item) {
        const SItemBaseData* row = GGameDataMgr ? GGameDataMgr->m_ItemBaseData.GetItemBaseByID(id) : nullptr;
        if (!row) return;
        std::snprintf(path, sizeof path, "json/texture/daoju/daoju_%03d.png", row->GetPicId());
        icon->loadTexture(path);
        name->setText(row->szName ? row->szName : "");
        name->setColor(qualityColor(row->GetQuality()));
        description->setText(row->szDescription ? row->szDescription : "");
        description->setVisible(true);
        // An item has no property or number to show, so labels left visible by an equipment or a
        // hero are hidden.
        propName->setVisible(false);
        value->setVisible(false);
        AddQualityPic(icon, row->GetQuality());
        return;
    }
    if (type == Equip || type == EquipDebris) {
        const SEquipBaseData* row = GGameDataMgr ? GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(id) : nullptr;
        if (!row) return;
        std::snprintf(path, sizeof path, "json/texture/zhuangbei/a/zb_a_%03d.png", row->GetPicId());
        icon->loadTexture(path);
        name->setText(row->szName ? row->szName : "");
        name->setColor(qualityColor(row->GetQuality()));
        // Two bytes more than a table row: a name of 255 bytes, the colon and the ending zero take
        // 257 of the 258.
        char label[kBattlePropNameSize + 2];
        std::snprintf(label, sizeof label, "%s:", BattlePropName(row->GetEnhancePropType()));
        propName->setText(label);
        // Must be shown explicitly, because a hero, item or currency shown before has hidden it.
        propName->setVisible(true);
        value->setVisible(true);
        value->setText(format("%d", row->iShowEnhanceBase));
        AddQualityPic(icon, row->GetQuality());
        if (type == EquipDebris) AddHunPic(icon, kDebrisMark);
        return;
    }
    // Kinds 0, 4..6 and 9..13 get here, and the id plays no part for them. Kind 9, for example,
    // takes string 151 and daoju_006.png.
    const SOtherKind& kind = kOtherKinds[type];
    name->setText(Game::GameString(static_cast<unsigned>(kind.stringId)));
    if (kind.icon) icon->loadTexture(kind.icon);
    propName->setVisible(false);
    value->setVisible(false);
    description->setVisible(false);
}

// A tooltip already up is moved and refilled, not replaced. A new one is addressed through the
// global pointer right after it is added, which relies on the constructor having claimed that
// pointer.
void ShowItemTipInfo(int type, int id, const eng::Vec2& point) {
    if (!g_pItemTipInfoLayer) {
        CItemTipInfoLayer* layer = CItemTipInfoLayer::create();
        if (!layer) return;
        Game::CRootScene::sharedRootScene()->AddItemTipNodeChild(layer);
    }
    g_pItemTipInfoLayer->showInfo(type, id, point);
}

void RemoveItemTipInfo() {
    if (g_pItemTipInfoLayer) g_pItemTipInfoLayer->removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
