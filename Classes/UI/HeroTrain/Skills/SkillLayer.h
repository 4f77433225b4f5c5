#pragma once
// The training screen's skills page (tab 1): the selected hero's four skills with their levels,
// descriptions and level-up costs, the skill points and the countdown to the next one.
//
// A skill level-up (4,3) changes the model as it is sent: the connection is tested first and the
// model changes only once the request is queued, so a dead line never spends a point the server
// did not see. The page reaches the screen only through g_pHeroTrainLayer.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace eng::ui {
class Button;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

struct SKillBaseData;
namespace Data {
class CHero;
}

class SkillLayer : public CGameBaseLayer {
public:
    static constexpr int kSkillLvlUpEffect = 11;
    static constexpr int kMaxPoints = 20;

    static SkillLayer* create() { return eng::createAutoreleased<SkillLayer>(); }
    SkillLayer();
    ~SkillLayer() override;
    bool init() override;
    void onEnter() override;

    // Fills the page for the screen's selected hero (also after a skill-point purchase).
    void SetSkillInfo();
    // The player's clock: the points or their countdown changed.
    void RefreshShowInfo();
    void RefreshRecoveryTime(int seconds);
    void SetMaxSkillPointsInfo();

    // Touch handlers (touch end).
    void LevelUpSkillBtn(int position);
    void BuyBtn();

    // The local apply of a queued level-up of the skill at m_iLvlUpPos.
    void ReceiveSkillLelUpInfo();
    void ShowSkillLvlUpAnimation();

    const SKillBaseData* GetSkillRow(int position) const;
    eng::ui::Widget* GetPanel(int position) const;

private:
    Data::CHero* selectedHero() const;
    eng::ui::Widget* find(const char* path) const;
    void showPoints(uint32_t points);
    void setBuyButton(bool shown);

    const SKillBaseData* m_pSkillRows[4] = {};
    int m_iLvlUpPos = 0;
};

// The page while it exists (set by its constructor, cleared by its destructor).
extern SkillLayer* g_pSkillLayer;

}  // namespace Dunmarrow
