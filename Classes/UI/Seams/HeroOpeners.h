#pragma once
// The hero and equipment pop-ups open each other by name through the pop-up registration point
// (PopupRegistry.h), each with the one argument type written beside its name: the lineup, the
// hero list, the picker and the detail pop-ups live in separate libraries, and the screens of
// later work (training, equipment, shops) are reached the same way until they exist.
#include <cstdint>

namespace Dunmarrow {

namespace Data {
class CHero;
}
struct SKillBaseData;

// OpenHeroSelectListLayer(mode): the hero picker; `int` mode (9 the lineup, 41 another caller).
inline constexpr const char kHeroSelectListPopup[] = "CHeroSelectListLayer";

// AddHeroInfoLayer + SetHeroProInfo (+ SetOnlyEquipInfo): the hero detail pop-up.
struct SHeroInfoOpen {
    Data::CHero* hero = nullptr;  // view-only: the pop-up takes this display hero over and deletes it
    int touchPriority = -100;
    bool viewOnly = false;
    bool onlyEquip = false;       // SetOnlyEquipInfo after SetHeroProInfo
};
inline constexpr const char kHeroInfoPopup[] = "RHeroInfoLayer";

// OpenSkillInfoLayer(skill, level): the skill tip.
struct SSkillInfoOpen {
    const SKillBaseData* skill = nullptr;
    int level = 0;
};
inline constexpr const char kSkillInfoPopup[] = "CSkillInfoLayer";

// OpenBuySkillPointsTipsLayer(): no argument.
inline constexpr const char kBuySkillPointsPopup[] = "CBuySkillPointsTipsLayer";

// OpenHeroSoulSkipLayer(parent, heroId, caller) and OpenMaterialSkipLayer(parent, itemId,
// caller, heroId): the soul and material source pop-ups, added to the caller's screen.
struct SSourceSkipOpen {
    void* parent = nullptr;  // the caller's eng::Node (null: the first overlay node)
    int id = 0;              // the hero base id (souls) or the item id (materials)
    int caller = 0;          // 10 the training screen, 11 the hero list
    int heroId = 0;          // materials: the hero base id the material is for
};
inline constexpr const char kHeroSoulSkipPopup[] = "HeroSoulSkipLayer";
inline constexpr const char kMaterialSkipPopup[] = "MaterialSkipLayer";

// OpenEquipDetailInfoLayer(null, piece, null): the equipment detail pop-up of a worn piece.
namespace Data {
class CEquip;
}
struct SEquipDetailOpen {
    Data::CEquip* piece = nullptr;
};
inline constexpr const char kEquipDetailInfoPopup[] = "CEquipDetailInfoLayer";
// OpenEquipSelectListLayer(mode): the equipment picker; `int` mode (1 a hero's empty slot).
inline constexpr const char kEquipSelectListPopup[] = "CEquipSelectListLayer";

}  // namespace Dunmarrow
