/*
 * Builds heroes from server records or table rows and keeps their battle properties up to date.
 * Each source of a property has its own array: m_fBaseProp holds level, evolution and self
 * passives, and others hold lineup, ShengGe, equipment and suit bonuses; GetBattlePropValue adds
 * them on demand. Most changes are applied as differences, so each must be applied once and undone
 * with the same amount. The ShengGe bonus is a share of m_fBaseProp and is refreshed after level,
 * evolution or fate changes. Lineup passives are pushed into the other heroes' m_fDeckReceived.
 */
#include "Data/role/Hero.h"
#include "Core/Random.h"

#include "Core/Logger.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/SkillData.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "Data/role/PlayerRequests.h"
#include "Data/role/RoleTables.h"

#include <algorithm>

namespace Dunmarrow {
namespace Data {

// Evolution counts at which GetActivateSkillPos rises: 3 evolutions give 0, 4 give 1, 8 give 2 and
// 13 give 3.
const int g_iSkillActivateByEvoLvl[3] = {4, 8, 13};
// Strength order used by CompareDeckHero: 5 sorts weakest first, 6 strongest first.
int g_iSelectSort = 5;

namespace {
constexpr int kPassiveSkill = 4;
constexpr int kScopeSelf = 7;
constexpr int kScopeDeck = 9;

bool IsPassive(const SKillBaseData* row) { return row && SkillKind(row) == kPassiveSkill; }

// Awards the hero's debris in place of a second copy. The pile comes from the row's iSouls; a null
// row or a negative value gives a count of 0.
void GiveDebrisFor(const SHeroBaseData* row, int heroId) {
    GameNet::SSAwardItem award;
    award.byKind = kDebrisHero;
    award.wId = static_cast<uint16_t>(heroId);
    award.dwCount = row && row->iSouls > 0 ? static_cast<uint32_t>(row->iSouls) : 0;
    CDebrisItem::CreateDebrisByAward(award);
}
}  // namespace

// ---------------------------------------------------------------- construction

// The slot action must not keep a freed hero.
CHero::~CHero() { ForgetEquipDeckHero(this); }

CHero* CHero::new_hero() { return new CHero(); }

// The order of the steps matters. InitBattle reads the base row and the evolution count and
// overwrites m_fBaseProp, so both are set before it and the skills, whose self passives add to
// m_fBaseProp, come after. The fate percentages must be in place before SetShengGeLvl, which turns
// them into property values.
CHero* CHero::BuildFromRecord(const GameNet::SSCHero& record, bool pvp, bool fates) {
    const SHeroBaseData* row = HeroRow(record.wHeroId);
    if (!row) return nullptr;
    CHero* hero = new CHero();
    hero->m_pBase = row;
    hero->m_byEvoTimes = record.byEvoTimes;
    hero->InitBattle(record.wLevel);
    // Stores the position without touching the deck bonuses of this or other heroes.
    hero->SetPos(record.wPos, false);
    hero->SetUniqueID(record.qwUniqueId);
    // A recorded skill level of 0 is raised to 1.
    for (int s = 0; s < kHeroSkillSlots; ++s)
        hero->SetSkillById(row->aiSkill[s], s, record.wSkillLvl[s] ? record.wSkillLvl[s] : 1);
    if (pvp && fates) hero->InitPvpYFPercent(record.wYFId);
    hero->SetShengGeLvl(record.wShengGeLvl);
    hero->m_wShengGeProgress = record.wShengGeProgress;
    // Copies the ids only; no equipment or suit bonus is added at this point.
    for (int e = 0; e < kHeroEquipSlots; ++e) hero->m_qwEquip[e] = record.qwEquipId[e];
    return hero;
}

// Null has two meanings here: the hero was already held and its debris has been awarded, or the id
// has no row.
CHero* CHero::ConstructHero(const GameNet::SSCHero& record) {
    if (g_player.GetBag().getHeroById(record.wHeroId)) {
        GiveDebrisFor(HeroRow(record.wHeroId), record.wHeroId);
        return nullptr;
    }
    return BuildFromRecord(record, false, false);
}

// Neither of these looks in the player's bag, so holding the same hero does not matter. Only the
// PvP form takes its fates from the record.
CHero* CHero::ConstructPvPHero(const GameNet::SSCHero& record) { return BuildFromRecord(record, true, true); }
CHero* CHero::ConstructBreakHero(const GameNet::SSCHero& record) { return BuildFromRecord(record, true, false); }

// A hero already held turns into debris only while PlayStartAnimationState gives 2; in other
// states a second object is built.
CHero* CHero::ConstructHero(int heroId, uint64_t uniqueId) {
    const SHeroBaseData* row = HeroRow(heroId);
    if (row && g_player.GetBag().getHeroById(heroId) && PlayerHooks().PlayStartAnimationState() == 2) {
        GiveDebrisFor(row, heroId);
        return nullptr;
    }
    CHero* hero = ConstructHero(row);
    if (hero) hero->SetUniqueID(uniqueId);
    return hero;
}

// Starts at level 1 with level 1 skills and no unique id, which the caller has to set.
CHero* CHero::ConstructHero(const SHeroBaseData* row) {
    if (!row) return nullptr;
    CHero* hero = new CHero();
    hero->m_pBase = row;
    hero->InitBattle(1);
    for (int s = 0; s < kHeroSkillSlots; ++s) hero->SetSkillById(row->aiSkill[s], s, 1);
    return hero;
}

// ---------------------------------------------------------------- properties

float CHero::GetHeroBasePropValue(int type) const {
    if (!ValidProp(type)) {
        LogAssert("error index", __FUNCTION__, __LINE__);
        return 0.f;
    }
    // A valid type from kPropTypeCount up has no base value in the row and gives 0.
    return m_pBase && type < kPropTypeCount ? m_pBase->GetPropertyBase(type) : 0.f;
}

float CHero::GetHeroModifyPropValue(int type) const {
    if (!ValidProp(type)) {
        LogAssert("error index", __FUNCTION__, __LINE__);
        return 0.f;
    }
    // Only HP, attack and defence (0 to 2) grow with the level.
    return m_pBase && type < 3 ? m_pBase->GetPropertyGrowth(type) : 0.f;
}

// The value from level alone, without evolution, passives or equipment. Level 1 is the base
// itself, so growth counts level - 1 times: base 100 and growth 12 at level 10 give 100 + 12 * 9 =
// 208.
float CHero::GetBaseBattlePropValue(int type) const {
    if (!ValidProp(type)) {
        LogAssert("out of range", __FUNCTION__, __LINE__);
        return 0.f;
    }
    const float growth = m_wLevel >= 1 ? GetHeroModifyPropValue(type) * static_cast<float>(m_wLevel - 1) : 0.f;
    return GetHeroBasePropValue(type) + growth;
}

// Property 11 is a percentage that shortens the speed value when positive and lengthens it when
// negative. With a speed of 100, a total of 25 gives 100 / 1.25 = 80 and -25 gives 100 * 1.25 =
// 125. The two branches keep the divisor above 1, so it cannot reach zero.
float CHero::CalHeroSpeedByPercent() const {
    const float p = (m_fBaseProp[11] + m_fDeckReceived[11]) / 100.f;
    const float speed = GetBaseBattlePropValue(5);
    if (p > 0.f) return speed / (1.f + p);
    if (p < 0.f) return speed * (1.f - p);
    return speed;
}

float CHero::GetBattlePropValue(int type) const {
    if (!ValidProp(type)) return 0.f;
    // Speed is worked out from property 11 instead of being summed like the others.
    if (type == 5) return CalHeroSpeedByPercent();
    float v = m_fBaseProp[type];
    // Lineup bonuses count only while the hero holds a position. The hero's own deck-wide passive
    // is added here because the functions that push it to the deck skip the hero itself.
    if (GetDeckPos() != kNoPosition) v += m_fDeckReceived[type] + GetEffectSkillPropValForAllByType(type);
    if (type < 3) v += m_fShengGeBonus[type];
    return v + m_fEquipBonus[type] + m_fSuitBonus[type];
}

// The percent is a fraction, so 0.2 is +20 %. For speed it joins property 11 before the division:
// 25 there and 0.25 here make 0.5, and a speed of 150 becomes 100. A total of zero or less leaves
// the speed at its level value.
float CHero::GetBloodBattleValByTypeAndPercent(int type, float percent) const {
    if (type >= 0 && type <= 4) return GetBattlePropValue(type) * (1.f + percent);
    if (type != 5) return 0.f;
    const float p = (m_fBaseProp[11] + m_fDeckReceived[11]) / 100.f + percent;
    const float speed = GetBaseBattlePropValue(5);
    return p > 0.f ? speed / (1.f + p) : speed;
}

// HP 2000, attack 300, defence 100, property 3 at 0.1, property 4 at 0.5 and ten active skill
// levels give 100 + 200 + 300 + 1 + 50 + 100 = 751. Property 4 is read from m_fBaseProp, so
// bonuses from lineup and equipment to it do not count.
float CHero::GetHeroBattleStrength() const {
    int skillLevels = 0;
    for (int s = 0; s < kHeroSkillSlots; ++s)
        if (IsSkillSlotActive(s)) skillLevels += m_Skills[s].wLevel;
    return GetBattlePropValue(0) / 20.f + 2.f * GetBattlePropValue(2) + GetBattlePropValue(1) +
           10.f * GetBattlePropValue(3) + 100.f * m_fBaseProp[4] + 10.f * static_cast<float>(skillLevels);
}

// The critical damage is a fraction (0.5 is +50 %): as an int it would truncate to nothing.
float CHero::GenerateCritical(float extraRate, float extraDamage, float antiCritical) const {
    return GenerateCritical(extraRate, extraDamage, antiCritical, static_cast<int>(Random::Next() % 10000));
}

float CHero::GenerateCritical(float extraRate, float extraDamage, float antiCritical, int roll) const {
    const float chance = (GetBattlePropValue(3) + extraRate - antiCritical) * 10000.f;
    return chance > static_cast<float>(roll) ? GetBattlePropValue(4) + extraDamage : 0.f;
}

// Defence is taken off before the restraint factor: attack 200 plus 50 extra, factorA 0.5 and
// factorB 0 make 375; less defence 175 that is 200, and restraint 1.5 gives 300. Defence above the
// attack would go negative, so the result never drops below 1.
int CHero::CalcMemberAtkValue(float defence, float extraAttack, float factorA, float restraint, float factorB) const {
    const float v = ((extraAttack + GetBattlePropValue(1)) * (1.f + factorA) * (1.f + factorB) - defence) * restraint;
    return v > 1.f ? static_cast<int>(v) : 1;
}

int CHero::CalcCaptainAtkValue(float defence, float extraAttack, float factorA, float restraint, float factorB) const {
    // Without a base row the factor is 0 and the damage falls to the minimum of 1.
    const float captain = m_pBase ? m_pBase->fCaptainFactor : 0.f;
    const float v = ((extraAttack + GetBattlePropValue(1)) * (1.f + factorA) * (1.f + factorB) - defence) * restraint * captain;
    return v > 1.f ? static_cast<int>(v) : 1;
}

// ---------------------------------------------------------------- level, evolution, ShengGe

void CHero::InitBattle(uint16_t level) {
    // Assigns m_fBaseProp anew, which drops self passives added earlier, so skills are set after
    // this call. Base 100 and growth 10 at level 5 give 140.
    m_wLevel = level;
    for (int t = 0; t < kHeroProps; ++t) {
        float v = GetHeroBasePropValue(t);
        if (t < 3 && level > 1) v += GetHeroModifyPropValue(t) * static_cast<float>(level - 1);
        m_fBaseProp[t] = v;
    }
    // Adds the gain of each stage reached, from 1 up to m_byEvoTimes, so that count must be set
    // beforehand.
    for (int n = 1; n <= m_byEvoTimes; ++n)
        for (int t = 0; t <= 3; ++t) m_fBaseProp[t] += GetAddedValForEvolution(t, n);
}

// The level only rises: an equal or lower one is ignored, and one above the limit is cut to it. A
// limit of 0 or less means no cap.
void CHero::SetLevel(uint16_t level) {
    const int limit = GetLevelUpLimit();
    if (limit > 0 && level > limit) level = static_cast<uint16_t>(limit);
    if (level <= m_wLevel) return;
    // Adds just the levels gained, which keeps evolution and passive amounts already in
    // m_fBaseProp: going from 10 to 12 with growth 10 adds 20.
    for (int t = 0; t < 3; ++t) m_fBaseProp[t] += GetHeroModifyPropValue(t) * static_cast<float>(level - m_wLevel);
    m_wLevel = level;
    RefreshShengGeBonus();
}

// Gives the gain of stage n alone, not the sum up to it. HP, attack and defence multiply a growth
// by the stage's coefficient (growth 10 and coefficient 3 give 30), while type 3 is a flat amount.
// A stage outside 1 to EvolutionRowCount gives 0.
float CHero::GetAddedValForEvolution(int type, int n) const {
    if (n < 1 || n > EvolutionRowCount() || !m_pBase) return 0.f;
    const SEvolutionCoefficientData* row = EvolutionRow(n);
    if (!row) return 0.f;
    if (type >= 0 && type < 3) {
        // The growth comes from HeroGrowUpRow with 1, not from the hero's present base row.
        const SHeroBaseData* first = HeroGrowUpRow(static_cast<int>(m_pBase->iId), 1);
        const float growth = first ? first->GetPropertyGrowth(type) : 0.f;
        const float coefficient = type == 0 ? row->fHp : type == 1 ? row->fAttack : row->fDefence;
        return growth * coefficient;
    }
    if (type == 3) return row->fFourth;
    DM_ASSERT_INFO(type <= 3, "GetAddedValForEvolution");
    return 0.f;
}

// Adds stage n's gain only, so callers must go up one stage at a time to reach the same sum as
// InitBattle. A count that is not higher than the present one is ignored, so a repeated call adds
// nothing.
void CHero::SetEvoTimes(int n) {
    if (n < 0 || n > 255 || m_byEvoTimes >= n) return;
    for (int t = 0; t <= 3; ++t) m_fBaseProp[t] += GetAddedValForEvolution(t, n);
    const int before = GetActivateSkillPos();
    m_byEvoTimes = static_cast<uint8_t>(n);
    const int after = GetActivateSkillPos();
    // Going from 3 to 4 evolutions moves the count from 0 to 1, and the skill in slot 1 starts at
    // level 1. The passive may add to m_fBaseProp, which is why the ShengGe refresh comes last.
    if (after > before) {
        Logger::LogInfo("Activate skill pos = %d", after);
        SetSkillLvlForLvlUp(after, 1, true);
    }
    RefreshShengGeBonus();
}

const SEvolutionCoefficientData* CHero::GetEvoBaseData() const { return m_byEvoTimes ? EvolutionRow(m_byEvoTimes) : nullptr; }
// An unevolved hero has no evolution row and counts as quality 1 with show level 0.
int CHero::GetEvoQuality() const {
    const SEvolutionCoefficientData* row = GetEvoBaseData();
    return row ? row->iQuality : 1;
}
int CHero::GetEvoShowLvl() const {
    const SEvolutionCoefficientData* row = GetEvoBaseData();
    return row ? row->iShowLevel : 0;
}
const SEvolutionCoefficientData* CHero::GetEvoShowLvlByEvoTimes(int n) const { return n > 0 ? EvolutionRow(n) : nullptr; }
int CHero::GetEvoEhanceLvlLimit() const { return EvolutionNeedLevel(m_byEvoTimes); }

// Also the place where fate percentages become property values, so they apply even when the level
// has no row. The bonus is assigned, not added, and can be recomputed at will.
void CHero::SetShengGeLvl(uint16_t level) {
    m_wShengGeLvl = level;
    const SHeroShengGeData* row = ShengGeRow(level);
    const float percent[3] = {row ? row->fHpPercent : 0.f, row ? row->fAttackPercent : 0.f,
                              row ? row->fDefencePercent : 0.f};
    // Self passives are taken out of the amount the percentage applies to: 1100 with 100 of it
    // from a passive, at 10 % fate and 5 % ShengGe, gives 1000 * 15 / 100 = 150.
    for (int t = 0; t < 3; ++t)
        m_fShengGeBonus[t] = (m_fBaseProp[t] - m_fSelfSkillBonus[t]) * (m_fFatePercent[t] + percent[t]) / 100.f;
}

// ---------------------------------------------------------------- skills

int CHero::GetActivateSkillPos() const {
    int reached = 0;
    for (int threshold : g_iSkillActivateByEvoLvl)
        if (m_byEvoTimes >= threshold) ++reached;
    return reached;
}

void CHero::SetSkillById(int skillId, int slot, uint16_t level) {
    if (slot < 0 || slot >= kHeroSkillSlots) {
        DM_ASSERT_INFO(false, "SetSkillById");
        return;
    }
    Skill& skill = m_Skills[slot];
    // The row and its passive are taken up once per slot. Later calls change only the level, so
    // the passive is not added a second time.
    if (!skill.pRow && skillId != 0) {
        skill.pRow = SkillRow(skillId);
        const SKillBaseData* row = skill.pRow;
        if (IsPassive(row)) {
            const int scope = SkillScope(row);
            const int type = PropIndex(SkillPropType(row));
            const float value = row->CalFloatSkillPropVal(SKillBaseData::kPassiveValue, level);
            if (ValidProp(type) && value > 0.f) {
                // A deck-wide value is recorded even for a slot not yet active, since
                // GetEffectSkillPropValForAllByType checks that on reading. A self value goes
                // straight into m_fBaseProp, so it has to wait until the slot is active.
                if (scope == kScopeDeck) {
                    m_fOwnDeckBonus[type] = value;
                } else if (scope == kScopeSelf && IsSkillSlotActive(slot)) {
                    m_fBaseProp[type] += value;
                    m_fSelfSkillBonus[type] += value;
                }
            }
        }
    }
    skill.wLevel = level;
}

// Applies the gain of a passive and then stores the level. The old level must stay in place until
// the gain is worked out, because the growth is multiplied by the difference.
void CHero::SetSkillLvlForLvlUp(int slot, uint16_t level, bool activation) {
    if (slot < 0 || slot >= kHeroSkillSlots) return;
    Skill& skill = m_Skills[slot];
    const SKillBaseData* row = skill.pRow;
    if (!row) return;
    if (IsSkillSlotActive(slot) && IsPassive(row)) {
        // Activation brings the skill's base value; a later rise brings only growth, so growth 2
        // from level 3 to 5 adds 4.
        const float v = activation ? SkillBaseValue(row)
                                   : SkillGrowth(row) * (static_cast<float>(level) - static_cast<float>(skill.wLevel));
        const int type = PropIndex(SkillPropType(row));
        if (v > 0.f && ValidProp(type)) {
            if (SkillScope(row) == kScopeDeck) {
                // Activation replaces the amount, because SetSkillById may already have recorded
                // it while the slot was inactive.
                m_fOwnDeckBonus[type] = activation ? v : m_fOwnDeckBonus[type] + v;
                std::vector<CHero*> mainDeck;
                g_player.GetDeckHeroInBag(mainDeck, 0);
                CalPassiveSkillProVal(v, slot, type, mainDeck);
            } else if (SkillScope(row) == kScopeSelf) {
                // Kept in both arrays so that SetShengGeLvl can subtract the passive part again.
                m_fBaseProp[type] += v;
                m_fSelfSkillBonus[type] += v;
            }
        }
    }
    skill.wLevel = level;
}

uint16_t CHero::GetSkillLvlByPos(int slot) const {
    if (slot < 0 || slot >= kHeroSkillSlots) {
        DM_ASSERT_INFO(false, "GetSkillLvlByPos");
        return 0;
    }
    return m_Skills[slot].wLevel;
}

const SKillBaseData* CHero::GetSkillBaseDataByPos(int slot) const {
    if (slot < 0 || slot >= kHeroSkillSlots) {
        DM_ASSERT_INFO(false, "GetSkillBaseDataByPos");
        return nullptr;
    }
    return m_Skills[slot].pRow;
}

// Gives 0 both for a match in slot 0 and for no match, so callers must check the row in that slot.
int CHero::GetSkillPosByPropType(int type) const {
    for (int s = 0; s < kHeroSkillSlots; ++s) {
        const SKillBaseData* row = m_Skills[s].pRow;
        if (IsPassive(row) && SkillScope(row) == kScopeDeck && PropIndex(SkillPropType(row)) == type) return s;
    }
    return 0;
}

float CHero::GetEffectSkillPropValForAllByType(int type) const {
    if (!ValidProp(type) || m_fOwnDeckBonus[type] <= 0.f) return 0.f;
    const int slot = GetSkillPosByPropType(type);
    const SKillBaseData* row = m_Skills[slot].pRow;
    // Checks the row again because slot 0 may only mean that nothing matched.
    if (IsPassive(row) && SkillScope(row) == kScopeDeck && IsSkillSlotActive(slot)) return m_fOwnDeckBonus[type];
    return 0.f;
}

// ---------------------------------------------------------------- deck-wide passives

void CHero::SetPos(uint16_t position, bool recompute) {
    // Setting the same position does nothing, so the deck bonuses cannot be applied twice for it.
    if (position == GetDeckPos()) return;
    // Runs before SetDeckPos, while this hero still has its old position.
    if (recompute) CalDeckPassiveSkillVal(position != kNoPosition);
    SetDeckPos(position);
}

// Spreads the effect of one hero entering or leaving the lineup, without rebuilding everyone's
// bonuses.
void CHero::CalDeckPassiveSkillVal(bool joining) {
    std::vector<CHero*> deck;
    g_player.GetDeckHeroInBag(deck, 0);
    for (int t = 0; t <= 5; ++t) {
        const int T = PropIndex(t);
        const float own = GetEffectSkillPropValForAllByType(T);
        if (!deck.empty()) {
            const CHero* first = deck.front();
            // The front hero's own passive plus what it received is the whole deck's total, which
            // is what a newcomer should receive. If the front hero gives 5 and has received 3 from
            // another, the newcomer gets 8. A leaving hero drops to 0.
            m_fDeckReceived[T] = joining
                                     ? first->GetEffectSkillPropValForAllByType(T) + first->m_fDeckReceived[T]
                                     : 0.f;
            if (m_fDeckReceived[T] != 0.f) Logger::LogDebug("%s %d %f", joining ? "Shang Zhen" : "Xia Zhen", T, m_fDeckReceived[T]);
        }
        // The others gain or lose this hero's own passive; the hero itself is skipped because
        // GetBattlePropValue adds that part separately.
        if (own > 0.f)
            for (CHero* h : deck)
                if (h != this) h->m_fDeckReceived[T] += joining ? own : -own;
    }
}

// Gives the value to the other heroes listed, and only while this hero is in the lineup and the
// slot holds a deck-wide skill.
void CHero::CalPassiveSkillProVal(float value, int slot, int type, const std::vector<CHero*>& heroes) {
    if (slot < 0 || slot >= kHeroSkillSlots || !ValidProp(type)) return;
    const SKillBaseData* row = m_Skills[slot].pRow;
    if (!row || SkillScope(row) != kScopeDeck || GetDeckPos() == kNoPosition) return;
    for (CHero* h : heroes)
        if (h && h != this) h->m_fDeckReceived[type] += value;
}

// Works out each deck-wide skill in full, so base 10 and growth 2 at level 4 give 16. It adds to
// what the others already received, so a rebuild has to call ClearDeckBonusReceived on each hero
// first.
void CHero::InitPassive_AddAll_SkillProVal(const std::vector<CHero*>& mainDeck) {
    for (int s = 0; s < kHeroSkillSlots; ++s) {
        const SKillBaseData* row = m_Skills[s].pRow;
        if (!row || SkillScope(row) != kScopeDeck) continue;
        const float v = SkillBaseValue(row) + SkillGrowth(row) * (static_cast<float>(m_Skills[s].wLevel) - 1.f);
        if (v > 0.f && IsSkillSlotActive(s)) CalPassiveSkillProVal(v, s, PropIndex(SkillPropType(row)), mainDeck);
    }
}

void CHero::ClearDeckBonusReceived() { std::fill(std::begin(m_fDeckReceived), std::end(m_fDeckReceived), 0.f); }

// ---------------------------------------------------------------- equipment

CEquip* CHero::GetEquipByPos(int slot) const {
    const uint64_t id = GetEquipUniqueIdByPos(slot);
    return id ? g_player.GetEquip(id) : nullptr;
}

// Slots count from 1 while the array counts from 0; an id of 0 is an empty slot.
uint64_t CHero::GetEquipUniqueIdByPos(int slot) const {
    if (slot < 1 || slot > kHeroEquipSlots) {
        DM_ASSERT_INFO(false, "GetEquipUniqueIdByPos");
        return 0;
    }
    return m_qwEquip[slot - 1];
}

// Updates the fate tied to the piece, the stored id and the suit bonus. The piece's own property
// values are not handled here but through AddEquipBonus.
void CHero::SetEquipPos(int slot, uint64_t equipmentId) {
    if (slot < 1 || slot > kHeroEquipSlots) {
        DM_ASSERT_INFO(false, "SetEquipPos");
        return;
    }
    if (const SHeroCollocationData* fates = m_pBase ? HeroFateRow(static_cast<int>(m_pBase->iId)) : nullptr) {
        CEquip* incoming = equipmentId ? g_player.GetEquip(equipmentId) : nullptr;
        // Read before the slot is overwritten below, or the piece being taken off could no longer
        // be matched to its fate.
        CEquip* current = GetEquipByPos(slot);
        const int entries = std::min(fates->iCount, SHeroCollocationData::kMaxEntries);
        for (int i = 0; i < entries; ++i) {
            const SCollocation& entry = fates->aEntries[i];
            // Kind 3 fates depend on one piece of equipment, whose base id is the first partner
            // entry.
            if (entry.iKind != 3) continue;
            const int required = entry.aiPartner[0];
            if (incoming && incoming->GetBaseID() == required) {
                AddYFPercent(entry.iFateId, entry.iPropType, static_cast<float>(entry.iBonus), false);
                SendYFDataToServer({this}, entry.iFateId, true);
                break;
            }
            if (current && current->GetBaseID() == required) {
                AddYFPercent(entry.iFateId, entry.iPropType, static_cast<float>(entry.iBonus), true);
                SendYFDataToServer({this}, entry.iFateId, false);
                break;
            }
        }
    }
    m_qwEquip[slot - 1] = equipmentId;
    CEquip* piece = equipmentId ? g_player.GetEquip(equipmentId) : nullptr;
    m_pSuitRows[slot - 1] = piece ? piece->GetBase() : nullptr;
    SetTaoZhuangProVal();
}

void CHero::UnloadAllEquip() {
    for (int slot = 1; slot <= kHeroEquipSlots; ++slot)
        if (CEquip* piece = GetEquipByPos(slot)) piece->SetOwner(nullptr);
}

// Works from the ids passed in, not from this hero's slots. Ids of 0 and ids without a piece are
// skipped.
void CHero::EquipReplaceOwnerForOndeckHero(CHero* newHero, const uint64_t equipmentIds[kHeroEquipSlots]) {
    if (!newHero || !equipmentIds) return;
    for (int i = 0; i < kHeroEquipSlots; ++i)
        if (equipmentIds[i] != 0)
            if (CEquip* piece = g_player.GetEquip(equipmentIds[i])) piece->SetOwner(newHero);
}

// The sign is 1 to add and -1 to take off. Removal must pass the same values that were added, so a
// piece whose values change has to be taken off with the old ones first. The first value belongs
// to the main property, the other two to the refine properties.
void CHero::AddEquipBonus(const SEquipBaseData* row, const float values[3], float sign) {
    if (!row || !values) return;
    const int types[3] = {EquipRowMainPropType(row), EquipRowRefinePropType(row, 0), EquipRowRefinePropType(row, 1)};
    for (int k = 0; k < 3; ++k) {
        const int t = PropIndex(types[k]);
        if (ValidProp(t)) m_fEquipBonus[t] += sign * values[k];
    }
}

void CHero::SetTaoZhuangProVal() {
    // Cleared and rebuilt in full, so repeated calls do not pile up.
    std::fill(std::begin(m_fSuitBonus), std::end(m_fSuitBonus), 0.f);
    std::vector<const SEquipBaseData*> worn;
    for (const SEquipBaseData* row : m_pSuitRows)
        if (row) worn.push_back(row);
    // Fewer than three worn pieces give no suit bonus, even if two share a suit.
    if (worn.size() < 3) return;
    // Groups by suit, highest suit id first, wherever the pieces are worn.
    std::vector<std::pair<int, const SEquipBaseData*>> groups;  // (suit id, a row of it)
    for (const SEquipBaseData* row : worn) {
        const int suit = EquipRowSuitId(row);
        // Suit id 0 marks a piece that belongs to no suit.
        if (suit == 0) continue;
        if (std::none_of(groups.begin(), groups.end(), [suit](const auto& g) { return g.first == suit; }))
            groups.emplace_back(suit, row);
    }
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& g : groups) {
        const int pieces = static_cast<int>(std::count_if(worn.begin(), worn.end(),
                                                          [&g](const SEquipBaseData* r) { return EquipRowSuitId(r) == g.first; }));
        // The steps add up: three pieces of a suit grant the bonuses for 2 and for 3, and four
        // also grant the one for 4.
        for (int k = 2; k <= std::min(pieces, 4); ++k) {
            int types[2] = {};
            float values[2] = {};
            int count = 0;
            if (!EquipSuitBonus(g.second, k, types, values, &count)) continue;
            for (int i = 0; i < count && i < 2; ++i) {
                const int t = PropIndex(types[i]);
                if (ValidProp(t)) m_fSuitBonus[t] += values[i];
            }
        }
    }
}

// ---------------------------------------------------------------- fates

bool CHero::IsTheYFTypeDone(int fateId) const {
    return std::find(m_Fates.begin(), m_Fates.end(), fateId) != m_Fates.end();
}

// Recording a fate twice or removing one that is not recorded does nothing, so each percentage is
// added and subtracted exactly once per fate.
void CHero::AddYFPercent(int fateId, int type, float value, bool remove) {
    auto it = std::find(m_Fates.begin(), m_Fates.end(), fateId);
    // The fate percentages exist for HP, attack and defence only; other kinds from a table
    // row are recorded as fates without a percentage.
    const bool hasPercent = type >= 0 && type < 3;
    if (!remove) {
        if (it != m_Fates.end()) return;
        m_Fates.push_back(fateId);
        if (hasPercent) m_fFatePercent[type] += value;
    } else {
        if (it == m_Fates.end()) return;
        m_Fates.erase(it);
        if (hasPercent) m_fFatePercent[type] -= value;
    }
    RefreshShengGeBonus();
}

// Looks for partner fates (kind 1) that the owned heroes now complete. A fate already done is
// skipped, so calling this again sends nothing for it.
void CHero::CalculateHeroYFPro() {
    const SHeroCollocationData* fates = m_pBase ? HeroFateRow(static_cast<int>(m_pBase->iId)) : nullptr;
    if (!fates) return;
    const int entries = std::min(fates->iCount, SHeroCollocationData::kMaxEntries);
    for (int i = 0; i < entries; ++i) {
        const SCollocation& entry = fates->aEntries[i];
        if (entry.iKind != 1 || IsTheYFTypeDone(entry.iFateId) || entry.iPartnerCount <= 0) continue;
        std::vector<CHero*> owned, kept;
        g_player.GetBag().getHeroInBag(owned, false);
        for (CHero* h : owned) {
            // Stops once enough partners are found; further matches do not receive the fate.
            if (static_cast<int>(kept.size()) >= entry.iPartnerCount) break;
            const int id = h->GetID();
            if (id == 0 || id == GetID()) continue;
            if (entry.IsObtainCollocationId(static_cast<unsigned>(id))) kept.push_back(h);
        }
        // All partners or nothing: with two needed and one owned, no hero gets the percentage.
        if (static_cast<int>(kept.size()) < entry.iPartnerCount) continue;
        for (CHero* h : kept) h->AddYFPercent(entry.iFateId, entry.iPropType, static_cast<float>(entry.iBonus), false);
        AddYFPercent(entry.iFateId, entry.iPropType, static_cast<float>(entry.iBonus), false);
        // Joins the list only for the message, since its own percentage has been applied above.
        kept.push_back(this);
        SendYFDataToServer(kept, entry.iFateId, true);
    }
}

// Takes the fates as the record states them, without looking at owned heroes or sending anything.
// The percentages are added to m_fFatePercent without clearing it, so this expects a newly built
// hero, and they take effect at the next SetShengGeLvl.
void CHero::InitPvpYFPercent(const uint16_t fateIds[4]) {
    m_Fates.clear();
    for (int i = 0; i < 4; ++i)
        if (fateIds[i] != 0) m_Fates.push_back(fateIds[i]);
    const SHeroCollocationData* fates = m_pBase ? HeroFateRow(static_cast<int>(m_pBase->iId)) : nullptr;
    if (!fates) return;
    const int entries = std::min(fates->iCount, SHeroCollocationData::kMaxEntries);
    for (int i = 0; i < entries; ++i) {
        const SCollocation& entry = fates->aEntries[i];
        if ((entry.iKind == 1 || entry.iKind == 3) && IsTheYFTypeDone(entry.iFateId) && entry.iPropType >= 0 &&
            entry.iPropType < 3)
            m_fFatePercent[entry.iPropType] += static_cast<float>(entry.iBonus);
    }
}

void CHero::SendYFDataToServer(const std::vector<CHero*>& heroes, int fateId, bool formed) {
    GameNet::SendNetRequest(
        GameNet::Build_NGH_GS_HERO_YF(formed ? 1 : 0, static_cast<uint16_t>(fateId), HeroUniqueIds(heroes)));
}

// ---------------------------------------------------------------- red dots

bool CHero::IsTheHeroAvailableEhance() const { return m_wLevel < g_player.GetPlayerData().wLevel; }

// Needs a skill point and an active skill whose level is still below the hero's.
bool CHero::IsTheHeroAvailableSkillLvlUp() const {
    if (g_player.GetPlayerData().dwSkillPoints == 0) return false;
    for (int s = 0; s < kHeroSkillSlots; ++s)
        if (IsSkillSlotActive(s) && m_Skills[s].pRow && m_Skills[s].wLevel < m_wLevel) return true;
    return false;
}

// True for a hero of quality 5 or less when the player's level is high enough and the debris pile
// covers the cost; no debris object counts as 0.
bool CHero::IsTheHeroAvailableTuPo() const {
    constexpr int kOpenTuPo = 18;
    if (!m_pBase || g_player.GetPlayerData().wLevel < LevelLimit(kOpenTuPo) || GetQuality() > 5) return false;
    const int souls = BreakThroughSouls(static_cast<int>(m_pBase->iId));
    if (souls < 0) return false;
    const CDebrisItem* debris = g_player.GetTheDebrisForIdAndType(kDebrisHero, static_cast<int>(m_pBase->iId));
    return (debris ? debris->GetPileNum() : 0) >= souls;
}

bool CHero::IsTheHeroAvailableEvo() const {
    if (!m_pBase || m_byEvoTimes >= EvolutionRowCount()) return false;
    int items[8], counts[8];
    // The key joins race and evolution count: race 2 after 3 evolutions looks up 203.
    if (!EvolutionMaterials(GetRace() * 100 + m_byEvoTimes, items, counts)) return true;
    if (m_wLevel < GetEvoEhanceLvlLimit()) return false;
    for (int i = 0; i < 8; ++i) {
        // An item id of 0 is an unused place in the list of eight.
        if (items[i] == 0) continue;
        const CItem* held = g_player.GetBag().getItemInBagById(items[i]);
        if (!held || held->GetPileNum() < counts[i]) return false;
    }
    return true;
}

// A possible breakthrough shows for any hero, the other three hints only for heroes in the lineup.
bool CHero::IsTheHeroAvailablePeiYang() const {
    if (IsTheHeroAvailableTuPo()) return true;
    if (GetDeckPos() == kNoPosition) return false;
    return IsTheHeroAvailableSkillLvlUp() || IsTheHeroAvailableEhance() || IsTheHeroAvailableEvo();
}

// ---------------------------------------------------------------- base-row getters

#define DM_HERO_ROW_GET(expr, fallback)            \
    if (!m_pBase) {                                \
        DM_ASSERT_INFO(false, __FUNCTION__);       \
        return fallback;                           \
    }                                              \
    return expr;

// Without a base row these getters assert and give 0, or null for the name. A level limit of 0
// makes SetLevel apply no cap.
int CHero::GetID() const { DM_HERO_ROW_GET(static_cast<int>(m_pBase->iId), 0) }
int CHero::GetQuality() const { DM_HERO_ROW_GET(m_pBase->iQuality, 0) }
const char* CHero::GetHeroName() const { DM_HERO_ROW_GET(m_pBase->szName, nullptr) }
int CHero::GetIconId() const { DM_HERO_ROW_GET(m_pBase->iPicId, 0) }
int CHero::GetRace() const { DM_HERO_ROW_GET(m_pBase->iRace, 0) }
int CHero::GetLevelUpLimit() const { DM_HERO_ROW_GET(m_pBase->iLevelLimit, 0) }
int CHero::GetAddRage() const { DM_HERO_ROW_GET(m_pBase->iRagePerSecond, 0) }
#undef DM_HERO_ROW_GET

// Stores the sort keys that CompareDeckHero reads, so it must run on each hero before sorting and
// again after its strength or position changes.
void CHero::CalcAsceSortProp() {
    m_wSortClass = GetDeckPos() == kNoPosition ? 2 : GetDeckPos() == 0 ? 0 : 1;
    m_fSortStrength = GetHeroBattleStrength();
}

// The higher class comes first: heroes outside the lineup, then lineup members, then position 0.
// Equal heroes compare false both ways, as std::sort requires.
bool CompareDeckHero(const CHero* a, const CHero* b) {
    if (a->GetSortClass() != b->GetSortClass()) return a->GetSortClass() > b->GetSortClass();
    if (g_iSelectSort == 5) return a->GetSortStrength() < b->GetSortStrength();
    if (g_iSelectSort == 6) return a->GetSortStrength() > b->GetSortStrength();
    return false;
}

}  // namespace Data
}  // namespace Dunmarrow
