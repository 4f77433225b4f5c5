#pragma once
// The skill-point purchase box: 20 points for the day's next price in diamonds. The price
// index (today's purchases) is checked against the row's prices, an index beyond them counting
// as no purchase left; the purchase is reported to analytics only from the reply of a request
// this box sent, never before the server accepted it.
#include "Engine/GameLayer.h"
#include "UI/Seams/RankShopSeams.h"

namespace Dunmarrow {

class CBuySkillPointsTipsLayer : public CFilterLayer, public IBuySkillPointsTipsLayer {
public:
    static constexpr int kPriority = -400;
    static constexpr int kPointsPerPurchase = 20;
    static constexpr uint8_t kSkillPointsKind = 7;  // the (7,4) kind and the reset-purchase row

    static CBuySkillPointsTipsLayer* create() { return eng::createAutoreleased<CBuySkillPointsTipsLayer>(); }
    CBuySkillPointsTipsLayer();
    ~CBuySkillPointsTipsLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void SetInfo();
    void OnBtnYes();
    void OnBtnNo();
    void ReceiveBuySkillPointsInfo() override;

    int GetPrice() const { return m_iPrice; }
    // Purchases left today (0 when the price list is used up).
    int GetPurchasesLeft() const { return m_iLeft; }

private:
    int m_iPrice = 0;
    int m_iLeft = 0;
    bool m_bHasPrice = false;
    bool m_bSent = false;  // a purchase request of this box awaits its reply
};

// The open box, or null.
CBuySkillPointsTipsLayer* BuySkillPointsTipsLayer();
// Creates the box on the first overlay node unless it is open.
void OpenBuySkillPointsTipsLayer();

}  // namespace Dunmarrow
