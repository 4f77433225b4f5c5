/*
 * Rebuilds the chat state before each test and clears it afterwards, because the limits, histories
 * and role live in process-wide globals that would leak into the next test. The home fixture is
 * set up first and torn down last, since the side bar and the tips depend on its scene. A test
 * builds incoming lines, advances the engine, and then reads the outcome from the last tip, the
 * sent requests or the recorded audio calls.
 */
#pragma once
// The home fixture with a role that may write in world chat (level 20, recharge 200), the chat
// settings at their defaults, empty histories and limits, and the side bar and chat door
// registered.
#include <cstring>
#include <string>

#include "Config/GameConfig.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/ChatMessages.h"
#include "UI/Chat/Screen/ChatLimit.h"
#include "UI/Chat/Screen/ChatMsgLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/audio_engine.h"
#include "home_bars/home_fixture.h"

namespace chatscreentest {

using namespace Dunmarrow;

constexpr uint64_t kOwnId = 90001;
constexpr int kNow = 1766000000;

// The field is zeroed first, so "Marsh" in an 8-byte field leaves three zero bytes. Longer text is
// cut at size, and text that fills the field has no terminating zero.
inline void setField(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size));
}

inline GameNet::SChatWorld chatLine(uint64_t sender, const std::string& name, const std::string& text) {
    GameNet::SChatWorld line;
    line.qwRoleId = sender;
    setField(line.szName, sizeof line.szName, name);
    setField(line.szText, sizeof line.szText, text);
    line.wLevel = 31;
    line.byLook = 1;
    line.iCardNumber = 4321;
    line.dwTime = kNow;
    return line;
}

class ChatTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        // The clock starts at the same time that chatLine stamps on its lines.
        now_ = kNow;
        resetChat();
        g_iChatWorldInterval = 10;
        g_iChatGuildInterval = 30;
        g_iChatWorldLevelLimit = 20;
        g_iChatWorldChargeLimit = 200;
        g_iChatWorldDuplicateCount = 5;
        g_iChatWorldDuplicateInterval = 60;
        g_iChatWorldDuplicatedLimitInterval = 60;
        g_iChatWorldDuplicatedLimitSlice = 1800;
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        role.qwRoleID = kOwnId;
        setField(role.szRoleName, sizeof role.szRoleName, "Marsh");
        // Level and recharge sit exactly on the limits set above, so lowering either by one puts
        // the role below its limit.
        role.wLevel = 20;
        role.dwRechargeValue = 200;
        role.dwGuildId = 0;
        role.dwChatBanEnd = 0;
        role.dwChatBanLength = 0;
        ClearPopupFactories();
        RegisterSideBar();
        RegisterChatScreen();
    }
    void TearDown() override {
        HidMainBottomLayer2();
        ClearPopupFactories();
        resetChat();
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        role.qwRoleID = 0;
        role.wLevel = 0;
        role.dwRechargeValue = 0;
        role.dwGuildId = 0;
        role.dwChatBanEnd = 0;
        role.dwChatBanLength = 0;
        HomeTest::TearDown();
    }
    static void resetChat() {
        ClearChatLimit();
        g_iLastChatWorldTime = 0;
        g_iLastChatGuidTime = 0;
        GameNet::g_AllChatMsg[0].Clear();
        GameNet::g_AllChatMsg[1].Clear();
        GameNet::g_WholeWorldNoticeMsg.Clear();
    }
    // Frames of the engine alone (actions and schedules), dt seconds each.
    void run(float seconds, float dt = 0.02f) {
        // The small margin absorbs rounding in the summed t: 0.1 seconds at 0.02 gives five
        // frames, not a sixth.
        for (float t = 0; t < seconds - 1e-4f; t += dt) director()->mainLoop(dt);
    }
    std::string lastTip() const { return scene_->GetLastTipText(); }
    void clearTip() { scene_->ShowSystemTips(""); }
    static int effectsPlayed() {
        int n = 0;
        for (const eng::AudioEngine::Call& c : eng::AudioEngine::getInstance()->calls()) n += c.op == "playEffect";
        return n;
    }
    // The pointers refer to the entries of sent_ itself, so they must not be used after those
    // entries are gone.
    std::vector<const homebarstest::SSent*> sentOf(uint8_t type, uint8_t id) const {
        std::vector<const homebarstest::SSent*> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(&s);
        return out;
    }
};

}  // namespace chatscreentest
