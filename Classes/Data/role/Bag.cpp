/*
 * Hands out slot numbers per object kind and finds objects by them. A new object takes the oldest
 * freed slot, or else the next one above the high-water mark, and the array grows when that mark
 * reaches its end. Slots at or above the mark have not been given out since the last InitData, so
 * lookups and listings stop there.
 */
#include "Data/role/Bag.h"

#include <cstddef>

namespace Dunmarrow {
namespace Data {

// Forgets the pointers without deleting the objects, whose own slot numbers stay as they were.
void CBag::InitData() {
    for (int k = 0; k < kObjectKinds; ++k) {
        m_slots[k].assign(kInitialSlots, nullptr);
        m_highWater[k] = 0;
        m_freed[k].clear();
    }
}

void CBag::incBagSize(int kind) {
    if (!ValidKind(kind)) return;
    std::size_t grown = m_slots[kind].size() + kGrowSlots;
    // Sizes run 200, 300 and so on to 32,700; the next step is cut to 32,767, the highest count a
    // signed 16-bit mark can hold.
    if (grown > static_cast<std::size_t>(kMaxSlots)) grown = kMaxSlots;
    m_slots[kind].resize(grown, nullptr);
}

// The object must not already hold a slot of this kind, or both slots would point to it.
bool CBag::putObjToBag(CGameObject* object, int kind) {
    if (!object || !ValidKind(kind)) return false;
    std::vector<CGameObject*>& slots = m_slots[kind];
    std::deque<int16_t>& freed = m_freed[kind];
    if (freed.empty()) {
        if (m_highWater[kind] >= kMaxSlots) return false;
        // Growing may move the elements, but the reference names the vector itself and stays
        // valid.
        if (static_cast<std::size_t>(m_highWater[kind]) >= slots.size()) incBagSize(kind);
        const int16_t slot = m_highWater[kind]++;
        slots[static_cast<std::size_t>(slot)] = object;
        object->SetBagPos(static_cast<uint16_t>(slot));
        return true;
    }
    const int16_t slot = freed.front();
    freed.pop_front();
    slots[static_cast<std::size_t>(slot)] = object;
    object->SetBagPos(static_cast<uint16_t>(slot));
    return true;
}

void CBag::removeObj(int slot, int kind) {
    if (!ValidKind(kind) || slot < 0 || slot >= m_highWater[kind]) return;
    CGameObject*& entry = m_slots[kind][static_cast<std::size_t>(slot)];
    // An empty slot is already queued as free; queuing it twice would later give two objects the
    // same slot.
    if (!entry) return;
    entry = nullptr;
    m_freed[kind].push_back(static_cast<int16_t>(slot));
}

void CBag::removeObjFromBag(CGameObject* object, int kind) {
    if (!object) return;
    const int slot = object->GetBagPos();
    // Only the object that holds the slot frees it: a stale slot number must not empty another's.
    if (getObj(slot, kind) != object) return;
    removeObj(slot, kind);
}

CGameObject* CBag::getObj(int slot, int kind) const {
    if (!ValidKind(kind) || slot < 0 || slot >= m_highWater[kind]) return nullptr;
    return m_slots[kind][static_cast<std::size_t>(slot)];
}

int CBag::GetCapacity(int kind) const { return ValidKind(kind) ? static_cast<int>(m_slots[kind].size()) : 0; }
int CBag::GetHighWater(int kind) const { return ValidKind(kind) ? m_highWater[kind] : 0; }

std::vector<CGameObject*> CBag::GetObjects(int kind) const {
    std::vector<CGameObject*> out;
    if (!ValidKind(kind)) return out;
    for (int s = 0; s < m_highWater[kind]; ++s)
        if (CGameObject* o = m_slots[kind][static_cast<std::size_t>(s)]) out.push_back(o);
    return out;
}

int EncodeQuality2Tag(const std::vector<int>& qualities) {
    int tag = 0;
    for (int q : qualities)
        if (q >= 0 && q < 32) tag |= static_cast<int>(1u << q);
    return tag == 0 ? 0x7fff : tag;
}

}  // namespace Data
}  // namespace Dunmarrow
