#pragma once
// The player's world-boss record as the server last sent it (the enter and result replies),
// the once-a-second countdown of its revive wait, and the price of the revive request in flight:
// only the revive's own reply reports that purchase, so a refused revive (answered by the error
// message instead) reports nothing.
#include <cstdint>
#include <optional>

#include "UI/Seams/KillBossSeam.h"

namespace Dunmarrow {

class CKillBossData : public IKillBossData {
public:
    static constexpr int kLostBattleReviveWait = 120;  // seconds after the player's fighters fall
    static constexpr size_t kNameSize = 24;

    static CKillBossData* ShareData();
    CKillBossData() { initializeData(); }

    // Zeroes the record, the accumulator and the revive in flight.
    void initializeData();
    // Keeps the 68 bytes whole; the fields below read them.
    void initializeSelfInfo(const GameNet::_SKillBossSelfInfo& record) override;
    const GameNet::_SKillBossSelfInfo& getSelfInfo() const { return m_record; }

    // The two name fields (24 bytes each, not necessarily terminated: show them through a
    // field reader).
    const char* getFirstName() const { return reinterpret_cast<const char*>(m_record.byData); }
    const char* getSecondName() const { return reinterpret_cast<const char*>(m_record.byData + kNameSize); }
    int32_t getSelfRank() const { return field(kRankAt); }
    int32_t getSelfDamage() const { return field(kDamageAt); }
    int32_t getResultValue() const { return field(kResultAt); }
    int32_t getResultFormatValue() const { return field(kResultFormatAt); }

    // The revive wait in seconds (the record's last 32-bit value).
    void setReviveTime(int32_t seconds) { setField(kReviveAt, seconds); }
    int32_t getReviveTime() const { return field(kReviveAt); }

    // Accumulates dt; when the sum is above 1 s the wait drops by one while positive and the
    // sum restarts at 0 (the remainder is dropped, as the screens count it).
    void tickTime(float dt);
    float getAccumulated() const { return m_fAccumulate; }

    // The revive request's price, kept from its sending to its reply.
    void setRevivePriceInFlight(int price) { m_revivePrice = price; }
    // The price of the revive in flight, once (none when no revive was sent).
    std::optional<int> takeRevivePriceInFlight();

private:
    static constexpr size_t kRankAt = 48;
    static constexpr size_t kDamageAt = 52;
    static constexpr size_t kResultAt = 56;
    static constexpr size_t kResultFormatAt = 60;
    static constexpr size_t kReviveAt = 64;

    int32_t field(size_t at) const;
    void setField(size_t at, int32_t value);

    GameNet::_SKillBossSelfInfo m_record;
    float m_fAccumulate = 0.0f;
    std::optional<int> m_revivePrice;
};

// The frame loop's tick of the revive wait.
void TickKillBossReveiveTime(float dt);

}  // namespace Dunmarrow
