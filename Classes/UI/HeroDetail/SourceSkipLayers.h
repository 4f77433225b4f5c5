#pragma once
// The two where-to-get pop-ups: hero souls (up to six elite stages, or a text) and materials
// (up to eight sources: the material event dungeon or stages). A source the player has reached
// makes the jump pending (g_sSkipInfoData: return screen, callback = this pop-up's refresh) and
// opens the stage box. Closing either pop-up closes both and drops the pending jump.
#include "Engine/GameLayer.h"

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

struct SHeroSoulSkipData;
struct SMaterialSkipData;

// The eight source buttons (tags 9 to 16) both pop-ups share. A button's handler carries its
// source index; a hidden button is also untouchable.
class CSourceSkipLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kButtons = 8;

    eng::ui::Widget* GetSourceButton(int i) const { return i >= 0 && i < kButtons ? m_pButtons[i] : nullptr; }
    int GetCaller() const { return m_iCaller; }

protected:
    bool initSources(const char* file, const char* closePath);
    void hideSourcesFrom(int first);
    void showSource(int i);
    virtual void SkipBtn(int i) = 0;
    virtual void CloseBtn();

    eng::ui::Widget* m_pButtons[kButtons] = {};
    int m_iCaller = 0;
};

class HeroSoulSkipLayer : public CSourceSkipLayer {
public:
    static constexpr int kMaxStages = 6;  // the row holds six mission ids

    static HeroSoulSkipLayer* create() { return eng::createAutoreleased<HeroSoulSkipLayer>(); }
    HeroSoulSkipLayer();
    ~HeroSoulSkipLayer() override;
    bool init() override;
    void onExit() override;

    void SetSkipBoardInfo(int heroId, int caller);
    void SetOneItemInfo(int i, eng::ui::Widget* chapterLabel, eng::ui::Widget* stageLabel, eng::ui::Widget* button);
    void RefreshSoulNum();
    void SkipBtn(int i) override;

    // Stage buttons shown (0 for a text row or no row).
    int GetStageCount() const { return m_iStages; }

private:
    int m_iHeroId = 0;
    int m_iStages = 0;
    const SHeroSoulSkipData* m_pRow = nullptr;
    bool m_bRefreshReady = false;
};

class MaterialSkipLayer : public CSourceSkipLayer {
public:
    static constexpr int kMaxSources = 8;
    static constexpr int kGuideStep = 20;

    static MaterialSkipLayer* create() { return eng::createAutoreleased<MaterialSkipLayer>(); }
    MaterialSkipLayer();
    ~MaterialSkipLayer() override;
    bool init() override;
    void onExit() override;

    void SetSkipMateialBoardInfo(int itemId, int caller, int heroId);
    void SetOneItemInfo(int i, eng::ui::Widget* upperLabel, eng::ui::Widget* lowerLabel, eng::ui::Widget* button,
                        eng::ui::Widget* mark);
    void RefreshMaterialNum();
    void SkipBtn(int i) override;

    int GetSourceCount() const { return m_iSources; }

protected:
    void CloseBtn() override;

private:
    void ShowMaterialNum();

    int m_iItemId = 0;
    int m_iHeroId = 0;
    int m_iSources = 0;
    const SMaterialSkipData* m_pRow = nullptr;
};

HeroSoulSkipLayer* HeroSoulSkipInstance();
MaterialSkipLayer* MaterialSkipInstance();

// Each does nothing while its pop-up is open; otherwise adds it to `parent` (z order 3; null:
// the first overlay node) and fills it.
void OpenHeroSoulSkipLayer(eng::Node* parent, int heroId, int caller);
void OpenMaterialSkipLayer(eng::Node* parent, int itemId, int caller, int heroId);
// Closes whichever source pop-ups are open (the pending jump's reset calls it).
void CloseSourceSkipLayers();

}  // namespace Dunmarrow
