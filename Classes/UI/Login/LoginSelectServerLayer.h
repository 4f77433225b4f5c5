#pragma once
// The server list (interface 2): one row per game server of the login reply, in a table view
// that unfolds from 5 % to full height; a tapped row becomes the choice and the server screen
// comes back.
#include <vector>

#include "Engine/GameLayer.h"
#include "engine/ui/table_view.h"

namespace eng {
class Armature;
class Sprite;
}
namespace eng::ui {
class ImageView;
class Label;
}

namespace Dunmarrow {

class CTableViewEX;
namespace GameNet {
struct _SGameServerInfo;
}

class CLoginServerItemLayer : public CGameBaseLayer {
public:
    static constexpr int kTouchPriority = -1020;
    static CLoginServerItemLayer* create() { return eng::createAutoreleased<CLoginServerItemLayer>(); }
    CLoginServerItemLayer() = default;
    bool init() override;
    // A null entry shows nothing (a reused row beyond the live list).
    void SetInfo(const GameNet::_SGameServerInfo* server);

    eng::ui::Widget* getHighlight() const { return m_pHighlight; }
    eng::ui::Label* getIdLabel() const { return m_pIdLabel; }
    eng::ui::Label* getNameLabel() const { return m_pNameLabel; }
    eng::ui::Label* getStateLabel() const { return m_pStateLabel; }

private:
    eng::ui::Widget* m_pHighlight = nullptr;
    eng::ui::Widget* m_pFrame = nullptr;
    eng::ui::Label* m_pIdLabel = nullptr;
    eng::ui::Label* m_pStateLabel = nullptr;
    eng::ui::Label* m_pNameLabel = nullptr;
};

class CLoginSelectServerLayer : public CGameBaseLayer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kEffectSlots = 2;
    static constexpr int kBackgroundEffect = 27;
    static constexpr int kRowTag = 28686;
    static constexpr float kCellWidth = 717, kCellHeight = 60;

    static CLoginSelectServerLayer* create() { return eng::createAutoreleased<CLoginSelectServerLayer>(); }
    CLoginSelectServerLayer();
    ~CLoginSelectServerLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void InitViewInfo();
    void addbgEffect();
    void delbgEffect();
    void SheculdeScaleLayer(float dt);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    CTableViewEX* getTableView() const { return m_pTableView; }
    eng::Sprite* getBackground() const { return m_pBackground; }
    const std::vector<CLoginServerItemLayer*>& getRows() const { return m_vRows; }

private:
    eng::Sprite* m_pBackground = nullptr;
    CTableViewEX* m_pTableView = nullptr;
    unsigned int m_uRows = 0;
    std::vector<CLoginServerItemLayer*> m_vRows;  // kept alive by their cells
    float m_fCounter = 0;
    eng::Armature* m_pEffects[kEffectSlots] = {};
};

}  // namespace Dunmarrow
