#pragma once
// The equipment refine pop-up: one refine level for gold and refine stones, applied when the
// server answers. The reply acts only on the request this pop-up has pending (the piece's id,
// the stone id and count of that request); it finds the piece and the stones again by id, so a
// duplicate or stray reply never refines twice and nothing freed meanwhile is touched.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Equip/Upgrade/EquipUpgradeCommon.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroItemSeams.h"

namespace Dunmarrow {

struct SEquipRefineData;
namespace Data {
class CEquip;
class CItem;
}  // namespace Data

class EquipRefineLayer : public CFilterLayer, public IEquipRefineLayer {
public:
    static constexpr int kPriority = -400;

    static EquipRefineLayer* create() { return eng::createAutoreleased<EquipRefineLayer>(); }
    EquipRefineLayer();
    ~EquipRefineLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void UpdateEquipInfo(IEquipListItem* cell, Data::CEquip* piece);
    void UpdateEquipRefineInfo();
    void SetAnotherInfoVisible(bool visible);
    void RefineBtn();
    void CloseBtn();
    void SendRefineMsgToServer();
    void ReceiveRefineMsgFromServer() override;
    void ShowAnimationThirdStage();
    void ReadyFlyAction();
    void FlyValEndCallBack(eng::Node* node, void* container);

    Data::CEquip* GetPiece() const;
    // The refine stones in the bag for the next level, or null.
    Data::CItem* GetStoneItem() const;
    const SEquipRefineData* GetNextRow() const { return m_pNextRow; }
    bool IsRefinePending() const { return m_Pending.pieceId != 0; }
    eng::Node* GetFlyNode() const { return m_pFlyNode; }

private:
    struct SPending {
        uint64_t pieceId = 0;  // 0: no request pending
        int stoneItemId = 0;
        int stones = 0;
    };

    CEquipRowHold m_Row;  // the bag row it came from
    uint64_t m_uPieceId = 0;
    const SEquipRefineData* m_pNextRow = nullptr;  // the refine row of the next level (static table)
    int m_iStoneItemId = 0;
    float m_fOld[2] = {};
    SPending m_Pending;
    eng::Node* m_pFlyNode = nullptr;  // child of the touch group
};

// The open pop-up, or null.
EquipRefineLayer* RefineLayer();
// Creates the pop-up on the second overlay node unless one is open.
void OpenEquipRefineLayer(IEquipListItem* cell, Data::CEquip* piece);

}  // namespace Dunmarrow
