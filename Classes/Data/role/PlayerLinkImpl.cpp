// What the tables and activity state read of the player, answered from g_player.
#include "Data/doc/PlayerLink.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"

#include <cstring>

namespace Dunmarrow {
namespace Data {

namespace {
class CPlayerLinkImpl : public IPlayerLink {
public:
    int GetLevel() const override { return g_player.GetPlayerData().wLevel; }
    int GetVipLevel() const override { return g_player.GetPlayerData().wVipLevel; }
    bool GetGameFlag(int flag) const override { return g_player.GetGameFlag(flag); }
    // The growth-fund words at offsets 90 and 92 read as one 32-bit set.
    uint32_t GetGrowUpBits() const override {
        const auto& r = g_player.GetPlayerData();
        return static_cast<uint32_t>(r.wGrowUpState1) | static_cast<uint32_t>(r.wGrowUpState2) << 16;
    }
    uint16_t GetFirstChargeFlags() const override { return g_player.GetPlayerData().wFeeRewardTag; }
    int GetArenaResetsBought() const override { return g_player.GetPlayerData().byArenaResetUsed; }
    SDailyTaskRecord GetDailyTaskRecord() const override {
        const auto& r = g_player.GetPlayerData();
        SDailyTaskRecord out;
        std::memcpy(out.progress, r.byDailyTaskProgress, sizeof out.progress);
        out.score = static_cast<int32_t>(r.dwDailyTaskScore);
        out.bits = r.qwDailyTaskBits;
        return out;
    }
    int64_t GetDoneValByType(int group, int parameter) const override { return g_player.GetDoneValByType(group, parameter); }
    uint32_t GetWholeDeckHeroBattleVal() const override { return g_player.GetWholeDeckHeroBattleVal(); }
    CHero* GetDeckHero(unsigned short position) const override { return g_player.GetDeckHero(position); }
    unsigned short GetHeroID(const CHero* hero) const override {
        return hero && hero->GetBase() ? static_cast<unsigned short>(hero->GetID()) : 0;
    }
    uint32_t GetPassMissionID() const override { return g_PassMissionInfo.dwMissionId; }
    uint32_t GetPassEliteMissionID() const override { return g_PassMissionInfo.dwEliteMissionId; }
};
}  // namespace

// Installed with the player object, so that every reader of the link sees this player.
void InstallPlayerLink() {
    static const CPlayerLinkImpl* link = new CPlayerLinkImpl();  // outlives every reader at exit
    SetPlayerLink(link);
}

}  // namespace Data
}  // namespace Dunmarrow
