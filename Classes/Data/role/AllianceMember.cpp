/*
 * Builds guild list entries from server records and ranks them. Members and applicants end up in
 * the same record layout, so the battle value and the sort key work on both without asking which
 * one they have.
 */
#include "Data/role/AllianceMember.h"

namespace Dunmarrow {
namespace Data {

CAllianceMember* CAllianceMember::ConstructAllianceMember(const GameNet::SSAllianceMemberData* record) {
    if (!record) return nullptr;
    CAllianceMember* m = new CAllianceMember();
    m->SetUniqueID(record->sBase.qwRoleId);
    m->m_byApplicant = 0;
    m->m_sRecord = *record;
    m->m_sRecord.sBase.szName[sizeof m->m_sRecord.sBase.szName - 1] = '\0';
    return m;
}

CAllianceMember* CAllianceMember::ConstructAllianceApplicant(const GameNet::SSAllianceApplicantData* record) {
    if (!record) return nullptr;
    CAllianceMember* m = new CAllianceMember();
    m->SetUniqueID(record->qwRoleId);
    m->m_byApplicant = 1;
    // Blanked before the base part is filled in, since an applicant record brings no member
    // fields.
    m->m_sRecord = GameNet::SSAllianceMemberData();
    m->m_sRecord.sBase = *record;
    m->m_sRecord.sBase.szName[sizeof m->m_sRecord.sBase.szName - 1] = '\0';
    return m;
}

// Refreshes the record only: the unique id and the applicant mark stay as the factory set them.
void CAllianceMember::InitData(const GameNet::SSAllianceMemberData* record) {
    if (!record) return;
    m_sRecord = *record;
    m_sRecord.sBase.szName[sizeof m_sRecord.sBase.szName - 1] = '\0';
}

int32_t CAllianceMember::GetTheMemberBattleVal() const {
    // Summed in 64 bits so that several large decks entries cannot overflow before the clamp.
    int64_t sum = 0;
    for (const GameNet::SSDeckEntry& e : m_sRecord.sBase.sDeck)
        if (e.wHeroId != 0) sum += e.iBattleVal;
    return static_cast<int32_t>(sum < INT32_MIN ? INT32_MIN : sum > INT32_MAX ? INT32_MAX : sum);
}

int64_t CAllianceMember::GetSortKey() const {
    // With equal values otherwise, rank 1 adds 3 * 16777216 and rank 3 adds 16777216, so a higher
    // position in the guild means a larger key.
    int64_t key = 0;
    // Ranks beyond 3 would turn the rank part negative; they sort with the plain members.
    if (m_sRecord.byRank >= 1 && m_sRecord.byRank <= 3) key = static_cast<int64_t>(4 - m_sRecord.byRank) * 16777216;
    return key + GetTheMemberBattleVal() + static_cast<int64_t>(m_sRecord.dwContribution);
}

}  // namespace Data
}  // namespace Dunmarrow
