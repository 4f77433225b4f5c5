#pragma once
// A small table set published as the game's manager, a clean player, recording hooks and a
// recording request sink: what the player-model tests stand on.
#include "Data/doc/GameDataManager.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "Data/role/PlayerRequests.h"
#include "dat_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace roletest {

using namespace Dunmarrow;
using namespace Dunmarrow::Data;

// Hero lines of the tables: 1001..1003 one family (qualities 1..3), 2001 another,
// 3001 a hero with a deck-wide attack passive of +10, 20001 the main role.
struct HeroLine {
    int id, quality, levelLimit;
    float hp, hpGrowth, attack, attackGrowth, defence, defenceGrowth, critRate, critDamage;
    int skill0, souls, composeSouls;
};
inline const HeroLine kHeroes[] = {
    {1001, 1, 60, 200, 20, 50, 5, 10, 1, 0.1f, 0.5f, 0, 10, 30},
    {1002, 2, 60, 300, 30, 60, 6, 12, 2, 0.1f, 0.5f, 0, 10, 30},
    {1003, 3, 60, 400, 40, 70, 7, 14, 3, 0.1f, 0.5f, 0, 10, 30},
    {2001, 1, 60, 100, 10, 40, 4, 8, 1, 0.2f, 0.4f, 0, 8, 20},
    {3001, 1, 60, 100, 10, 40, 4, 8, 1, 0.2f, 0.4f, 501, 8, 20},
    {20001, 1, 80, 500, 50, 80, 8, 20, 2, 0.1f, 0.5f, 0, 0, 0},
};

inline std::vector<uint8_t> HeroTable() {
    tablec::DatWriter w(44);
    for (const HeroLine& h : kHeroes) {
        w.i32(h.id).str("hero").str("text").i32(0).i32(h.quality).i32(150).i32(1).i32(1).i32(h.levelLimit).i32(h.quality - 1).i32(0);
        w.i32(h.skill0).i32(0).i32(0).i32(0);
        w.f32(h.hp).f32(h.hpGrowth).f32(h.attack).f32(h.attackGrowth).f32(h.defence).f32(h.defenceGrowth);
        w.f32(h.critRate).f32(h.critDamage).f32(0).f32(0).f32(1200).f32(0);
        w.f32(0).f32(0).f32(0).f32(0);
        w.repeatI32(0, 5).i32(0).i32(10).i32(0).i32(0).i32(0).i32(h.souls).i32(h.composeSouls).i32(h.id).endRow();
    }
    return w.bytes();
}

inline std::vector<uint8_t> SkillTable() {
    tablec::DatWriter w(33);
    // 501: passive (kind 4) for every other main-deck hero (target 9), attack (1), +10.
    w.i32(501).str("rally").str("").ints({0, 0, 0}).str("").i32(1).i32(4).i32(0).i32(0).i32(0).i32(9).i32(1);
    w.f32(10).f32(0).i32(0).f32(0).f32(0).i32(0).i32(0).f32(0).f32(0).i32(0).i32(0).i32(0).i32(0).repeatI32(0, 5).endRow();
    return w.bytes();
}

// Levels 1..5: max stamina 100, experience to the next level 100 x level, stamina for reaching
// the next level 5 x level, equipment bag 20.
inline std::vector<uint8_t> PlayerLevelTable() {
    tablec::DatWriter w(21);
    for (int level = 1; level <= 5; ++level) {
        w.i32(level).i32(100).i32(100 * level).ints({0, 0, 0, 0, 0, 0}).i32(20).i32(5 * level).repeatI32(0, 5);
        w.repeatI32(0, 5).endRow();
    }
    return w.bytes();
}

inline std::vector<uint8_t> EnlargeBagTable() {
    tablec::DatWriter w(3);
    w.ints({1, 10, 5}).endRow().ints({2, 20, 10}).endRow().ints({3, 40, 20}).endRow();
    return w.bytes();
}

inline std::vector<uint8_t> ItemTable() {
    tablec::DatWriter w(11);
    for (int id : {301, 302}) w.i32(id).str("item").str("").ints({5, 1, 1, 2, 0, 0, 0, 0}).endRow();
    return w.bytes();
}

// Weapons (slot 1): 401 attack +30 (+3 per enhance level), 402 attack +50, both composed of 5
// pieces; 403 attack +30, whose row names no pieces to compose.
inline std::vector<uint8_t> EquipTable() {
    tablec::DatWriter w(26);
    const struct { int id; float base, step; int pieces; } pieces[] = {{401, 30, 3, 5}, {402, 50, 0, 5}, {403, 30, 0, 0}};
    for (const auto& p : pieces) {
        w.i32(p.id).str("weapon").str("").ints({100, 0, 1, 2, 1, 0, 0, 0, 1}).f32(p.base).f32(p.step).f32(0);
        w.ints({p.pieces, 0, 0}).f32(0).i32(0).i32(0).f32(0).i32(0).f32(0).i32(0).f32(0).endRow();
    }
    return w.bytes();
}

struct RecordedRequest {
    uint8_t type, id;
    std::vector<uint8_t> payload;
};

class RecordingHooks : public IPlayerHooks {
public:
    bool IsInGameWorld() const override { return inGame; }
    int PlayStartAnimationState() const override { return animationState; }
    int CurrentPrayWindow() const override { return prayWindow; }
    void RefreshTopBar() override { ++topBar; }
    void ChangeSelfTili() override { ++tiliValue; }
    void UpdateSelfTiliTime(bool) override { ++tiliTime; }
    void RefreshSkillsPage() override { ++skillsPage; }
    void UpdateEventPage(int page) override { pages.push_back(page); }
    void AutoBattleHeroIntoDeck(int position, CHero*) override { autoPlaced.push_back(position); }
    void OnReleaseLoginData() override { ++releases; }
    void GerceryShopTime() override { ++groceryTime; }

    bool inGame = true;
    int animationState = 2;
    int prayWindow = -1;
    int topBar = 0, tiliValue = 0, tiliTime = 0, skillsPage = 0, releases = 0, groceryTime = 0;
    std::vector<int> pages, autoPlaced;
};

class RoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables = std::make_unique<CGameDataManager>();
        ASSERT_TRUE(Load(tables->m_HeroBaseData, HeroTable(), "heroes"));
        ASSERT_TRUE(Load(tables->m_SkillBaseData, SkillTable(), "skills"));
        ASSERT_TRUE(Load(tables->m_PlayerBaseData, PlayerLevelTable(), "levels"));
        ASSERT_TRUE(Load(tables->m_EnlargeBagData, EnlargeBagTable(), "bag"));
        ASSERT_TRUE(Load(tables->m_ItemBaseData, ItemTable(), "items"));
        ASSERT_TRUE(Load(tables->m_EquipBaseData, EquipTable(), "equipment"));
        previous = GGameDataMgr;
        GGameDataMgr = tables.get();
        g_player.ReloadAllData();
        // The bag keeps freed slots across reloads; each case starts with the bag of a new
        // process, so slot numbers do not depend on the cases run before it.
        g_player.GetBag().InitData();
        SetPlayerHooks(&hooks);
        SetPlayerRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
            requests.push_back({type, id, payload});
        });
    }
    void TearDown() override {
        g_player.ReloadAllData();
        SetPlayerRequestSink(nullptr);
        SetPlayerHooks(nullptr);
        GGameDataMgr = previous;
    }
    static bool Load(CProperty& table, const std::vector<uint8_t>& bytes, const char* name) {
        return table.LoadContentFromMemory(bytes.data(), bytes.size(), name);
    }
    // A role record at a level, with a stamina value; taken by the player.
    static GameNet::_SSCPlayerData Role(uint16_t level = 1, uint32_t tili = 10) {
        GameNet::_SSCPlayerData r;
        r.qwRoleID = 777;
        std::snprintf(r.szRoleName, sizeof r.szRoleName, "%s", "Ilse");
        r.wLevel = level;
        r.dwTili = tili;
        return r;
    }
    // A hero record of base id `heroId` at a lineup position.
    static GameNet::SSCHero HeroRecord(uint16_t heroId, uint64_t uniqueId, uint16_t pos = 0xFFFF, uint16_t level = 1) {
        GameNet::SSCHero r;
        r.wHeroId = heroId;
        r.qwUniqueId = uniqueId;
        r.wLevel = level;
        r.wPos = pos;
        return r;
    }
    CHero* PutHeroRecord(uint16_t heroId, uint64_t uniqueId, uint16_t pos = 0xFFFF) {
        CHero* h = CHero::ConstructHero(HeroRecord(heroId, uniqueId, pos));
        if (h && !g_player.PutHero(h)) {
            delete h;
            return nullptr;
        }
        return h;
    }

    std::unique_ptr<CGameDataManager> tables;
    CGameDataManager* previous = nullptr;
    RecordingHooks hooks;
    std::vector<RecordedRequest> requests;
};

}  // namespace roletest
