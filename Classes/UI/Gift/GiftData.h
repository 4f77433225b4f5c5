#pragma once
// The present store: heap copies of the server's present records, kept sorted (not received
// before received, later sends first). A claim is booked by the present's 64-bit id, never by
// its position: a pushed present re-sorts the store between the claim and its reply, and a
// position would then name another present.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Net/PresentRecord.h"
#include "UI/Seams/GiftSeams.h"

namespace Dunmarrow {

class CGiftData : public IGiftData {
public:
    enum EState : uint8_t { kNotReceived = 0, kReceived = 1 };

    // Created on first use and never destroyed.
    static CGiftData* shereCGiftData();

    void initializeData() override;
    void addGiftData(const GameNet::_SSCPresent_Login& record, int resort) override;
    void SortMailGift() override;
    // True when a stored present is not received (the settings and menu dots).
    bool IsCanReadMail() const override;

    // Each sets the state, then sorts.
    void SetOneGiftDataFlag(int index, uint8_t state);
    void SetAllGiftDataFlag(uint8_t state);
    // Marks the present with this id; false (and nothing changes) when none has it.
    bool SetGiftDataFlagById(uint64_t presentId, uint8_t state);

    // The record at a position, null when out of range.
    const GameNet::_SSCPresent_Login* getGiftData(int index) const;
    int getGiftDataNum() const { return static_cast<int>(m_gifts.size()); }
    // The position of the present with this id, -1 when none has it.
    int indexOfGift(uint64_t presentId) const;
    void deleteGiftData(int index);

    // The present whose claim is on its way (set by the detail pop-up's claim).
    void setClaimPresentId(uint64_t presentId) { m_qwClaimId = presentId; }
    uint64_t getClaimPresentId() const { return m_qwClaimId; }

    // The comparison of the sort: key = state x 2^32 - send time, smaller first.
    static bool bCompareMailGiftFunc(const std::unique_ptr<GameNet::_SSCPresent_Login>& a,
                                     const std::unique_ptr<GameNet::_SSCPresent_Login>& b);

private:
    CGiftData() = default;
    std::vector<std::unique_ptr<GameNet::_SSCPresent_Login>> m_gifts;
    uint64_t m_qwClaimId = 0;
};

// A present's text field as shown: up to its terminator inside the field, then cut to its valid
// UTF-8 prefix.
std::string PresentFieldText(const char* field, size_t size);
// The send time as the UTC calendar date "year.month.day" (months and days from 1).
std::string PresentDateText(int32_t sendTime);

}  // namespace Dunmarrow
