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

}  // namespace Dunmarrow
