#pragma once
// The equipment bag's Sell pop-up: ticked unworn pieces sold for gold in one request. The gold
// itself arrives with the player's values; the reply destroys the pieces the request named.
#include "UI/Equip/Picker/EquipBulkSelectLayer.h"
#include "UI/Seams/HeroItemSeams.h"

namespace Dunmarrow {

class CEquipSaleSelectLayer : public CEquipBulkSelectLayer, public IEquipSaleSelectLayer {
public:
    static CEquipSaleSelectLayer* create() { return eng::createAutoreleased<CEquipSaleSelectLayer>(); }
    static CEquipSaleSelectLayer* Instance();
    CEquipSaleSelectLayer();
    ~CEquipSaleSelectLayer() override;
    bool init() override;

    void SetSaleInfo();
    void UpdateSaleGoldInfo(int delta);
    void SaleBtn();
    void ReceiveSaleInfoFromServer(Net::_SNetPacket* packet) override;

    void OnPriceTick(int delta) override { UpdateSaleGoldInfo(delta); }
    int GetGoldTotal() const { return m_iGold; }

private:
    void OnOpened() override;
    void OnAllTicked() override;

    int32_t m_iGold = 0;
};

// Does nothing while the pop-up exists.
void OpenEquipSaleSelectLayer();

}  // namespace Dunmarrow
