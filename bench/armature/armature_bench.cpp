// Parsing large armature files: N armatures at the bone and movement limits (each bone the
// parent of the next, so every bone checks a parent and a duplicate by name). The time per item
// stays flat as N grows: the reader is linear. The last case is the old worst file, one armature
// of 100,000 bones, which is now refused at the limit.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/armature/armature_data.h"

namespace {

std::string armatureFile(size_t armatures, size_t bones, size_t movements) {
    std::string text = R"({"format":"dm-armature","version":1,"armatures":[)";
    for (size_t a = 0; a < armatures; ++a) {
        text += (a ? "," : "") + std::string("{\"name\":\"arm") + std::to_string(a) + "\",\"bones\":[";
        for (size_t i = 0; i < bones; ++i) {
            text += (i ? "," : "") + std::string("{\"name\":\"bone") + std::to_string(i) + "\"";
            if (i) text += ",\"parent\":\"bone" + std::to_string(i - 1) + "\"";
            text += ",\"z\":" + std::to_string(i % 7) + ",\"displays\":[\"d.png\"]}";
        }
        text += "],\"movements\":[";
        for (size_t i = 0; i < movements; ++i)
            text += (i ? "," : "") + std::string("{\"name\":\"move") + std::to_string(i) +
                    "\",\"frames\":30,\"events\":[{\"frame\":3,\"name\":\"hit\"}]}";
        text += "]}";
    }
    return text + "]}";
}

void BM_ParseArmaturesAtTheLimits(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    const std::string text = armatureFile(n, eng::kMaxArmatureBones, eng::kMaxArmatureMovements);
    for (auto _ : state) {
        const auto r = eng::parseArmatureFile(text);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
    const auto items = static_cast<int64_t>(n * (eng::kMaxArmatureBones + eng::kMaxArmatureMovements));
    state.SetItemsProcessed(state.iterations() * items);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ParseArmaturesAtTheLimits)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_RefuseOneArmatureOf100000Bones(benchmark::State& state) {
    const std::string text = armatureFile(1, 100000, 1);
    for (auto _ : state) {
        const auto r = eng::parseArmatureFile(text);
        if (r.ok) state.SkipWithError("a file past the bone limit was accepted");
        benchmark::DoNotOptimize(r);
    }
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_RefuseOneArmatureOf100000Bones)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
