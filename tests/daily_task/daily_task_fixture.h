#pragma once
// The home fixture with the side bar on screen, the daily-task pop-up registered and the day's
// task state built from a record on the sample tables, for a role of level 60 past the first
// big chapter. Replies go through their receive handlers and the event queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/doc/DailyTaskData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "Event/GuiSystem.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "NetWork/NetPacket.h"
#include "UI/DailyTask/DailyBoxLayer.h"
#include "UI/DailyTask/DailyTaskLayouts.h"
#include "UI/DailyTask/DailyTaskScreens.h"
#include "UI/DailyTask/EveryDayTaskItemLayer.h"
#include "UI/DailyTask/EveryDayTaskLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace dailytasktest {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;

class DailyTaskTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        ClearPopupFactories();
        RegisterSideBar();
        RegisterDailyTaskScreens();
        role().wLevel = 60;
        savedStory_ = Data::g_PassMissionInfo.dwStoryId;
        Data::g_PassMissionInfo.dwStoryId = kSecondBigChapter;
        home_ = eng::Node::create();
        home_->retain();
        scene_->addChild(home_);
        ShowMainBottomLayer2(home_);
    }
    void TearDown() override {
        Game::CleanOtherGlobalInfo();
        frame(0.01f);
        ClearPopupFactories();
        GuiSystem::setUIRefresh(EventSystem::UI::UMO_UpdateDailyTaskLayer, nullptr);
        home_->release();
        CEveryDayUIData::SharedBaseData()->clearData();
        Data::g_PassMissionInfo.dwStoryId = savedStory_;
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // The day's state: `progress` by task type, the score, the received and box bits.
    static void day(int score, std::vector<std::pair<int, int>> progress = {}, uint64_t bits = 0) {
        Data::SDailyTaskRecord record;
        for (const auto& [type, value] : progress) record.progress[type] = static_cast<uint8_t>(value);
        record.score = score;
        record.bits = bits;
        CEveryDayUIData::SharedBaseData()->initializeDataFromServer(record);
    }

    CEveryDayTaskLayer* open() {
        g_pSideBar->OpenTask();
        frame(0.01f);
        return g_pEveryDayTaskLayer;
    }
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    // The row of display position `index`, built by the table.
    static CEveryDayTaskItemLayer* row(CEveryDayTaskLayer* layer, int index) {
        eng::TableViewCell* cell = layer->tableView()->cellAtIndex(static_cast<unsigned>(index));
        return cell ? dynamic_cast<CEveryDayTaskItemLayer*>(cell->getChildByTag(CEveryDayTaskLayer::kRowTag)) : nullptr;
    }
    // The display position of the task of `type`, or -1.
    static int positionOf(int type) {
        const std::vector<int>& order = CEveryDayUIData::SharedBaseData()->getDisplayOrder();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == type) return static_cast<int>(i);
        return -1;
    }
    static std::string textOf(eng::ui::Widget* w) {
        auto* label = dynamic_cast<eng::ui::Label*>(w);
        return label ? label->getStringValue() : "<no label>";
    }
    static std::string pictureOf(eng::ui::Widget* w) {
        auto* button = dynamic_cast<eng::ui::Button*>(w);
        return button ? button->getNormalTexture() : "<no button>";
    }
    std::vector<Bytes> requests(uint8_t type, uint8_t id) const {
        std::vector<Bytes> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s.payload);
        return out;
    }
    // An award reply of (11, id) with an empty award list, through its receive handler, then the
    // frame that runs the queued UI message.
    void emptyAwardReply(uint8_t id, void (*handler)(Net::_SNetPacket*)) {
        alignas(8) uint8_t buffer[Net::NM_PacketHeaderLen + 8] = {};
        auto* packet = reinterpret_cast<Net::_SNetPacket*>(buffer);
        packet->MsgType = 11;
        packet->MsgId = id;
        packet->DataLen = 1;
        handler(packet);
        frame(0.01f);
    }
    std::string lastTip() const { return scene_->GetLastTipText(); }

    static constexpr uint32_t kFirstBigChapter = 101;   // a chapter of big chapter 1
    static constexpr uint32_t kSecondBigChapter = 201;  // a chapter of big chapter 2
    eng::Node* home_ = nullptr;
    uint32_t savedStory_ = 0;
};

}  // namespace dailytasktest
