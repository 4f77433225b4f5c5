#pragma once
// The bag: per object kind a numbered slot array of the player's objects. The player's maps own
// the objects; the bag only hands out slots, finds objects and lists them in fixed orders.
#include "Data/role/GameObject.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Dunmarrow {
namespace Data {

class CHero;
class CEquip;
class CItem;
class CFriend;
class CAllianceMember;

class CBag {
public:
    static constexpr int kInitialSlots = 200;
    static constexpr int kGrowSlots = 100;
    static constexpr int kMaxSlots = 32767;  // slot numbers are signed 16-bit

    CBag() { InitData(); }

    // Gives the object a slot (freed slots first, oldest first) and records it in the object.
    // False, and nothing changed, for a bad kind or when the kind already has 32,767 slots.
    bool putObjToBag(CGameObject* object, int kind);
    // Grows a kind's array by 100 empty slots (never past 32,767).
    void incBagSize(int kind);
    void removeObj(int slot, int kind);
    void removeObjFromBag(CGameObject* object, int kind);
    CGameObject* getObj(int slot, int kind) const;
    CHero* getHeroByPos(int slot) const;
    CEquip* getEquipByPos(int slot) const;
    void InitData();

    int GetCapacity(int kind) const;
    int GetHighWater(int kind) const;
    // Objects of a kind in slot order (empty slots skipped).
    std::vector<CGameObject*> GetObjects(int kind) const;

    // Lookups.
    CHero* getHeroById(int heroId) const;
    bool IsHeroExistById(int heroId) const;
    CItem* getItemInBagById(int itemId) const;
    bool IsThereOneHeroAvailableToPeiYang() const;
    bool HasFriendInfoFlag(int flags) const;
    bool getFriendsNameInBag(const char* name) const;

    // Collectors: clear `out`, then fill in the order each documents.
    void getHeroInBag(std::vector<CHero*>& out, bool sorted) const;
    void getEquipInBag(std::vector<CEquip*>& out) const;
    void getItemInBag(std::vector<CItem*>& out) const;
    void getFriendInBag(std::vector<CFriend*>& out, int flags) const;
    void getAllianceMemberInBag(std::vector<CAllianceMember*>& out, bool applicants) const;
    void GetEquipNotUseInBagForQuality(std::vector<CEquip*>& out, const std::vector<int>& qualities) const;
    void GetEquipInBagForPro(std::vector<CEquip*>& out, int minimum, int type) const;
    void GetHeroInBagForPro(std::vector<CHero*>& out, int minimum, int type) const;
    CEquip* getFirstEquipForTypeInBag(int position) const;

private:
    static bool ValidKind(int kind) { return kind >= 0 && kind < kObjectKinds; }
    std::vector<CGameObject*> m_slots[kObjectKinds];
    int16_t m_highWater[kObjectKinds] = {};
    std::deque<int16_t> m_freed[kObjectKinds];
};

// Quality set as bits (bit q for each listed quality below 32); 0x7fff when none is set.
int EncodeQuality2Tag(const std::vector<int>& qualities);

bool CompareFuncEquip(const CEquip* a, const CEquip* b);
bool CompareFuncEquipForQ(const CEquip* a, const CEquip* b);
bool CompareItemsInOrder(const CItem* a, const CItem* b);

}  // namespace Data
}  // namespace Dunmarrow
