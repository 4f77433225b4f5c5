#pragma once
// The equipment enhance pop-up: one level (Enhance) or as many as the gold pays for (Auto add).
// The request changes the model the moment it is queued, the server's answer is not read; a
// request that cannot be queued (connection down, no packet) changes nothing. The piece is
// looked up by its unique id at every use, so a piece gone meanwhile is never touched.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Equip/Upgrade/EquipUpgradeCommon.h"
#include "UI/Seams/HeroOpeners.h"

namespace Dunmarrow {

namespace Data {
class CEquip;
}

class CEquipEnhanceLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -100;
    enum EState { kIdle = 0, kEffectPlaying = 1, kEffectEnded = 2 };

    static CEquipEnhanceLayer* create() { return eng::createAutoreleased<CEquipEnhanceLayer>(); }
    CEquipEnhanceLayer() = default;
    ~CEquipEnhanceLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void UpdateEquipInfo(IEquipListItem* cell, Data::CEquip* piece);
    void UpdateEquipEhanceInfo();
    bool CheckEhanceValueReady();
    void CaluteLvlForCurGold();
    // True when the request was queued (and the model changed).
    bool SendEquipEnhanceMsgToServer();
    void ReceiveEquipEnhanceInfo();
    void ShowAnimationThirdStage();
    void ReadyFlyAction();
    void FlyValEndCallBack(eng::Node* node, void* container);
    void CloseSelf();

    void EnhanceBtn();
    void AutomaticAdd();
    void CloseBtn();

    Data::CEquip* GetPiece() const;
    int GetCost() const { return m_iCost; }
    int GetLevels() const { return m_iLevels; }
    int GetGain() const { return m_iGain; }
    int GetState() const { return m_iState; }
    eng::Node* GetFlyNode() const { return m_pFlyNode; }

private:
    int highestLevel() const;
    int nextCost(const Data::CEquip* piece) const;

    CEquipRowHold m_Row;  // the bag row it came from
    uint64_t m_uPieceId = 0;
    int m_iCost = 0;
    int m_iLevels = 0;
    int m_iGain = 0;
    int m_iState = kIdle;
    uint8_t m_byAuto = 0;
    eng::Node* m_pFlyNode = nullptr;  // child of the touch group
};

// Creates the pop-up on the second overlay node for the piece (and the bag row it came from).
void OpenEquipEnhanceLayer(IEquipListItem* cell, Data::CEquip* piece);

}  // namespace Dunmarrow
