#pragma once
// One row of a rank list: rank number, head, name, level and, but for the arena, the ranking
// value with its caption. The head opens the ranked role's lineup. The row keeps only its index:
// the record is looked up in the current list at each use, so a reply that shortened the list
// leaves a watch on a vanished index doing nothing. The battle-value activity shows it too.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CRankListItemLayer : public CGameBaseLayer {
public:
    static constexpr int kClickSound = 2;

    static CRankListItemLayer* create() { return eng::createAutoreleased<CRankListItemLayer>(); }
    bool init() override;

    // Fills the row from record i of the current kind (outside the list: left empty, logged).
    void InitItemInfo(int index);
    // The head's press: the lineup pop-up of the stored index's record, while the list holds it.
    void BtnWatch();

    int index() const { return m_iIndex; }

private:
    int m_iIndex = -1;
};

// The value caption's game string by kind 1..6 (0: none).
unsigned RankValueCaption(int kind);

}  // namespace Dunmarrow
