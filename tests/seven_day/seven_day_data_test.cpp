// The carnival's UI data: the open day from the countdown, the start day of a task type, the
// countdown tick and the refusals of bad types, days, pages and ids.
#include <gtest/gtest.h>

#include "Data/doc/SevenDayData.h"
#include "UI/SevenDay/SevenDayUIData.h"
#include "engine/console.h"

namespace {

using namespace Dunmarrow;
constexpr int kDay = CSevenDayUIData::kSecondsPerDay;

TEST(SevenDayData, OpenDayFollowsTheWholeDaysLeft) {
    // The open day is 7 minus the whole days left: 6.5 days hold 6 whole days, so day 1, and one
    // second under 6 days holds 5, so day 2. A full 7 days gives 0. Zero and negative countdowns
    // still read as day 7, but the carnival then counts as closed.
    const struct {
        int seconds;
        int openDay;
    } cases[] = {{kDay * 13 / 2, 1}, {kDay / 2, 7}, {kDay * 7, 0}, {kDay * 6, 1}, {kDay * 6 - 1, 2}, {0, 7}, {-5, 7}};
    for (const auto& c : cases) {
        CSevenDayUIData data;
        data.setCDTime(c.seconds);
        EXPECT_EQ(data.getOpenDay(), c.openDay) << c.seconds;
        EXPECT_EQ(data.IsSevenDayOpen(), c.seconds > 0) << c.seconds;
    }
}

TEST(SevenDayData, AReportBeforeItsTypesStartDayIsDroppedForGood) {
    CSevenDayUIData data;
    data.setTypeStartDay(ATT_ARENA, 3);
    data.setCDTime(kDay * 6);  // day 1
    data.addSevenDayTypeProgress(ATT_ARENA, 4);
    EXPECT_EQ(data.getStoredProgress(ATT_ARENA), 0);
    data.setCDTime(kDay * 4);  // day 3
    data.addSevenDayTypeProgress(ATT_ARENA, 2);
    EXPECT_EQ(data.getStoredProgress(ATT_ARENA), 2) << "the early report is not counted later";

    SSevenDayCarnivalData row;
    row.iProgressType = ATT_ARENA;
    EXPECT_EQ(data.getSevenDayTypeProgress(&row), 2);
    // With six days left it is day 1 again, before start day 3, so the start day is checked on
    // reading as well as on adding.
    data.setCDTime(kDay * 6);
    EXPECT_EQ(data.getSevenDayTypeProgress(&row), 0) << "before the start day the progress reads 0";
}

TEST(SevenDayData, TheCountdownFallsOneSecondAFrameAtMostAndStopsAtZero) {
    CSevenDayUIData data;
    data.setCDTime(2);
    // Fractions carry over between frames: the first 0.6 takes nothing off, the second makes 1.2
    // and takes one second off.
    data.tickTime(0.6f);
    EXPECT_EQ(data.getCDTime(), 2);
    data.tickTime(0.6f);
    EXPECT_EQ(data.getCDTime(), 1);
    data.tickTime(5.0f);
    EXPECT_EQ(data.getCDTime(), 0) << "one second per frame at most";
    data.tickTime(5.0f);
    EXPECT_EQ(data.getCDTime(), 0);
    EXPECT_EQ(data.getOpenDay(), 7);
}

TEST(SevenDayData, BadTypesDaysPagesAndAnEleventhIdAreRefused) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it must be unset before the test returns.
    eng::Console::setSink([&](const std::string& line) { lines.push_back(line); });
    CSevenDayUIData data;
    data.setCDTime(kDay);
    // Types run from 1 to 20; 0 and 21 lie just outside the two ends.
    for (int type : {0, 21, -1}) {
        data.setSevenDayTypeProgressFromSever(type, 5);
        data.addSevenDayTypeProgress(type, 5);
        data.setTypeStartDay(type, 1);
        SSevenDayCarnivalData row;
        row.iProgressType = type;
        EXPECT_EQ(data.getSevenDayTypeProgress(&row), 0) << type;
        EXPECT_EQ(data.getStoredProgress(type), 0) << type;
    }
    data.setSevenDayTypeProgressFromSever(20, 5);
    EXPECT_EQ(data.getStoredProgress(20), 5) << "type 20 is a type";

    // The setter counts days 1 to 7 and pages 1 to 3, while getUIItemInfo counts both from 0: day
    // 2, page 3 below is read back as (1, 2).
    for (const auto& [day, page] : {std::pair{0, 1}, {8, 1}, {1, 0}, {1, 4}}) data.setSevenDayUIItemInfo(day, page, 99);
    for (int d = 0; d < 7; ++d)
        for (int p = 0; p < 3; ++p) EXPECT_EQ(data.getUIItemInfo(d, p)->iCount, 0);
    EXPECT_EQ(data.getUIItemInfo(7, 0), nullptr);
    EXPECT_EQ(data.getUIItemInfo(0, -1), nullptr);

    for (int id = 1; id <= 11; ++id) data.setSevenDayUIItemInfo(2, 3, id);
    const SSevenDayUIItemInfo* cell = data.getUIItemInfo(1, 2);
    EXPECT_EQ(cell->iCount, 10);
    // The tenth slot still holds 10, so id 11 was dropped and did not overwrite it.
    EXPECT_EQ(cell->aiId[9], 10);
    eng::Console::setSink(nullptr);
    int asserts = 0;
    bool namedSetId = false, namedOperation = false;
    for (const std::string& line : lines) {
        asserts += line.find("Assert failed") != std::string::npos;
        namedSetId |= line.find("setID") != std::string::npos;
        namedOperation |= line.find("addSevenDayTypeProgress") != std::string::npos;
    }
    // Three bad types with four asserts each, four bad day and page pairs and the eleventh id make
    // 17, taken as a lower bound.
    EXPECT_GE(asserts, 3 * 4 + 4 + 1);
    EXPECT_TRUE(namedSetId);
    EXPECT_TRUE(namedOperation);
}

}  // namespace
