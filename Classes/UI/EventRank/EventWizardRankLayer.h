#pragma once
// The event rank list: the wizard race, world boss or crazy adventure ranking with the player's
// own value and rank on top. Rows are built one a frame (never all in the opening frame), and
// the per-frame update stops once every row is built. It lives on the second overlay node from
// the ranking reply until its close button; g_EventWizardRankLayer names it meanwhile, so a
// second ranking reply opens none.
#include "Engine/GameLayer.h"
#include "UI/Seams/RankShopSeams.h"

namespace eng::ui {
class ListView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

enum EventWizardRankType { WIZARD_RANK_WIZARD = 0, WIZARD_RANK_KILL_BOSS = 1, WIZARD_RANK_CRAZY_ADVENTURE = 2 };

class CEventWizardRankLayer : public CGameBaseLayer, public IEventWizardRankLayer {
public:
    static constexpr int kPlaceDigitSpacing = 43;
    static constexpr int kPlaceDigitStyle = 5;
    static constexpr int kPlaceZ = 3;

    static CEventWizardRankLayer* create();
    CEventWizardRankLayer();
    ~CEventWizardRankLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // A type outside 0 to 2 is logged and shown as the world boss's (no wizard-only labels).
    void initializeLayer(int type) override;
    eng::Node* GetLayerNode() override { return this; }

    int getItemNum() const;
    void update_ItemInfo(eng::ui::Widget* row, int i);
    void update_play(int i);

    int getType() const { return m_iType; }
    int getBuiltRows() const { return m_iBuiltRows; }
    bool isUpdating() const { return m_bUpdating; }
    eng::ui::ListView* getListView() const { return m_pListView; }
    void OnClose();

private:
    void initialize_TopInfo();
    void initializa_RankInfo();

    int m_iType = WIZARD_RANK_WIZARD;
    int m_iBuiltRows = 0;
    int m_iFilledRows = 0;
    bool m_bUpdating = false;
    eng::ui::ListView* m_pListView = nullptr;
    // The widgets of the row being filled.
    eng::ui::Widget* m_pRowHead = nullptr;
    eng::ui::Widget* m_pRowLevel = nullptr;
    eng::ui::Widget* m_pRowName = nullptr;
    eng::ui::Widget* m_pRowValue = nullptr;
    eng::ui::Widget* m_pRowCaption = nullptr;
    eng::ui::Widget* m_pRowTime = nullptr;
};

// The wizard value of a ranking record: best race time in ms (low 32 bits), points (high 32).
inline uint32_t WizardBestTimeMs(uint64_t value) { return static_cast<uint32_t>(value & 0xFFFFFFFFu); }
inline uint32_t WizardPoints(uint64_t value) { return static_cast<uint32_t>(value >> 32); }

}  // namespace Dunmarrow
