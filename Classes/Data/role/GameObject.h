#pragma once
// Base of every object the player owns: heroes, friends, equipment, items, guild members.
#include <cstdint>

namespace Dunmarrow {
namespace Data {

// Object kinds; also the index of the player's maps and of the bag's arrays (0 holds nothing).
enum EType : int8_t {
    ET_NONE = 0,
    ET_HERO = 1,
    ET_FRIEND = 2,
    ET_EQUIP = 3,
    ET_ITEM = 4,
    ET_ALLIANCE_MEMBER = 5,
};
constexpr int kObjectKinds = 6;
constexpr uint16_t kNoPosition = 0xFFFF;

class CGameObject {
public:
    explicit CGameObject(EType type) : m_byType(static_cast<uint8_t>(type)) {}
    virtual ~CGameObject() = default;
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    uint64_t GetUniqueID() const { return m_uUniqueId; }
    void SetUniqueID(uint64_t id) { m_uUniqueId = id; }
    // Lineup position (heroes), kNoPosition when none.
    uint16_t GetDeckPos() const { return m_wPos; }
    void SetDeckPos(uint16_t pos) { m_wPos = pos; }
    // Slot in the bag array of its kind, kNoPosition until put.
    uint16_t GetBagPos() const { return m_wBagPos; }
    void SetBagPos(uint16_t pos) { m_wBagPos = pos; }
    EType GetType() const { return static_cast<EType>(m_byType); }

private:
    uint64_t m_uUniqueId = 0;
    uint16_t m_wPos = kNoPosition;
    uint16_t m_wBagPos = kNoPosition;
    uint8_t m_byType;
};

}  // namespace Data
}  // namespace Dunmarrow
