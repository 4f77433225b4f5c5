#pragma once
// The one scene of the whole run: the interface layer, which shows one numbered screen at a
// time (interface ids 1 to 50, each created on its first opening and kept for reuse), and five
// overlay nodes for pop-ups, tooltips, the network overlays and the floating tips.
#include <functional>
#include <string>

#include "engine/node.h"

namespace eng {
class Armature;
}

namespace Dunmarrow {
namespace Game {

enum EInterfaceLayerType : unsigned {
    UILT_Login = 1,
    UILT_ServerList = 2,
    UILT_CreateName = 3,
    UILT_OrdinaryLevel = 4,
    UILT_PlayerSelect = 6,
    UILT_LoginSelectSever = 7,
    UILT_Partner = 9,
    UILT_HeroTrain = 10,
    UILT_HeroList = 11,
    UILT_FriendRank = 13,
    UILT_EventMain = 14,
    UILT_WizardEnd = 15,
    UILT_HomePage = 16,
    UILT_PkToTheEnd = 18,
    UILT_EquipList = 19,
    UILT_CallEquip = 20,
    UILT_Logo = 24,
    UILT_Competition = 25,
    UILT_EventCopy = 26,
    UILT_EventWizard = 27,
    UILT_EventPKToEnd = 28,
    UILT_EventMaterial = 29,
    UILT_Battle = 30,
    UILT_ItemList = 31,
    UILT_KillBossShow = 32,
    UILT_KillBossChallenge = 33,
    UILT_CrazyAdventure = 34,
    UILT_EliteLevel = 35,
    UILT_RankList = 37,
    UILT_AllShop = 38,
    UILT_MysteriousTreasure = 39,
    UILT_MysteriousTreasureDescribe = 40,
    UILT_MysteriousTreasureExplore = 41,
    UILT_StartArmature = 42,
    UILT_NotAllianceMember = 43,
    UILT_CreateAlliance = 44,
    UILT_AllianceApplicationList = 45,
    UILT_AllianceHome = 46,
    UILT_CongressHall = 47,
    UILT_DonatePlace = 48,
    UILT_AllianceShopList = 49,
    UILT_BattleValueActivity = 50,
};

constexpr unsigned kMaxInterfaceId = 50;
constexpr int kWinLayerTag = 36;  // the win screen in the second overlay node

// The screen class an interface id builds, or null for the ids without a screen.
const char* InterfaceClassName(unsigned id);

// Screen libraries register the create() of their class by id; an id of the table whose
// class has not registered opens nothing and logs that the screen is not available.
using InterfaceFactory = std::function<eng::Node*()>;
void RegisterInterfaceFactory(unsigned id, InterfaceFactory factory);
void ClearInterfaceFactories();

class CInterfaceLayer : public eng::Layer {
public:
    static CInterfaceLayer* create() { return eng::createAutoreleased<CInterfaceLayer>(); }
    CInterfaceLayer();
    ~CInterfaceLayer() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // Stores the node (the caller's reference passes to the slot) and tags it with the id.
    void AddInterfaceLayer(eng::Node* node, unsigned id);
    eng::Node* InterfaceLayer(unsigned id) const;
    void switchTo(unsigned id);
    void ReleaseLayer(unsigned id);
    // Ids 2 to 50; the login screen stays in its slot. The current id becomes 0.
    void ReleaseAllLayer();
    unsigned getCurrentId() const { return m_uCurrentId; }

private:
    eng::Node* m_pScreens[kMaxInterfaceId + 1] = {};
    unsigned m_uIds[kMaxInterfaceId + 1] = {};
    unsigned m_uCurrentId = 0;
};

class CRootScene : public eng::Scene {
public:
    static CRootScene* sharedRootScene();
    static CRootScene* Instance;
    // Destroys the scene (tests; the game keeps it for the whole run).
    static void destroyForTests();

    bool init() override;
    void onEnter() override;

    void initializeAll();
    static void OpenInterface(unsigned id);
    void OpenInterfaceLayer(unsigned id);
    unsigned GetInterfaceLayerTag() const;
    eng::Node* LoadJsonPage(int id);
    static void ReleaseInterface(unsigned id);
    void ReleaseInterfaceLayer(unsigned id);
    void ReleaseAllInterfaceLayer();
    // Empties the overlay nodes first, so that no pop-up calls back into a released screen.
    void ReleaseAllLayer();
    void ReleaseAllAttachedLayerNodes();

    void Add1stNodeChild(eng::Node* node);
    void Add2ndNodeChild(eng::Node* node);
    void AddItemTipNodeChild(eng::Node* node);
    void AddNDTipsNodeChild(eng::Node* node);
    void Remove1stNodeChild(eng::Node* node);
    void Remove2ndNodeChild(eng::Node* node);
    void Remove1stNodeChildByTag(int tag);
    void Remove2ndNodeChildByTag(int tag);

    void ShowTips(const char* text);
    static void ShowSystemTips(const char* text);
    // The text of the last floating tip shown (the host's player dump reports it).
    const std::string& GetLastTipText() const { return m_sLastTip; }
    void RegisterSDKNotifier();

    CInterfaceLayer* getInterfaceLayer() const { return m_pInterfaceLayer; }
    eng::Node* getFirstNode() const { return m_pFirstNode; }
    eng::Node* getSecondNode() const { return m_pSecondNode; }
    eng::Node* getItemTipNode() const { return m_pItemTipNode; }
    eng::Node* getNDTipsNode() const { return m_pNDTipsNode; }
    eng::Node* getSystemTipsNode() const { return m_pSystemTipsNode; }

private:
    void initializeInterface();
    bool addToNode(eng::Node* parent, eng::Node* node, const char* operation);

    CInterfaceLayer* m_pInterfaceLayer = nullptr;
    eng::Node* m_pFirstNode = nullptr;       // z 100
    eng::Node* m_pSecondNode = nullptr;      // z 50
    eng::Node* m_pItemTipNode = nullptr;     // z 0, above the interface layer
    eng::Node* m_pNDTipsNode = nullptr;      // z 120
    eng::Node* m_pSystemTipsNode = nullptr;  // z 150
    bool m_bSdkNotifiersRegistered = false;
    std::string m_sLastTip;
};

extern CRootScene* g_RootScene;

// Leaving the battle screen removes a win screen left in the second overlay node.
void CloseWarOverLayer();

// The shared guide pointer (effect 21): made hidden on the second overlay node by the first
// AddIndicateArmature; the newbie guide and the unlock hints move and show it. The node owns it:
// the pointer is cleared when that node is emptied at the per-login reset.
extern eng::Armature* g_pIndicateArmature;
void AddIndicateArmature();

// The per-login reset: empties the overlay nodes, restarts the heartbeat timer, drops the
// extra reference of every retained screen instance and clears the per-login flags.
void CleanOtherGlobalInfo();
// Screen libraries register, in the order the reset runs them, what it drops: a retained
// instance pointer (registerRetainedInstance) or a per-login flag reset.
void registerPerLoginReset(std::function<void()> reset);
template <class T>
void registerRetainedInstance(T*& instance) {
    T** slot = &instance;
    registerPerLoginReset([slot] {
        if (T* object = *slot) {
            *slot = nullptr;
            object->release();
        }
    });
}
void clearPerLoginResets();

}  // namespace Game
}  // namespace Dunmarrow
