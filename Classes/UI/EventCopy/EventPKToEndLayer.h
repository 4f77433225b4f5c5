#pragma once
// The quiz entry page (interface 28): tries left, score and rank, the top three, and the doors to
// the duel, its rules and its score shop. Begin sends (6,14) without the waiting overlay, so the
// page itself ignores taps while one is in flight: until the matching box opens or 15 s pass.
// Kept by the root scene; g_pEventPkToTheEnd names it while it exists.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Seams/BattleReplySeams.h"

namespace eng::ui {
class Label;
class ListView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

class CEventPKToEndLayer : public CGameBaseLayer, public IEventPKToEndLayer {
public:
    static constexpr int kDailyTries = 10;
    static constexpr float kPendingSeconds = 15.0f;

    static CEventPKToEndLayer* create() { return eng::createAutoreleased<CEventPKToEndLayer>(); }
    CEventPKToEndLayer();
    ~CEventPKToEndLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void update_AllInfo() override;
    void initialize_ItemInfo();
    void setLevelTouchEnabled(bool enabled) override;

    void OnBegin();
    void OnInfo();
    void OnShop();
    void OnExit();

    bool beginPending() const { return m_bBeginPending != 0; }
    eng::ui::ListView* topList() const { return m_pList; }

private:
    eng::ui::Label* m_pScore = nullptr;
    eng::ui::Label* m_pRank = nullptr;
    eng::ui::Label* m_pNum = nullptr;
    eng::ui::ListView* m_pList = nullptr;
    uint8_t m_bBeginPending = 0;
    float m_fPendingTime = 0;
};

// Shows the decimal digits of `value` on the images tagged first..first+count-1 of `item`, the
// first digit first; images beyond the number's length are hidden (longer numbers show their
// first `count` digits).
void ShowDigitImages(eng::ui::Widget* item, int firstTag, int count, unsigned long long value, const char* format);

}  // namespace Dunmarrow
