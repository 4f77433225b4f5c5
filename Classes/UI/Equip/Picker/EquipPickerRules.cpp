/*
 * Holds the arithmetic and the packet reading behind the lists, free of widgets and of shared
 * state, so that each result depends on the arguments alone.
 */
#include "UI/Equip/Picker/EquipPickerRules.h"

#include <cmath>

#include "Core/Logger.h"
#include "Data/doc/ByteReader.h"
#include "Data/doc/EquipData.h"
#include "NetWork/NetPacket.h"

namespace Dunmarrow {
namespace EquipPicker {

namespace {
constexpr int kRuneItemField = 1;  // SEquipBaseData::aiInfo
}

bool IsRateKind(int kind) { return kind > 2 && kind != 5; }

int MoveChangeForShow(int kind, float before, float after) {
    double change = static_cast<double>(after) - static_cast<double>(before);
    if (IsRateKind(kind)) change *= 100.0;
    // For a rate going from 0.30f to 0.35f the scaled difference is about 4.999998; rounding to
    // three decimals makes it 5.0 before the fraction is cut.
    const double snapped = std::round(change * 1000.0) / 1000.0;
    // NaN, infinity and sizes an int might not hold give 0, because converting them would be
    // undefined.
    if (!std::isfinite(snapped) || std::fabs(snapped) > 2.0e9) return 0;
    return static_cast<int>(std::trunc(snapped));
}

int RuneItemId(const SEquipBaseData* row) { return row ? row->aiInfo[kRuneItemField] : 0; }

bool ReadFenJieDrops(const Net::_SNetPacket* packet, std::vector<GameNet::SFenJieDropInfo>& out) {
    out.clear();
    // A null packet counts as zero bytes and fails the length check like a short one. Bytes beyond
    // the needed 36 are ignored.
    const size_t length = packet ? packet->DataLen : 0;
    if (length < kFenJieRecords * kFenJieRecordBytes) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "decompose reply of %zu bytes, %zu needed: ignored", length,
                       kFenJieRecords * kFenJieRecordBytes);
        return false;
    }
    ByteReader reader(const_cast<Net::_SNetPacket*>(packet)->Data(), length);
    for (int i = 0; i < kFenJieRecords; ++i) {
        GameNet::SFenJieDropInfo record;
        // The order is the wire order: 8 + 2 + 2 bytes make one 12-byte record. The length check
        // above covers these reads.
        reader.u64(record.qwUniqueId);
        reader.u16(record.wItemId);
        reader.u16(record.wCount);
        out.push_back(record);
    }
    return true;
}

}  // namespace EquipPicker
}  // namespace Dunmarrow
