#pragma once
// What an armature file holds, and its reader. Files are outside input: a bad file is an error
// string, never a crash.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// Frames per second at speed 1.
constexpr float kArmatureFrameRate = 60.0f;

struct FrameEventData {
    int frame = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int frames = 1;
    bool loop = false;
    float speed = 1.0f;                // the movement's speed scale
    std::vector<FrameEventData> events;  // sorted by frame

    // Seconds one pass takes at an armature speed of `armatureSpeed`.
    float seconds(float armatureSpeed = 1.0f) const;
};

struct BoneData {
    std::string name;
    std::string parent;
    int z = 0;
    std::vector<std::string> displays;
};

// Most an armature may hold, like the layout reader's widget limit: a file past them is refused.
constexpr size_t kMaxArmatureBones = 1024;
constexpr size_t kMaxArmatureMovements = 1024;
constexpr size_t kMaxArmaturesPerFile = 1024;

struct ArmatureData {
    std::string name;
    float width = 0, height = 0;
    float offsetX = 0, offsetY = 0;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    const MovementData* movement(std::string_view movementName) const;
    int movementIndex(std::string_view movementName) const;  // -1 when absent
    const BoneData* bone(std::string_view boneName) const;

    // Appends with the name indexed; false (nothing added) for a name already there. The reader
    // adds through these, so every lookup, its own duplicate and parent checks included, takes
    // constant time and a file parses in linear time.
    bool addBone(BoneData bone);
    bool addMovement(MovementData movement);

private:
    int boneIndex(std::string_view boneName) const;
    // Name -> position; used while they cover the whole vector (data built by hand falls back
    // to a scan).
    std::unordered_map<std::string, size_t> boneByName_;
    std::unordered_map<std::string, size_t> movementByName_;
};

struct ArmatureFile {
    std::vector<std::string> images;
    std::vector<std::string> sheets;
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
};

struct ArmatureFileResult {
    bool ok = false;
    ArmatureFile file;
    std::string error;
};

// Parses the JSON text of an armature file (see docs/armature-format.md).
ArmatureFileResult parseArmatureFile(std::string_view text);

}  // namespace eng
