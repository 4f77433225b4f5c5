#pragma once
// The model of the logged-in role: the role record, every owned object by kind, the bag, the
// 18-position lineup, the debris lists, the role values and flags, and the per-frame clocks.
//
// One object, `g_player`, for the whole process; main thread only, nothing locked.
#include "Data/role/Bag.h"
#include "Data/role/GameObject.h"
#include "Data/role/RoleRecords.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

namespace Dunmarrow {

struct SPlayerBaseData;

namespace Data {

class CHero;
class CEquip;
class CItem;
class CFriend;
class CAllianceMember;
class CDebrisItem;

// Bits of the change mask, flushed to the displays once per frame.
enum PlayerChangeMask {
    PCM_GOLD = 1,
    PCM_DIAMOND = 2,
    PCM_TILI = 4,
    PCM_EXP = 8,
    PCM_LEVEL = 16,
    PCM_SKILL_POINTS = 32,
};

// Bit numbers of the 64-bit game flags.
enum EGameFlag {
    EGF_SIGN_IN = 1,
    EGF_OPEN_SERVER_AWARD = 2,
    EGF_MONTH_CARD = 4,
    EGF_CALL_RESULT = 6,
    EGF_GROW_UP_BOUGHT = 7,
    EGF_PRAY_0 = 8,
    EGF_PRAY_1 = 9,
    EGF_PRAY_2 = 10,
    EGF_CRAZY_ADVENTURE_LOST = 11,
    EGF_SEVEN_DAY_ALL_AWARD = 16,
};

constexpr int kDeckSize = 18;      // 11 deck positions, then 7 bench positions
constexpr int kMainDeckSize = 11;
constexpr uint32_t kMaxTili = 9999;
constexpr int kMaxSkillPoints = 20;
constexpr int kSkillPointSeconds = 120;

class CPlayer {
public:
    CPlayer();
    ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // ---- Object store. A put that returns false changes nothing; the caller keeps the object.
    bool Put(uint64_t id, CGameObject* object, int kind);
    bool PutHero(CHero* hero);
    bool PutEquip(CEquip* equip);
    bool PutItem(CItem* item);
    bool PutFriend(CFriend* pFriend);
    bool PutAllianceMember(CAllianceMember* member);
    // Builds and puts a hero; null when none was built (the family owned: debris) or the id is
    // already owned (the new hero is deleted, never handed out).
    CHero* AddNewHero(int heroId, uint64_t uniqueId);
    // Adds to the pile of an item of that id, or builds and puts one. Counts above 65,535 clamp
    // to a full pile. Null when nothing is held afterwards (count 0 on a new item, a bad id, a
    // duplicate unique id).
    CItem* AddNewItem(int itemId, uint64_t uniqueId, uint32_t count);

    CGameObject* Get(uint64_t id, int kind) const;
    CFriend* GetFriend(uint64_t id) const;
    CEquip* GetEquip(uint64_t id) const;
    CHero* GetHero(uint64_t id) const;
    CItem* GetItem(uint64_t id) const;
    CAllianceMember* IsTheAllianceMemberExistByUniqueId(uint64_t id) const;
    size_t GetObjectCount(int kind) const;

    using PreDestroy = void (CPlayer::*)(CGameObject*);
    bool DestoryGameObject(uint64_t id, int kind, PreDestroy preDestroy);
    bool DestoryHero(uint64_t id);
    bool DestoryHero(CHero* hero);
    bool DestoryFriend(uint64_t id);
    bool DestoryFriend(CFriend* pFriend);
    bool DestoryEquip(uint64_t id);
    bool DestoryEquip(CEquip* equip);
    bool DestoryItem(uint64_t id);
    bool DestoryItem(CItem* item);
    bool DestoryAllianceMember(uint64_t id);
    bool DestoryAllianceMember(CAllianceMember* member);
    void PreDestoryHero(CGameObject* object);
    void PreDestoryFriend(CGameObject* object);
    void CleanWholeAllianceMember();

    CBag& GetBag() { return m_Bag; }
    const CBag& GetBag() const { return m_Bag; }
    CAllianceMember* GetOwnAllianceMember() const { return m_pOwnMember; }
    int GetApplicationCount() const { return m_iApplicationNum; }
    int GetFriendCount() const { return m_iFriendNum; }
    // Changes the application flag of a friend the player holds and moves the two counts with
    // it, so that they stay the numbers of objects with flag 1 and flag 0.
    void SetFriendApplication(CFriend* pFriend, uint8_t flag);

    // ---- Deck.
    CHero* GetDeckHero(unsigned short position) const;
    // Stores the hero at a position (no recomputation); a position above 17 is refused.
    bool ChangeHeroPos(CHero* hero, unsigned short position);
    int GetDeckHeroSum() const;
    void GetDeckHeroInBag(std::vector<CHero*>& out, int kind) const;
    void GetAllDeckHeroInBag(std::vector<CHero*>& out) const;
    uint32_t GetWholeDeckHeroBattleVal() const;
    void InitPassive_AddAll_SkillProVal();
    void ClearAutoBattleHero();
    void BeginAutoBattleHero();
    void EndAutoBattleHero();
    void AutoBattleHeroInDeck();
    const std::vector<CHero*>& GetAutoBattleHeroes() const { return m_AutoBattleHeroes; }
    void SetFateRecalculation(bool on) { m_byFateOnPut = on ? 1 : 0; }

    // ---- Debris.
    std::vector<CDebrisItem*>& GetDebrisInContainerByType(int kind);
    void AddDebrisInContainer(CDebrisItem* debris);
    void DestoryOneDebris(CDebrisItem* debris);
    CDebrisItem* GetTheDebrisForIdAndType(int kind, int id) const;
    bool IsThereDebrisMakeAvailable(int kind) const;
    void SortDebris(int kind);

    // ---- Lifecycle.
    void Init();
    void Release();
    void ReloadAllData();
    void InitializeActorData(const GameNet::_SSCPlayerData& record);
    // The same from a payload; false (nothing taken) when it is shorter than the record.
    bool InitializeActorData(const void* payload, size_t size);
    void InitalizeAllianceData(const GameNet::SSAllianceData& guild);
    bool IsReady() const { return m_iReady == 1; }

    const GameNet::_SSCPlayerData& GetPlayerData() const { return m_sPlayerData; }
    GameNet::_SSCPlayerData& GetMutablePlayerData() { return m_sPlayerData; }
    const GameNet::SSAllianceData& GetAllianceData() const { return m_sAllianceData; }
    const SPlayerBaseData* GetPlayerLevelRow() const { return m_pPlayerLevelRow; }
    int GetExtraBagSlots() const { return m_iExtraBagSlots; }
    // Equipment bag capacity: the level row's plus the slots bought.
    int GetEquipBagCapacity() const;

    // ---- Role values.
    void SetCurTili(uint32_t value);
    void AddCurTili(int amount);
    void DecCurTili(int amount);
    void SetCurGold(uint32_t value);
    void SetCurDiamond(uint32_t value);
    uint32_t AddCumulativeCharge(uint32_t amount);
    void AddExp(uint32_t amount);
    void SetExp(uint32_t value);
    void SetLevel(uint16_t level);
    void calcLevelUpPro(uint16_t& oldLevel, uint16_t& newLevel);
    void SetGrowUpVipLevel();
    void SetAuguryLeftTime();
    void SetAuguryInitTime(uint32_t seconds);
    void setMonthlyCardDays(uint8_t days);
    // The month card's time left: the role record's value and the running countdown.
    void SetMonthCardLeftTime(uint32_t seconds) {
        m_sPlayerData.dwMonthCardLeftTime = seconds;
        m_fMonthCardTime = static_cast<float>(seconds);
    }
    void setFeeRewardTag(uint16_t tag);
    void SetCZSuccessionDays(uint16_t days);
    std::tm GetLoginTime() const;
    unsigned getReviveDimond() const;
    bool hasReviveDimond() const;
    void AddAchieveServerData(uint32_t amount, int kind);
    uint32_t GetAchieveServerData(int kind) const;
    int64_t GetDoneValByType(int kind, int threshold) const;

    // ---- Flag sets; a bit outside the set reads 0 and writes nothing.
    bool GetGameFlag(int flag) const;
    void SetGameFlag(int flag, bool on);
    bool GetVipGifBagFlag(int bit) const;
    void SetVipGifgBagFlag(int bit, bool on);
    bool GetCZSuccessionFlag(int bit) const;
    void SetCZSuccessionFlag(int bit, bool on);
    bool IsTheAllianceFlagTrue(int bit) const;
    void SetAllianceFlag(bool on, int bit);
    bool GetPlotCompetitionFlag(int bit) const;
    void SetPlotCompetitionFlag(int bit, bool on);

    // ---- Red-dot queries.
    bool IsOpenServerAwardOver() const;
    // Page 6 plot competition, 7 charge succession; other pages false.
    bool IsTheTimeLimitEventGiftAvailable(int page) const;
    bool IsEveryDayGiftsAvaiable() const;
    bool IsOneAllianceDonateGiftFlagRed() const;
    bool IsThereNewMsgForFriend() const;
    bool IsToAlliancePresident() const;
    bool IsToAllianceVicePresident() const;
    bool IsThereOneHeroAvailableToPeiYang() const;
    bool HasFriendInfoFlag(int flags) const;
    int32_t GetEachExtraChargeTime(int step) const;
    int32_t GetTotalExtraChargeTime(int step) const;
    bool IsGotEachExtraCharge(int step, int bit) const;
    bool IsGotTotalExtraCharge(int step, int bit) const;
    bool IsCompleteEachExtraCharge(int step, int bit) const;
    bool IsCompleteTotalExtraCharge(int step, int bit) const;

    // ---- Clocks.
    void SetTiliInitTime(int32_t seconds);
    void SetInitTiLiRefreshTime(uint32_t stamina);
    void SetInitSkillRefreshTime(uint32_t points);
    void AddCurSkillTips(int amount);
    void AssignExtraCharge(const GameNet::SSExtraChargeData& message);
    // The same from the (14,8) payload; false when it is short.
    bool AssignExtraCharge(const void* payload, size_t size);
    // The plot-competition body of (2,35), 14 bytes; false when short.
    bool SetPlotCompetitionRecord(const void* payload, size_t size);
    uint16_t GetPlotCompetitionCount(int index) const;
    void updateGameTime(float dt);
    void updateCZSuccessionTime(float dt);
    void updateFriendCardTime(float dt);
    void updateMonthlyCardTime(float dt);
    void updateSkillPointsTime(float dt);
    void updateTiliTime(float dt);
    void updatePropertyShow();
    void updateGroceryShopTime(float dt);
    void updatePvPTime(float dt);
    void updateExtraChargeData(int seconds);
    void updateExtraChargeLayer(bool fromServer);

    int GetChangeMask() const { return m_iChangeMask; }
    int32_t GetTiliCountDownMinutes() const { return m_iTiliMinutes; }
    int32_t GetTiliCountDownSeconds() const { return m_iTiliSeconds; }
    float GetMonthCardCountDown() const { return m_fMonthCardTime; }
    int GetCurEachExtraChargeStep() const { return m_iCurEachStep; }
    int GetCurTotalExtraChargeStep() const { return m_iCurTotalStep; }
    bool IsEachExtraChargeActive(int index) const;
    bool IsTotalExtraChargeActive(int index) const;

private:
    bool BitOf(uint64_t word, int bit, int bits) const { return bit >= 0 && bit < bits && ((word >> bit) & 1u); }
    void UpdatePlayerLevelRow();

    CAllianceMember* m_pOwnMember = nullptr;
    std::map<uint64_t, CGameObject*> m_Objects[kObjectKinds];
    int32_t m_iReady = 0;
    CBag m_Bag;
    GameNet::_SSCPlayerData m_sPlayerData;
    GameNet::SSAllianceData m_sAllianceData;
    const SPlayerBaseData* m_pPlayerLevelRow = nullptr;
    int32_t m_iExtraBagSlots = 0;
    int32_t m_iApplicationNum = 0;
    int32_t m_iFriendNum = 0;
    std::vector<CDebrisItem*> m_Debris[2];
    CHero* m_pDeck[kDeckSize] = {};

    // Clocks.
    float m_fSecondAcc = 0.f;
    float m_fTiliAcc = 0.f;
    int32_t m_iTiliMinutes = 0;
    int32_t m_iTiliSeconds = 0;
    float m_fGroceryAcc = 0.f;
    float m_fPvPAcc = 0.f;
    float m_fMonthCardTime = 0.f;
    int32_t m_iChangeMask = 0;
    uint8_t m_byPlotCompetition[14] = {};
    uint8_t m_byEachActive[16] = {};
    uint8_t m_byTotalActive[8] = {};
    int32_t m_iPrevEachStep = 0;
    int32_t m_iCurEachStep = 0;
    int32_t m_iPrevTotalStep = 0;
    int32_t m_iCurTotalStep = 0;

    int16_t m_wAutoCollecting = 0;
    int16_t m_wAutoPending = 0;
    std::vector<CHero*> m_AutoBattleHeroes;
    uint8_t m_byFateOnPut = 0;
};

extern CPlayer g_player;
// Stamina granted by the last level-up (calcLevelUpPro), for the win and sweep screens.
extern int g_iLvUpAddTiLi;

}  // namespace Data
}  // namespace Dunmarrow
