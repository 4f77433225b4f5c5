#pragma once
// Tab 2 of the training screen: the selected hero's next evolution (gold, up to four materials
// with owned and needed counts, the hero level it needs, the four battle values) and the evolve
// request (4,1), the one training action that waits for the server.
//
// The reply acts only while a request is pending, for the hero it was sent for: the page keeps
// that hero's unique id and the material row's key, and looks the hero, the row and the bag's
// materials up again when the reply comes. A duplicate or stray reply changes nothing.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Seams/HeroItemSeams.h"
#include "engine/geometry.h"

namespace eng::ui {
class ImageView;
class Label;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

struct SHeroEvolutionData;
struct SItemBaseData;
namespace Data {
class CHero;
}  // namespace Data

// Shared with the evolution animation.
struct SEvoPropShow {
    float fValue = 0;  // after the evolution
    float fGain = 0;
};
extern const eng::Vec2 g_ptEvoCircleCentre;   // (384, 623), the centre of the material spiral
extern SEvoPropShow g_aEvoPropShow[4];        // battle values 0..3, written by SetEvoInfo
extern int g_iEvoSkillPosBefore;              // the last active skill position before the evolution

class CEvolutionLayer : public CGameBaseLayer, public IEvolutionLayer {
public:
    static constexpr int kMaterialSlots = 4;
    static constexpr int kClickSound = 2;
    static constexpr int kSourceGuideGroup = 19;
    static constexpr int kReplyGuideGroup = 21;
    static constexpr int kTextLevelNeeded = 67;
    static constexpr int kTextHighest = 85;
    static constexpr int kTextMaterialsShort = 52;
    static constexpr int kTextGoldCost = 87;
    static constexpr int kSourceCaller = 10;  // the training screen

    static CEvolutionLayer* create() { return eng::createAutoreleased<CEvolutionLayer>(); }
    CEvolutionLayer();
    ~CEvolutionLayer() override;
    bool init() override;

    // Fills the page for the training screen's selected hero.
    void SetEvoInfo();
    // Recounts the owned materials only (after a where-to-obtain jump).
    void SetCurMaterialNum();
    // The evolution reply.
    void ReceiveEvoInfo() override;

    void EvolutionBtn();
    void InfoBtn(int tag);
    void SendMsgToServer();
    // Applies a successful evolution of `hero` with the material row under `key` (none: no
    // material spent).
    void DealwithEvoSuccessInfo(Data::CHero* hero, int key);

    // ---- State, for the animation, the host's probes and the tests.
    const std::vector<const SItemBaseData*>& spentMaterials() const { return m_SpentMaterials; }
    uint64_t pendingHeroId() const { return m_uPendingHeroId; }
    bool atMaximum() const { return m_bAtMax; }
    bool levelTooLow() const { return m_bLevelLow; }
    bool allEnough() const { return m_bAllEnough; }
    int goldCost() const { return m_iGold; }
    const std::vector<int>& materialIds() const { return m_MaterialIds; }
    int materialItemCount() const { return m_iMaterialItems; }
    eng::ui::Widget* slot(int k) const { return k >= 0 && k < kMaterialSlots ? m_apSlot[k] : nullptr; }
    eng::ui::Widget* sourceButton(int k) const { return k >= 0 && k < kMaterialSlots ? m_apSource[k] : nullptr; }
    eng::ui::Widget* evolveButton() const { return m_pEvolveBtn; }

private:
    Data::CHero* selectedHero() const;
    // Step 3 of the fill: lack marks, owned counts, the material items and the all-enough flag;
    // with `full` also the pictures, needed counts and slot visibility.
    void fillMaterials(bool full);

    const SHeroEvolutionData* m_pRow = nullptr;  // of the shown step, or none
    bool m_bLevelLow = false;
    bool m_bAtMax = false;
    bool m_bAllEnough = true;
    int m_iGold = 0;
    int m_iMaterialItems = 0;  // slots whose count is enough (the items themselves are looked up when used)
    std::vector<int> m_MaterialIds;
    std::vector<const SItemBaseData*> m_SpentMaterials;
    uint64_t m_uPendingHeroId = 0;  // 0: no request pending
    int m_iPendingKey = 0;

    eng::ui::Widget* m_pEvolveBtn = nullptr;
    eng::ui::Label* m_pLevelNeed = nullptr;
    eng::ui::Label* m_pGoldCost = nullptr;
    eng::ui::Widget* m_apSlot[kMaterialSlots] = {};
    eng::ui::Widget* m_apSource[kMaterialSlots] = {};
    eng::ui::ImageView* m_apStar[5] = {};
    eng::ui::Widget* m_apValue[4] = {};
    eng::ui::ImageView* m_pTitleStrip = nullptr;
    eng::ui::Label* m_pName = nullptr;
};

// The page behind g_pEvolutionLayer, or null.
CEvolutionLayer* GetEvolutionLayer();

}  // namespace Dunmarrow
