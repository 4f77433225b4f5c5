/*
 * Test support for the social reply handlers. SocialTest rebuilds the player, chat stores and
 * pop-up factories before each test, and the byte builders lay out payloads field by field.
 * RecordingSeams takes the place of the screens: once installed in the global seam pointers, it
 * writes the calls it receives as strings for the test to look up. SetUp installs nothing, so a
 * test starts with the pointers as it finds them and picks InstallSideBar or InstallAll itself.
 * TearDown clears the pointers again, because they refer to a member of the fixture.
 */
#pragma once
// The chat, friend, guild, rank and shop replies on the road's shell: the sample tables, a role
// record taken, the registered handler lists, crafted payloads handed to the network front, and
// one recording fake behind every seam these handlers call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/ChatMessages.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/SocialSeams.h"
#include "UI/Tips/NetDelayLayer.h"
#include "loginroad/road_fixture.h"

namespace socialtest {

using namespace Dunmarrow;
using roadtest::Bytes;

// Every seam of these handlers, each call written down in order as "name args".
class RecordingSeams : public IMainBottomLayer2,
                       public IChatMsgLayer,
                       public IFriendMessageLayer,
                       public IFriendRankLayer,
                       public IFriendMailLayer,
                       public IDeckHeroesLayer {
public:
    // Grows for as long as the object lives; a test that checks a second step on its own has to
    // clear it in between.
    std::vector<std::string> calls;
    // The answer IsRunning gives. Set it to false to act out a mail box that exists but is not on
    // screen.
    bool mailRunning = true;

    // Installs the side bar alone and leaves the other five pointers untouched, for replies that
    // arrive while those screens are closed.
    void InstallSideBar() { g_pMainBottomLayer2 = this; }
    void InstallAll() {
        InstallSideBar();
        g_pChatMsgLayer = this;
        g_pFriendMessageLayer = this;
        g_pFriendRankLayer = this;
        g_pFriendMailLayer = this;
        g_pDeckHeroesLayer = this;
    }
    // Static, since it nulls the pointers whichever object they hold.
    static void Uninstall() {
        g_pMainBottomLayer2 = nullptr;
        g_pChatMsgLayer = nullptr;
        g_pFriendMessageLayer = nullptr;
        g_pFriendRankLayer = nullptr;
        g_pFriendMailLayer = nullptr;
        g_pDeckHeroesLayer = nullptr;
    }
    // Compares the whole string, arguments included: after UpdateMailFlag(true), "UpdateMailFlag
    // 1" is found and "UpdateMailFlag" is not. Order and repeats have to be read from calls.
    bool Called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }

    // Side bar.
    void updateSetRedLabel() override { note("updateSetRedLabel"); }
    void RefreshActivityFlag() override { note("RefreshActivityFlag"); }
    void RefreshBattleValueActivity() override { note("RefreshBattleValueActivity"); }
    void RefreshLimitActivity() override { note("RefreshLimitActivity"); }
    void PushOneChatMsg(const GameNet::SChatWorld& line) override { note(std::string("PushOneChatMsg ") + line.szText); }
    void PushOneNoticeMsg(const GameNet::S_Net_WorldNotice& notice) override {
        note(std::string("PushOneNoticeMsg ") + notice.szName);
    }
    void ShowGmMsg(const GameNet::SGMNoticeInfo& notice) override { note(std::string("ShowGmMsg ") + notice.szNotice); }
    void ShowFriendRedLabel() override { note("ShowFriendRedLabel"); }
    // Chat screen and private window.
    void UpdateTableViewByServer(int channel) override { note("UpdateTableViewByServer " + std::to_string(channel)); }
    void RefreshFriendMessageLayer(uint64_t roleId) override {
        note("RefreshFriendMessageLayer " + std::to_string(roleId));
    }
    // Friend list, mail box, lineup view.
    void UpdateTableView() override { note("UpdateTableView"); }
    void UpdateMailFlag(bool on) override { note(std::string("UpdateMailFlag ") + (on ? "1" : "0")); }
    // Answers without a note, so polling it leaves no entry in calls.
    bool IsRunning() const override { return mailRunning; }
    void SetBtnState() override { note("SetBtnState"); }
    void ReceiveLingQuTiLiMsgFromServer() override { note("ReceiveLingQuTiLiMsgFromServer"); }
    void ReceiveMsgApplyFromServer() override { note("ReceiveMsgApplyFromServer"); }
    void CloseLayer() override { note("CloseLayer"); }

private:
    void note(const std::string& call) { calls.push_back(call); }
};

// A 114-byte friend record.
inline std::vector<uint8_t> FriendRecord(uint64_t roleId, const std::string& name, uint8_t newFriend = 0,
                                         uint8_t gift = 0) {
    Bytes b;
    b.u64(roleId).text(name, 24).u8(1).u16(20);
    // Eleven slots of 7 bytes with the first one filled. The sizes add up as 8 + 24 + 1 + 2, then
    // 77, then the two flags: 114.
    for (int i = 0; i < 11; ++i) b.u16(i == 0 ? 1001 : 0).u8(0).u32(i == 0 ? 500 : 0);
    b.u8(newFriend).u8(gift);
    return b.out;
}

// One chat line of 163 bytes.
inline std::vector<uint8_t> ChatLine(uint64_t roleId, const std::string& name, const std::string& text) {
    // 8 + 24 + 1 + 2 + 4 + 4 + 120 = 163 bytes; the name and the text take fixed widths, whatever
    // their length.
    return Bytes().u64(roleId).text(name, 24).u8(3).u16(12).u32(4500).u32(1700000000).text(text, 120).out;
}

// Appends the parts in argument order and adds no count or separator, so a list header must be
// passed as a part of its own.
inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The role record's bytes as the server laid them out.
inline std::vector<uint8_t> RoleBytesOf(const GameNet::_SSCPlayerData& role) {
    // Sized and zeroed first, so a byte that WriteRecord leaves alone reads as zero.
    std::vector<uint8_t> out(GameNet::_SSCPlayerData::kSize, 0);
    Data::WriteRecord(role, out.data(), out.size());
    return out;
}
// Reads four bytes, lowest first: 0x75 0x27 0 0 gives 10101. The caller must make sure that at + 3
// lies inside the vector. The top byte is widened to unsigned before the shift, because 0x80 or
// more shifted by 24 does not fit a signed int.
inline uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

class SocialTest : public roadtest::RoadTest {
protected:
    static constexpr uint64_t kRoleId = 90001;

    void SetUp() override {
        RoadTest::SetUp();
        GameNet::registerSocialReplyLoginResets();
        ClearPopupFactories();
        GameNet::_SSCPlayerData role;
        role.qwRoleID = kRoleId;
        std::snprintf(role.szRoleName, sizeof role.szRoleName, "%s", "Marsh");
        role.wLevel = 1;
        role.dwTili = 10;
        Data::g_player.InitializeActorData(role);
        // These stores are globals that outlive a test, so lines left by an earlier one would
        // shift the counts.
        GameNet::g_AllChatMsg[0].Clear();
        GameNet::g_AllChatMsg[1].Clear();
        GameNet::g_WholeWorldNoticeMsg.Clear();
        GameNet::g_chatMap.clear();
        GameNet::g_fGmMsgRunTime = 0;
    }
    void TearDown() override {
        // The pointers go first, while seams_ still exists.
        RecordingSeams::Uninstall();
        ClearPopupFactories();
        RemoveNetDelayLayer();
        RoadTest::TearDown();
    }

    // Puts the waiting layer up as a request does; Waiting then tells whether a reply took it
    // down. TearDown removes one that is still there.
    static void Wait() { AddNetDelayLayer(true); }
    static bool Waiting() { return g_pNetDelayLayer != nullptr; }
    // The live record, not a copy: a write here is what the handlers see next.
    GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    RecordingSeams seams_;
};

}  // namespace socialtest
