// The load as the game runs it: on a thread of its own while the main thread watches the
// progress words.
#include <chrono>
#include <thread>

#include "data_support.h"
#include "engine/file_utils.h"

namespace datatest {
namespace {

class ResourceThread : public ManagerTest {};

TEST_F(ResourceThread, ProgressIsReadWhileTablesLoad) {
    eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
    const int start = g_iLoadDataNum.load();
    std::atomic<bool> done{false};
    std::thread resource([&] {
        mgr().InitAllData();
        done.store(true);
    });
    // The loading screen polls every frame; each value it reads is a count of whole tables.
    int last = start;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done.load() && std::chrono::steady_clock::now() < deadline) {
        const int now = g_iLoadDataNum.load(std::memory_order_relaxed);
        EXPECT_GE(now, last);
        EXPECT_LE(now - start, 70);
        last = now;
        std::this_thread::yield();
    }
    resource.join();
    eng::FileUtils::getInstance()->setSearchPaths({});
    EXPECT_TRUE(done.load());
    EXPECT_EQ(g_iLoadDataNum.load() - start, 70);
    EXPECT_EQ(g_iLoadResourceType.load(), 1);
    EXPECT_NE(mgr().m_HeroBaseData.GetHeroBaseByID(20001), nullptr) << "the main thread sees the loaded rows";
}

}  // namespace
}  // namespace datatest
