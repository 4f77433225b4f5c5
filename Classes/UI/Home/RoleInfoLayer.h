#pragma once
// The own role card: name, level, money, battle value, VIP level and stamina with the time to
// the next point and until full (computed in 64 bits, so any stamina the server sends is safe).
#include <string>

#include <cstdint>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

namespace RoleCardLayout {
inline constexpr const char kFile[] = "json/roleinfolayer.json";
inline constexpr const char kName[] = "3";
inline constexpr const char kLevel[] = "8";
inline constexpr const char kDiamonds[] = "4";
inline constexpr const char kGold[] = "5";
inline constexpr const char kBattleValue[] = "13";
inline constexpr const char kTili[] = "10";
inline constexpr const char kNextPoint[] = "14";
inline constexpr const char kFull[] = "15";
inline constexpr const char kHead[] = "16";
inline constexpr const char kVipBtn[] = "17";
inline constexpr const char kVipUnits[] = "18";
inline constexpr const char kVipTens[] = "19";
inline constexpr const char kCloseBtn[] = "6";
}  // namespace RoleCardLayout

// The recharge pop-up at its VIP page (built by the shop screens).
inline constexpr const char kVipPageDoor[] = "OpenVipLayer";

// The two countdown texts for stamina s of maximum m with the clock at minutes:seconds.
struct SStaminaTimes {
    std::string nextPoint;
    std::string full;
};
SStaminaTimes StaminaCountdowns(int64_t stamina, int64_t maximum, int minutes, int seconds);

class CSelf_RoleInfoLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -200;
    static CSelf_RoleInfoLayer* create() { return eng::createAutoreleased<CSelf_RoleInfoLayer>(); }
    CSelf_RoleInfoLayer();
    ~CSelf_RoleInfoLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void init_Self_RoleInfoLayer();
    void updateTiliChange(bool withStamina);
    void OnBtnClose();
    void OnBtnVip();

private:
    bool m_bVip = false;
};
extern CSelf_RoleInfoLayer* g_pSelfRoleInfoLayer;
void OpenSelfRoleInfoLayer();

}  // namespace Dunmarrow
