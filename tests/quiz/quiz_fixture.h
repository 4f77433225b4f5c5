#pragma once
// The home fixture with the quiz registered over a question database of its own:
//   type 1: 4 rows, ids 1..4;         type 2: 3 rows whose ids (10, 17, 30) are not positions;
//   type 3: no rows;                  type 4: 5 rows, row 1's right answer 200 bytes long;
//   types 5 and 6: 12 rows each.
// Texts read "<type>.<id> question" and "<type>.<id> answer <n>" (answer 1 the right one).
#include <cstdio>
#include <string>
#include <vector>

#include "Core/Random.h"
#include "Data/db/Sqlite3DB.h"
#include "Data/doc/QuizRobotData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Quiz/PkToTheEndData.h"
#include "UI/Quiz/PkToTheEndLayer.h"
#include "UI/Quiz/QuizScreens.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"
#include "question_source.h"
#include "test_support/temp_dir.h"

namespace quiztest {

using namespace Dunmarrow;

inline constexpr const char kPhrase[] = "00112233445566778899aabbccddeeff";

inline std::string questionText(int type, int id) { return std::to_string(type) + "." + std::to_string(id) + " question"; }
inline std::string answerText(int type, int id, int n) {
    return std::to_string(type) + "." + std::to_string(id) + " answer " + std::to_string(n);
}

class QuizTest : public homebarstest::HomeTest {
protected:
    static void SetUpTestSuite() {
        HomeTest::SetUpTestSuite();
        dir_ = new dmtest::TempDir();
        const std::vector<std::vector<long long>> ids = {
            {1, 2, 3, 4}, {10, 17, 30}, {}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
        std::vector<std::vector<quizdb::Question>> tables(6);
        for (int t = 0; t < 6; ++t) {
            for (long long id : ids[t]) {
                quizdb::Question q;
                q.id = id;
                q.text = questionText(t + 1, static_cast<int>(id));
                for (int a = 0; a < 4; ++a) q.answers[a] = answerText(t + 1, static_cast<int>(id), a + 1);
                tables[t].push_back(q);
            }
        }
        std::string longAnswer;
        for (int i = 0; i < 100; ++i) longAnswer += "\xC3\xA9";  // 100 two-byte characters
        tables[3][0].answers[0] = longAnswer;
        std::string error;
        ASSERT_TRUE(quizdb::WriteQuizDatabase(dir_->file("quiz.db"), kPhrase, tables, error)) << error;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
        HomeTest::TearDownTestSuite();
    }

    void SetUp() override {
        HomeTest::SetUp();
        DB::CSqlite3DB::StaticDestroy();
        DB::CSqlite3DB* db = DB::CSqlite3DB::sharedSqlite3DB();
        db->SetDatabasePath(dir_->file("quiz.db"));
        ASSERT_TRUE(db->SetPassPhrase(kPhrase));
        RegisterQuizScreens();
        CPkToTheEndData::ResetForTests();
        Data::g_player.GetMutablePlayerData().byGender = 0;
        Data::g_player.GetMutablePlayerData().byPkCount = 0;
        Random::Seed(7);
        savedRobots_ = g_iPkRobootNum;
    }
    void TearDown() override {
        // A failed test shows the duel's own console lines.
        if (HasFailure())
            for (const std::string& line : console_)
                if (line.find("quiz") != std::string::npos || line.find("ERROR") != std::string::npos)
                    std::printf("console: %s\n", line.c_str());
        g_iPkRobootNum = savedRobots_;
        DB::CSqlite3DB::StaticDestroy();
        HomeTest::TearDown();
    }

    static CPkToTheEndData* data() { return CPkToTheEndData::SharePkToTheEndData(); }

    // Runs frames of `step` seconds for `seconds` in all.
    void advance(float seconds, float step = 0.1f) {
        const int frames = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) frame(step);
    }

    // A duel of `kind` with known questions: the player's slot i holds type 5 row i + 1, the
    // opponent's type 6 row i + 1. Opens interface 18 and runs the 3-second countdown.
    CPkToTheEndLayer* startDuel(int kind, int firstMover = 1, bool runCountdown = true) {
        data()->setMatchState(kind);
        uint8_t record[26] = {static_cast<uint8_t>(firstMover), 1};
        data()->setOtherPlayerBaseInfo(record);
        for (int i = 0; i < 10; ++i) {
            data()->setQuestionData(i, 1, 5, i + 1);
            data()->setQuestionData(i, 2, 6, i + 1);
        }
        Game::CRootScene::OpenInterface(18);
        if (runCountdown) advance(3.0f);
        return g_pPkToTheEndScreen;
    }

    static eng::ui::Widget* widget(const char* path) {
        return g_pPkToTheEndScreen ? LoginLayouts::FindWidget(g_pPkToTheEndScreen->getLayoutRoot(), path) : nullptr;
    }
    static std::string text(const char* path) {
        auto* label = dynamic_cast<eng::ui::Label*>(widget(path));
        return label ? label->getStringValue() : "<none>";
    }
    static std::string answerOn(int button) {
        const char* paths[] = {"btn1/Label", "btn2/Label", "btn3/Label", "btn4/Label"};
        return text(paths[button]);
    }
    static bool touchable(const char* path) {
        eng::ui::Widget* w = widget(path);
        return w && w->isTouchEnabled();
    }
    static bool dimmed(const char* path) {
        eng::ui::Widget* w = widget(path);
        return w && w->getColor().r == 66;
    }

    // The payloads of the (6,17) requests sent.
    std::vector<std::vector<uint8_t>> answers() const {
        std::vector<std::vector<uint8_t>> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == 6 && s.id == 17) out.push_back(s.payload);
        return out;
    }

    static inline dmtest::TempDir* dir_ = nullptr;

private:
    int savedRobots_ = 0;
};

}  // namespace quiztest
