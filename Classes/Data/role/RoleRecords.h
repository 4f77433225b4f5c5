#pragma once
// Packed little-endian records of the game server that the player model keeps or reads.
// Each lists its fields in wire order (Visit) and is read through RecordIO's checked reader.
#include "Data/role/RecordIO.h"

#include <cstdint>

namespace Dunmarrow {
namespace GameNet {

// One lineup entry of a friend or guild-member record.
struct SSDeckEntry {
    uint16_t wHeroId = 0;
    uint8_t byEvoTimes = 0;
    int32_t iBattleVal = 0;
    template <class V> void Visit(V& v) { v(wHeroId); v(byEvoTimes); v(iBattleVal); }
};

// One single-charge step (16 bytes).
struct SSEachExtraCharge {
    int32_t iStartLeft = 0;  // seconds until it starts
    int32_t iEndLeft = 0;    // seconds until it ends
    uint32_t dwComplete = 0;
    uint32_t dwReceived = 0;
    template <class V> void Visit(V& v) { v(iStartLeft); v(iEndLeft); v(dwComplete); v(dwReceived); }
};

// One cumulative-charge step (20 bytes: the same four fields and 4 bytes the client skips).
struct SSTotalExtraCharge {
    int32_t iStartLeft = 0;
    int32_t iEndLeft = 0;
    uint32_t dwComplete = 0;
    uint32_t dwReceived = 0;
    uint8_t byRest[4] = {};
    template <class V> void Visit(V& v) { v(iStartLeft); v(iEndLeft); v(dwComplete); v(dwReceived); v(byRest); }
};

// The extra-charge area of the role record and the whole (14,8) message (496 bytes).
struct SSExtraChargeData {
    static constexpr size_t kSize = 496;
    SSEachExtraCharge sEach[16];
    SSTotalExtraCharge sTotal[8];
    uint8_t byRest[80] = {};
    template <class V> void Visit(V& v) { v(sEach); v(sTotal); v(byRest); }
};

// The role record (753 bytes), kept whole by the player: every byte has a field here.
struct _SSCPlayerData {
    static constexpr size_t kSize = 753;
    uint64_t qwRoleID = 0;
    char szRoleName[24] = {};
    uint8_t byGender = 0;
    uint16_t wLevel = 0;
    uint32_t dwLoginTime = 0;
    uint32_t dwTili = 0;
    uint32_t dwExp = 0;
    uint32_t dwGold = 0;
    uint64_t qwMaxGold = 0;
    uint32_t dwDiamond = 0;
    uint32_t dwUnused63 = 0;
    uint8_t byGMFlag = 0;
    uint8_t byBagEnlargeNum = 0;
    uint8_t bySignInNum = 0;
    uint8_t byOpenServerAwardDays = 0;
    uint32_t dwWizardScore = 0;
    uint8_t byUnused75 = 0;
    uint32_t dwFreeJewelPeriod = 0;
    int32_t iFreeJewelCountDown = 0;
    uint8_t byFreeSilverCall = 0;
    uint16_t wGuideStep = 0;
    uint8_t byPkCount = 0;
    uint16_t wPkPoints = 0;
    uint16_t wGrowUpState1 = 0;
    uint16_t wGrowUpState2 = 0;
    uint16_t wFeeRewardTag = 0;
    uint32_t dwArenaPoints = 0;
    uint8_t byMonthCardDays = 0;
    uint32_t dwMonthCardLeftTime = 0;
    uint8_t byArenaChallengeUsed = 0;
    uint8_t byArenaResetUsed = 0;
    uint32_t dwAuguryLeftTime = 0;
    int8_t cAuguryCount = 0;
    uint64_t qwGameFlags = 0;
    uint8_t byTiliBuyUsed = 0;
    uint32_t dwSkillPoints = 0;
    uint8_t bySkillBuyUsed = 0;
    int32_t iSkillCountDown = 0;
    uint32_t dwTiliCountDown = 0;
    uint8_t byTiliGiftGiven = 0;
    uint8_t byTiliGiftReceived = 0;
    uint32_t dwAdventurePoints = 0;
    uint32_t dwShopCurrency = 0;
    uint8_t byWorldBossMark = 0;
    uint8_t byWorldBossReviveNum = 0;
    uint32_t dwAchieve2 = 0;
    uint32_t dwAchieve3 = 0;
    uint32_t dwAchieve10 = 0;
    uint32_t dwPlotId = 0;
    uint8_t byDailyTaskProgress[16] = {};
    uint32_t dwDailyTaskScore = 0;
    uint64_t qwDailyTaskBits = 0;
    uint16_t wOpenFuncLvl = 0;
    int32_t iArenaRank = 0;
    uint8_t byWizardSettleCount = 0;
    uint16_t wVipLevel = 0;
    uint8_t byGoldBuySingle = 0;
    uint8_t byGoldBuyTen = 0;
    uint32_t dwCumulativeCharge = 0;
    uint32_t dwVipGiftBits = 0;
    uint16_t wCZSuccessionDays = 0;
    uint8_t byCZSuccessionBits = 0;
    int32_t iCZSuccessionLeftTime = 0;
    uint8_t byPlotCompetitionBits = 0;
    int32_t iPlotCompetitionLeftTime = 0;
    uint8_t byFestivalUsed = 0;
    int32_t iArenaCoolDown = 0;
    uint32_t dwVipChargeTotal = 0;
    uint32_t dwGuildId = 0;
    uint8_t byGuildDonateUsed = 0;
    uint8_t byGuildBoxBits = 0;
    uint32_t dwGuildContribution = 0;
    uint8_t byOpenPay = 0;
    SSExtraChargeData sExtraCharge;
    uint32_t dwCreateTime = 0;
    uint32_t dwRechargeValue = 0;
    uint32_t dwChatBanEnd = 0;  // seconds left on the wire; the player turns it into an end time
    uint32_t dwChatBanLength = 0;

    template <class V> void Visit(V& v) {
        v(qwRoleID); v(szRoleName); v(byGender); v(wLevel); v(dwLoginTime); v(dwTili); v(dwExp);
        v(dwGold); v(qwMaxGold); v(dwDiamond); v(dwUnused63); v(byGMFlag); v(byBagEnlargeNum);
        v(bySignInNum); v(byOpenServerAwardDays); v(dwWizardScore); v(byUnused75);
        v(dwFreeJewelPeriod); v(iFreeJewelCountDown); v(byFreeSilverCall); v(wGuideStep);
        v(byPkCount); v(wPkPoints); v(wGrowUpState1); v(wGrowUpState2); v(wFeeRewardTag);
        v(dwArenaPoints); v(byMonthCardDays); v(dwMonthCardLeftTime); v(byArenaChallengeUsed);
        v(byArenaResetUsed); v(dwAuguryLeftTime); v(cAuguryCount); v(qwGameFlags); v(byTiliBuyUsed);
        v(dwSkillPoints); v(bySkillBuyUsed); v(iSkillCountDown); v(dwTiliCountDown);
        v(byTiliGiftGiven); v(byTiliGiftReceived); v(dwAdventurePoints); v(dwShopCurrency);
        v(byWorldBossMark); v(byWorldBossReviveNum); v(dwAchieve2); v(dwAchieve3); v(dwAchieve10);
        v(dwPlotId); v(byDailyTaskProgress); v(dwDailyTaskScore); v(qwDailyTaskBits);
        v(wOpenFuncLvl); v(iArenaRank); v(byWizardSettleCount); v(wVipLevel); v(byGoldBuySingle);
        v(byGoldBuyTen); v(dwCumulativeCharge); v(dwVipGiftBits); v(wCZSuccessionDays);
        v(byCZSuccessionBits); v(iCZSuccessionLeftTime); v(byPlotCompetitionBits);
        v(iPlotCompetitionLeftTime); v(byFestivalUsed); v(iArenaCoolDown); v(dwVipChargeTotal);
        v(dwGuildId); v(byGuildDonateUsed); v(byGuildBoxBits); v(dwGuildContribution); v(byOpenPay);
        v(sExtraCharge); v(dwCreateTime); v(dwRechargeValue); v(dwChatBanEnd); v(dwChatBanLength);
    }
};

// The player's guild (347 bytes), kept whole; the model reads its first and last words.
struct SSAllianceData {
    static constexpr size_t kSize = 347;
    uint8_t byData[kSize] = {};
    template <class V> void Visit(V& v) { v(byData); }
    uint32_t GetAllianceId() const { return Word(0); }
    uint32_t GetDonatePoints() const { return Word(kSize - 4); }

private:
    uint32_t Word(size_t at) const {
        return static_cast<uint32_t>(byData[at]) | static_cast<uint32_t>(byData[at + 1]) << 8 |
               static_cast<uint32_t>(byData[at + 2]) << 16 | static_cast<uint32_t>(byData[at + 3]) << 24;
    }
};

// One hero (67 bytes).
struct SSCHero {
    static constexpr size_t kSize = 67;
    uint16_t wHeroId = 0;
    uint64_t qwUniqueId = 0;
    uint8_t byEvoTimes = 0;
    uint16_t wShengGeLvl = 0;
    uint16_t wShengGeProgress = 0;
    uint16_t wLevel = 0;
    uint16_t wPos = 0xFFFF;
    uint16_t wYFId[4] = {};
    uint16_t wSkillLvl[4] = {};  // 0 means 1
    uint64_t qwEquipId[4] = {};  // slots 1..4
    template <class V> void Visit(V& v) {
        v(wHeroId); v(qwUniqueId); v(byEvoTimes); v(wShengGeLvl); v(wShengGeProgress); v(wLevel);
        v(wPos); v(wYFId); v(wSkillLvl); v(qwEquipId);
    }
};

// One equipment piece (15 bytes).
struct SSCEquip {
    static constexpr size_t kSize = 15;
    uint16_t wEquipId = 0;
    uint64_t qwUniqueId = 0;
    uint16_t wUnused = 0;
    uint16_t wEnhanceLvl = 0;
    uint8_t byRefineLvl = 0;
    template <class V> void Visit(V& v) { v(wEquipId); v(qwUniqueId); v(wUnused); v(wEnhanceLvl); v(byRefineLvl); }
};

// One bag item (12 bytes).
struct SSCItem {
    static constexpr size_t kSize = 12;
    uint16_t wItemId = 0;
    uint64_t qwUniqueId = 0;
    uint16_t wPileNum = 0;
    template <class V> void Visit(V& v) { v(wItemId); v(qwUniqueId); v(wPileNum); }
};

// A friend, a friend application or a search result (114 bytes).
struct SSCFriendData {
    static constexpr size_t kSize = 114;
    uint64_t qwRoleId = 0;
    char szName[24] = {};
    uint8_t byGender = 0;
    uint16_t wLevel = 0;
    SSDeckEntry sDeck[11];
    uint8_t byNewFriend = 0;
    uint8_t byTiliGift = 0;  // 1: stamina sent by this friend waits to be taken
    template <class V> void Visit(V& v) {
        v(qwRoleId); v(szName); v(byGender); v(wLevel); v(sDeck); v(byNewFriend); v(byTiliGift);
    }
};

// A guild applicant (154 bytes).
struct SSAllianceApplicantData {
    static constexpr size_t kSize = 154;
    uint64_t qwRoleId = 0;
    char szName[24] = {};
    uint8_t byGender = 0;
    uint16_t wLevel = 0;
    SSDeckEntry sDeck[17];
    template <class V> void Visit(V& v) { v(qwRoleId); v(szName); v(byGender); v(wLevel); v(sDeck); }
};

// A guild member (163 bytes): the applicant record, then rank, offline time, contribution.
struct SSAllianceMemberData {
    static constexpr size_t kSize = 163;
    SSAllianceApplicantData sBase;
    uint8_t byRank = 0;  // post: 1 president, 2 vice-president, 3 member
    uint32_t dwOfflineTime = 0;
    uint32_t dwContribution = 0;
    template <class V> void Visit(V& v) { v(sBase); v(byRank); v(dwOfflineTime); v(dwContribution); }
};

// One award (15 bytes).
struct SSAwardItem {
    static constexpr size_t kSize = 15;
    uint8_t byKind = 0;
    uint16_t wId = 0;
    uint32_t dwCount = 0;
    uint64_t qwObjectId = 0;
    template <class V> void Visit(V& v) { v(byKind); v(wId); v(dwCount); v(qwObjectId); }
};

}  // namespace GameNet
}  // namespace Dunmarrow
