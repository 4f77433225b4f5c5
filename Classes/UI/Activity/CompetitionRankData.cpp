/*
 * Stores arena rank records and turns their packed bytes into heroes. A received record is
 * appended to one of two fixed arrays, where its ranking value is replaced and the player's own
 * row is noted; a list must be emptied before a fresh batch, since storing continues at the
 * current count. Choosing an opponent copies the record, while building heroes decodes the stored
 * entry into a separate owned list for each screen. The getters hand out borrowed pointers that
 * end with the next release or rebuild.
 */
#include "UI/Activity/CompetitionRankData.h"

#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/QuizRobotData.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"

namespace Dunmarrow {

namespace GameNet {

namespace {

// Reads low byte first and one byte at a time, so the address needs no alignment: bytes 0x34 0x12
// give 0x1234.
uint16_t u16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
uint32_t u32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

bool ReadRankHeroEntry(const SRankBaseInfo& record, int index, SRankHeroEntry& entry) {
    // 5 + 17 * 55 = 940, so the last entry, index 16, starts at 885 and ends exactly at the
    // array's end. The range check below relies on this to keep every read inside byRest.
    static_assert(SRankHeroEntry::kFirstAt + SRankHeroEntry::kCount * SRankHeroEntry::kSize == sizeof record.byRest,
                  "the 17 hero entries fill the rest of the record");
    if (index < 0 || index >= SRankHeroEntry::kCount) return false;
    const uint8_t* at = record.byRest + SRankHeroEntry::kFirstAt + static_cast<size_t>(index) * SRankHeroEntry::kSize;
    SRankHeroEntry e;
    e.wHeroId = u16(at);
    e.wLevel = u16(at + 2);
    e.byEvoTimes = at[4];
    e.dwBattleValue = u32(at + 5);
    e.wShengGeLvl = u16(at + 9);
    // The values sit at offsets 13, 17, 21 and 25, which ends this block at 27, where the
    // equipment starts.
    for (int i = 0; i < 4; ++i) e.wSkillLvl[i] = u16(at + 11 + 4 * i + 2);  // each after a word not read
    for (int i = 0; i < 4; ++i) {
        // Four packed slots of 5 bytes at 27, 32, 37 and 42; the fates follow at 47 and end at 55,
        // the entry size.
        const uint8_t* slot = at + 27 + 5 * i;
        e.sEquip[i].wEquipId = u16(slot);
        e.sEquip[i].wEnhanceLvl = u16(slot + 2);
        e.sEquip[i].byRefineLvl = slot[4];
    }
    for (int i = 0; i < 4; ++i) e.wFatePercent[i] = u16(at + 47 + 2 * i);
    entry = e;
    return true;
}

}  // namespace GameNet

CCompetitionRankData* CCompetitionRankData::ShareData() {
    static CCompetitionRankData s_instance;
    return &s_instance;
}

CCompetitionRankData::CCompetitionRankData() { initialzieData(); }
CCompetitionRankData::~CCompetitionRankData() = default;

// The pointer goes into a unique_ptr, so the caller must not delete it or add it twice, or it
// would be destroyed twice.
void CCompetitionRankData::addCompetitionHero(Data::CHero* hero) {
    if (hero != nullptr) {
        m_heroes.emplace_back(hero);
    }
}

void CCompetitionRankData::releaseCompetitionVector() { m_heroes.clear(); }

void CCompetitionRankData::releaseAreanRankVector() { m_topHeroes.clear(); }

// With 14 heroes this gives indices 0 to 10 and the bench getter 11 to 13. The pointers are
// borrowed and dangle once the heroes are released.
void CCompetitionRankData::getCompetitionHeroVector(std::vector<Data::CHero*>& list) const {
    list.clear();
    for (size_t i = 0; i < m_heroes.size() && i < static_cast<size_t>(kDeckHeroes); ++i) {
        list.push_back(m_heroes[i].get());
    }
}

void CCompetitionRankData::getCompetitionBenchHeroVector(std::vector<Data::CHero*>& list) const {
    list.clear();
    for (size_t i = kDeckHeroes; i < m_heroes.size(); ++i) {
        list.push_back(m_heroes[i].get());
    }
}

// Strictly smaller: opponent 5 against own 9 swaps, equal ranks do not. While the own rank is
// still 0, no positive rank swaps.
bool CCompetitionRankData::judgeSwitchRank() const {
    return m_opponent.iRank < m_iSelfRank;
}

// The chosen opponent, the built heroes and the after-battle flag are not touched here.
void CCompetitionRankData::initialzieData() {
    for (auto& entry : m_top) entry = GameNet::SRankBaseInfo();
    for (auto& entry : m_challenge) entry = GameNet::SRankBaseInfo();
    m_byTopComplete = m_byChallengeComplete = 0;
    m_byTopCount = m_byChallengeCount = 0;
    m_iSelfRank = 0;
    m_iCompetitionIdx = m_iSelfChallengeIdx = m_iSpare = m_iSelfTopIdx = -1;
}

// The own rank stays, because the challenge list sets the same field.
void CCompetitionRankData::initializeAreanData() {
    for (auto& entry : m_top) entry = GameNet::SRankBaseInfo();
    m_byTopCount = 0;
    m_byTopComplete = 0;
    m_iSelfTopIdx = -1;
}

void CCompetitionRankData::initizlizeCompetitionData() {
    for (auto& entry : m_challenge) entry = GameNet::SRankBaseInfo();
    m_byChallengeCount = 0;
    m_byChallengeComplete = 0;
    m_iSelfChallengeIdx = -1;
    m_iCompetitionIdx = -1;  // its entry is gone; the copy of the chosen opponent stays
}

bool CCompetitionRankData::initialzieAreanRankInfo(const GameNet::SRankBaseInfo& record) {
    if (m_byTopCount >= kMaxTopRecords) return false;
    GameNet::SRankBaseInfo& slot = m_top[m_byTopCount];
    slot = record;
    // Works on the stored slot, so the caller's record keeps its received value. The count rises
    // only after the own row is noted, since until then it is the new record's index.
    initialzieRankHonur(slot);
    setMyAreanSelfRank(slot, m_byTopCount);
    ++m_byTopCount;
    return true;
}

bool CCompetitionRankData::initialzieCompetitionRankInfo(const GameNet::SRankBaseInfo& record) {
    if (m_byChallengeCount >= kMaxChallengeRecords) return false;
    GameNet::SRankBaseInfo& slot = m_challenge[m_byChallengeCount];
    slot = record;
    initialzieRankHonur(slot);
    setMyCompetitionSelfRank(slot, m_byChallengeCount);
    ++m_byChallengeCount;
    return true;
}

namespace {

// The first honour row, in id order, whose tier holds the rank; ids without a row are skipped.
const SCompetitionHonurData* honourRowOf(int32_t rank) {
    if (!GGameDataMgr) return nullptr;
    const CSCompetitionHonurData& table = GGameDataMgr->m_CompetitionHonurData;
    // As unsigned, a rank of -1 becomes 4294967295 and so fits no ordinary tier. Both tier bounds
    // are inclusive.
    const uint32_t value = static_cast<uint32_t>(rank);
    for (int id = 1; id <= table.GetCompetitionHonurNum(); ++id) {
        const SCompetitionHonurData* row = table.GetCompetitionHonurDataByID(id);
        if (row && row->uFirstRank <= value && value <= row->uLastRank) return row;
    }
    return nullptr;
}

}  // namespace

void CCompetitionRankData::initialzieRankHonur(GameNet::SRankBaseInfo& record) {
    if (const SCompetitionHonurData* row = honourRowOf(record.iRank))
        record.qwValue = static_cast<uint64_t>(static_cast<int64_t>(row->iHonour));
}

// Looks up by rank and not by the ranking value, so it works equally before and after the honour
// has replaced that value.
int CCompetitionRankData::getRankStone(const GameNet::SRankBaseInfo& record) {
    const SCompetitionHonurData* row = honourRowOf(record.iRank);
    return row ? row->iStones : 0;
}

// Both lists write the same own rank, so the record stored last decides it.
void CCompetitionRankData::setMyAreanSelfRank(const GameNet::SRankBaseInfo& record, int index) {
    if (record.qwRoleId != Data::g_player.GetPlayerData().qwRoleID) return;
    m_iSelfTopIdx = index;
    m_iSelfRank = record.iRank;
}

void CCompetitionRankData::setMyCompetitionSelfRank(const GameNet::SRankBaseInfo& record, int index) {
    if (record.qwRoleId != Data::g_player.GetPlayerData().qwRoleID) return;
    m_iSelfChallengeIdx = index;
    m_iSelfRank = record.iRank;
}

bool CCompetitionRankData::setCompetitionIndex(int index) {
    if (index < 0 || index >= m_byChallengeCount) return false;
    m_iCompetitionIdx = index;
    // A copy, so the opponent survives the emptying or refilling of the challenge list.
    m_opponent = m_challenge[index];
    return true;
}

bool CCompetitionRankData::createRankPlayerAreanCHero(int index) {
    if (index < 0 || index >= m_byTopCount) return false;
    // Released only after the index check, so a bad index leaves the earlier heroes alive.
    releaseAreanRankVector();
    newCHero(m_top[index], m_topHeroes);
    return true;
}

bool CCompetitionRankData::createRankPlayerCompetitionCHero(int index) {
    if (index < 0 || index >= m_byChallengeCount) return false;
    releaseCompetitionVector();
    // Fills the same list as addCompetitionHero, so the deck and bench getters read these heroes
    // too.
    newCHero(m_challenge[index], m_heroes);
    return true;
}

// Appends to list, and the final pass runs over all of it. The list should be empty on entry, or
// heroes already in it get their passives initialised again.
void CCompetitionRankData::newCHero(const GameNet::SRankBaseInfo& record,
                                    std::vector<std::unique_ptr<Data::CHero>>& list) {
    for (int i = 0; i < GameNet::SRankHeroEntry::kCount; ++i) {
        GameNet::SRankHeroEntry entry;
        // Skipped entries leave no gap: with entries 0 and 2 filled, the heroes land at places 0
        // and 1, so the deck limit counts built heroes.
        if (!GameNet::ReadRankHeroEntry(record, i, entry) || entry.wHeroId == 0) continue;
        GameNet::SSCHero made;
        made.wHeroId = entry.wHeroId;
        made.qwUniqueId = 0;
        made.byEvoTimes = entry.byEvoTimes;
        made.wShengGeLvl = entry.wShengGeLvl;
        made.wLevel = entry.wLevel;
        made.wPos = 0xFFFF;
        for (int k = 0; k < 4; ++k) {
            made.wSkillLvl[k] = entry.wSkillLvl[k];
            made.wYFId[k] = entry.wFatePercent[k];
        }
        Data::CHero* hero = Data::CHero::ConstructPvPHero(made);
        if (!hero) continue;
        list.emplace_back(hero);
        int worn = 0;
        for (int k = 0; k < 4; ++k) {
            const auto& slot = entry.sEquip[k];
            if (slot.wEquipId == 0) continue;
            // Counted before the row lookup, so a worn piece without a row still counts towards
            // the two needed below.
            ++worn;
            const SEquipBaseData* row = GGameDataMgr ? GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(slot.wEquipId) : nullptr;
            // Equipment positions start at 1, the entry's slots at 0.
            hero->SetEquipRowByPos(k + 1, row);
            if (!row) continue;
            const float bonus[3] = {row->GetEquipEhanceProValByLvl(slot.wEnhanceLvl),
                                    row->GetEquipRefineProValByLvl(slot.byRefineLvl, 0),
                                    row->GetEquipRefineProValByLvl(slot.byRefineLvl, 1)};
            hero->AddEquipBonus(row, bonus, 1.f);
        }
        if (worn > 1) hero->SetTaoZhuangProVal();
    }
    // A separate pass, because each hero's passives take the full lineup; inside the loop above,
    // the later heroes would still be missing.
    std::vector<Data::CHero*> all;
    for (const auto& hero : list) all.push_back(hero.get());
    for (Data::CHero* hero : all) hero->InitPassive_AddAll_SkillProVal(all);
}

}  // namespace Dunmarrow
