/*
 * Fills a page's fixed set of reward icons from one award row, hiding those the row has no entry
 * for and adding quality stars to heroes on request.
 */
#include "UI/Events/RechargeIcons.h"

#include "Data/doc/GameDataManager.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Events/RechargePageLayouts.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/ui/image_view.h"

namespace Dunmarrow {
namespace Event {

namespace {
constexpr float kStarCentreX = 0;
constexpr float kStarY = -46;
constexpr float kStarStep = 20;
constexpr int kStarRow = 6;
}  // namespace

void ShowRechargeIcons(eng::ui::Widget* root, const SAwardBaseData* row, bool heroStars) {
    if (!root || !row) return;
    const eng::Color3B white(255, 255, 255);
    for (int i = 0; i < RechargeIcons::kCount; ++i) {
        auto* icon = LoginLayouts::Find<eng::ui::ImageView>(root, RechargeIcons::kNames[i]);
        // A layout that lacks one of the names loses just that icon; the loop goes on with the
        // next.
        if (!icon) continue;
        // With two entries, icons 0 and 1 are filled and 2 and 3 hidden; entries past the fourth
        // are not shown.
        if (i >= row->iEntryCount) {
            icon->setVisible(false);
            continue;
        }
        const SAwardTextEntry& entry = row->aEntry[i];
        ShowGiftImage(icon, entry.iKind, entry.iId, entry.iCount, white);
        if (!heroStars || entry.iKind != kDropHero || !GGameDataMgr) continue;
        if (const SHeroBaseData* hero = GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(static_cast<unsigned>(entry.iId)))
            CreateQualityStar(icon, hero->iQuality, kStarCentreX, kStarY, kStarStep, kStarRow);
    }
}

}  // namespace Event
}  // namespace Dunmarrow
