/*
 * Binds the pop-up names of this library to handlers that unpack a type-erased argument and open
 * the matching box. A handler that needs an argument checks its type first, and a mismatch logs
 * one line and opens nothing. RegisterHeroDetailPopups must run before the first request for one
 * of these names; it also installs the function that closes the source pop-ups.
 */
#include "UI/HeroDetail/HeroDetailPopups.h"

#include <any>

#include "Data/role/Hero.h"
#include "Engine/GameScene.h"
#include "UI/HeroDetail/BuySkillPointsTipsLayer.h"
#include "UI/HeroDetail/HeroInfoLayer.h"
#include "UI/HeroDetail/SkillInfoLayer.h"
#include "UI/HeroDetail/SourceSkipLayers.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/console.h"

namespace Dunmarrow {

namespace {

void wrongArgument(const char* name, const char* wanted) {
    eng::Console::writef("Popup{%s} takes %s: nothing opened", name, wanted);
}

// A view-only hero passes to the pop-up; when none opens it is deleted here, never leaked.
void openHeroInfo(const std::any& argument) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
    // exact type only, so a pointer to an SHeroInfoOpen is refused too.
    const auto* open = std::any_cast<SHeroInfoOpen>(&argument);
    if (!open) return wrongArgument(kHeroInfoPopup, "an SHeroInfoOpen");
    // An already open pop-up and a failed create both end in a null layer and share the clean-up
    // below.
    RHeroInfoLayer* layer = HeroInfoLayer() ? nullptr : RHeroInfoLayer::create();
    if (!layer) {
        if (open->viewOnly) delete open->hero;
        return;
    }
    // From this call on the layer owns a view-only hero, so it must not be deleted here any more.
    layer->SetHeroProInfo(open->hero, open->touchPriority, open->viewOnly);
    if (open->onlyEquip) layer->SetOnlyEquipInfo();
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

void openSkillInfo(const std::any& argument) {
    const auto* open = std::any_cast<SSkillInfoOpen>(&argument);
    if (!open) return wrongArgument(kSkillInfoPopup, "an SSkillInfoOpen");
    OpenSkillInfoLayer(open->skill, open->level);
}

// The result points into the argument, so it is good only while the handler runs.
const SSourceSkipOpen* sourceArgument(const char* name, const std::any& argument) {
    const auto* open = std::any_cast<SSourceSkipOpen>(&argument);
    if (!open) wrongArgument(name, "an SSourceSkipOpen");
    return open;
}

}  // namespace

void RegisterHeroDetailPopups() {
    RegisterPopupFactory(kHeroInfoPopup, &openHeroInfo);
    RegisterPopupFactory(kSkillInfoPopup, &openSkillInfo);
    RegisterPopupFactory(kBuySkillPointsPopup, [](const std::any&) { OpenBuySkillPointsTipsLayer(); });
    RegisterPopupFactory(kHeroSoulSkipPopup, [](const std::any& argument) {
        if (const SSourceSkipOpen* open = sourceArgument(kHeroSoulSkipPopup, argument))
            OpenHeroSoulSkipLayer(static_cast<eng::Node*>(open->parent), open->id, open->caller);
    });
    RegisterPopupFactory(kMaterialSkipPopup, [](const std::any& argument) {
        if (const SSourceSkipOpen* open = sourceArgument(kMaterialSkipPopup, argument))
            OpenMaterialSkipLayer(static_cast<eng::Node*>(open->parent), open->id, open->caller, open->heroId);
    });
    // Every reset of the pending jump (close buttons, the guide mask, the unlock notice) closes both.
    SetSourcePopupsCloser(&CloseSourceSkipLayers);
}

}  // namespace Dunmarrow
