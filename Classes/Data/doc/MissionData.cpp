/*
 * Loads missions, chapters, monsters, monster groups and chapter star rewards, and answers
 * lookups, unlock lists and combat formulas on them. Loading keeps file order as well as ids,
 * because mission and chapter lists are built by walking back from a row's position. Star rewards
 * also carry login state: taken flags are set from server messages, and a group's available flag
 * is worked out from those flags and the player's stars. That flag is not updated by itself, so
 * setChapterRewardFlag must run again after either input changes.
 */
#include "Data/doc/MissionData.h"
#include "Core/Random.h"

#include <cstdlib>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"

namespace Dunmarrow {

namespace {

// Counts come from the file, so they are held to the size of the array they describe before being
// used as a loop bound or index limit.
int clampCount(int n, int max) { return n < 0 ? 0 : (n > max ? max : n); }

}  // namespace

// ---- missions ----

int SMissionBaseData::GetWaveNum() const { return clampCount(aiWaveInfo[1], kMaxWaves); }
// The reward count sits in the fourth tail column, ahead of the reward pairs in the row.
int SMissionBaseData::GetRewardNum() const { return clampCount(aiTail[3], kMaxRewards); }

// A wave outside the mission's own count gives 0, even if the file filled that slot.
int SMissionBaseData::GetMonsterGroupId(int wave) const {
    return wave >= 0 && wave < GetWaveNum() ? aWaves[wave].iMonsterGroupId : 0;
}

void CMissionBaseDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(160 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SMissionBaseData r;
        ReadInteger(r.iId);
        // The file position is kept because GetPlotMissionIdVector walks back from it.
        r.iIndex = i;
        ccReadString2Charbuffer(r.szName);
        for (int& v : r.aiInfo) ReadInteger(v);
        for (float& f : r.afMonsterLevel) ReadInteger(f);
        for (int& v : r.aiWaveInfo) ReadInteger(v);
        // Two blocks of the same layout follow each other, aWaves and then aExtra. Both are read
        // at full length whatever the wave count says, since unused waves still occupy columns.
        for (SMissionWave* waves : {r.aWaves, r.aExtra}) {
            for (int w = 0; w < SMissionBaseData::kMaxWaves; ++w) {
                SMissionWave& e = waves[w];
                ReadInteger(e.iMonsterGroupId);
                ReadInteger(e.fValue1);
                ReadInteger(e.iBossPosition);
                ReadInteger(e.fValue3);
                ReadInteger(e.aiValue[0]);
                ReadInteger(e.aiValue[1]);
            }
        }
        for (int& v : r.aiTail) ReadInteger(v);
        for (auto& g : r.aRewards) {
            ReadInteger(g.iGiftKind);
            ReadInteger(g.iGiftId);
        }
        m_rows.add(r, r.iId);
    }
}

const SMissionBaseData* CMissionBaseDataList::GetMissionBaseByIndex(int i) const {
    const SMissionBaseData* row = m_rows.at(i);
    if (!row) LogAssert(nullptr, "GetMissionBaseByIndex", __LINE__);
    return row;
}

// Lists the given mission first and then those before it in file order, back to the first row.
// With missions 11, 12 and 13 in the file, asking for 13 gives 13, 12, 11. An unknown id leaves
// the list empty.
void CMissionBaseDataList::GetPlotMissionIdVector(std::vector<unsigned int>& list, unsigned int id) const {
    list.clear();
    const SMissionBaseData* row = m_rows.find(id);
    if (!row) return;
    list.push_back(row->iId);
    for (int i = row->iIndex - 1; i >= 0; --i) list.push_back(m_rows.at(i)->iId);
}

// ---- chapters ----

void CChapterBaseDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(15 * 4));
    int previousBig = 1;
    for (int i = 0; i < GetRowNum(); ++i) {
        SChapterBaseData r;
        r.iIndex = i;
        ReadInteger(r.iId);
        ReadInteger(r.iBigChapter);
        ccReadString2Charbuffer(r.szName);
        for (int& v : r.aiValue) ReadInteger(v);
        const bool finalRow = i == GetRowNum() - 1;
        int lastMission = 0;
        for (int& m : r.aiMission) {
            ReadInteger(m);
            // Zero marks an unused mission slot. Each used one adds three stars, so four missions
            // make 12, and the last used one is remembered in case this is the final chapter.
            if (m != 0) {
                r.iFullStars += 3;
                lastMission = m;
            }
        }
        ReadInteger(r.iEliteMission);

        // The row is whole: link it with the row before it and index it.
        SChapterBaseData* previous = m_rows.at(m_rows.size() - 1);
        // A change of big chapter shows that the row before was the end of the old one. On the
        // first row there is no previous row, so nothing is closed even if its big chapter is not
        // 1.
        if (r.iBigChapter != previousBig && previous) {
            m_BigChapterEnd[previous->iBigChapter] = previous->iIndex;
            previous->iLastOfBigChapter = 1;
        }
        previousBig = r.iBigChapter;
        // Positions restart at 1 with each big chapter: rows with big chapters 1, 1, 2 get
        // positions 1, 2, 1.
        r.iPosInBigChapter = previous && previous->iBigChapter == r.iBigChapter ? previous->iPosInBigChapter + 1 : 1;
        // No later row can close the last big chapter, so its end is recorded here. This row also
        // supplies the game's final mission.
        if (finalRow) {
            m_BigChapterEnd[r.iBigChapter] = r.iIndex;
            m_iFinalMissionId = lastMission;
        }
        // emplace keeps the first chapter when an elite mission id repeats, so later duplicates do
        // not redirect the lookup.
        m_EliteIndex.emplace(r.iEliteMission, r.iIndex);
        // The row is added after the last use of previous, because adding may move the stored rows
        // and leave that pointer dangling.
        m_rows.add(r, r.iId);
    }
}

const SChapterBaseData* CChapterBaseDataList::GetChapterBaseByEliteMissionID(int id) const {
    auto it = m_EliteIndex.find(id);
    return it == m_EliteIndex.end() ? nullptr : m_rows.at(it->second);
}

const SChapterBaseData* CChapterBaseDataList::GetEndChapterBaseByBigID(int big) const {
    auto it = m_BigChapterEnd.find(big);
    if (it == m_BigChapterEnd.end()) {
        LogAssert(nullptr, "GetEndChapterBaseByBigID", __LINE__);
        return nullptr;
    }
    return m_rows.at(it->second);
}

// Elite missions are listed from the given chapter back to the first one, starting with eliteId
// itself. An id that belongs to no chapter gives an empty list.
void CChapterBaseDataList::GetEliteMissionIdVector(std::vector<unsigned int>& list, unsigned int eliteId) const {
    list.clear();
    const SChapterBaseData* row = GetChapterBaseByEliteMissionID(static_cast<int>(eliteId));
    if (!row) return;
    for (int i = row->iIndex; i >= 0; --i) list.push_back(static_cast<unsigned>(m_rows.at(i)->iEliteMission));
}

// ---- monsters ----

float SMonsterBaseData::calcHP(float level) const { return (level - 1) * fHpGrowth + fHpBase; }

int SMonsterBaseData::calcAttack(int level) const {
    return TruncToInt(static_cast<float>(level - 1) * fAttackGrowth + fAttackBase);
}

// Defence keeps its fraction, unlike attack, which is cut to a whole number.
float SMonsterBaseData::calcDefence(int level) const {
    return static_cast<float>(level - 1) * fDefenceGrowth + fDefenceBase;
}

float SMonsterBaseData::calcSpeed(float level) const { return (level - 1) * fSpeedGrowth + fSpeedBase; }

float SMonsterBaseData::GenerateCritical(float a, float b, float c) const {
    return GenerateCritical(a, b, c, static_cast<int>(Random::Next() % 100));
}

// Returns the crit damage bonus, or 0 for no crit. The chance is scaled to percent and must exceed
// the roll: a 0.25, fCritRate 0.25 and c 0 give 50, so of the rolls 0 to 99 the values 0 to 49
// succeed. A chance of zero or less fails on all of those rolls. Passing the roll in makes the
// result repeatable.
float SMonsterBaseData::GenerateCritical(float a, float b, float c, int roll) const {
    return (a + fCritRate - c) * 100.0f > static_cast<float>(roll) ? b + fCritDamage : 0.0f;
}

// Both bonuses multiply attack before defence is subtracted, and e scales what remains. Attack
// 100, extra 20, d 0.5, f 0, defence 80 and e 1 give 120 x 1.5 - 80 = 100. The level loses its
// fraction first, so 5.9 counts as 5.
int SMonsterBaseData::CalcMemberAtkValue(float defence, float level, float extra, float d, float e, float f) const {
    const float attack = static_cast<float>(calcAttack(TruncToInt(level)));
    const float v = ((attack + extra) * (1 + d) * (1 + f) - defence) * e;
    // A hit deals at least 1, even when defence exceeds the attack.
    return v > 1 ? TruncToInt(v) : 1;
}

const SKillBaseData* SMonsterBaseData::getMonsterSkillBase(int slot) const {
    if (slot < 0 || slot >= 3 || aiSkill[slot] == 0 || !GGameDataMgr) return nullptr;
    return GGameDataMgr->m_SkillBaseData.GetSkillBaseDataByID(aiSkill[slot]);
}

void CMonsterBaseDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(29 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SMonsterBaseData r;
        ReadInteger(r.iId);
        ccReadString2Charbuffer(r.szName);
        ReadInteger(r.iPicId);
        ReadInteger(r.iRace);
        r.iRaceBit = RaceBitOf(r.iRace);
        for (int& s : r.aiSkill) ReadInteger(s);
        ReadFighterStats(r, r.afUnknown);
        for (int& v : r.aiTail) ReadInteger(v);
        m_rows.add(r, r.iId);
    }
}

const SMonsterBaseData* CMonsterBaseDataList::GetMonsterBaseByID(int id) const {
    const SMonsterBaseData* row = m_rows.find(id);
    if (!row) LogLookupError(id, "GetMonsterBaseByID", __LINE__);
    return row;
}

void CMonsterGroupDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(23 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SMonsterGroupData r;
        ReadInteger(r.iId);
        for (auto& p : r.aPlaces) {
            ReadInteger(p.iMonsterId);
            ReadInteger(p.fScale);
        }
        m_rows.add(r, r.iId);
    }
}

// ---- chapter star rewards ----

namespace {
// Points to the most recently constructed reward table and does not own it. It is null before one
// exists.
CBattleLvRewardData* g_pSharedReward = nullptr;
CBattleLvRewardData::StarSource& starSource() {
    // A function-local static is built on first use, so a source can be set even while other
    // globals are still being initialised.
    static CBattleLvRewardData::StarSource source;
    return source;
}
}  // namespace

CBattleLvRewardData::CBattleLvRewardData() { g_pSharedReward = this; }

CBattleLvRewardData::~CBattleLvRewardData() {
    // Clears the pointer only if it is still this object's, so destroying an older table does not
    // unregister a newer one.
    if (g_pSharedReward == this) g_pSharedReward = nullptr;
}

CBattleLvRewardData* CBattleLvRewardData::ShareData() { return g_pSharedReward; }
void CBattleLvRewardData::SetStarSource(StarSource source) { starSource() = std::move(source); }

void CBattleLvRewardData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(4 * 4 + 4 * 16));
    for (int i = 0; i < GetRowNum(); ++i) {
        SBattleLvRewardBaseData r;
        ReadInteger(r.iNumber);
        ReadInteger(r.iChapter);
        ReadInteger(r.iKind);
        ReadInteger(r.iStars);
        for (auto& e : r.aReward) {
            ReadInteger(e.iAwardKind);
            ccReadString2Charbuffer(e.szText);
            ReadInteger(e.iItemId);
            ReadInteger(e.iCount);
        }
        m_rows.push(r);
        // Groups outside 1..50 x 1..3 are kept as rows but not indexed.
        if (SGroup* g = group(r.iChapter, r.iKind)) {
            // Row numbers start at 1, so 0 can mean that the group has no row yet. The row is
            // already pushed, which makes size() its own number. Rows 5, 6 and 7 of one group give
            // iFirstRow 5 and iRowNum 3.
            if (g->iFirstRow == 0) g->iFirstRow = m_rows.size();
            ++g->iRowNum;
        }
    }
}

CBattleLvRewardData::SGroup* CBattleLvRewardData::group(int chapter, int kind) {
    if (chapter < 1 || chapter > kChapters || kind < 1 || kind > kKinds) return nullptr;
    return &m_Groups[chapter - 1][kind - 1];
}

const CBattleLvRewardData::SGroup* CBattleLvRewardData::GetGroup(int chapter, int kind) const {
    return const_cast<CBattleLvRewardData*>(this)->group(chapter, kind);
}

SBattleLvRewardBaseData* CBattleLvRewardData::getBattleLvRewardBase(int n) {
    SBattleLvRewardBaseData* row = m_rows.byNumber(n);
    if (!row) LogAssert(nullptr, "getBattleLvRewardBase", __LINE__);
    return row;
}

void CBattleLvRewardData::setRewardFlagFromServerMsg(int chapter, int kind, int stars) {
    const SGroup* g = group(chapter, kind);
    if (!g) return;
    // The n > 0 test ends the loop at once for a group without rows.
    for (int n = g->iFirstRow; n > 0 && n < g->iFirstRow + g->iRowNum; ++n) {
        SBattleLvRewardBaseData* row = m_rows.byNumber(n);
        // A group that is not consecutive in the file must not mark another group's row.
        if (!row || row->iChapter != chapter || row->iKind != kind) continue;
        // The star requirement identifies the row, and the first match is marked. A star value
        // that no row has changes nothing.
        if (row->iStars == stars) {
            row->cTaken = 1;
            return;
        }
    }
}

void CBattleLvRewardData::ReleaseLoginData() {
    // Clears what belongs to the role and keeps the loaded rows and group ranges, so the next
    // login needs no reload.
    for (SBattleLvRewardBaseData& row : m_rows) row.cTaken = 0;
    for (auto& chapter : m_Groups)
        for (SGroup& g : chapter) g.cAvailable = 0;
}

void CBattleLvRewardData::setChapterRewardFlag(int chapter, int kind) {
    const StarSource& source = starSource();
    // Without a star source the player counts as having 0 stars.
    setChapterRewardFlag(chapter, kind, source ? source(chapter, kind) : 0);
}

void CBattleLvRewardData::setChapterRewardFlag(int chapter, int kind, int playerStars) {
    SGroup* g = group(chapter, kind);
    if (!g) return;
    // The flag is rebuilt from scratch on each call, so it also drops once the last reachable
    // reward is taken.
    g->cAvailable = 0;
    for (int n = g->iFirstRow; n > 0 && n < g->iFirstRow + g->iRowNum; ++n) {
        const SBattleLvRewardBaseData* row = m_rows.byNumber(n);
        if (!row || row->iChapter != chapter || row->iKind != kind) continue;
        // One untaken reward within reach is enough. With rows at 8, 16 and 24 stars and the first
        // taken, 16 stars make the group available and 15 do not.
        if (!row->cTaken && playerStars >= row->iStars) {
            g->cAvailable = 1;
            return;
        }
    }
}

}  // namespace Dunmarrow
