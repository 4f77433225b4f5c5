/*
 * Loads the hero tables and answers lookups and stat formulas on them. Each readBuffer consumes
 * its row's columns in file order, and some derive extra values such as keys, race bits or scaled
 * prices before storing the row. Heroes of one line have consecutive ids by quality, so id
 * arithmetic leads from a hero to its other forms and to the fate row of its line. Fate lookups
 * therefore need the hero table loaded first, either passed in or taken from the game data
 * manager.
 */
#include "Data/doc/HeroData.h"

#include <climits>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"

namespace Dunmarrow {

namespace {

// An explicit table wins, which lets fates be checked without a manager. The result is null when
// neither exists, and both callers test for that.
const CHeroBaseDataList* heroTable(const CHeroBaseDataList* given) {
    if (given) return given;
    return GGameDataMgr ? &GGameDataMgr->m_HeroBaseData : nullptr;
}

}  // namespace

int RaceBitOf(int race) {
    static const int kBits[4] = {0, 1, 2, 4};
    return race >= 0 && race < 4 ? kBits[race] : 0;
}

// ---- hero base ----

int SHeroBaseData::calcHP(int level) const {
    // Growth applies from level 2 on, so level 1 gives the base value. A base of 100 with growth
    // 2.5 comes to 107.5 at level 4 before TruncToInt.
    return TruncToInt(static_cast<float>(level - 1) * fHpGrowth + fHpBase);
}

int SHeroBaseData::calcAttack(int level) const {
    return TruncToInt(static_cast<float>(level - 1) * fAttackGrowth + fAttackBase);
}

// Weighs base stats alone; neither level nor growth enters. With HP 200, defence 5, attack 30 and
// no crit stats the sum is 10 + 10 + 30 + 10 = 60, the last 10 being a constant every hero gets.
int SHeroBaseData::GetBaseBattleVal() const {
    float v = fHpBase / 20.0f;
    v += 2.0f * fDefenceBase;
    v += fAttackBase;
    v += 10.0f * fCritRate;
    v += 100.0f * fCritDamage;
    v += 10.0f;
    return TruncToInt(v);
}

float SHeroBaseData::GetPropertyBase(int type) const {
    switch (type) {
        case kPropHP: return fHpBase;
        case kPropAttack: return fAttackBase;
        case kPropDefence: return fDefenceBase;
        case kPropCritRate: return fCritRate;
        case kPropCritDamage: return fCritDamage;
        case kPropSpeed: return fSpeedBase;
        case kPropAntiCrit: return fAntiCrit;
        case kPropBlockChance: return fBlockChance;
        case kPropBlockValue: return fBlockValue;
        case kPropDamageRate: return fDamageRate;
        default: return 0;
    }
}

float SHeroBaseData::GetPropertyGrowth(int type) const {
    switch (type) {
        case kPropHP: return fHpGrowth;
        case kPropAttack: return fAttackGrowth;
        case kPropDefence: return fDefenceGrowth;
        default: return 0;
    }
}

const SKillBaseData* SHeroBaseData::getHeroSkillBase(int slot) const {
    // The range test must come before aiSkill is indexed. A skill id of 0 marks an empty slot.
    if (slot < 0 || slot >= 4 || aiSkill[slot] == 0 || !GGameDataMgr) return nullptr;
    return GGameDataMgr->m_SkillBaseData.GetSkillBaseDataByID(aiSkill[slot]);
}

void CHeroBaseDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(44 * 4));
    char scratch[256];
    for (int i = 0; i < GetRowNum(); ++i) {
        SHeroBaseData r;
        ReadInteger(r.iId);
        // The name column has to be consumed for main-role rows too, or the columns after it would
        // be read from the wrong place. Their szName stays null until SetMainRoleHeroes runs.
        if (r.IsMainRoleHeroId()) {
            ccReadString2Addr(scratch);  // the role's name replaces it at login
        } else {
            ccReadString2Charbuffer(r.szName);
        }
        ccReadString2Charbuffer(r.szText);
        ReadInteger(r.iNumber);
        ReadInteger(r.iQuality);
        int captain = 0;
        ReadInteger(captain);
        // The file holds a whole percentage, so 150 becomes a factor of 1.5.
        r.fCaptainFactor = static_cast<float>(captain) / 100.0f;
        ReadInteger(r.iPicId);
        ReadInteger(r.iRace);
        r.iRaceBit = RaceBitOf(r.iRace);
        ReadInteger(r.iLevelLimit);
        ReadInteger(r.iLineOffset);
        ReadInteger(r.iCanBreak);
        for (int& s : r.aiSkill) ReadInteger(s);
        ReadFighterStats(r, r.afUnknown23);
        for (int& v : r.aiUnknown31) ReadInteger(v);
        ReadInteger(r.iVoice);
        ReadInteger(r.iRagePerSecond);
        ReadInteger(r.iAttackEffect);
        for (int& e : r.aiEffect) ReadInteger(e);
        ReadInteger(r.iSouls);
        for (int& v : r.aiUnknown42) ReadInteger(v);
        m_rows.add(r, r.iId);
    }
}

SHeroBaseData* CHeroBaseDataList::GetHeroBaseByID(unsigned int id) { return m_rows.find(id); }
const SHeroBaseData* CHeroBaseDataList::GetHeroBaseByID(unsigned int id) const { return m_rows.find(id); }

// iLineOffset is the row's distance from the first form of its line, and quality counts from 1.
// For id 1003 with offset 2, quality 1 gives 1003 + 1 - 2 - 1 = 1001 and quality 4 gives 1004. A
// quality that leads to an id without a row returns null. The sum is done in 64 bits so that it
// cannot overflow before WrapInt.
const SHeroBaseData* CHeroBaseDataList::GetHeroGrowUpValByIdAndQuality(unsigned int id, int quality) const {
    const SHeroBaseData* row = m_rows.find(id);
    if (!row) return nullptr;
    return m_rows.find(static_cast<unsigned>(WrapInt(static_cast<long long>(id) + quality - row->iLineOffset - 1)));
}

// Rows keep the roleName pointer itself, not a copy, so the string must outlive its use through
// szName. Main-role ids absent from the table are skipped.
void CHeroBaseDataList::SetMainRoleHeroes(const char* roleName, int gender) {
    for (unsigned id = SHeroBaseData::kFirstMainRoleId; id <= SHeroBaseData::kLastMainRoleId; ++id) {
        SHeroBaseData* row = m_rows.find(id);
        if (!row) continue;
        row->SetHeroNameByRoleName(roleName);
        row->SetHeroPicIdByGneder(gender);
    }
}

// ---- fates ----

bool SCollocation::IsObtainCollocationId(unsigned int heroId, const CHeroBaseDataList* heroes) const {
    heroes = heroTable(heroes);
    if (iKind != 1 || !heroes) return false;
    const SHeroBaseData* hero = heroes->GetHeroBaseByID(heroId);
    if (!hero) return false;
    // Id minus quality is the same for all forms of a line: 1001 at quality 1 and 1003 at quality
    // 3 both give 1000. Comparing these values lets a partner match at any quality.
    const long long line = static_cast<long long>(hero->iId) - hero->iQuality;
    for (int partnerId : aiPartner) {
        // All three slots are scanned instead of stopping at iPartnerCount, so a zero between two
        // partner ids does no harm.
        if (partnerId == 0) continue;
        const SHeroBaseData* partner = heroes->GetHeroBaseByID(static_cast<unsigned>(partnerId));
        if (partner && static_cast<long long>(partner->iId) - partner->iQuality == line) return true;
    }
    return false;
}

void CHeroCollocationData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(2 * 4 + 4 * 9 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SHeroCollocationData r;
        ReadInteger(r.iHeroId);
        int count = 0;
        ReadInteger(count);
        // The file always holds four entries; only the first `count` are in use.
        r.iCount = count < 0 ? 0 : (count > SHeroCollocationData::kMaxEntries ? SHeroCollocationData::kMaxEntries : count);
        for (int e = 0; e < SHeroCollocationData::kMaxEntries; ++e) {
            // Unused entries still occupy the row. Seven integers and two strings are exactly the
            // columns of one entry, so skipping them keeps the next row aligned.
            if (e >= r.iCount) {
                SkipInteger(7);
                SkipString(2);
                continue;
            }
            SCollocation& c = r.aEntries[e];
            ReadInteger(c.iKind);
            ReadInteger(c.iFateId);
            for (int& p : c.aiPartner) {
                ReadInteger(p);
                if (p > 0) ++c.iPartnerCount;
            }
            ReadInteger(c.iPropType);
            ReadInteger(c.iBonus);
            ccReadString2Charbuffer(c.szName);
            ccReadString2Charbuffer(c.szDescription);
        }
        m_rows.add(r, r.iHeroId);
    }
}

// Fate rows are stored under the quality 1 hero, so the key is stepped back to it: hero 1003 at
// quality 3 looks up 1003 - 3 + 1 = 1001.
const SHeroCollocationData* CHeroCollocationData::GetHeroCollocationByID(unsigned int heroId,
                                                                         const CHeroBaseDataList* heroes) const {
    heroes = heroTable(heroes);
    const SHeroBaseData* hero = heroes ? heroes->GetHeroBaseByID(heroId) : nullptr;
    if (!hero) return nullptr;
    return m_rows.find(WrapInt(static_cast<long long>(heroId) - hero->iQuality + 1));
}

// ---- growth costs ----

void CHeroEnhanceDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(8));
    for (int i = 0; i < GetRowNum(); ++i) {
        SHeroEnhanceData r;
        ReadInteger(r.iLevel);
        ReadInteger(r.iGold);
        m_rows.add(r, r.iLevel);
    }
}

// This goes by row position, not by the level field, so it agrees with GetByLevelKey only while
// the file lists levels 1, 2, 3 and so on without gaps. With 100 rows, level 99 is the last to
// return a cost.
const SHeroEnhanceData* CHeroEnhanceDataList::GetHeroEnhanceDataByLvl(int level) const {
    if (level < 1 || level >= m_rows.size()) return nullptr;
    return m_rows.byNumber(level);
}

void CHeroEvolutionDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(19 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SHeroEvolutionData r;
        ReadInteger(r.iRace);
        ReadInteger(r.iStep);
        ReadInteger(r.iGold);
        for (auto& m : r.aMaterial) {
            ReadInteger(m.iItemId);
            ReadInteger(m.iCount);
        }
        // Steps count from 1 but the key counts evolutions already done, hence the minus one. Race
        // 2 at step 1 gets key 200, the cost for a hero that has not evolved yet.
        r.iKey = WrapInt(static_cast<long long>(r.iRace) * 100 + r.iStep - 1);
        m_rows.add(r, r.iKey);
    }
}

void CBreakThroughDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(16));
    for (int i = 0; i < GetRowNum(); ++i) {
        SHeroBreakData r;
        ReadInteger(r.iHeroId);
        ReadInteger(r.iResultHeroId);
        ReadInteger(r.iGold);
        ReadInteger(r.iSouls);
        m_rows.add(r, r.iHeroId);
    }
}

void CEvolutionCoefficientDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(8 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SEvolutionCoefficientData r;
        ReadInteger(r.iValue);
        ReadInteger(r.fHp);
        ReadInteger(r.fAttack);
        ReadInteger(r.fDefence);
        ReadInteger(r.fFourth);
        ReadInteger(r.iQuality);
        ReadInteger(r.iShowLevel);
        ReadInteger(r.iNeedLevel);
        // Rows have no key here: their order in the file is the evolution count that
        // GetEvolutionCoefficientData and GetNeedHeroLevel rely on.
        m_rows.push(r);
    }
}

const SEvolutionCoefficientData* CEvolutionCoefficientDataList::GetEvolutionCoefficientData(int n) const {
    const SEvolutionCoefficientData* row = m_rows.byNumber(n);
    if (!row) LogAssert(nullptr, "GetEvolutionCoefficientData", __LINE__);
    return row;
}

// The empty check and the two clamps keep the row number within 1 to the row count, so the result
// of byNumber can be used without a null test. With three rows, count 0 reads row 1, count 2 reads
// row 3, and count 3 or more stays on row 3.
int CEvolutionCoefficientDataList::GetNeedHeroLevel(int count) const {
    if (m_rows.empty()) return 1;
    if (count < 0) count = 0;
    const int n = count >= m_rows.size() ? m_rows.size() : count + 1;
    return m_rows.byNumber(n)->iNeedLevel;
}

void CShengGeDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(6 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SHeroShengGeData r;
        ReadInteger(r.iLevel);
        ReadInteger(r.aiValue[0]);
        ReadInteger(r.aiValue[1]);
        ReadInteger(r.fHpPercent);
        ReadInteger(r.fAttackPercent);
        ReadInteger(r.fDefencePercent);
        // GetShengGeDataByLvl uses the row's position and GetByLevelKey uses this key, so the two
        // agree only when levels run from 1 in file order.
        m_rows.add(r, r.iLevel);
    }
}

void CHeroLotteryDataList::readBuffer() {
    for (int i = 0; i < GetRowNum(); ++i) {
        SHeroLotteryData r;
        ReadInteger(r.iKind);
        ReadInteger(r.iSilverPrice);
        ReadInteger(r.iJewelPrice);
        ReadInteger(r.iFreePerDay);
        SkipInteger(42);
        // The test follows the skip of the remaining columns, so a rejected row is still fully
        // consumed.
        if (r.iKind < 0 || r.iKind >= kKindCount || m_iKept >= kKindCount) continue;
        // The rate is applied at load, so SetCallCostRate has to be called before it; a later call
        // does not change stored prices. At the default rate of 2 a file price of 280 becomes 560.
        // The product is taken in 64 bits and then held to the int range.
        const long long price = static_cast<long long>(r.iJewelPrice) * m_iCostRate;
        r.iJewelPrice = price > INT_MAX ? INT_MAX : (price < INT_MIN ? INT_MIN : static_cast<int>(price));
        m_rows[m_iKept++] = r;
    }
}

const SHeroLotteryData* CHeroLotteryDataList::GetLotteryDataByType(int kind) const {
    // A kind without a kept row has no price at all, rather than a free draw.
    if (kind < 0 || kind >= m_iKept) {
        LogAssert(nullptr, "GetLotteryDataByType", __LINE__);
        return nullptr;
    }
    return &m_rows[kind];
}

}  // namespace Dunmarrow
