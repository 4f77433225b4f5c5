// The rows of the sample guide table against what the mask and the screens expect of them.
#include <gtest/gtest.h>

#include <set>

#include "UI/Common/CommonFunc.h"
#include "sample_guide.h"

namespace guidetabletest {
namespace {

bool fingerOnly(const SFreshmanGuide& r) { return r.iArrowOnly == 1; }
bool advances(const SFreshmanGuide& r) { return r.iStepKind == 1; }
bool dialogue(const SFreshmanGuide& r) { return !fingerOnly(r) && !advances(r); }

using SampleRows = SampleGuide;

TEST_F(SampleRows, EveryStepTheScreensNameHasARow) {
    const int named[] = {
        1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007,  // the battle screen and the mask
        1101, 1107, 1110, 1118,                          // prologue hand-off, lineup jump, mission list
        1141, 1142, 1143, 1144,                          // equipment detail and enhance
        1180, 1181,                                      // skills, the first day's last words
        1188, 1189, 1190, 1191, 1192,                    // side bar gifts, events hub, bottom bar, arena
        1200, 1300, 1400, 1500,                          // held at login below their levels
        1306, 1307, 1406, 1408, 1411, 1413, 1508,        // friends, refine, mail, ShengGe
        1600, 1601, 1602, 1603, 1604, 1605,              // elite mini-guide and the skip id
    };
    for (int id : named) EXPECT_NE(row(id), nullptr) << id;
    // Leaving the mission list at 1118 moves to 1117 + the chosen mission's last digit.
    const SChapterBaseData* node = tables_->m_ChapterBaseData.GetChapterBaseByID(101);
    ASSERT_NE(node, nullptr);
    for (int mission : node->aiMission) {
        if (mission != 0) {
            EXPECT_NE(row(1117 + mission % 10), nullptr) << "mission " << mission;
        }
    }
}

TEST_F(SampleRows, EveryStepGroupTheScreensTestHasARow) {
    // The groups 1 to 51 the screens name, but 17 (no screen tests it), 12 (the win screen's entry
    // would advance a step that is never shown; the sample shows its win steps through group 51)
    // and 41 (a claimed star reward, out of the sample stars' reach during the guide).
    std::set<int> groups;
    for (const SFreshmanGuide& r : guide().rows()) groups.insert(r.iStepGroup);
    for (int group = 1; group <= 51; ++group) {
        if (group == 12 || group == 17 || group == 41) continue;
        EXPECT_EQ(groups.count(group), 1u) << "group " << group;
    }
}

TEST_F(SampleRows, RowsChainAndResumeOnRows) {
    ASSERT_GT(guide().GetGuideNum(), 0);
    std::set<int> ids;
    for (const SFreshmanGuide& r : guide().rows()) {
        EXPECT_TRUE(ids.insert(r.iGuideId).second) << "row " << r.iGuideId << " twice";
        ASSERT_NE(r.szText, nullptr) << r.iGuideId;
        EXPECT_NE(r.szText[0], '\0') << r.iGuideId;
        EXPECT_TRUE(r.iArrowOnly == 0 || r.iArrowOnly == 1) << r.iGuideId;
        EXPECT_TRUE(r.iStepKind == 0 || r.iStepKind == 1) << r.iGuideId;
        if (advances(r)) {
            EXPECT_NE(row(r.iGuideId + 1), nullptr) << r.iGuideId << " advances to a missing row";
        }
        // A relogin sets the id to the resume step; the home screen then shows the step after it.
        if (r.iResume != kGuideOverId) {
            EXPECT_NE(row(r.iResume), nullptr) << r.iGuideId << " resumes at " << r.iResume;
            EXPECT_NE(row(r.iResume + 1), nullptr) << r.iGuideId << " resumes before " << r.iResume + 1;
        }
        // A deferred row waits inside its predecessor's mask: it must follow it on one screen.
        if (r.iIndicator != 0) {
            const SFreshmanGuide* before = row(r.iGuideId - 1);
            ASSERT_NE(before, nullptr) << r.iGuideId;
            EXPECT_TRUE(advances(*before) && before->iLayer == r.iLayer && before->iEndMark == 0) << r.iGuideId;
        }
    }
}

TEST_F(SampleRows, SpecialStepsHaveTheKindsTheMaskExpects) {
    // Dialogues that hand over, and where they hand over to.
    const int handOffs[][2] = {{1007, 1101}, {1181, 1300}, {1307, 1400}, {1408, 1500}, {1508, kGuideOverId}};
    for (const auto& h : handOffs) {
        ASSERT_NE(row(h[0]), nullptr);
        EXPECT_TRUE(dialogue(*row(h[0]))) << h[0];
        if (h[1] != kGuideOverId) {
            EXPECT_NE(row(h[1]), nullptr) << h[1];
        }
    }
    for (int id = 1000; id <= 1007; ++id) EXPECT_EQ(row(id)->iLayer, 30) << id;
    // 1001 ends its group: the mask waits 3 s and then shows 1002 on the same screen.
    EXPECT_TRUE(fingerOnly(*row(1001)) && advances(*row(1001)) && row(1001)->iEndMark != 0);
    // 1003 and 1005 point at buttons below the mask. 1006 waits for the QTE mark and talks over
    // it (the battle screen hides its shade): a panel, as the mark's place depends on the figure.
    for (int id : {1003, 1005}) EXPECT_TRUE(fingerOnly(*row(id)) && advances(*row(id))) << id;
    EXPECT_TRUE(!fingerOnly(*row(1006)) && advances(*row(1006)) && row(1006)->iIndicator != 0);
    EXPECT_NE(row(1006)->iEndMark, 0) << "the mask goes so that the mark can be hit";
    // The elite mini-guide ends on a finger step without advance: (2,33) and game flag 14.
    EXPECT_TRUE(fingerOnly(*row(1604)) && !advances(*row(1604)));
    // The prologue's hand-off is shown on the home screen; the level-gated starts are not.
    EXPECT_EQ(row(1101)->iResume, 1101);
    for (int id : {1300, 1400, 1500}) EXPECT_NE(row(id)->iResume, id) << id;
    EXPECT_EQ(row(1605)->iResume, kGuideOverId) << "a skipped guide stays over after a relogin";
}

}  // namespace
}  // namespace guidetabletest
