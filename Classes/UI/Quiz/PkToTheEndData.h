#pragma once
// The quiz duel's data between server messages: both sides' ten questions with their texts and
// answers (answer 1 is always the right one; the duel screen shuffles the buttons), the
// opponent's record, the match kind and the result. Questions are read through the quiz
// database's fixed table list with a bound row, never through SQL text made from the numbers
// the server sends. Main thread only; created on first use and kept for the run.
#include <cstddef>
#include <cstdint>

#include "Core/UTF8String.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Seams/BattleReplySeams.h"

namespace Dunmarrow {
namespace GameNet {

// A question key: the same two 16-bit values on the wire.
struct SPkQuestionInfo {
    uint16_t wType = 0;
    uint16_t wRow = 0;
};

// The opponent of a real duel (26 bytes on the wire).
struct SPkOtherPlayerBaseInfo {
    static constexpr size_t kSize = 26;
    uint8_t byFirst = 0;  // 1: the player answers first at each question number
    uint8_t bySex = 0;    // selects the opponent's figure
    char szName[24] = {};
    void Read(const uint8_t* bytes);
};

// The 9-byte duel state of the (6,17) push.
struct SSCPKBattleInfo {
    static constexpr size_t kSize = 9;
    enum EAction : uint8_t { kAnswer = 1, kGrab = 2, kChange = 3 };
    uint8_t byAction = 0;
    uint8_t byTurn = 0;    // 1 the player's turn, 0 the opponent's
    uint8_t byNumber = 0;  // question number
    int8_t cFirstRight = 0;
    int8_t cSecondRight = 0;
    uint8_t byData[4] = {};  // answer: 32-bit right flag; grab: 8-bit result; change: the new key

    void Read(const uint8_t* bytes);
    uint32_t RightFlag() const;
    uint8_t GrabResult() const { return byData[0]; }
    SPkQuestionInfo ChangedKey() const;
};

}  // namespace GameNet

// The type words of question types 1..6; index 0 is "None".
extern const char* const g_QuestionType[7];

struct SPkQuestionBlock {
    static constexpr size_t kAnswerSize = 128;
    Extern::CUTF8String sText;
    char szAnswer[4][kAnswerSize] = {};  // [0] is the right one
};

struct AllQuestionInfo {
    GameNet::SPkQuestionInfo sKey[IPkToTheEndData::kQuestions];
    SPkQuestionBlock sBlock[IPkToTheEndData::kQuestions];
    void Clear();
};

class CPkToTheEndData : public IPkToTheEndData {
public:
    enum ESide { kMine = 1, kOther = 2 };
    enum EMatchKind : uint8_t { kRealOpponent = 1, kRobot = 2 };
    enum EResult : uint8_t { kWin = 1, kDraw = 2, kLoss = 3 };

    static CPkToTheEndData* SharePkToTheEndData();
    // Tests only: clears every field, as on creation.
    static void ResetForTests();

    void InitializeData();

    void setMatchState(int state) override { m_byMatchKind = static_cast<uint8_t>(state); }
    void setOtherPlayerBaseInfo(const uint8_t* opponent) override;
    void setOtherPlayerBaseInfo(const GameNet::SPkOtherPlayerBaseInfo* opponent);
    // A robot: the player moves first, a random gender and a random role name.
    void setOtherPlayerBaseInfo() override;
    void creatQuestionData(int slot, int side) override;
    void setQuestionData(int slot, int side, int questionType, int questionRow) override;
    void setQuestionData(int slot, int side, const GameNet::SPkQuestionInfo* key);
    // The opponent's new question at the duel screen's current question number.
    void otherChangeQuestion(const GameNet::SPkQuestionInfo* key);
    // The same at a given question number 1..10 (others are refused with a log line).
    void otherChangeQuestion(const GameNet::SPkQuestionInfo* key, int questionNumber);
    void setResult(int result, int pointsWon, int bonusPoints) override;

    // Side 1 or 2; null for any other side.
    AllQuestionInfo* QuestionSet(int side);

    // The fields, in order.
    AllQuestionInfo m_sMyQuestion;
    AllQuestionInfo m_sOtherQuestion;
    GameNet::SPkOtherPlayerBaseInfo m_sOtherInfo;
    GameNet::SRankBaseInfo m_aTopInfo[3];
    uint8_t m_byMatchKind = 0;
    uint8_t m_byResult = 0;
    int32_t m_iPoints = 0;
    int32_t m_iBonus = 0;
    int32_t m_iSelfRank = 0;
    int32_t m_iTopCount = 0;

private:
    CPkToTheEndData() = default;
    // A random row of the type's table into the slot (random-row query).
    void SqliteDB(int type, int slot, AllQuestionInfo& set);
    // Row `row` of the type's table (exact-row query); a row outside the table falls back to a
    // random row.
    void SqliteDB(int type, int row, int slot, AllQuestionInfo& set);
};

}  // namespace Dunmarrow
