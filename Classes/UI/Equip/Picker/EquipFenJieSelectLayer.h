#pragma once
// The equipment bag's Decompose pop-up and its confirmation: ticked unworn pieces turned into
// items in one request. The reply's three records raise piles or make items and show in the
// award fly-in; the pop-up stays open for another round.
#include "UI/Equip/Picker/EquipBulkSelectLayer.h"
#include "UI/Seams/HeroItemSeams.h"

namespace Dunmarrow {

class CEquipFenJieSelectLayer : public CEquipBulkSelectLayer, public IEquipFenJieSelectLayer {
public:
    static CEquipFenJieSelectLayer* create() { return eng::createAutoreleased<CEquipFenJieSelectLayer>(); }
    static CEquipFenJieSelectLayer* Instance();
    CEquipFenJieSelectLayer();
    ~CEquipFenJieSelectLayer() override;
    bool init() override;

    void FenJieBtn();
    void SendFenJieMsgToServer();
    void ReceiveFenJieInfoFromServer(Net::_SNetPacket* packet) override;
};

class CFenJieTipsLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -200;
    static CFenJieTipsLayer* create() { return eng::createAutoreleased<CFenJieTipsLayer>(); }
    static CFenJieTipsLayer* Instance();
    CFenJieTipsLayer();
    ~CFenJieTipsLayer() override;
    bool init() override;

    void OnBtnYes();
    void OnBtnNo();
};

// Each does nothing while its pop-up exists.
void OpenEquipFenJieSelectLayer();
void CreateFenJieTipsLayer();

}  // namespace Dunmarrow
