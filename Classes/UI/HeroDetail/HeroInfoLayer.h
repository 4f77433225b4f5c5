#pragma once
// The hero detail pop-up: one hero in full (body, stars, race, values, four equipment slots,
// four skills, four bonds). A view-only pop-up (the album's) owns its display hero: it deletes
// it exactly once, with itself, and never hands it to the player. An owned hero is looked up
// by its unique id at every refresh, so a hero the player lost meanwhile is never touched.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Seams/HeroItemSeams.h"

namespace eng::ui {
class LabelBMFont;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

struct SKillBaseData;
namespace Data {
class CHero;
}

class RHeroInfoLayer : public CFilterLayer, public IHeroInfoLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr float kSlideDistance = 460.0f;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr int kEquipMoveEffect = 64;

    static RHeroInfoLayer* create() { return eng::createAutoreleased<RHeroInfoLayer>(); }
    RHeroInfoLayer();
    ~RHeroInfoLayer() override;
    bool init() override;
    void onExit() override;

    void SetHeroProInfo(Data::CHero* hero, int touchPriority, bool viewOnly);
    void SetOnlyEquipInfo() override;
    void RecevEquipMovInfo(int change, int property) override;

    void EquipSelectBtn(int tag);
    void SkillInfoBtn(int tag);
    void ChangeBtn();
    void CloseBtn();

    // The hero shown (null before SetHeroProInfo or once an owned hero is gone).
    Data::CHero* GetHero() const;
    bool IsViewOnly() const { return m_bViewOnly; }
    bool GetPanelSide() const { return m_bPanelSide; }
    int GetSelectedSlot() const { return m_iSelectedSlot; }
    eng::ui::LabelBMFont* GetFlyLabel() const { return m_pFlyLabel; }

private:
    void SetSkillInfo(const Data::CHero* hero);
    void SetEquipSlots(const Data::CHero* hero);
    void SetValues(const Data::CHero* hero);
    void SetBonds(const Data::CHero* hero);
    void ReleaseOwnedHero();

    Data::CHero* m_pOwnedHero = nullptr;  // view-only: the display hero, deleted with the pop-up
    uint64_t m_qwHeroId = 0;              // otherwise the player's hero, looked up by id
    bool m_bViewOnly = false;
    bool m_bPanelSide = true;
    int m_iSelectedSlot = 0;
    const SKillBaseData* m_pSkills[4] = {};
    eng::ui::LabelBMFont* m_pFlyLabel = nullptr;  // a child of the layout root
};

// The open pop-up, or null.
RHeroInfoLayer* HeroInfoLayer();

// Opens the pop-up for a hero of the player on the second overlay node; nothing while one is
// open.
void AddHeroInfoLayer(Data::CHero* hero);

}  // namespace Dunmarrow
