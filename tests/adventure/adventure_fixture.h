#pragma once
// The shell over the sample tables (six adventure floors) with the adventure screen registered,
// the connection up, every request recorded and the pop-ups the screen opens by name recorded
// by stand-ins; the run state set as the server's record would set it.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <thread>
#include <cstdint>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "UI/Adventure/AdventureLayouts.h"
#include "UI/Adventure/AdventureScreens.h"
#include "UI/Adventure/CrazyAdventureLayer.h"
#include "UI/Adventure/CrazyPopups.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/director.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "shell/sample_tables_fixture.h"

namespace adventuretest {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;

struct SSent {
    uint8_t type, id;
    Bytes payload;
};

class AdventureTest : public shelltest::SampleTablesTest {
protected:
    static void SetUpTestSuite() {
        SampleTablesTest::SetUpTestSuite();
        Game::initializeGameString();
    }
    void SetUp() override {
        SampleTablesTest::SetUp();
        connected_ = true;
        ClearPopupFactories();
        for (const char* name : {"CBattleReminder", "CBattleLvRewardLayer", "CPkShopLayer"})
            RegisterPopupFactory(name, [this, name = std::string(name)](const std::any& a) { opened_.push_back({name, a}); });
        RegisterAdventureScreens();
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const Bytes& payload) {
            sent_.push_back({type, id, payload});
        });
        adventure()->ReleaseLoginData();
        for (int flag : {11, 12}) Data::g_player.SetGameFlag(flag, false);
    }
    void TearDown() override {
        settle();  // a background load still running holds the screen until it reports
        GameNet::setNetRequestSink(nullptr);
        ClearPopupFactories();
        adventure()->ReleaseLoginData();
        for (int flag : {11, 12}) Data::g_player.SetGameFlag(flag, false);
        Data::g_player.GetMutablePlayerData() = GameNet::_SSCPlayerData();
        ShellTest::TearDown();
    }

    // Frames until the background loads reported, in real time (bounded: 5 s).
    void settle() {
        eng::ArmatureDataManager* store = eng::ArmatureDataManager::getInstance();
        for (int i = 0; i < 1000 && store->pendingAsyncLoads() > 0; ++i) {
            frame(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int i = 0; i < 3; ++i) frame(0.01f);  // the completion reaches the main thread
    }

    static CCrazyAdventureData* adventure() { return CCrazyAdventureData::ShareData(); }
    // The run at (floor, task) with these run stars and spent stars; `best` lists the task stars
    // from floor 1 task 1 on.
    static void run(int floor, int task, int stars = 0, int spent = 0, std::vector<int> best = {},
                    uint64_t fullStars = 0, int restarts = 0) {
        GameNet::_SAdventureInfo info{};
        info.cFloor = static_cast<uint8_t>(floor);
        info.cTask = static_cast<uint8_t>(task);
        info.wStar = static_cast<uint16_t>(stars);
        info.wMaxStar = static_cast<uint16_t>(stars);
        info.wSpendStar = static_cast<uint16_t>(spent);
        info.cRestartNum = static_cast<uint8_t>(restarts);
        info.qwFullStarFlag = fullStars;
        adventure()->initializeAdventureData(info);
        for (size_t i = 0; i < best.size(); ++i) adventure()->setTaskBestStarByIndex(static_cast<int>(i), best[i]);
    }

    CCrazyAdventureLayer* open() {
        Game::CRootScene::OpenInterface(Game::UILT_CrazyAdventure);
        return dynamic_cast<CCrazyAdventureLayer*>(g_pCrazyAdventureLayer);
    }
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    std::vector<Bytes> requests(uint8_t type, uint8_t id) const {
        std::vector<Bytes> out;
        for (const SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s.payload);
        return out;
    }
    std::string lastTip() const { return scene_->GetLastTipText(); }
    static std::string textOf(eng::ui::Widget* w) {
        auto* label = dynamic_cast<eng::ui::Label*>(w);
        return label ? label->getStringValue() : "<no label>";
    }
    static eng::ui::Widget* child(eng::ui::Widget* parent, const char* path) {
        return LoginLayouts::FindWidget(parent, path);
    }
    // The stars a task button shows.
    static int shownStars(eng::ui::Widget* button) {
        int n = 0;
        for (const char* star : CrazyAdventureLayout::kTaskStars) {
            eng::ui::Widget* w = child(button, star);
            n += w && w->isVisible();
        }
        return n;
    }
    // Winning the current task at `stars` as the difficulty choice and the win screen do it.
    void winCurrentTask(CCrazyAdventureLayer* screen, int stars) {
        press(screen->taskButton(adventure()->getRunState().cTask - 1));
        ASSERT_NE(g_pCrazyChangeLayer, nullptr);
        press(LoginLayouts::FindWidget(child(g_pCrazyChangeLayer->getLayoutRoot(), CrazyChangeLayout::kImages[stars - 1]),
                                       CrazyChangeLayout::kChooseBtn));
        frame(0.01f);
        screen->judgeNextTask();
    }

    struct SOpened {
        std::string name;
        std::any argument;
    };
    std::vector<SSent> sent_;
    std::vector<SOpened> opened_;
};

}  // namespace adventuretest
