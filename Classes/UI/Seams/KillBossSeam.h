#pragma once
// The world-boss data (`CKillBossData`): the player's standing as the world-boss replies give
// it. Null until the world-boss screens exist; its owner sets it for the whole run.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {
namespace GameNet {

// The player's world-boss standing, 68 bytes kept whole: the data reads its fields.
struct _SKillBossSelfInfo {
    static constexpr size_t kSize = 68;
    uint8_t byData[kSize] = {};
};

}  // namespace GameNet

class IKillBossData {
public:
    virtual ~IKillBossData() = default;
    virtual void initializeSelfInfo(const GameNet::_SKillBossSelfInfo& record) = 0;
};
extern IKillBossData* g_pKillBossData;

}  // namespace Dunmarrow
