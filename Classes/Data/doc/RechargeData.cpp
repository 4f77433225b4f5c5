/*
 * Loads the recharge, VIP and gold purchase tables and works out amounts from them. Some results
 * are fixed at load time, such as the gift price and the split privilege text; others are computed
 * per call because they depend on the player's first-charge flags. Products of file values are
 * formed in 64 bits and clamped, so extreme values saturate instead of overflowing.
 */
#include "Data/doc/RechargeData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Core/Logger.h"
#include "Data/doc/PlayerLink.h"
#include "Data/doc/TableSettings.h"

namespace Dunmarrow {

namespace {
int clampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// ---- recharge goods ----

bool SShopRechargeBaseData::getFeeTag() const {
    // Equal bonuses leave nothing special to offer. The kind is a bit number in a 16-bit word, so
    // the range check also keeps the shift valid: kind 5 tests the value 32, and a set bit means
    // the first charge is used up.
    if (iFirstBonus == iNormalBonus || iKind < 0 || iKind >= 16) return false;
    return (Data::PlayerLink().GetFirstChargeFlags() & (1u << iKind)) == 0;
}

int SShopRechargeBaseData::getBuyDiamond() const {
    return clampToInt(static_cast<int64_t>(iPrice) * TableSettings().iMoneyExchangeDiamandRate);
}

int SShopRechargeBaseData::getRewardDiamond() const {
    // The whole || chain is the condition. Kinds 1 and 2 get the first bonus whatever the flags
    // say. A kind 3 row with bonuses 30 normal and 60 first gives 60 while bit 3 is clear, then
    // 30.
    return IsMonthlyCard() || IsGrownthPlan() || getFeeTag() ? iFirstBonus : iNormalBonus;
}

void CShopRechargeData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SShopRechargeBaseData row;
        ReadInteger(row.iKind);
        ReadInteger(row.iPrice);
        ReadInteger(row.iNormalBonus);
        ReadInteger(row.iFirstBonus);
        m_rows.push(row);
    }
}

const SShopRechargeBaseData* CShopRechargeData::GetShopRechargeDataByIndex(int i) const {
    if (const SShopRechargeBaseData* row = m_rows.at(i)) return row;
    LogLookupError(i, "GetShopRechargeDataByIndex", 77);
    Logger::LogError("base data not found!");
    return m_rows.at(0);
}

bool CShopRechargeData::GetFirshRechargeFlag() const {
    for (const SShopRechargeBaseData& row : m_rows) {
        if (row.getFeeTag()) return true;
    }
    return false;
}

// ---- VIP levels ----

std::vector<std::vector<std::string>> CVipBaseData::SplitPrivilegeText(const char* text) {
    std::vector<std::vector<std::string>> lines;
    if (!text) return lines;
    const std::string all(text);
    size_t start = 0;
    // The bound includes the end so that a last piece without a separator is handled; start then
    // becomes size + 1 and the loop stops. "a*b;;c*" gives the lines {a, b} and {c}.
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        std::vector<std::string> parts;
        size_t p = 0;
        while (p <= line.size()) {
            size_t q = line.find('*', p);
            if (q == std::string::npos) q = line.size();
            if (q > p) parts.push_back(line.substr(p, q - p));
            p = q + 1;
        }
        if (!parts.empty()) lines.push_back(std::move(parts));
        start = end + 1;
    }
    return lines;
}

void CVipBaseData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    // The rate is multiplied into the stored price, so the settings must be in place before this
    // table loads; a later change does not reach the rows.
    const int rate = TableSettings().iVipCostRate;
    for (int r = 0; r < GetRowNum(); ++r) {
        SVipBaseData row;
        int price = 0;
        ReadInteger(row.iVipLevel);
        ReadInteger(row.iChargeNeeded);
        ccReadString2Charbuffer(row.szPrivilege);
        ReadInteger(price);
        ReadInteger(row.iGiftCount);
        row.iGiftPrice = clampToInt(static_cast<int64_t>(price) * rate);
        // Clamped before the loop because aGift holds four entries. The file has four triples in
        // every row whatever the count, so all are read to keep the position right.
        row.iGiftCount = std::clamp(row.iGiftCount, 0, kGiftMax);
        for (int k = 0; k < kGiftMax; ++k) {
            SAwardTriple entry;
            ReadInteger(entry.iKind);
            ReadInteger(entry.iId);
            ReadInteger(entry.iCount);
            if (k < row.iGiftCount) row.aGift[k] = entry;  // entries past the count are dropped
        }
        row.vPrivilegeLines = SplitPrivilegeText(row.szPrivilege);
        m_rows.push(row);
    }
}

void CVipPrivilegeData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SVipPrivilegeData row;
        for (int& v : row.aiValue) ReadInteger(v);
        ReadInteger(row.iAuguryMinutes);
        m_rows.push(row);
    }
}

// ---- gold purchase ----

void CMoneyProductData::readBuffer() {
    m_rows.clear();
    m_mVipTimes.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SMoneyProductData row;
        ReadInteger(row.iDailyTimes);
        ReadInteger(row.iCostDiamond);
        ReadInteger(row.iVipLevel);
        m_rows.push(row);
        // When several rows share a VIP level, the last one in the file sets its daily times.
        m_mVipTimes[row.iVipLevel] = row.iDailyTimes;
    }
}

// A level without a row of its own gets 0; there is no fallback to a lower level.
int CMoneyProductData::GetTotalTimesByVipLvl(int vipLevel) const {
    auto it = m_mVipTimes.find(vipLevel);
    return it == m_mVipTimes.end() ? 0 : it->second;
}

// 0 is also the answer when no row exists for n, so it does not by itself mean a free purchase.
int CMoneyProductData::GetCostDiamondNumByTimes(int n) const {
    const SMoneyProductData* row = m_rows.byNumber(n);
    return row ? row->iCostDiamond : 0;
}

}  // namespace Dunmarrow
