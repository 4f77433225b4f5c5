#pragma once
// The rules the picker, the sale and the decompose lists share that need no widget: the change a
// move reports, the one-byte piece count of a request, the rune item of a piece and the three
// records of a decompose reply.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Dunmarrow {

struct SEquipBaseData;
namespace Net {
struct _SNetPacket;
}

namespace GameNet {
// One record of the decompose reply: an item the pieces were turned into; count 0 is empty.
struct SFenJieDropInfo {
    uint64_t qwUniqueId = 0;
    uint16_t wItemId = 0;
    uint16_t wCount = 0;
};
}  // namespace GameNet

namespace EquipPicker {

// The sale and decompose requests carry the count in one byte.
constexpr size_t kMaxPiecesPerRequest = 255;
constexpr int kFenJieRecords = 3;
constexpr size_t kFenJieRecordBytes = 12;

// Whole part of the property change a move reports: rate kinds (above 2 except 5, the kinds
// SetLabelPropValShow shows as percents) in hundredths. The float difference is first snapped to
// a thousandth of a unit so that 0.05 reports 5, not 4.
int MoveChangeForShow(int kind, float before, float after);
bool IsRateKind(int kind);

// The rune item id of an equipment row (the item whose picture is the decompose price icon);
// 0 for a null row.
int RuneItemId(const SEquipBaseData* row);

// The three records of a decompose reply; false (and a log line) for a payload shorter than
// the three whole records, and then `out` is empty.
bool ReadFenJieDrops(const Net::_SNetPacket* packet, std::vector<GameNet::SFenJieDropInfo>& out);

}  // namespace EquipPicker
}  // namespace Dunmarrow
