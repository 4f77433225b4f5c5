#pragma once
// The screens and activity data that the battle replies reach: each pointer is null until its
// object exists. Records are handed over as the bytes the reply carries, for the call only.
//
// The quiz duel's question references reach its data as numbers only: the data reads the
// questions through the quiz database's fixed table list with a bound row
// (`CSqlite3DB::QueryQuestionRow`), never through SQL formatted from these numbers.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {

// Pop-ups and boxes the battle and treasure replies add to the second overlay node.
inline constexpr const char kSaoDangEndPopup[] = "CSaoDangEndLayer";
inline constexpr const char kKillBossEndPopup[] = "CKillBossEndLayer";
inline constexpr const char kPkWaitPopup[] = "CPkToTheEndWaitLayer";
inline constexpr const char kPkEndPopup[] = "CPkEndLayer";
// The quiz duel's rules box, opened by the quiz entry page's rules button.
inline constexpr const char kPkInfoPopup[] = "CPkToTheEndInfo";
inline constexpr const char kExploreRewardPopup[] = "CExploreRewardLayer";

// The activity challenge box, closed by the activity enter reply.
class IChallengeInnerLayer {
public:
    virtual ~IChallengeInnerLayer() = default;
    virtual void closeLayer() = 0;
};
extern IChallengeInnerLayer* g_pChallengeInnerLayer;

// The wizard race's entrant data and join box (`CEventWizardManager`'s server side).
class IWizardRaceData {
public:
    virtual ~IWizardRaceData() = default;
    static constexpr size_t kRacerSize = 81;
    virtual void initializeData() = 0;
    // Racer slots 0 to 8; slot 9 is the player's.
    virtual void initializeWizardPlayerInfo(int index, const uint8_t* racer) = 0;
    virtual void initializeRobotInfo(int racers) = 0;
    virtual void updateWizardJoinLayer(int kind) = 0;
};
extern IWizardRaceData* g_pWizardRaceData;

// The wizard-race screen, closed by the settlement.
class IWizardLayer {
public:
    virtual ~IWizardLayer() = default;
    virtual void closeLayer() = 0;
};
extern IWizardLayer* g_pWizardLayer;

// The quiz duel's data (`CPkToTheEndData`).
class IPkToTheEndData {
public:
    virtual ~IPkToTheEndData() = default;
    static constexpr size_t kOpponentSize = 26;
    static constexpr int kQuestions = 10;
    virtual void setMatchState(int state) = 0;
    virtual void setOtherPlayerBaseInfo(const uint8_t* opponent) = 0;
    // A computer opponent.
    virtual void setOtherPlayerBaseInfo() = 0;
    // Side 1 the player, 2 the opponent.
    virtual void creatQuestionData(int index, int side) = 0;
    virtual void setQuestionData(int index, int side, int questionType, int questionRow) = 0;
    virtual void setResult(int result, int pointsWon, int bonusPoints) = 0;
};
extern IPkToTheEndData* g_pPkToTheEndData;

// The quiz-duel screen and its waiting box.
class IPkToTheEndLayer {
public:
    virtual ~IPkToTheEndLayer() = default;
    static constexpr size_t kAnswerSize = 9;
    virtual void receiveFromServer(const uint8_t* answer) = 0;
};
extern IPkToTheEndLayer* g_pPkToTheEndLayer;

class IPkToTheEndWaitLayer {
public:
    virtual ~IPkToTheEndWaitLayer() = default;
    virtual void removeLayer() = 0;
};
extern IPkToTheEndWaitLayer* g_pPkToTheEndWaitLayer;

// The quiz entry page (interface 28), which the result board refreshes as it closes.
class IEventPKToEndLayer {
public:
    virtual ~IEventPKToEndLayer() = default;
    virtual void update_AllInfo() = 0;
};
extern IEventPKToEndLayer* g_pEventPkToTheEnd;

// The crazy-adventure screen.
class ICrazyAdventureLayer {
public:
    virtual ~ICrazyAdventureLayer() = default;
    // After an adventure stage's result.
    virtual void showRewardBox() {}
    // After a restart bought in the shop.
    virtual void updateLayer() {}
};
extern ICrazyAdventureLayer* g_pCrazyAdventureLayer;

}  // namespace Dunmarrow
