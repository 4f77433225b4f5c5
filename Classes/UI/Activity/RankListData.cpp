/*
 * Keeps one fixed array of records per rank kind and answers for whichever kind is current.
 * setRankType picks that kind, and the calls that take no kind then act on it, so changing it
 * between a request and its reply would file the records under the wrong kind. The index-only
 * readers turn to the arena data for the arena kind, while the reader that takes a kind stays on
 * the object's own arrays.
 */
#include "UI/Activity/RankListData.h"

#include "Core/Logger.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "UI/Activity/KillBossData.h"

namespace Dunmarrow {

CRankListData* CRankListData::ShareData() {
    static CRankListData s_instance;
    return &s_instance;
}

void CRankListData::setRankType(int kind) {
    // The kind indexes the lists of kinds 0 to 7, so any other is never stored.
    if (!valid(kind)) {
        LogAssert(nullptr, "setRankType", __LINE__);
        return;
    }
    m_iRankType = kind;
}

bool CRankListData::setRankData(const GameNet::SRankBaseInfo& record) {
    if (!listed(m_iRankType)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "rank kind %d keeps no list: record dropped", m_iRankType);
        return false;
    }
    int& count = m_iCount[m_iRankType];
    // Records are appended at the count, so a new list needs clearRankData first or it lands
    // behind the old one. Twenty records fill slots 0 to 19; the next finds the count at 20 and is
    // dropped without a log line.
    if (count >= kMaxRecords) return false;
    m_records[m_iRankType][count++] = record;
    return true;
}

void CRankListData::clearRankData(int kind) {
    if (!listed(kind)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "rank kind %d keeps no list", kind);
        return;
    }
    m_iCount[kind] = 0;
    for (GameNet::SRankBaseInfo& record : m_records[kind]) record = GameNet::SRankBaseInfo();
}

void CRankListData::clearOwnLists() {
    for (int kind = 0; kind <= kMaxRankType; ++kind) {
        m_iCount[kind] = 0;
        m_iSelfRank[kind] = 0;
        for (GameNet::SRankBaseInfo& record : m_records[kind]) record = GameNet::SRankBaseInfo();
    }
    m_iRankType = 0;
    m_iPurpose = 0;
}

void CRankListData::clearAllRankData() {
    clearOwnLists();
    CCompetitionRankData::ShareData()->initializeAreanData();
}

const GameNet::SRankBaseInfo* CRankListData::getRankData(int index) const {
    // getRankDataItemNum counts the same source the lines below read, so the bound fits the arena
    // list too.
    if (index < 0 || index >= getRankDataItemNum()) return nullptr;
    if (m_iRankType == kArenaRankType) return &CCompetitionRankData::ShareData()->getAreanRankInfo(index);
    return &m_records[m_iRankType][index];
}

int CRankListData::getRankDataItemNum() const {
    if (m_iRankType == kArenaRankType) return CCompetitionRankData::ShareData()->getAreanRankCount();
    return m_iCount[m_iRankType];
}

long long CRankListData::getSelfValue() const {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    switch (m_iRankType) {
        case RLT_VALUE: return Data::g_player.GetWholeDeckHeroBattleVal();
        case RLT_MISSION_STAR: return CGmameResetBuyTimesData::ShareData()->getAllChapterStarNum();
        case RLT_COMPETITION: return role.dwArenaPoints;
        case RLT_MAGIC: return role.dwWizardScore;
        case RLT_BRAVE: {
            const CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
            return adventure ? adventure->getRunState().wStar : 0;
        }
        case RLT_TITANS: return CKillBossData::ShareData()->getSelfDamage();
        default: return 0;
    }
}

const GameNet::SRankBaseInfo* CRankListData::getRankData(int kind, int index) const {
    // Kind 0 passes valid, but setRankData never files under it, so its count of 0 makes every
    // index answer null.
    if (!valid(kind) || index < 0 || index >= m_iCount[kind]) return nullptr;
    return &m_records[kind][index];
}

}  // namespace Dunmarrow
