// Loading every table of a data set 100 times the sample's size, on a thread of its own as the
// resource thread does. The set is built once from the sample sources: each row is repeated 100
// times with its first (key) column moved on, so keys stay distinct.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Core/CharBuffer.h"
#include "Data/doc/GameDataManager.h"
#include "engine/file_utils.h"
#include "table_source.h"

namespace {

namespace fs = std::filesystem;
constexpr int kScale = 100;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the scaled set once and answers its folder.
const std::string& scaledSet() {
    static const std::string dir = [] {
        const fs::path root = fs::temp_directory_path() / "dm-data-bench";
        fs::remove_all(root);
        fs::create_directories(root / "data");
        const fs::path assets = fs::path(DM_SOURCE) / "assets";
        fs::copy_file(assets / "data" / "SensitiveWord.txt", root / "data" / "SensitiveWord.txt");
        for (const auto& entry : fs::directory_iterator(assets / "tables")) {
            tablec::TableSource source;
            tablec::SourceError error;
            if (!tablec::parseSource(readText(entry.path()), source, error)) std::abort();
            std::vector<std::vector<std::string>> rows;
            for (int copy = 0; copy < kScale; ++copy) {
                for (std::vector<std::string> row : source.rows) {
                    if (copy > 0 && source.fieldTypes[0] == tablec::ColumnType::Int)
                        row[0] = std::to_string(std::stoll(row[0], nullptr, 0) + copy * 100000LL);
                    rows.push_back(std::move(row));
                }
            }
            source.rows = std::move(rows);
            std::vector<uint8_t> bytes;
            if (!tablec::compileSource(source, bytes, error)) std::abort();
            std::ofstream out(root / "data" / (entry.path().stem().string() + ".dat"), std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        return root.string() + "/";
    }();
    return dir;
}

void BM_LoadAllTables100x(benchmark::State& state) {
    eng::FileUtils::getInstance()->setSearchPaths({scaledSet()});
    for (auto _ : state) {
        auto manager = std::make_unique<Dunmarrow::CGameDataManager>();
        Dunmarrow::CGameDataManager* saved = Dunmarrow::GGameDataMgr;
        Dunmarrow::GGameDataMgr = manager.get();
        double seconds = 0;
        std::thread resource([&] {
            const auto start = std::chrono::steady_clock::now();
            manager->ReadDatData();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        resource.join();
        state.SetIterationTime(seconds);
        Dunmarrow::GGameDataMgr = saved;
        manager.reset();
        Dunmarrow::g_CharBufer.clearBuffer();  // the strings of this load die with its tables
    }
    state.counters["tables"] = Dunmarrow::g_iLoadAllDataNum.load();
}
BENCHMARK(BM_LoadAllTables100x)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
