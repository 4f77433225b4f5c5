// Loading every table of a data set 100 times the sample's size, on a thread of its own as the
// resource thread does, beside a plain read() of the same files. The set is built once from the
// sample sources and must be valid data, or the figure measures error handling: each row is
// repeated 100 times with a key of its own in the range its kind uses (keyRuleOf), tables that
// hold a fixed set stay as they are, and the load reports the lines it wrote (none).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <map>
#include <set>
#include <vector>
#include <mutex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Core/CharBuffer.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "engine/console.h"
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

// Tables that hold a fixed set, whatever the size of the game: the treasure vaults and the task
// boxes are read by position (the rest of a longer table is never read), the sign-in awards
// fill blocks of a hundred ids that each mean a kind of award, and the sound table names files
// that the preload opens; a copy would only open the same files again.
const std::set<std::string> kFixedTables = {"Baoku", "EveryDayTaskBox", "GameSound", "SigninAward"};

// First columns that are ids (range-coded): a story line is keyed by its mission.
bool isIdKey(const std::string& column) { return column == "id" || column == "mission"; }

// Key columns whose values are counted from 1 (levels, numbers): copies continue the count.
bool isCountedKey(const std::string& column) {
    return column == "level" || column == "number" || column == "times" || column == "streak";
}

// How copy `copy` of a row gets a key of its own. Ids are range-coded (an equipment id 40001
// says "equipment" in its high digits): a copy moves the id by a stride above the table's span,
// so it stays in its range (40101, 40201, ...). Ids and counts that run 1..N in order continue
// the count (N+1, ...), as readers that check consecutive ids want. Any other first column (a
// kind, a race, a month) is no key: the copy keeps it.
struct KeyRule {
    bool shift = false;
    long long step = 0;
};

KeyRule keyRuleOf(const tablec::TableSource& source) {
    KeyRule rule;
    if (source.fieldTypes.empty() || source.fieldTypes[0] != tablec::ColumnType::Int || source.rows.empty())
        return rule;
    const std::string& name = source.columns[0].name;
    std::vector<long long> keys;
    for (const auto& row : source.rows) keys.push_back(std::stoll(row[0], nullptr, 0));
    bool counted = true;
    for (size_t i = 0; i < keys.size(); ++i) counted = counted && keys[i] == static_cast<long long>(i + 1);
    if (counted && (isIdKey(name) || isCountedKey(name))) return {true, static_cast<long long>(keys.size())};
    if (!isIdKey(name)) return rule;
    const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
    long long stride = 10;
    while (stride <= *high - *low) stride *= 10;
    return {true, stride};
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
            const std::string name = entry.path().stem().string();
            const int copies = kFixedTables.count(name) ? 1 : kScale;
            const KeyRule rule = keyRuleOf(source);
            std::vector<std::vector<std::string>> rows;
            for (int copy = 0; copy < copies; ++copy) {
                for (std::vector<std::string> row : source.rows) {
                    if (copy > 0 && rule.shift)
                        row[0] = std::to_string(std::stoll(row[0], nullptr, 0) + copy * rule.step);
                    rows.push_back(std::move(row));
                }
            }
            source.rows = std::move(rows);
            std::vector<uint8_t> bytes;
            if (!tablec::compileSource(source, bytes, error)) std::abort();
            std::ofstream out(root / "data" / (name + ".dat"), std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        return root.string() + "/";
    }();
    return dir;
}

// Console lines and log records a load writes: a valid data set writes none.
struct LoadLines {
    std::atomic<long> console{0};
    std::mutex mutex;
    std::map<std::string, int> distinct;
};

void BM_LoadAllTables100x(benchmark::State& state) {
    eng::FileUtils::getInstance()->setSearchPaths({scaledSet()});
    LoadLines lines;
    eng::Console::setSink([&](const std::string& line) {
        ++lines.console;
        std::lock_guard<std::mutex> lock(lines.mutex);
        ++lines.distinct[line.substr(0, 100)];
    });
    const std::string logPath = scaledSet() + "load.log";
    Dunmarrow::Logger::initializeLogger(logPath.c_str(), 1);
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
    Dunmarrow::Logger::uninitializeLogger();
    eng::Console::setSink(nullptr);
    // Warning, error and fatal records; the word list's info line is expected.
    std::istringstream log(readText(logPath));
    long records = 0;
    for (std::string line; std::getline(log, line);)
        for (const char* tag : {"[W]", "[E]", "[F]"}) records += line.find(tag) != std::string::npos;
    const double runs = static_cast<double>(state.iterations());
    state.counters["tables"] = Dunmarrow::g_iLoadAllDataNum.load();
    state.counters["console_lines_per_load"] = static_cast<double>(lines.console.load()) / runs;
    state.counters["log_errors_per_load"] = static_cast<double>(records) / runs;
    for (const auto& [line, n] : lines.distinct) std::fprintf(stderr, "%6d %s\n", n, line.c_str());
}
BENCHMARK(BM_LoadAllTables100x)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The floor under the load: the same files, each opened and read whole with plain read() calls
// into one buffer, on a thread of its own.
void BM_ReadTheSameFilesPlain100x(benchmark::State& state) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(scaledSet()) / "data")) files.push_back(entry.path());
    size_t bytes = 0;
    for (auto _ : state) {
        double seconds = 0;
        std::thread reader([&] {
            const auto start = std::chrono::steady_clock::now();
            std::vector<char> buffer;
            bytes = 0;
            for (const std::string& file : files) {
                const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0) std::abort();
                struct stat st {};
                ::fstat(fd, &st);
                buffer.resize(static_cast<size_t>(st.st_size));
                size_t got = 0;
                while (got < buffer.size()) {
                    const ssize_t r = ::read(fd, buffer.data() + got, buffer.size() - got);
                    if (r <= 0) break;
                    got += static_cast<size_t>(r);
                }
                ::close(fd);
                bytes += got;
                benchmark::DoNotOptimize(buffer.data());
            }
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        reader.join();
        state.SetIterationTime(seconds);
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ReadTheSameFilesPlain100x)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
