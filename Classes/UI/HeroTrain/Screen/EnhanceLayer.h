#pragma once
// The level-up page, tab 0 of the training screen. A level-up changes the local model when the
// request is queued: the server's answer changes nothing here. So the connection is tested
// first and nothing changes unless the packet was lent and queued. A hero whose level has no
// enhance row shows no costs and answers both buttons like a hero at its limit.
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/HeroTrain/Screen/EnhanceScan.h"

namespace eng {
class Armature;
enum class MovementEventType;
}  // namespace eng
namespace eng::ui {
class ImageView;
class Label;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

namespace Data {
class CHero;
}
struct SHeroEnhanceData;

class CEnhanceLayer;
extern CEnhanceLayer* g_pEnhanceLayer;

class CEnhanceLayer : public CGameBaseLayer {
public:
    static constexpr int kEnhanceEffect = 12;
    static constexpr int kRiseContainerZ = 20;

    static CEnhanceLayer* create() { return eng::createAutoreleased<CEnhanceLayer>(); }
    CEnhanceLayer();
    ~CEnhanceLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void SetEhanceInfo(bool full);
    void EnhanceBtn();
    void EhanceTen();
    // Sends (4,2) for the levels to gain; applies them once the request is queued.
    bool SendMsgToServer();
    void ReceiveEnhanceInfo();
    void ShowAnimationThirdStage();
    void ReadyFlyAction();
    void FlyValEndCallBack(eng::Node* node, void* container);

    int LevelsToGain() const { return m_iLevelsToGain; }
    int GoldToSpend() const { return m_iGoldToSpend; }
    // The hero's current enhance row, or null (at the limit, or a level the table lacks).
    const SHeroEnhanceData* CurrentRow() const { return m_pRow; }
    eng::Node* RiseNode() const { return m_pRiseNode; }

private:
    Data::CHero* Hero() const;
    // The hero may rise by a level here: below its limit, with a row for its level.
    bool CanRise(const Data::CHero& hero) const;
    void ShowCosts(bool shown);
    void AddRiseLabel(eng::Node* parent, const char* text, float y, bool last, eng::Node* container);

    int m_iLevelsToGain = 0;
    int m_iGoldToSpend = 0;
    const SHeroEnhanceData* m_pRow = nullptr;
    eng::Node* m_pRiseNode = nullptr;  // child of the touch group: the containers of rising texts
    eng::ui::Widget* m_pOneBtn = nullptr;
    eng::ui::Widget* m_pTenBtn = nullptr;
    eng::ui::Widget* m_pCost = nullptr;
    eng::ui::Label* m_pCostLabel = nullptr;
    eng::ui::Widget* m_pTenCost = nullptr;
    eng::ui::Label* m_pTenCostLabel = nullptr;
    eng::ui::Label* m_pName = nullptr;
    eng::ui::ImageView* m_pTitle = nullptr;
    eng::ui::Widget* m_pNote = nullptr;
    eng::ui::ImageView* m_apStars[5] = {};
    eng::ui::Label* m_apNow[4] = {};  // level, HP, attack, defence
    eng::ui::Widget* m_apArrow[4] = {};
    eng::ui::Label* m_apNext[4] = {};
};

}  // namespace Dunmarrow
