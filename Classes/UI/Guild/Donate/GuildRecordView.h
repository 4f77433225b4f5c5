#pragma once
// The fields of the 347-byte guild record the donation place, the shop and the player dump
// show, read from their offsets little-endian; the name is shown only up to its terminator and
// its valid UTF-8 start.
#include <cstdint>
#include <string>

namespace Dunmarrow {
namespace GameNet {
struct SSAllianceData;
}

struct SGuildRecordView {
    uint32_t id = 0;
    std::string name;
    int emblem = 0;
    int level = 0;
    uint32_t experience = 0;
    int joinMode = 0;
    int members = 0;
    uint32_t points = 0;
};

SGuildRecordView ReadGuildRecord(const GameNet::SSAllianceData& record);
// The player's guild record as the player model keeps it.
SGuildRecordView PlayerGuild();

}  // namespace Dunmarrow
