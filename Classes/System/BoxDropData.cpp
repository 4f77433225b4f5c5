/*
 * Stores the drops of a battle and of up to ten sweep runs in fixed arrays, and decodes a drop
 * entry from raw bytes. InitializeData empties the lists, SetBoxDropData fills the battle list,
 * and SetSaoDangDropData writes to the run at m_iSaoDangRun until AddSaoDangtime moves on to the
 * next.
 */
#include "System/BoxDropData.h"

#include <cstring>

namespace Dunmarrow {

namespace GameNet {
bool ReadBoxDropItemInfo(const void* data, size_t size, SBoxDropItemInfo& out) {
    if (data == nullptr || size < sizeof(SBoxDropItemInfo)) {
        return false;
    }
    // Joining single bytes makes the alignment of data and the machine's byte order irrelevant:
    // 0x10, 0x27 gives 0x2710 = 10000.
    const auto* p = static_cast<const uint8_t*>(data);
    out.cType = p[0];
    out.wID = static_cast<uint16_t>(p[1] | (p[2] << 8));
    out.iNum = static_cast<int32_t>(static_cast<uint32_t>(p[3]) | (static_cast<uint32_t>(p[4]) << 8) |
                                    (static_cast<uint32_t>(p[5]) << 16) | (static_cast<uint32_t>(p[6]) << 24));
    return true;
}
}  // namespace GameNet

namespace {
GameNet::SBoxDropItemInfo MakeEntry(int kind, int id, int count) {
    GameNet::SBoxDropItemInfo entry;
    // The casts keep the low 8 bits of the kind and the low 16 of the id, so id 65537 becomes 1.
    entry.cType = static_cast<uint8_t>(kind);
    entry.wID = static_cast<uint16_t>(id);
    entry.iNum = count;
    return entry;
}
}  // namespace

CBoxDropData* CBoxDropData::SharedBoxDropData() {
    static CBoxDropData s_instance;
    return &s_instance;
}

void CBoxDropData::InitializeData() {
    m_iDropCount = 0;
    m_iSaoDangRun = 0;
    for (auto& entry : m_aDrops) {
        entry = GameNet::SBoxDropItemInfo();
    }
    for (auto& run : m_aSaoDang) {
        run = SSaoDangRun();
    }
}

void CBoxDropData::SetBoxDropData(int kind, int id, int count) {
    // Narrowed first, so the search compares the values as they are stored.
    const GameNet::SBoxDropItemInfo fresh = MakeEntry(kind, id, count);
    for (int i = 0; i < m_iDropCount; ++i) {
        if (m_aDrops[i].cType == fresh.cType && m_aDrops[i].wID == fresh.wID) {
            // Unsigned sum: a server count that overflows wraps instead of being undefined.
            m_aDrops[i].iNum = static_cast<int32_t>(static_cast<uint32_t>(m_aDrops[i].iNum) +
                                                    static_cast<uint32_t>(count));
            return;
        }
    }
    // A full list ignores a new thing, while listed ones still add up.
    if (m_iDropCount < kMaxDrops) {
        m_aDrops[m_iDropCount++] = fresh;
    }
}

const GameNet::SBoxDropItemInfo* CBoxDropData::GetBoxDropData(int index) const {
    if (index < 0 || index >= m_iDropCount) {
        return nullptr;
    }
    return &m_aDrops[index];
}

void CBoxDropData::SetSaoDangDropData(int kind, int id, int count) {
    // After ten closed runs the index is 10, one past the array, and this check stops the write.
    if (m_iSaoDangRun < 0 || m_iSaoDangRun >= kMaxSweepRuns) {
        return;
    }
    SSaoDangRun& run = m_aSaoDang[m_iSaoDangRun];
    if (run.iCount < kMaxDrops) {
        run.aItems[run.iCount++] = MakeEntry(kind, id, count);
    }
}

void CBoxDropData::AddSaoDangtime() {
    if (m_iSaoDangRun < kMaxSweepRuns) {
        ++m_iSaoDangRun;
    }
}

const GameNet::SBoxDropItemInfo* CBoxDropData::GetSaoDangBoxDropData(int run, int index) const {
    if (run < 0 || run >= kMaxSweepRuns || index < 0 || index >= m_aSaoDang[run].iCount) {
        return nullptr;
    }
    return &m_aSaoDang[run].aItems[index];
}

int CBoxDropData::GetSaoDangDropCount(int run) const {
    if (run < 0 || run >= kMaxSweepRuns) {
        return 0;
    }
    return m_aSaoDang[run].iCount;
}

}  // namespace Dunmarrow
