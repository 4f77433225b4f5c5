/*
 * Loads three tables through readBuffer overrides: skills, level-up costs and skill effects, each
 * read field by field in file order, so the reads must keep the column sequence. Skill rows hold
 * base and growth pairs, and the value for a level is calculated on request. Effect rows are
 * completed later: the armature name is cut out while loading, but the play time is measured by an
 * installed callback when first asked for and then kept in the row.
 */
#include "Data/doc/SkillData.h"

#include <cmath>
#include <cstring>

#include "Core/CharBuffer.h"
#include "Core/Logger.h"

namespace Dunmarrow {

// ---- skills ----

float SKillBaseData::CalFloatSkillPropVal(int pair, unsigned short level) const {
    // Level 1 yields the plain base, since growth counts from the level above it. With base 10,
    // growth -3 and level 5 the sum is 4 x -3 + 10 = -2, and fabs returns 2, so a falling value
    // still comes out positive.
    float base = 0, growth = 0;
    switch (pair) {
        case kPassiveValue: base = fPassiveBase, growth = fPassiveGrowth; break;
        case kEffectValue: base = fEffectBase, growth = fEffectGrowth; break;
        case kBuffValue: base = fBuffBase, growth = fBuffGrowth; break;
        case kBuffDuration: base = fBuffDurationBase, growth = fBuffDurationGrowth; break;
        default: return 0;
    }
    return std::fabs(static_cast<float>(static_cast<int>(level) - 1) * growth + base);
}

float SKillBaseData::GetFloatShowSkillPropVal(int pair, unsigned short level) const {
    const float v = CalFloatSkillPropVal(pair, level);
    // Two combinations are scaled down for display: passive property 5 and buff type 3, where a
    // calculated 250 is returned as 2.5. Code that needs the unscaled number has to call
    // CalFloatSkillPropVal.
    if ((pair == kPassiveValue && iPassiveProperty == 5) || (pair == kBuffValue && iBuffType == 3)) return v / 100.0f;
    return v;
}

bool SKillBaseData::IsShowBaiFeiBi(int pair) const {
    // The answer depends on the property or buff type of the pair asked for; the effect and
    // duration pairs fall through to false.
    if (pair == kPassiveValue) return iPassiveProperty > 2;
    if (pair == kBuffValue) return iBuffType == 3 || iBuffType == 7 || (iBuffType >= 12 && iBuffType <= 19);
    return false;
}

void CSkillBaseData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(33 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SKillBaseData r;
        int ms = 0;
        ReadInteger(r.iId);
        ccReadString2Charbuffer(r.szName);
        ccReadString2Charbuffer(r.szDescription);
        // The count has to be complete before the format check below uses it: entries 1, 3, 0 give
        // 2.
        for (int& v : r.aiDescValue) {
            ReadInteger(v);
            if (v != 0) ++r.iDescValueNum;
        }
        ccReadString2Charbuffer(r.szText);
        ReadInteger(r.iIcon);
        ReadInteger(r.iSkillKind);
        ReadInteger(r.iCastType);
        // ms is a shared scratch variable, so each duration is converted before the next read
        // overwrites it; 1500 becomes 1.5 seconds.
        ReadInteger(ms);
        r.fChargeTime = static_cast<float>(ms) / 1000.0f;
        ReadInteger(ms);
        r.fCooldown = static_cast<float>(ms) / 1000.0f;
        ReadInteger(r.iTargetType);
        ReadInteger(r.iPassiveProperty);
        ReadInteger(r.fPassiveBase);
        ReadInteger(r.fPassiveGrowth);
        ReadInteger(r.iHitCount);
        ReadInteger(r.fEffectBase);
        ReadInteger(r.fEffectGrowth);
        ReadInteger(r.iBuffType);
        ReadInteger(r.iBuffTargetType);
        ReadInteger(r.fBuffBase);
        ReadInteger(r.fBuffGrowth);
        ReadInteger(ms);
        r.fBuffDurationBase = static_cast<float>(ms) / 1000.0f;
        ReadInteger(ms);
        r.fBuffDurationGrowth = static_cast<float>(ms) / 1000.0f;
        ReadInteger(r.iAttackEffectId);
        ReadInteger(r.iHitEffectId);
        for (int& v : r.aiTail) ReadInteger(v);
        // The skill screen formats the description with one text per description value.
        r.szDescription = CheckTableFormat(r.szDescription, 's', r.iDescValueNum, "SkillBaseData", r.iId);
        // A zero target type is reported, but nothing here skips the row.
        if (r.iTargetType == 0) {
            LOG_TRACE_INFO("readBuffer", 98, "%s", "skill object error");
            LogAssert("skill object error", "readBuffer", 98);
        }
        // add stores a copy, so every change to r has to come before this call.
        m_rows.add(r, r.iId);
    }
}

// The pointer leads into the row array; adding rows afterwards can move the array and leave it
// dangling.
const SKillBaseData* CSkillBaseData::GetSkillBaseDataByID(int id) const {
    const SKillBaseData* row = m_rows.find(id);
    if (!row) LogTableMiss(id, "GetSkillBaseDataByID", 133);
    return row;
}

// ---- skill level-up costs ----

void CSkillEhanceData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(5 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SSkillEhanceData r;
        ReadInteger(r.iLevel);
        for (int& g : r.aiGold) ReadInteger(g);
        m_rows.push(r);
    }
}

// The lookup goes by position, not by iLevel: level 3 returns the third row, so the file must list
// the levels in order from 1.
const SSkillEhanceData* CSkillEhanceData::GetSkillEhanceDataByLvl(int level) const {
    const SSkillEhanceData* row = m_rows.byNumber(level);
    if (!row) LogAssert(nullptr, "GetSkillEhanceDataByLvl", 174);
    return row;
}

// ---- skill effects ----

namespace {
// A function-local static is built on the first call, which makes the measurer usable even from
// another static's initialisation.
CSkillEffectData::TimeMeasurer& measurer() {
    static CSkillEffectData::TimeMeasurer m;
    return m;
}
constexpr size_t kArmatureSuffix = 11;  // ".ExportJson"
}  // namespace

void CSkillEffectData::SetTimeMeasurer(TimeMeasurer m) { measurer() = std::move(m); }
const CSkillEffectData::TimeMeasurer& CSkillEffectData::GetTimeMeasurer() { return measurer(); }

// Only a positive length counts as cached. A result of 0 is returned but measured again on the
// next call, so installing a measurer later still takes effect.
float SSkillEffectData::getTotalTime() {
    if (fTotalTime > 0) return fTotalTime;
    const auto& measure = CSkillEffectData::GetTimeMeasurer();
    if (measure && szArmatureName) fTotalTime = measure(szArmatureName);
    return fTotalTime;
}

void CSkillEffectData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(6 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SSkillEffectData r;
        ReadInteger(r.iId);
        ReadInteger(r.iCastType);
        ccReadString2Charbuffer(r.szPicture);
        ccReadString2Charbuffer(r.szPlist);
        ccReadString2Charbuffer(r.szArmatureFile);
        ReadInteger(r.iSoundId);
        if (r.szArmatureFile) {
            const size_t n = std::strlen(r.szArmatureFile);
            // The suffix is removed by length: "hero.ExportJson" has 15 characters, so the first 4
            // are copied. A file name of 11 characters or fewer leaves the armature name null, and
            // so does a null from newContent.
            if (n > kArmatureSuffix) {
                char* name = g_CharBufer.newContent(static_cast<int>(n - kArmatureSuffix));
                if (name) {
                    std::memcpy(name, r.szArmatureFile, n - kArmatureSuffix);
                    name[n - kArmatureSuffix] = '\0';
                }
                r.szArmatureName = name;
            }
        }
        m_rows.add(r, r.iId);
    }
}

// The row is handed out writable because getTotalTime stores its measurement in it.
SSkillEffectData* CSkillEffectData::GetSkillEffectDataByID(int id) {
    SSkillEffectData* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "GetSkillEffectDataByID", 60);
    return row;
}

}  // namespace Dunmarrow
