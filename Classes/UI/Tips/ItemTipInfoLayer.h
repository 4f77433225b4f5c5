#pragma once
// The item tooltip shown while an award icon is pressed: icon with its quality frame, name in its
// quality colour and, by kind, the hero's profession strip and number (with the soul mark for a
// hero soul), the equipment's main property name and value (with the debris mark for debris) or
// the item's description.
#include "Engine/GameLayer.h"
#include "engine/geometry.h"

namespace Dunmarrow {

class CItemTipInfoLayer : public CGameBaseLayer {
public:
    enum ETag { TagIcon = 2, TagProfession = 3, TagName = 4, TagPropName = 5, TagValue = 6, TagDescription = 7 };

    static CItemTipInfoLayer* create() { return eng::createAutoreleased<CItemTipInfoLayer>(); }
    CItemTipInfoLayer();
    ~CItemTipInfoLayer() override;
    bool init() override;
    void onExit() override;

    // Kinds are the drop kinds (1 hero, 2 item, 3 equipment, 7 hero soul, 8 equipment debris,
    // the others currencies and points); a kind above 13 or a missing row shows nothing new.
    void showInfo(int type, int id, const eng::Vec2& point);

    // The tooltip name colour of a quality 1..6 (others: quality 1).
    static eng::Color3B qualityColor(int quality);
};

extern CItemTipInfoLayer* g_pItemTipInfoLayer;

void ShowItemTipInfo(int type, int id, const eng::Vec2& point);
void RemoveItemTipInfo();

}  // namespace Dunmarrow
