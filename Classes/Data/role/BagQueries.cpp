// The bag's lookups and collectors: fixed orders over the objects of one kind.
#include "Data/role/Bag.h"

#include "Data/role/AllianceMember.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Friend.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/RoleTables.h"

#include <algorithm>
#include <cstring>

namespace Dunmarrow {
namespace Data {

namespace {
// The cast is unchecked: the kind an object was stored under must match T. The result is a
// snapshot of borrowed pointers in slot order.
template <typename T>
std::vector<T*> Objects(const CBag& bag, int kind) {
    std::vector<T*> out;
    for (CGameObject* o : bag.GetObjects(kind)) out.push_back(static_cast<T*>(o));
    return out;
}

// Sorts named in the collectors apply only when two or more objects were collected.
template <typename T, typename Less>
void SortIfMany(std::vector<T*>& v, Less less) {
    // std::sort is not stable, so objects with equal keys may come out in any order.
    if (v.size() >= 2) std::sort(v.begin(), v.end(), less);
}
}  // namespace

CHero* CBag::getHeroByPos(int slot) const { return static_cast<CHero*>(getObj(slot, ET_HERO)); }
CEquip* CBag::getEquipByPos(int slot) const { return static_cast<CEquip*>(getObj(slot, ET_EQUIP)); }

CHero* CBag::getHeroById(int heroId) const {
    const int family = HeroFamilyKey(HeroRow(heroId));
    if (!HeroRow(heroId)) return nullptr;
    // Compares families and not ids, so a hero held under another id of the same family also
    // counts; the first in slot order wins.
    for (CHero* h : Objects<CHero>(*this, ET_HERO))
        if (h->GetBase() && HeroFamilyKey(h->GetBase()) == family) return h;
    return nullptr;
}

bool CBag::IsHeroExistById(int heroId) const { return getHeroById(heroId) != nullptr; }

CItem* CBag::getItemInBagById(int itemId) const {
    // Items without a base row are passed over, and the first match in slot order is returned.
    for (CItem* i : Objects<CItem>(*this, ET_ITEM))
        if (i->GetBase() && i->GetID() == itemId) return i;
    return nullptr;
}

bool CBag::IsThereOneHeroAvailableToPeiYang() const {
    for (CHero* h : Objects<CHero>(*this, ET_HERO))
        if (h->IsTheHeroAvailablePeiYang()) return true;
    return false;
}

// The flag bits are alternatives: 1 asks for unread chat, 2 for a pending application, 8 for a
// gift mark of exactly 1. With flags 3, either unread chat or an application is enough. Bits 4 and
// 16, which the friend collector knows, have no effect here.
bool CBag::HasFriendInfoFlag(int flags) const {
    for (CFriend* f : Objects<CFriend>(*this, ET_FRIEND)) {
        if ((flags & 1) && f->GetApplication() == 0 && f->GetUnreadChat()) return true;
        if ((flags & 2) && f->GetApplication() == 1) return true;
        if ((flags & 8) && f->GetApplication() == 0 && f->GetRecord().byTiliGift == 1) return true;
    }
    return false;
}

bool CBag::getFriendsNameInBag(const char* name) const {
    if (!name || !*name) return false;
    // The comparison stops at the field's size, so the length test is what refuses a longer name
    // that agrees over that whole span.
    for (CFriend* f : Objects<CFriend>(*this, ET_FRIEND))
        if (std::strncmp(f->GetRecord().szName, name, sizeof f->GetRecord().szName) == 0 &&
            std::strlen(name) < sizeof f->GetRecord().szName)
            return true;
    return false;
}

void CBag::getHeroInBag(std::vector<CHero*>& out, bool sorted) const {
    out = Objects<CHero>(*this, ET_HERO);
    if (!sorted) return;
    // Sort values are brought up to date for the whole list first, because they must not change
    // while std::sort is comparing.
    for (CHero* h : out) h->CalcAsceSortProp();
    SortIfMany(out, CompareDeckHero);
}

void CBag::getEquipInBag(std::vector<CEquip*>& out) const {
    out.clear();
    // The filter comes from the shared equipment deck state and not from an argument; -1 lets all
    // positions through.
    const int slot = g_sEquipDeck.iSlot;
    for (CEquip* e : Objects<CEquip>(*this, ET_EQUIP))
        if (slot == -1 || e->GetEquipPos() == slot) out.push_back(e);
    // The comparator reads a stored key that changes of level or owner do not update, so it is
    // recomputed here. Worn pieces get the larger keys and end up last.
    for (CEquip* e : out) e->calcEquipAscendSortKey();
    SortIfMany(out, CompareFuncEquip);
}

void CBag::getItemInBag(std::vector<CItem*>& out) const {
    out = Objects<CItem>(*this, ET_ITEM);
    SortIfMany(out, CompareItemsInOrder);
}

void CBag::getFriendInBag(std::vector<CFriend*>& out, int flags) const {
    out.clear();
    std::vector<CFriend*> all = Objects<CFriend>(*this, ET_FRIEND);
    // Only one branch runs, tested in the order 4, 2, 16, 1: flags 6 lists accepted friends and
    // ignores the request for applications. Flags with none of these bits give an empty list.
    if (flags & 4) {
        for (CFriend* f : all)
            if (f->GetApplication() == 0) out.push_back(f);
        // Ascending, so friends with a new-friend mark of 0 come before those with 1.
        SortIfMany(out, [](const CFriend* a, const CFriend* b) { return a->GetNewFriend() < b->GetNewFriend(); });
    } else if (flags & 2) {
        for (CFriend* f : all)
            if (f->GetApplication() == 1) out.push_back(f);
    } else if (flags & 16) {
        for (CFriend* f : all)
            if (f->GetApplication() == 0 && f->GetRecord().byTiliGift != 0) out.push_back(f);
        // Descending, so the larger gift marks come first. The filter has already dropped friends
        // whose mark is 0.
        SortIfMany(out, [](const CFriend* a, const CFriend* b) { return a->GetRecord().byTiliGift > b->GetRecord().byTiliGift; });
    } else if (flags & 1) {
        for (CFriend* f : all)
            if (f->GetApplication() == 0 && f->GetUnreadChat() != 0) out.push_back(f);
    }
}

// Ascending by key: with equal battle value and contribution, plain members come first, then ranks
// 3, 2 and 1.
void CBag::getAllianceMemberInBag(std::vector<CAllianceMember*>& out, bool applicants) const {
    out.clear();
    for (CAllianceMember* m : Objects<CAllianceMember>(*this, ET_ALLIANCE_MEMBER))
        if ((m->IsApplicant() != 0) == applicants) out.push_back(m);
    SortIfMany(out, [](const CAllianceMember* a, const CAllianceMember* b) { return a->GetSortKey() < b->GetSortKey(); });
}

void CBag::GetEquipNotUseInBagForQuality(std::vector<CEquip*>& out, const std::vector<int>& qualities) const {
    out.clear();
    // An empty quality list does not mean an empty result: the tag then admits qualities 0 to 14.
    const int tag = EncodeQuality2Tag(qualities);
    for (CEquip* e : Objects<CEquip>(*this, ET_EQUIP)) {
        const int q = e->GetQuality();
        // The range test has to come before the shift, which is undefined for a negative count or
        // one of 32 and more.
        if (!e->GetOwner() && q >= 0 && q < 32 && (tag & (1 << q))) out.push_back(e);
    }
    for (CEquip* e : out) e->calcEquipAscendSortKey();
    SortIfMany(out, CompareFuncEquip);
}

void CBag::GetEquipInBagForPro(std::vector<CEquip*>& out, int minimum, int type) const {
    out.clear();
    // Type 8 compares the refine level and type 9 the quality; another type leaves the list empty.
    // The minimum itself passes, and worn pieces are included.
    if (type != 8 && type != 9) return;
    for (CEquip* e : Objects<CEquip>(*this, ET_EQUIP)) {
        const int value = type == 9 ? e->GetQuality() : e->GetRefineLevel();
        if (value >= minimum) out.push_back(e);
    }
}

void CBag::GetHeroInBagForPro(std::vector<CHero*>& out, int minimum, int type) const {
    out.clear();
    // Beyond this check the last branch below can treat whatever is left as type 14. Results stay
    // in slot order.
    if (type < 11 || type > 14) return;
    for (CHero* h : Objects<CHero>(*this, ET_HERO)) {
        const int value = type == 11 ? h->GetQuality() : type == 12 ? h->GetEvoTimes() : type == 13 ? h->GetLevel() : h->GetShengGeLvl();
        if (value >= minimum) out.push_back(h);
    }
}

CEquip* CBag::getFirstEquipForTypeInBag(int position) const {
    // Position 5 is a wildcard that takes unworn pieces of whatever position.
    constexpr int kAnyPosition = 5;
    std::vector<CEquip*> free;
    for (CEquip* e : Objects<CEquip>(*this, ET_EQUIP))
        if (!e->GetOwner() && (position == kAnyPosition || e->GetEquipPos() == position)) free.push_back(e);
    if (free.empty()) return nullptr;
    // This key shares its field with the one calcEquipAscendSortKey writes, where levels stand in
    // place of the shown value. Recomputing just before the sort keeps the two meanings from
    // mixing.
    for (CEquip* e : free) e->calcEquipQtKey();
    SortIfMany(free, CompareFuncEquipForQ);
    return free.front();
}

// Strict comparison is required: std::sort needs false for equal keys. The quality comparison
// below is reversed, so that the best piece stands at the front.
bool CompareFuncEquip(const CEquip* a, const CEquip* b) { return a->GetAscendKey() < b->GetAscendKey(); }
bool CompareFuncEquipForQ(const CEquip* a, const CEquip* b) { return a->GetQualityKey() > b->GetQualityKey(); }
bool CompareItemsInOrder(const CItem* a, const CItem* b) { return a->GetOrderSortKey() < b->GetOrderSortKey(); }

}  // namespace Data
}  // namespace Dunmarrow
