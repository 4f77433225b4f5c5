#pragma once
// Shared pieces of the activity-table tests: a player stand-in, a manager installed as the
// game's one, and tiny tables loaded from bytes built in code.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/PlayerLink.h"
#include "dat_writer.h"

namespace activitytest {

using namespace Dunmarrow;

struct FakePlayer : Data::IPlayerLink {
    int level = 1;
    int vip = 0;
    uint64_t flags = 0;
    uint32_t growBits = 0;
    uint16_t firstCharge = 0;
    int arenaResets = 0;
    Data::SDailyTaskRecord daily;
    std::map<std::pair<int, int>, int64_t> done;
    uint32_t battleValue = 0;
    std::map<unsigned short, Data::CHero*> deck;
    std::map<const Data::CHero*, unsigned short> heroIds;
    uint32_t passMission = 0;
    uint32_t passElite = 0;

    int GetLevel() const override { return level; }
    int GetVipLevel() const override { return vip; }
    bool GetGameFlag(int flag) const override { return flag >= 0 && flag < 64 && ((flags >> flag) & 1u); }
    uint32_t GetGrowUpBits() const override { return growBits; }
    uint16_t GetFirstChargeFlags() const override { return firstCharge; }
    int GetArenaResetsBought() const override { return arenaResets; }
    Data::SDailyTaskRecord GetDailyTaskRecord() const override { return daily; }
    int64_t GetDoneValByType(int group, int parameter) const override {
        auto it = done.find({group, parameter});
        return it == done.end() ? 0 : it->second;
    }
    uint32_t GetWholeDeckHeroBattleVal() const override { return battleValue; }
    Data::CHero* GetDeckHero(unsigned short position) const override {
        auto it = deck.find(position);
        return it == deck.end() ? nullptr : it->second;
    }
    unsigned short GetHeroID(const Data::CHero* hero) const override {
        auto it = heroIds.find(hero);
        return it == heroIds.end() ? 0 : it->second;
    }
    uint32_t GetPassMissionID() const override { return passMission; }
    uint32_t GetPassEliteMissionID() const override { return passElite; }
};

// Loads a table from writer bytes; the table's load state tells the outcome.
inline bool Load(CProperty& table, const tablec::DatWriter& w, const char* name = "test") {
    const std::vector<uint8_t> bytes = w.bytes();
    return table.LoadContentFromMemory(bytes.data(), bytes.size(), name);
}

// A fresh manager installed as GGameDataMgr and a fake player installed as the link.
class Data2Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = GGameDataMgr;
        m_manager = std::make_unique<CGameDataManager>();
        GGameDataMgr = m_manager.get();
        Data::SetPlayerLink(&player);
    }
    void TearDown() override {
        Data::SetPlayerLink(nullptr);
        GGameDataMgr = m_previous;
    }
    CGameDataManager& mgr() { return *m_manager; }

    FakePlayer player;

private:
    std::unique_ptr<CGameDataManager> m_manager;
    CGameDataManager* m_previous = nullptr;
};

}  // namespace activitytest
