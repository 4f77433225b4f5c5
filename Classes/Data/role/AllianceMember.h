/*
 * Wraps one guild record as a game object, with a flag telling applicants from members. The static
 * factories return a new heap object that the caller has to take over, or null for a null record.
 */
#pragma once
// A guild member or a guild applicant.
#include "Data/role/GameObject.h"
#include "Data/role/RoleRecords.h"

#include <cstdint>

namespace Dunmarrow {
namespace Data {

class CAllianceMember : public CGameObject {
public:
    ~CAllianceMember() override = default;

    static CAllianceMember* ConstructAllianceMember(const GameNet::SSAllianceMemberData* record);
    static CAllianceMember* ConstructAllianceApplicant(const GameNet::SSAllianceApplicantData* record);
    void InitData(const GameNet::SSAllianceMemberData* record);

    uint8_t IsApplicant() const { return m_byApplicant; }
    // Changes the mark alone; an accepted applicant still needs InitData to receive rank and
    // contribution.
    void SetApplicant(uint8_t flag) { m_byApplicant = flag; }
    // An applicant's rank, offline time and contribution are 0.
    const GameNet::SSAllianceMemberData& GetRecord() const { return m_sRecord; }
    uint64_t GetRoleId() const { return m_sRecord.sBase.qwRoleId; }
    uint8_t GetRank() const { return m_sRecord.byRank; }
    int32_t GetTheMemberBattleVal() const;
    int64_t GetSortKey() const;

private:
    // Private so that outside code goes through the factories, which also set the unique id.
    CAllianceMember() : CGameObject(ET_ALLIANCE_MEMBER) {}
    uint8_t m_byApplicant = 0;
    GameNet::SSAllianceMemberData m_sRecord;
};

}  // namespace Data
}  // namespace Dunmarrow
