#pragma once
// The pop-up that offers to buy back today's tries of a stage mission, an activity, the arena
// or the crazy adventure for diamonds: it shows the next reset's price, the resets left and the
// tries one reset gives, and OK sends the purchase (7,3). It switches its opener's touch off
// while open and on again when it leaves; an opener that goes first clears the link
// (ForgetBattleReminderOwner), so a destroyed opener is never touched.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Seams/RankShopSeams.h"

namespace eng::ui {
class Label;
}

namespace Dunmarrow {

namespace ReminderLayout {
inline constexpr const char kFile[] = "json/battlereminder.json";
inline constexpr const char kResetsLeft[] = "LabelTime";
inline constexpr const char kPrice[] = "LabelStoneNum";
inline constexpr const char kTries[] = "Label";
inline constexpr const char kOkBtn[] = "buttonok";
inline constexpr const char kCancelBtn[] = "buttoncancel";
}  // namespace ReminderLayout

enum EBattleReminderType { Customs = 0, Activity = 1, Competition = 2, Adventure = 3, ReminderOther = 4 };

class CBattleReminder : public CFilterLayer, public IBattleReminder {
public:
    static constexpr int kPriority = -1020;
    static CBattleReminder* create() { return eng::createAutoreleased<CBattleReminder>(); }
    CBattleReminder();
    ~CBattleReminder() override;
    bool init() override;
    void onExit() override;

    // Each fills the page; false when it cannot be filled (no row for the mission or the
    // activity): then the pop-up must not stay.
    bool initializeCustomsPage(int missionId);
    bool initializeActivityPage(int activityId);
    bool initializeCompetition();
    bool initializeAdventure();

    void OnBtnOk();
    void OnBtnCancel();
    void RecvMsgFromServer(int resetKind, uint32_t id) override;

    // Leaves the global pointers of a box that was never shown.
    void abandon();
    // The opener is going: the pop-up no longer switches its touch.
    void forgetOwner(CGameBaseLayer* owner);

    uint8_t kind() const { return m_byKind; }
    uint8_t resetKind() const { return m_byResetKind; }
    int32_t targetId() const { return m_iTargetId; }
    int32_t price() const { return m_iPrice; }
    bool hasPrice() const { return m_bHasPrice; }

private:
    // Writes the labels and stores what OK sends; `row` is the reset-purchase row.
    bool fillPage(uint8_t resetKind, int32_t targetId, unsigned row, int bought, int tries);
    void close();

    eng::ui::Label* m_pResetsLeft = nullptr;
    eng::ui::Label* m_pPrice = nullptr;
    eng::ui::Label* m_pTries = nullptr;
    uint8_t m_byKind = ReminderOther;
    uint8_t m_byResetKind = 0;
    int32_t m_iTargetId = 0;
    int32_t m_iPrice = 0;
    bool m_bHasPrice = false;  // false: no reset left to buy today
};
extern CBattleReminder* g_pBattleReminderLayer;

// The analytics item code of a purchase (kind 1 by activity id range, else by reset kind).
int BattleReminderItemCode(int kind, int resetKind, int activityId);
// The reset-purchase row of an activity id: 6 (1-100), 5 (101-200), 4 (201-300), else 0.
unsigned ActivityResetRow(int activityId);

void OpenBattleReminder(int kind, CGameBaseLayer* owner, int id);
// Called by an opener's destructor.
void ForgetBattleReminderOwner(CGameBaseLayer* owner);

}  // namespace Dunmarrow
