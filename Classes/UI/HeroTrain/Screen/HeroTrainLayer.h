#pragma once
// The hero training screen, interface 10: a strip with every owned hero (in reverse order of
// the sorted bag), the selected hero's body and five tab pages. Each page comes from the
// factory its library registered under its tab, is made on first use, kept for the screen's
// life and shown alone under tag 1501; switching tabs only detaches the page shown.
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Seams/HeroTrainSeams.h"

namespace eng::ui {
class Button;
class ImageView;
class ListView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

class CHeroTrainLayer : public CGameBaseLayer, public IHeroTrainLayer {
public:
    static constexpr int kTabCount = 5;
    static constexpr int kPageTag = 1501;
    static constexpr int kPageZ = 100;
    static constexpr int kFrameZ = 3;
    static constexpr int kRedDotZ = 100;

    static CHeroTrainLayer* create() { return eng::createAutoreleased<CHeroTrainLayer>(); }
    // The screen while it exists, or null.
    static CHeroTrainLayer* Instance();
    CHeroTrainLayer();
    ~CHeroTrainLayer() override;
    bool init() override;
    void onEnter() override;
    void visit() override;

    // IHeroTrainLayer.
    Data::CHero* getSelectHero() const override { return m_pSelectHero; }
    void SetSelectHero(Data::CHero* hero) override;
    void SetTabRedDot(int tab, bool visible) override;
    void CheckCuiHeroPicRedFlag(bool flag) override;
    void UpdateTuPoInfo() override;
    void updateQualityArmatureByEvolved() override;

    void AddSelectChildLayer(int tab);
    void ReturnBtn();
    void ShiftFuncBtn(int tab);
    void HeroListSelectOne(eng::ui::Widget* picture);
    void SetLeftAndRightArrowVisible(int state);

    bool fromPartner = false;

    int CurrentTab() const { return m_iCurTab; }
    int SelectedStripPosition() const { return m_iSelectPos; }
    const std::vector<Data::CHero*>& heroes() const { return m_Heroes; }
    eng::ui::ListView* strip() const { return m_pStrip; }
    eng::ui::ImageView* selectFrame() const { return m_pSelectFrame; }
    // The page of a tab made so far (null: not made, or no library offers it).
    eng::Node* page(int tab) const { return tab >= 0 && tab < kTabCount ? m_Pages[tab].node : nullptr; }

private:
    void RebuildStrip();
    void PutFrameOn(eng::ui::Widget* item);
    void RefreshTabDots();
    // The level a locked tab needs, or 0 when the tab is open at the player's level.
    static int NeededLevel(int tab);

    Data::CHero* m_pSelectHero = nullptr;  // not owned
    std::vector<Data::CHero*> m_Heroes;
    int m_iCurTab = 0;
    int m_iSelectPos = 0;
    bool m_bScrolled = false;
    SHeroTrainPage m_Pages[kTabCount];      // nodes retained
    eng::ui::ImageView* m_pSelectFrame = nullptr;  // retained
    eng::ui::Widget* m_pPicture = nullptr;
    eng::ui::ListView* m_pStrip = nullptr;
    eng::ui::Widget* m_pLeftArrow = nullptr;
    eng::ui::Widget* m_pRightArrow = nullptr;
    eng::ui::Button* m_apTabs[kTabCount] = {};
    eng::ui::Widget* m_apTabDots[4] = {};
};

}  // namespace Dunmarrow
