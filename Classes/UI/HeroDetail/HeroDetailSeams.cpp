#include "UI/HeroDetail/HeroDetailSeams.h"

#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

namespace {
inline constexpr const char kBreakthroughSouls[] = "CTuPoLayer::SetCurDebrisNum";
inline constexpr const char kEvolutionMaterials[] = "CEvolutionLayer::SetCurMaterialNum";
inline constexpr const char kMaterialFinger[] = "CEventCopyLayer::SetMaterialFinger";

// These calls reach a screen only when it exists: no registered screen, no line.
void callIfThere(const char* name, const std::any& argument = std::any()) {
    if (IsPopupAvailable(name)) OpenPopup(name, argument);
}
}  // namespace

void RefreshBreakthroughSouls() { callIfThere(kBreakthroughSouls); }
void RefreshEvolutionMaterials() { callIfThere(kEvolutionMaterials); }
void SetMaterialFinger(int slot) { OpenPopup(kMaterialFinger, slot); }

}  // namespace Dunmarrow
