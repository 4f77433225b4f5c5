#pragma once
// The hero, equipment and item screens that their replies reach: each pointer is set while its
// screen exists. Screens that read the reply get the packet for the call only; the others get
// the object id the reply carries, or nothing.
#include <cstdint>

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}
namespace Data {
class CHero;
}

class IEvolutionLayer {
public:
    virtual ~IEvolutionLayer() = default;
    virtual void ReceiveEvoInfo() = 0;
};
extern IEvolutionLayer* g_pEvolutionLayer;

class ITuPoLayer {
public:
    virtual ~ITuPoLayer() = default;
    virtual void ReceiveBreakInfo(uint64_t heroId) = 0;
};
extern ITuPoLayer* g_pTuPoLayer;

class IHeroListLayer {
public:
    virtual ~IHeroListLayer() = default;
    virtual void ReceiveRaiseHeroFromServer(uint64_t heroId) = 0;
    // The soul source pop-up's refresh: the screen, while it is in the running scene, shows its
    // soul tab again with the piles re-read.
    virtual bool IsHeroListRunning() const { return false; }
    virtual void HeroSoulSelectMode() {}
};
extern IHeroListLayer* g_pHeroBagLayer;

class IPartnerLayer {
public:
    virtual ~IPartnerLayer() = default;
    virtual void ReceiveAllEquipEhanceInfo(Net::_SNetPacket* packet) = 0;
    virtual void RecvAllEquipOnInfo() = 0;
    // The player model's level-up and its automatic placement of a new hero (the shell's hooks).
    virtual void RefreshDeckLockForLvlUp() {}
    virtual void AutoBattleHeroIntoDeck(int /*position*/, Data::CHero* /*hero*/) {}
    // The picker's OK (the choice is in g_ChooseHeroIndexList) and the equipment screens' calls.
    virtual void RecvDeckInfoAfterSelect() {}
    virtual void RefreshEquipInfo() {}
    virtual void RecevEquipMovInfo(int /*change*/, int /*property*/) {}
    // The adding flag: set while the picker adds a hero to a free position (deck heroes are then
    // left out of the picker); the picker clears it when it closes, after RecvDeckInfoAfterSelect.
    virtual bool IsAddingHero() const { return false; }
    virtual void ClearAddingHero() {}
    // A breakthrough replaced a hero: the deck and bench lists are read again (GetDeckHeroInBag).
    virtual void ReloadDeckHeroLists() {}
};
extern IPartnerLayer* g_pPartnerLayer;

// The hero detail pop-up, while it is open: the equipment picker shows the change of a move it
// started there, the enhance and refine screens refresh its slots after their replies.
class IHeroInfoLayer {
public:
    virtual ~IHeroInfoLayer() = default;
    virtual void SetOnlyEquipInfo() = 0;
    virtual void RecevEquipMovInfo(int change, int property) = 0;
};
extern IHeroInfoLayer* g_pRHeroInfoLayer;

class IEquipSaleSelectLayer {
public:
    virtual ~IEquipSaleSelectLayer() = default;
    virtual void ReceiveSaleInfoFromServer(Net::_SNetPacket* packet) = 0;
};
extern IEquipSaleSelectLayer* g_pEquipSaleLayer;

class IEquipRefineLayer {
public:
    virtual ~IEquipRefineLayer() = default;
    virtual void ReceiveRefineMsgFromServer() = 0;
};
extern IEquipRefineLayer* g_pEquipRefineLayer;

class IEquipSelectListLayer {
public:
    virtual ~IEquipSelectListLayer() = default;
    virtual void ReceiveEquipMoveInfoFromServer() = 0;
};
extern IEquipSelectListLayer* g_pEquipSelectLayer;

class IEquipListLayer {
public:
    virtual ~IEquipListLayer() = default;
    virtual void ReceiveCreateEquipFromServer(uint64_t equipId) = 0;
    // The sale and decompose pop-ups, after their replies: the bag re-reads its pieces.
    virtual void Refresh() {}
};
extern IEquipListLayer* g_pEquipBagLayer;

class IEquipFenJieSelectLayer {
public:
    virtual ~IEquipFenJieSelectLayer() = default;
    virtual void ReceiveFenJieInfoFromServer(Net::_SNetPacket* packet) = 0;
};
extern IEquipFenJieSelectLayer* g_pEquipFenJieLayer;

class IItemSaleSelectLayer {
public:
    virtual ~IItemSaleSelectLayer() = default;
    virtual void ReceiveItemSaleInfoFromServer(Net::_SNetPacket* packet) = 0;
};
extern IItemSaleSelectLayer* g_pItemSaleSelectLayer;

class IItemListLayer {
public:
    virtual ~IItemListLayer() = default;
    virtual void ReceiveDropMsg() = 0;
};
extern IItemListLayer* g_pItemBagLayer;

}  // namespace Dunmarrow
