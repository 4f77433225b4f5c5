#pragma once
// The count pop-up of the item bag: how many of one pile to use (1 to the pile, at most 100),
// then the use request. The item is kept by unique id and looked up at every press.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

namespace Data {
class CItem;
}

class CUseTipsLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -1600;
    enum ESelect { kPlus = 3, kMinus = 4, kMax = 5 };

    static CUseTipsLayer* create() { return eng::createAutoreleased<CUseTipsLayer>(); }
    CUseTipsLayer();
    ~CUseTipsLayer() override;
    bool init() override;
    void onExit() override;

    void SetItemInfo(Data::CItem* item);
    void SelectBtn(int tag);
    void UseBtn();
    void CloseBtn();

    Data::CItem* GetItem() const;

private:
    void ShowCount();

    uint64_t m_qwItemId = 0;
};

extern CUseTipsLayer* g_pUseTipsLayer;

// Creates the pop-up on the second overlay node unless one is open, then fills it.
void OpenUseTipsLayer(Data::CItem* item);

}  // namespace Dunmarrow
