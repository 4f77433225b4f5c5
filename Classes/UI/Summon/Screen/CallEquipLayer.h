#pragma once
// The summon screen (interface 20): four draws, one request (7,1) each, whose reply the network
// client applies before it calls ReceiveLotteryDataFromServerForCall. The screen's own counters
// (free silver draws, jewel countdown, the first-paid flag) and the purchase report change only
// for the one draw this screen sent and still awaits, so a stray reply cannot count twice and a
// refused or free draw is never reported as a purchase; the server's error message ends the wait.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Seams/RankShopSeams.h"

namespace eng {
class Armature;
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace eng

namespace Dunmarrow {

struct SHeroLotteryData;

// The four lottery rows (silver one, silver ten, jewel one, jewel ten) while the screen exists.
extern const SHeroLotteryData* g_pSLotteryBaseData[4];

class CCallEquipLayer : public CGameBaseLayer, public ICallEquipLayer {
public:
    enum EDrawKind : uint8_t { kSilverOne = 1, kSilverTen = 2, kJewelOne = 3, kJewelTen = 4 };
    static constexpr int kEffect = 63;
    static constexpr int kEnterMusic = 17;
    static constexpr int kExitMusic = 1;
    static constexpr unsigned kNoEquipRoomText = 66;
    static constexpr unsigned kJewelReadyText = 64;
    static constexpr unsigned kJewelWaitText = 65;
    static constexpr unsigned kFreeText = 178;

    static CCallEquipLayer* create() { return eng::createAutoreleased<CCallEquipLayer>(); }
    static CCallEquipLayer* Instance();
    CCallEquipLayer();
    ~CCallEquipLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initializeInfo();
    void RefreshJewelTime() override;
    int GetDrawType() const override { return m_byDrawType; }
    void ReceiveLotteryDataFromServerForCall(const std::vector<GameNet::SNetDropLottery>& awards) override;
    void OnRequestRefused() override;

    void OnBtnSilverOne() { OnDraw(kSilverOne); }
    void OnBtnSilverTen() { OnDraw(kSilverTen); }
    void OnBtnJewelOne() { OnDraw(kJewelOne); }
    void OnBtnJewelTen() { OnDraw(kJewelTen); }
    void OnBtnRecharge();
    void OnBtnQuestion();
    void OnBtnQuestion2();
    void SendEquipMsgToServer();

    bool IsDrawPending() const { return m_bPending; }

private:
    void OnDraw(uint8_t kind);
    // False (and the disconnect event) without a connection.
    bool CheckConnection() const;

    eng::ui::Label* m_pFreeSilver = nullptr;
    eng::ui::Label* m_pSilverOnePrice = nullptr;
    eng::ui::Label* m_pSilverTenPrice = nullptr;
    eng::ui::Widget* m_pSilverOneStamp = nullptr;
    eng::ui::Label* m_pJewelStatus = nullptr;
    eng::ui::Label* m_pJewelOnePrice = nullptr;
    eng::ui::Label* m_pJewelTenPrice = nullptr;
    eng::ui::Label* m_pJewelCountdown = nullptr;
    eng::ui::Widget* m_pFirstPaidBanner = nullptr;
    eng::ui::Widget* m_pJewelOneStamp = nullptr;

    uint8_t m_byDrawType = 0;  // the last request's kind
    bool m_bPending = false;   // a request of this screen awaits its reply
    bool m_bSentFree = false;  // that request was a free draw
    int m_iSentPrice = 0;      // its price when it was sent
};

// Kind 1 the silver rates, 2 the jewel rates, on the first overlay node; other kinds do
// nothing. The caller is not used.
void OpenProbabilityManualLayer(CGameBaseLayer* caller, int kind);

}  // namespace Dunmarrow
