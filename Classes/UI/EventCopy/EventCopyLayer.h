#pragma once
// The event dungeons hub (interface 26): six entries, each locked below its configured level.
// Locked entries stay touchable and answer with their tip. The hub also keeps two hand-overs:
// the unlock row whose entry gets the guide finger at the next draw, and the material slot the
// material page points at (set by the material-source jump). Kept by the root scene.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace eng::ui {
class ListView;
class Button;
}  // namespace eng::ui

namespace Dunmarrow {

struct SFunctionOpen;

class CEventCopyLayer : public CGameBaseLayer {
public:
    static constexpr int kEntries = 6;
    // The g_iLevelLimit index of each entry, in list order.
    static constexpr int kLevelKey[kEntries] = {5, 6, 11, 10, 14, 12};
    static constexpr int kMaterialGuideStep = 39;

    static CEventCopyLayer* create() { return eng::createAutoreleased<CEventCopyLayer>(); }
    CEventCopyLayer();
    ~CEventCopyLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The pending unlock row's finger is placed at the first draw after the hand-over.
    void visit() override;

    void initItem();
    // The stage list of the first gold activity among the challenge records (ascending id).
    static void GoGoldActivity();

    void OnEvent_MaterialActivity();
    void OnEvent_GoldActivity();
    void OnEvent_Myserious_Treasure();
    void OnEvent_Wizard();
    void OnEvent_KillBoss();
    void OnEvent_Crazy_Adventure();

    // The unlock notice's hand-over; an entry number outside 1..6 places no finger.
    void SetOpenFunctionRow(const SFunctionOpen* row) { m_pOpenRow = row; }
    const SFunctionOpen* openFunctionRow() const { return m_pOpenRow; }
    bool fingerPlaced() const { return m_bFingerPlaced != 0; }
    void SetMaterialFinger(int slot);
    bool materialFingerPending() const { return m_bMaterialFinger != 0; }
    int materialSlot() const { return m_iMaterialSlot; }
    void ClearMaterialFinger() { m_bMaterialFinger = 0; }

    eng::ui::Button* entryButton(int i) const;
    eng::ui::ListView* entryList() const { return m_pList; }

private:
    void placeFinger();

    eng::ui::ListView* m_pList = nullptr;
    const SFunctionOpen* m_pOpenRow = nullptr;
    uint8_t m_bFingerPlaced = 0;
    uint8_t m_bMaterialFinger = 0;
    int32_t m_iMaterialSlot = 0;
};

extern CEventCopyLayer* g_pEventCopyLayer;

// The player's level, and whether it reaches the configured level of a g_iLevelLimit key.
int PlayerLevel();
int LevelLimit(int key);

}  // namespace Dunmarrow
