#include "UI/Activity/CompetitionRankData.h"

#include "Data/role/Hero.h"

namespace Dunmarrow {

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
