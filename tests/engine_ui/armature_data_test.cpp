/*
 * Exercises the armature parser and the look-ups on its result, from a data file on disk and from
 * JSON text built in the code. A successful parse hands over armatures whose bones and movements
 * are found by name, and a refused one hands over an error text and no armatures at all. The tests
 * of good input therefore assert that the parse succeeded before they touch the first armature.
 * The rejection table pairs each broken text with a part of the message it must produce, which in
 * many rows includes the path of the faulty value.
 */
#include "engine/armature/armature_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string. The parser refuses that as malformed JSON,
// so the caller's assertion on ok stops the test there.
std::string readDataFile(const std::string& name) {
    std::ifstream in(std::string(DM_SOURCE) + "/tests/engine_ui/data/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ArmatureFileParse, ReadsArmaturesBonesMovementsAndSortedEvents) {
    const auto r = eng::parseArmatureFile(readDataFile("json/texture/fx/hit01.ExportJson"));
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.file.armatures.size(), 1u);
    EXPECT_EQ(r.file.images, std::vector<std::string>{"json/texture/fx/hit01.png"});
    EXPECT_EQ(r.file.sheets, std::vector<std::string>{"json/texture/fx/hit01.plist"});
    const auto& a = *r.file.armatures[0];
    EXPECT_EQ(a.name, "hit01");
    EXPECT_FLOAT_EQ(a.width, 200);
    EXPECT_FLOAT_EQ(a.offsetX, -100);
    ASSERT_NE(a.bone("Layer2"), nullptr);
    EXPECT_EQ(a.bone("Layer2")->parent, "Layer1");
    EXPECT_EQ(a.movementIndex("idle"), 1);
    EXPECT_EQ(a.movementIndex("nope"), -1);
    const auto* play = a.movement("play");
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->events.size(), 2u);
    EXPECT_EQ(play->events[0].name, "shake");  // file order was 4, 2: events are kept in frame order
    // With the two events in frame order, the one at frame 4 comes second.
    EXPECT_EQ(play->events[1].frame, 4);
    // 4 frames at speed 0.5 and 60 fps, then twice as fast.
    EXPECT_FLOAT_EQ(a.movement("idle")->seconds(), 4.0f / 30.0f);
    EXPECT_FLOAT_EQ(a.movement("idle")->seconds(2.0f), 4.0f / 60.0f);
}

// One armature "a" with `bones` bones, each the parent of the next, and `movements` movements.
std::string armature(size_t bones, size_t movements, const std::string& name = "a") {
    // The name goes into the JSON as it is, so it must not contain characters that would need
    // escaping.
    std::string text = "{\"name\":\"" + name + "\",\"bones\":[";
    for (size_t i = 0; i < bones; ++i) {
        text += (i ? "," : "") + std::string("{\"name\":\"b") + std::to_string(i) + "\"";
        // Each parent is written before its child, which the parser requires. Three bones give b0
        // without a parent, b1 under b0 and b2 under b1.
        if (i) text += ",\"parent\":\"b" + std::to_string(i - 1) + "\"";
        text += "}";
    }
    text += "],\"movements\":[";
    for (size_t i = 0; i < movements; ++i)
        text += (i ? "," : "") + std::string("{\"name\":\"m") + std::to_string(i) + "\",\"frames\":2}";
    return text + "]}";
}

TEST(ArmatureFileParse, ArmatureAtTheLimitsFindsEveryNameByItsIndex) {
    // Leaves the object and its armatures array open, so each text built on it has to end with
    // "]}".
    const std::string head = R"({"format":"dm-armature","version":1,"armatures":[)";
    const auto r = eng::parseArmatureFile(head + armature(eng::kMaxArmatureBones, eng::kMaxArmatureMovements) + "]}");
    ASSERT_TRUE(r.ok) << r.error;
    const eng::ArmatureData& a = *r.file.armatures[0];
    ASSERT_EQ(a.bones.size(), eng::kMaxArmatureBones);
    // The first, one in the middle and the last. The same numbers serve for bones and movements,
    // so both need at least that many entries.
    for (size_t i : {size_t(0), size_t(511), eng::kMaxArmatureBones - 1}) {
        ASSERT_NE(a.bone("b" + std::to_string(i)), nullptr) << i;
        // Compares addresses: the look-up returns a pointer into the bones vector itself, not a
        // copy.
        EXPECT_EQ(a.bone("b" + std::to_string(i)), &a.bones[i]);
        EXPECT_EQ(a.movementIndex("m" + std::to_string(i)), static_cast<int>(i));
    }
    // Names are numbered from zero, so with 1024 entries the last is b1023 and b1024 is the first
    // that does not exist.
    EXPECT_EQ(a.bone("b1024"), nullptr);
    EXPECT_EQ(a.movement("m1024"), nullptr);

    // Data put together by hand, without the index, is still searched.
    eng::ArmatureData hand;
    // Pushed straight into the vector, past addMovement(), so no index entry is made for it.
    hand.movements.push_back(eng::MovementData{"walk", 3, false, 1.0f, {}});
    EXPECT_EQ(hand.movementIndex("walk"), 0);
    EXPECT_TRUE(hand.addMovement(eng::MovementData{"run", 3, false, 1.0f, {}}));
    // The duplicate is noticed although the first "walk" was never indexed. The refused call adds
    // nothing, and "run" keeps position 1.
    EXPECT_FALSE(hand.addMovement(eng::MovementData{"walk", 3, false, 1.0f, {}}));
    EXPECT_EQ(hand.movementIndex("run"), 1);
}

TEST(ArmatureFileParse, RejectsBadFilesWithThePathOfTheFault) {
    const std::string head = R"({"format":"dm-armature","version":1,"armatures":[)";
    // Some rows turn on one detail. Three frames are numbered 0 to 2, so an event at frame 3 is
    // past the end. A parent that exists but stands later in the list counts as unknown, so bones
    // must be listed parents first. The 100000 open brackets have to come back as an ordinary
    // error instead of using up the stack.
    struct Case {
        const char* what;
        std::string text;
        // Only a part of the message is compared, so the wording around it may change, but the
        // listed path or phrase may not.
        const char* errorPart;
    } cases[] = {
        {"empty", "", "malformed JSON"},
        {"cut short", head + R"({"name":"a")", "malformed JSON"},
        {"not an object", "[1,2]", "expected an object"},
        {"wrong format", R"({"format":"other","version":1})", "format"},
        {"wrong version", R"({"format":"dm-armature","version":2})", "version"},
        {"no armatures", R"({"format":"dm-armature","version":1,"armatures":[]})", "armatures"},
        {"no movements", head + R"({"name":"a"}]})", "armatures[0].movements"},
        {"zero frames", head + R"({"name":"a","movements":[{"name":"m","frames":0}]}]})", "movements[0].frames"},
        {"frames as text", head + R"({"name":"a","movements":[{"name":"m","frames":"9"}]}]})", "frames"},
        {"duplicate movement", head + R"({"name":"a","movements":[{"name":"m","frames":1},{"name":"m","frames":1}]}]})",
         "duplicate movement"},
        {"unknown parent", head + R"({"name":"a","bones":[{"name":"b","parent":"z"}],"movements":[{"name":"m","frames":1}]}]})",
         "unknown bone"},
        {"event past the end", head + R"({"name":"a","movements":[{"name":"m","frames":3,"events":[{"frame":3,"name":"e"}]}]}]})",
         "events[0].frame"},
        {"zero speed", head + R"({"name":"a","movements":[{"name":"m","frames":3,"speed":0}]}]})", "speed"},
        {"duplicate armature",
         head + R"({"name":"a","movements":[{"name":"m","frames":1}]},{"name":"a","movements":[{"name":"m","frames":1}]}]})",
         "duplicate armature"},
        {"deep nesting", std::string(100000, '['), "malformed JSON"},
        {"duplicate bone", head + R"({"name":"a","bones":[{"name":"b"},{"name":"b"}],"movements":[{"name":"m","frames":1}]}]})",
         "armatures[0].bones[1].name: duplicate bone"},
        {"parent named after the bone", head + R"({"name":"a","bones":[{"name":"b","parent":"c"},{"name":"c"}],"movements":[{"name":"m","frames":1}]}]})",
         "bones[0].parent: unknown bone"},
        {"bones past the limit", head + armature(eng::kMaxArmatureBones + 1, 1) + "]}", "armatures[0].bones: more than 1024 bones"},
        {"movements past the limit", head + armature(1, eng::kMaxArmatureMovements + 1) + "]}",
         "armatures[0].movements: more than 1024 movements"},
    };
    for (const auto& c : cases) {
        const auto r = eng::parseArmatureFile(c.text);
        EXPECT_FALSE(r.ok) << c.what;
        // Reports the actual message on failure, which shows at once whether the text was refused
        // for another reason.
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.what << ": " << r.error;
        // Nothing parsed before the fault is handed over. In the "duplicate armature" row the
        // first armature is valid, yet the list is still empty.
        EXPECT_TRUE(r.file.armatures.empty()) << c.what;
    }
}

}  // namespace
