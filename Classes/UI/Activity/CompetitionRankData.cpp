#include "UI/Activity/CompetitionRankData.h"

#include "Data/role/Hero.h"

namespace Dunmarrow {

namespace GameNet {

namespace {

uint16_t u16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

uint32_t u32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

bool ReadRankHeroEntry(const SRankBaseInfo& record, int index, SRankHeroEntry& entry) {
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
    for (int i = 0; i < 4; ++i) e.wSkillLvl[i] = u16(at + 11 + 4 * i + 2);  // each after a word not read
    for (int i = 0; i < 4; ++i) {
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

CCompetitionRankData::CCompetitionRankData() = default;
CCompetitionRankData::~CCompetitionRankData() = default;

void CCompetitionRankData::addCompetitionHero(Data::CHero* hero) {
    if (hero != nullptr) {
        m_heroes.emplace_back(hero);
    }
}

void CCompetitionRankData::releaseCompetitionVector() { m_heroes.clear(); }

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

bool CCompetitionRankData::judgeSwitchRank() const {
    return m_opponent.iRank < m_iSelfRank;
}

void CCompetitionRankData::initializeAreanData() {
    m_iTopCount = 0;
    m_iTopComplete = 0;
}

void CCompetitionRankData::initizlizeCompetitionData() {
    m_iChallengeCount = 0;
    m_iChallengeComplete = 0;
}

bool CCompetitionRankData::initialzieAreanRankInfo(const GameNet::SRankBaseInfo& record) {
    if (m_iTopCount >= kMaxTopRecords) return false;
    m_top[m_iTopCount++] = record;
    return true;
}

bool CCompetitionRankData::initialzieCompetitionRankInfo(const GameNet::SRankBaseInfo& record) {
    if (m_iChallengeCount >= kMaxChallengeRecords) return false;
    m_challenge[m_iChallengeCount++] = record;
    return true;
}

}  // namespace Dunmarrow
