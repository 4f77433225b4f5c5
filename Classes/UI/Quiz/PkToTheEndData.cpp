/*
 * Holds both sides' quiz questions and fills them from the question tables. A request names a slot
 * and a side: creatQuestionData draws a random type and row, while setQuestionData asks for a
 * given key, and both end in one of the SqliteDB overloads. These check type and result before
 * they write, so a refused request leaves key and texts of the slot matching each other. The Read
 * methods turn message bytes into the records that the duel screen works with.
 */
#include "UI/Quiz/PkToTheEndData.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Core/Random.h"
#include "Data/db/QuizSchema.h"
#include "Data/db/Sqlite3DB.h"
#include "Data/doc/GameDataManager.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Quiz/PkToTheEndLayer.h"

namespace Dunmarrow {

const char* const g_QuestionType[7] = {"None", "Science", "Lifestyle", "History", "Geography", "Sport", "Etertainment"};

namespace GameNet {

// Byte 0, byte 1 and 24 name bytes make the 26 of kSize. The length is not passed in, so the
// caller must have that many bytes ready.
void SPkOtherPlayerBaseInfo::Read(const uint8_t* bytes) {
    byFirst = bytes[0];
    bySex = bytes[1];
    std::memcpy(szName, bytes + 2, sizeof szName);
}

// Five single bytes and four data bytes make the 9 of kSize, which the caller must supply. The two
// counts are signed, so a byte of 0xFF reads as -1.
void SSCPKBattleInfo::Read(const uint8_t* bytes) {
    byAction = bytes[0];
    byTurn = bytes[1];
    byNumber = bytes[2];
    cFirstRight = static_cast<int8_t>(bytes[3]);
    cSecondRight = static_cast<int8_t>(bytes[4]);
    std::memcpy(byData, bytes + 5, sizeof byData);
}

// Low byte first: 01 00 00 00 gives 1. Each byte is widened to 32 unsigned bits before its shift,
// because shifting an int by 24 could reach the sign bit.
uint32_t SSCPKBattleInfo::RightFlag() const {
    return uint32_t{byData[0]} | uint32_t{byData[1]} << 8 | uint32_t{byData[2]} << 16 | uint32_t{byData[3]} << 24;
}

// Two 16-bit values, low byte first: 03 00 2C 01 gives type 3 and row 300. Meaningful only when
// byAction is kChange.
SPkQuestionInfo SSCPKBattleInfo::ChangedKey() const {
    SPkQuestionInfo key;
    key.wType = static_cast<uint16_t>(byData[0] | byData[1] << 8);
    key.wRow = static_cast<uint16_t>(byData[2] | byData[3] << 8);
    return key;
}

}  // namespace GameNet

// A cleared key has type 0, which lies outside the valid question types.
void AllQuestionInfo::Clear() {
    for (int i = 0; i < IPkToTheEndData::kQuestions; ++i) {
        sKey[i] = GameNet::SPkQuestionInfo();
        sBlock[i].sText.Clear();
        std::memset(sBlock[i].szAnswer, 0, sizeof sBlock[i].szAnswer);
    }
}

namespace {

CPkToTheEndData* s_pData = nullptr;

// Column 0 holds the row's id, column 1 the question and columns 2 to 5 the four answers, the
// right one first.
constexpr int kTextColumn = 1;
constexpr int kFirstAnswerColumn = 2;

// A database cell as shown: its valid UTF-8 prefix (a null cell is empty).
std::string cellText(const char* cell) { return cell ? FieldText(cell, std::strlen(cell)) : std::string(); }

// Fills a slot's block from data row `row` of the last result.
void fillBlock(const DB::SQueryResult& result, int row, SPkQuestionBlock& block) {
    block.sText.setContent(cellText(result.cell(row, kTextColumn)).c_str());
    for (int a = 0; a < 4; ++a) {
        const std::string answer = cellText(result.cell(row, kFirstAnswerColumn + a));
        // Keeps at most 127 bytes and ends on a whole character. The buffer is zeroed first, which
        // supplies the terminator and wipes what is left of a longer earlier answer.
        const size_t kept = Utf8CutLength(answer.data(), answer.size(), SPkQuestionBlock::kAnswerSize - 1);
        std::memset(block.szAnswer[a], 0, SPkQuestionBlock::kAnswerSize);
        std::memcpy(block.szAnswer[a], answer.data(), kept);
    }
}

// Slots run from 0 to 9, while question numbers run from 1 to 10. The caller passes its own name
// so that the log points to it.
bool slotInRange(int slot, const char* function) {
    if (slot >= 0 && slot < IPkToTheEndData::kQuestions) return true;
    LOG_TRACE_FATAL(function, __LINE__, "quiz question slot %d out of range", slot);
    return false;
}

bool typeInRange(int type, const char* function) {
    if (type >= DB::kQuestionTypeFirst && type <= DB::kQuestionTypeLast) return true;
    LOG_TRACE_FATAL(function, __LINE__, "quiz question type %d out of range: slot unchanged", type);
    return false;
}

}  // namespace

CPkToTheEndData* CPkToTheEndData::SharePkToTheEndData() {
    if (!s_pData) {
        s_pData = new CPkToTheEndData();
        s_pData->InitializeData();
    }
    return s_pData;
}

void CPkToTheEndData::ResetForTests() {
    CPkToTheEndData* data = SharePkToTheEndData();
    data->InitializeData();
    data->m_byMatchKind = 0;
    data->m_byResult = 0;
    data->m_iPoints = 0;
    data->m_iBonus = 0;
    data->m_iTopCount = 0;
}

// Leaves the match kind, result, points, bonus and top count as they are; ResetForTests clears
// those itself.
void CPkToTheEndData::InitializeData() {
    m_sMyQuestion.Clear();
    m_sOtherQuestion.Clear();
    m_sOtherInfo = GameNet::SPkOtherPlayerBaseInfo();
    for (GameNet::SRankBaseInfo& top : m_aTopInfo) top = GameNet::SRankBaseInfo();
    m_iSelfRank = 0;
}

// A null pointer keeps the previous opponent; any other must point at 26 bytes.
void CPkToTheEndData::setOtherPlayerBaseInfo(const uint8_t* opponent) {
    if (!opponent) return;
    m_sOtherInfo.Read(opponent);
}

void CPkToTheEndData::setOtherPlayerBaseInfo(const GameNet::SPkOtherPlayerBaseInfo* opponent) {
    if (opponent) m_sOtherInfo = *opponent;
}

void CPkToTheEndData::setOtherPlayerBaseInfo() {
    // Starting from an empty record zeroes szName, so the copy below needs to write no terminator
    // and a missing name stays an empty string.
    m_sOtherInfo = GameNet::SPkOtherPlayerBaseInfo();
    m_sOtherInfo.byFirst = 1;
    m_sOtherInfo.bySex = static_cast<uint8_t>(Random::Next() & 1);
    const char* name = GGameDataMgr ? GGameDataMgr->m_RoleNameBaseData.GetRoleNameBase() : nullptr;
    if (!name) return;
    // The name buffer may hold more than the field: cut at a character, keep the terminator.
    const size_t length = strnlen(name, CRoleNameBaseData::kNameSize);
    const size_t kept = Utf8CutLength(name, length, sizeof m_sOtherInfo.szName - 1);
    std::memcpy(m_sOtherInfo.szName, name, kept);
}

AllQuestionInfo* CPkToTheEndData::QuestionSet(int side) {
    if (side == kMine) return &m_sMyQuestion;
    if (side == kOther) return &m_sOtherQuestion;
    return nullptr;
}

void CPkToTheEndData::creatQuestionData(int slot, int side) {
    AllQuestionInfo* set = QuestionSet(side);
    if (!set || !slotInRange(slot, __FUNCTION__)) return;
    // The remainder 0 to 5 is added to the first type, so a remainder of 2 picks the third.
    const int type = DB::kQuestionTypeFirst + static_cast<int>(Random::Next() % 6);
    SqliteDB(type, slot, *set);
}

void CPkToTheEndData::setQuestionData(int slot, int side, int questionType, int questionRow) {
    GameNet::SPkQuestionInfo key;
    key.wType = static_cast<uint16_t>(questionType);
    key.wRow = static_cast<uint16_t>(questionRow);
    // Catches numbers that do not fit 16 bits: 65537 would be stored as 1 and -1 as 65535, and
    // both then differ from what was passed in.
    if (questionType != key.wType || questionRow != key.wRow) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "quiz question key %d/%d out of range", questionType, questionRow);
        return;
    }
    setQuestionData(slot, side, &key);
}

void CPkToTheEndData::setQuestionData(int slot, int side, const GameNet::SPkQuestionInfo* key) {
    AllQuestionInfo* set = QuestionSet(side);
    if (!set || !key || !slotInRange(slot, __FUNCTION__)) return;
    // The key is stored with its texts only, so a refused key leaves the whole slot as it was.
    SqliteDB(key->wType, key->wRow, slot, *set);
}

void CPkToTheEndData::otherChangeQuestion(const GameNet::SPkQuestionInfo* key) {
    // Without a duel screen the number is 0, which the other overload refuses.
    otherChangeQuestion(key, CurrentPkQuestionNumber());
}

void CPkToTheEndData::otherChangeQuestion(const GameNet::SPkQuestionInfo* key, int questionNumber) {
    if (questionNumber < 1 || questionNumber > kQuestions) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "quiz question number %d out of range", questionNumber);
        return;
    }
    setQuestionData(questionNumber - 1, kOther, key);
}

void CPkToTheEndData::setResult(int result, int pointsWon, int bonusPoints) {
    m_byResult = static_cast<uint8_t>(result);
    m_iPoints = pointsWon;
    m_iBonus = bonusPoints;
}

// Draws from the rows the query returned. With 200 rows and a random value of 205 the remainder is
// 5, so the key stores row 6 and the block is filled from result row 5, which counts from 0.
void CPkToTheEndData::SqliteDB(int type, int slot, AllQuestionInfo& set) {
    if (!typeInRange(type, __FUNCTION__)) return;
    DB::CSqlite3DB* db = DB::CSqlite3DB::sharedSqlite3DB();
    if (!db->QueryQuestionTable(type)) return;  // the wrapper logged why
    const DB::SQueryResult result = db->getQuery();
    if (result.rows <= 0 || result.columns < DB::kQuestionColumns) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "quiz table %s has no questions: slot %d unchanged",
                        DB::QuestionTableName(type), slot);
        return;
    }
    const int row = 1 + static_cast<int>(Random::Next() % result.rows);
    set.sKey[slot].wType = static_cast<uint16_t>(type);
    set.sKey[slot].wRow = static_cast<uint16_t>(row);
    fillBlock(result, row - 1, set.sBlock[slot]);
}

// Fills the slot with one given row. A row below 1 or one the table lacks is replaced by a random
// row of the same type, so the stored key can differ from the one asked for. A bad type, a failed
// query or an unusable result changes nothing.
void CPkToTheEndData::SqliteDB(int type, int row, int slot, AllQuestionInfo& set) {
    if (!typeInRange(type, __FUNCTION__)) return;
    DB::CSqlite3DB* db = DB::CSqlite3DB::sharedSqlite3DB();
    // Row 0 would be the header of the result table: it counts as a row beyond the table.
    if (row < 1) return SqliteDB(type, slot, set);
    if (!db->QueryQuestionRow(type, row)) return;
    const DB::SQueryResult result = db->getQuery();
    if (result.rows < 1) return SqliteDB(type, slot, set);
    if (result.columns < DB::kQuestionColumns) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "quiz table %s has %d columns: slot %d unchanged",
                        DB::QuestionTableName(type), result.columns, slot);
        return;
    }
    const char* idText = result.cell(0, 0);
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old value would make a good id look
    // bad. The test below also refuses text without leading digits and ids that do not fit the
    // 16-bit wRow.
    errno = 0;
    const long id = idText ? std::strtol(idText, &end, 10) : 0;
    if (!idText || end == idText || errno != 0 || id < 0 || id > UINT16_MAX) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "quiz table %s row %d has no usable id: slot %d unchanged",
                        DB::QuestionTableName(type), row, slot);
        return;
    }
    set.sKey[slot].wType = static_cast<uint16_t>(type);
    // The key takes the id read from the row, and it is written only after every check has passed.
    set.sKey[slot].wRow = static_cast<uint16_t>(id);
    fillBlock(result, 0, set.sBlock[slot]);
}

}  // namespace Dunmarrow
