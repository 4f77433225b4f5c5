#pragma once
// The carnival's all-rewards box: how much of the carnival is done and the reward of the level
// reached. Lives inside the carnival pop-up (g_pSevenDayAllRewardLayer while it exists).
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Seams/EventPageSeams.h"

namespace Dunmarrow {

// Completion of the carnival table: percent of received tasks (0 for a table without tasks),
// the level (a tenth each) and the all-award rows shown for it. A row the table lacks is null.
struct SSevenDayCompletion {
    int percent = 0;
    int level = 0;
    int rows = 0;
    int nextLevel = 0;
};
SSevenDayCompletion SevenDayCompletion();

class CSevenDayAllRewardLayer : public CGameBaseLayer, public ISevenDayAllRewardLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kClaimFromDay = 6;
    static constexpr unsigned kTooEarlyTip = 227;

    static CSevenDayAllRewardLayer* create() { return eng::createAutoreleased<CSevenDayAllRewardLayer>(); }
    CSevenDayAllRewardLayer();
    ~CSevenDayAllRewardLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void InitRewardInfo();
    void InitBtn() override;
    void BtnReceive();
    void BtnClose();

    int level() const { return m_cLevel; }
    eng::ui::Widget* find(const char* path) const;

private:
    uint8_t m_cLevel = 0;
};

// (11,15) for an all-reward level: refused with a log line when it does not fit its byte.
bool SendSevenDayAllRewardClaim(int level);

}  // namespace Dunmarrow
