/*
 * Keeps the present records and prepares their text and date for display. Setting a state sorts
 * the store at once, while adding sorts only on request, so several records can be added and
 * sorted together at the end. A sort or a deletion can shift positions, so an index should be used
 * at once and an id kept for anything later.
 */
#include "UI/Gift/GiftData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Core/CharSet.h"
#include "Core/Logger.h"

namespace Dunmarrow {

CGiftData* CGiftData::shereCGiftData() {
    static CGiftData* const store = new CGiftData();  // lives for the whole run
    return store;
}

// The pending claim goes with the records, since its id names a present of the old list.
void CGiftData::initializeData() {
    m_gifts.clear();
    m_qwClaimId = 0;
}

void CGiftData::addGiftData(const GameNet::_SSCPresent_Login& record, int resort) {
    // Each record has its own heap block, so growing or sorting the vector moves pointers, not
    // records. A pointer from getGiftData stays valid until its present is deleted or the store is
    // emptied.
    m_gifts.push_back(std::make_unique<GameNet::_SSCPresent_Login>(record));
    if (resort == 1) SortMailGift();
}

bool CGiftData::bCompareMailGiftFunc(const std::unique_ptr<GameNet::_SSCPresent_Login>& a,
                                     const std::unique_ptr<GameNet::_SSCPresent_Login>& b) {
    // Not received at time 3000 gives -3000, not received at 1000 gives -1000, and received at
    // 2000 gives 4294967296 - 2000 = 4294965296, so they sort in that order. The product needs 64
    // bits.
    const auto key = [](const GameNet::_SSCPresent_Login& p) {
        return static_cast<int64_t>(p.byState) * (int64_t{1} << 32) - static_cast<int64_t>(p.iSendTime);
    };
    return key(*a) < key(*b);
}

// Stable, so presents with equal keys keep their order and do not swap places at each refresh.
void CGiftData::SortMailGift() { std::stable_sort(m_gifts.begin(), m_gifts.end(), bCompareMailGiftFunc); }

bool CGiftData::IsCanReadMail() const {
    return std::any_of(m_gifts.begin(), m_gifts.end(), [](const auto& p) { return p->byState != kReceived; });
}

void CGiftData::SetOneGiftDataFlag(int index, uint8_t state) {
    if (index < 0 || index >= getGiftDataNum()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no present at %d of %d", index, getGiftDataNum());
        return;
    }
    m_gifts[static_cast<size_t>(index)]->byState = state;
    // From here on the index may name a different present.
    SortMailGift();
}

void CGiftData::SetAllGiftDataFlag(uint8_t state) {
    for (auto& p : m_gifts) p->byState = state;
    SortMailGift();
}

bool CGiftData::SetGiftDataFlagById(uint64_t presentId, uint8_t state) {
    const int index = indexOfGift(presentId);
    if (index < 0) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no stored present has id %llu", static_cast<unsigned long long>(presentId));
        return false;
    }
    SetOneGiftDataFlag(index, state);
    return true;
}

const GameNet::_SSCPresent_Login* CGiftData::getGiftData(int index) const {
    if (index < 0 || index >= getGiftDataNum()) return nullptr;
    return m_gifts[static_cast<size_t>(index)].get();
}

int CGiftData::indexOfGift(uint64_t presentId) const {
    for (size_t i = 0; i < m_gifts.size(); ++i)
        if (m_gifts[i]->qwPresentId == presentId) return static_cast<int>(i);
    return -1;
}

void CGiftData::deleteGiftData(int index) {
    if (index < 0 || index >= getGiftDataNum()) return;
    m_gifts.erase(m_gifts.begin() + index);
}

std::string PresentFieldText(const char* field, size_t size) {
    if (!field || size == 0) return std::string();
    // The field may be filled to its end without a terminator, so the search for one stops at the
    // field's size.
    const size_t length = strnlen(field, size);
    int32_t valid = 0;
    int32_t bad = 0;
    // When the check fails, bad serves as the number of bytes to keep; the clamp stops a negative
    // value from becoming a huge size.
    if (IsLegalUtf8String(field, valid, bad, length)) return std::string(field, std::min<size_t>(length, valid));
    return std::string(field, std::min<size_t>(length, static_cast<size_t>(std::max(0, bad))));
}

std::string PresentDateText(int32_t sendTime) {
    const std::time_t seconds = static_cast<std::time_t>(sendTime);
    std::tm date{};
    if (!gmtime_r(&seconds, &date)) return std::string();
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0: a send time of 86400 gives 70, 0 and 2, shown as
    // 1970.1.2.
    std::snprintf(text, sizeof text, "%d.%d.%d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return text;
}

}  // namespace Dunmarrow
