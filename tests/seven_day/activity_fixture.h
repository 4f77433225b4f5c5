#pragma once
// The home fixture with the side bar on screen, the carnival and limited-activity pop-ups
// registered and both activity UI data objects made before the sample tables load (as the first
// frame makes them), for a role past the first big chapter. Replies go through their handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "NetWork/NetPacket.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/LimitActivity/LimitActivityScreens.h"
#include "UI/LimitActivity/LimitUiData.h"
#include "UI/SevenDay/SevenDayScreens.h"
#include "UI/SevenDay/SevenDayUIData.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace activitytest {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;

class ActivityTest : public homebarstest::HomeTest {
protected:
    static void SetUpTestSuite() {
        // Made (and published) before the load, which then registers every row.
        CSevenDayUIData::GetInstance()->ResetForTest();
        CLimitUiData::GetInstance()->initialize();
        HomeTest::SetUpTestSuite();
    }
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        ClearPopupFactories();
        RegisterSideBar();
        RegisterSevenDayScreens();
        RegisterLimitActivityScreens();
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
        home_->release();
        // The login's part only: the cells and start days are the table load's.
        seven()->setCDTime(0);
        seven()->setPendingClaim(0);
        for (int type = kFirstActivityTaskType; type <= kLastActivityTaskType; ++type)
            seven()->setSevenDayTypeProgressFromSever(type, 0);
        limit()->cleanDataByRecvDataBefore();
        for (int slot = 0; slot < CLimitUiData::kSlots; ++slot) limit()->setLimitProgress(slot, 0);
        tables_->m_SevenDayCarnivalData.ReleaseLoginData();
        Data::g_player.SetGameFlag(16, false);
        Data::g_PassMissionInfo.dwStoryId = savedStory_;
        HomeTest::TearDown();
    }
    static CSevenDayUIData* seven() { return CSevenDayUIData::GetInstance(); }
    static CLimitUiData* limit() { return CLimitUiData::GetInstance(); }

    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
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
    // An award reply of (11, id) with an empty award list through its handler, then a frame.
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

    static constexpr uint32_t kFirstBigChapter = 101;
    static constexpr uint32_t kSecondBigChapter = 201;
    static constexpr int kDay = CSevenDayUIData::kSecondsPerDay;
    eng::Node* home_ = nullptr;
    uint32_t savedStory_ = 0;
};

}  // namespace activitytest
