#pragma once
// The data of the current battle outside the front: its kind, drop ids, the boss's HP, gold and
// boxes picked up, the fight mode, the result state, the full-rage icon queue, the screen's
// running attack effects and the animations the battle loads. It prepares a battle, sends its
// result by kind, re-sends a won result that got no answer and moves the story progress.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "System/BattleEvent.h"

namespace Dunmarrow {

struct SHeroBaseData;

// The battle being entered (written by the battle entry).
extern int32_t g_iMissionID;
extern uint16_t g_iActID;

namespace Battle {

enum EBattlePveType : int32_t {
    BPT_None = 0,
    BPT_Checkpoint = 1,
    BPT_Activity = 2,
    BPT_Wizard = 3,
    BPT_KillBoss = 4,
    BPT_Adventure = 5,
    BPT_Treasure = 6,
    BPT_FestivalLimt = 7
};

enum EBattleAutoMode : int32_t { BAM_Manual = 1, BAM_AutoTap = 2, BAM_FullAuto = 3 };

// One running attack effect of the screen: a cast phase, then the time to the hit.
struct strAttackEffectUIEvent {
    int32_t iAttacker = 0;
    Event::strTargetLists sTargets;
    int32_t iAttackKind = 0;
    int32_t iEffectId = 0;
    int32_t iCastType = 0;
    float fSpeed = 0;
    float fCastDelay = 0;
    float fHitDelay = 0;
    bool bCasting = false;

    strAttackEffectUIEvent(int attacker, const Event::strTargetLists& targets, int kind, int effectId,
                           int castType, float speed, float castDelay);
    // A captain tap: one target, kind 4, the ball's flight time.
    strAttackEffectUIEvent(int captain, int target, float hitDelay);
};

class CBattleLayerData {
public:
    static constexpr int kDropIds = 30;

    static CBattleLayerData* SharedBattleBaseData();

    void initialize();
    void onEnterBattle();
    void sendMsg();
    void sendPVPMsg();
    void sendPveWizardMsg();
    void send_ReConnect_Battle_Msg();
    void releaseData();
    void setCustomsInfo();
    void setNextMissionInfo();

    // ---- icon queue (own fighters 1..11) ----
    int pushBackMaxSkillIcon(int fighter);
    void deleteMaxSkillIcon(int fighter, int& place);
    bool IsHeroIndexIcon(int fighter) const;
    int getSkillIconNum() const { return m_iIconNum; }
    int getSkillIconHeroIndex(int place) const;

    // ---- running attack effects ----
    void pushInEventList(std::unique_ptr<strAttackEffectUIEvent> effect);
    void AmassedInterruptEvent(int fighter);
    void TickUIAttackEffect(float dt);
    void clearEventList();
    int runningEffectCount() const { return static_cast<int>(m_Effects.size()); }

    void TickGuidTime(float dt);
    void loadBuffEffectJson(int effectId, int kind);
    void initializeBenchHero(const SHeroBaseData* row);
    int getCaptainHeroPicId(int side) const;
    int getCaptainHeroSex(int side) const;

    // ---- values ----
    int GetBattleType() const { return m_iBattleType; }
    void SetBattleType(int type) { m_iBattleType = type; }
    int GetAutoMode() const { return m_iAutoMode; }
    void SetAutoMode(int mode) { m_iAutoMode = mode; }
    int GetResultState() const { return m_iResultState; }
    void SetResultState(int state) { m_iResultState = state; }
    int GetGold() const { return m_iGold; }
    void AddGold(int gold) { m_iGold += gold; }
    int GetBoxes() const { return m_iBoxes; }
    void SetBoxes(int n) { m_iBoxes = n; }
    int GetWorldBossHp() const { return m_iWorldBossHp; }
    void SetWorldBossHp(int hp) { m_iWorldBossHp = hp; }
    float GetGuideTime() const { return m_fGuideTime; }
    void SetGuideTime(float t) { m_fGuideTime = t; }
    int32_t* DropIds() { return m_aiDropIds; }
    const std::vector<int>& EffectIds() const { return m_EffectIds; }
    const std::vector<int>& SkeletonIds() const { return m_SkeletonIds; }
    int BuffEffectCount() const { return static_cast<int>(m_BuffEffects.size()); }
    // The battle's request sent once per battle: the pick-up report, then the result.
    bool PickupReported() const { return m_bPickupSent; }

private:
    CBattleLayerData() = default;
    void addEffectId(int id);
    void addSkeletonId(int id);
    void addHeroRowIds(const SHeroBaseData* row, bool now);
    void sendPickupReport();
    bool sendKindResult(int kind, uint8_t result, uint8_t stars);
    void showFailOrWait(bool won);

    int32_t m_iIconNum = 0;
    int32_t m_aiIconPlace[12] = {};  // by own fighter index 1..11, 1-based place, 0 none
    int32_t m_aiIconQueue[11] = {};
    struct SBuffEffect {
        int id, kind;
    };
    std::vector<SBuffEffect> m_BuffEffects;
    std::vector<int> m_EffectIds;
    std::vector<int> m_SkeletonIds;
    std::list<std::unique_ptr<strAttackEffectUIEvent>> m_Effects;
    int32_t m_iBattleType = BPT_None;
    int32_t m_aiDropIds[kDropIds] = {};
    int32_t m_iWorldBossHp = 0;
    int32_t m_iGold = 0, m_iBoxes = 0;
    float m_fGuideTime = 0;
    int32_t m_iAutoMode = BAM_Manual;
    int32_t m_iResultState = 0;
    bool m_bPickupSent = false;
    bool m_bReleased = true;
};

bool IsBattlePveType(int kind);
bool IsPveCheckpoint();
bool IsPveActivity();
bool IsPveWizard();
bool IsPveKillBoss();
bool IsPveAdventure();
bool IsPveTreasure();
bool IsPveFestivalLimt();
bool IsMaterialActivity(int id);
bool IsGoldActivity(int id);
bool IsDropGoldActivity(int id);

void TickUIBattleData(float dt);

// A lost world-boss battle: the revive wait starts (120 s).
void KillBossLost();

void sendEnterPvPLayerMsg();
void EnterCrazyAdventureLayer();
void sendEnterKillBossShowLayerMsg();
void sendEnterTreasureLayerMsg();

}  // namespace Battle
}  // namespace Dunmarrow
