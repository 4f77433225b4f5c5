// Armature files: any text either fails with a message or gives armatures within the limits whose
// every bone and movement is found again by its name.
#include <cstdint>
#include <string_view>

#include "engine/armature/armature_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietOutput();
    const eng::ArmatureFileResult r =
        eng::parseArmatureFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r.ok != r.error.empty()) __builtin_trap();
    if (!r.ok) return 0;
    if (r.file.armatures.empty() || r.file.armatures.size() > eng::kMaxArmaturesPerFile) __builtin_trap();
    for (const auto& a : r.file.armatures) {
        if (a->bones.size() > eng::kMaxArmatureBones || a->movements.empty() ||
            a->movements.size() > eng::kMaxArmatureMovements)
            __builtin_trap();
        for (const eng::BoneData& b : a->bones) {
            if (a->bone(b.name) != &b) __builtin_trap();
            if (!b.parent.empty() && !a->bone(b.parent)) __builtin_trap();
        }
        for (size_t i = 0; i < a->movements.size(); ++i) {
            const eng::MovementData& m = a->movements[i];
            if (a->movementIndex(m.name) != static_cast<int>(i) || m.frames < 1) __builtin_trap();
            for (const eng::FrameEventData& e : m.events)
                if (e.frame < 0 || e.frame >= m.frames) __builtin_trap();
        }
    }
    return 0;
}
