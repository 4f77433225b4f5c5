/*
 * Lets a test send one login-type message through its registered handler and look at the outcome
 * from three sides: the model, the seam calls and the console. ResetState builds the starting
 * state, Bytes builds the payload, and Receive wraps it in a packet, looks the handler up and runs
 * it. RecordingSeams stands behind the global seam pointers and turns calls into strings that a
 * test can compare as a list. Those pointers and the table manager are process-wide, so a fake is
 * installed after ResetState, which nulls them, and TearDown puts the globals back.
 */
#pragma once
// What the player-data tests stand on: the sample tables loaded afresh for each test, a role
// record taken by the player, packets built from bytes, one recording fake behind every seam
// pointer, and the console's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/ChatMessages.h"
#include "GameLogic/Net/GameNetHandle.h"
#include "GameLogic/Net/PlayerDataHandlers.h"
#include "GameLogic/Net/PresentRecord.h"
#include "NetWork/NetPacket.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/GiftSeams.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Seams/MoneySeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/console.h"
#include "engine/file_utils.h"
#include "java/java_side.h"
#include "test_support/received_packet.h"

namespace pdtest {

using namespace Dunmarrow;

// Little-endian payload bytes.
class Bytes {
public:
    Bytes& u8(uint8_t v) { m_b.push_back(v); return *this; }
    Bytes& u16(uint16_t v) { return le(v, 2); }
    Bytes& u32(uint32_t v) { return le(v, 4); }
    Bytes& u64(uint64_t v) { return le(v, 8); }
    // A text in a field of `size` bytes, zero-padded (cut when longer).
    Bytes& text(const std::string& s, size_t size) {
        // A text as long as the field or longer leaves no zero at the end, which the version
        // notice test uses to send an unterminated field.
        for (size_t i = 0; i < size; ++i) m_b.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
        return *this;
    }
    Bytes& fill(uint8_t v, size_t n) { m_b.insert(m_b.end(), n, v); return *this; }
    Bytes& append(const std::vector<uint8_t>& more) { m_b.insert(m_b.end(), more.begin(), more.end()); return *this; }
    // Drops the last n bytes: 10 bytes cut by 3 leave 7. The comparison comes first because the
    // sizes are unsigned and the subtraction would wrap for n above the size; such a cut empties
    // the payload.
    Bytes& cut(size_t n) { m_b.resize(n < m_b.size() ? m_b.size() - n : 0); return *this; }
    const std::vector<uint8_t>& bytes() const { return m_b; }
    // Implicit, so a chain of calls can be handed to Receive or returned as a vector without a
    // closing call. It copies the bytes, so the temporary builder may end.
    operator std::vector<uint8_t>() const { return m_b; }
    size_t size() const { return m_b.size(); }

private:
    // Shifts the low byte out first whatever the host's byte order: u16(1600), which is 0x0640,
    // appends 0x40 and then 0x06.
    Bytes& le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) m_b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> m_b;
};

using Packet = dmtest::ReceivedPacket;

// One chat line of 163 bytes.
inline std::vector<uint8_t> ChatLine(uint64_t roleId, const std::string& name, const std::string& text) {
    // 8 + 24 + 1 + 2 + 4 + 4 + 120 bytes. The fields are written one by one, so padding in a host
    // struct cannot change the length.
    return Bytes().u64(roleId).text(name, 24).u8(3).u16(12).u32(4500).u32(1700000000).text(text, 120);
}

// One present of 257 bytes with its id and title.
inline std::vector<uint8_t> Present(uint64_t id, const std::string& title) {
    // id, 24 unread bytes, title, content, five attachments, 35 unread bytes, send time, state
    return Bytes().u64(id).fill(0, 24).text(title, 50).text("content", 100).fill(0, 35).fill(0, 35)
        .u32(1700000000).u8(0);
}

// Every seam at once, each call written down in order as "name args".
class RecordingSeams : public IMainBottomLayer2,
                       public IGiftData,
                       public IGiftLayer,
                       public ITopMoneyLayer,
                       public IMoneyProductLayer,
                       public IEventMainLayer,
                       public IPlotCompetition,
                       public IAuguryLayer,
                       public ISevenDayUIData,
                       public ILimitUiData {
public:
    // One list for all interfaces, so the order of calls across different seams can be checked
    // too.
    std::vector<std::string> calls;
    // Copies of the records, emptied by initializeData and ordered by SortMailGift, so they follow
    // the same steps as the calls.
    std::vector<GameNet::_SSCPresent_Login> gifts;
    std::vector<std::string> ticker;
    bool moneyBarRunning = true;
    bool hasPlotPage = true;

    // Sets nine pointers for ten interfaces: the plot competition page has no pointer here and is
    // reached through GetPlotCompetitionPage. The pointers do not own the fake, so they have to be
    // cleared or replaced before they are used after its end.
    void Install() {
        g_pMainBottomLayer2 = this;
        g_pGiftData = this;
        g_pGiftLayer = this;
        g_pTopMoneyLayer = this;
        g_pMoneyProductLayer = this;
        g_pEventMainLayer = this;
        g_pAuguryLayer = this;
        g_pSevenDayUIData = this;
        g_pLimitUiData = this;
    }
    // Static, because ResetState and TearDown call it when no fake may exist. It has to clear each
    // pointer that Install sets, or a later test would call into a destroyed object.
    static void Uninstall() {
        g_pMainBottomLayer2 = nullptr;
        g_pGiftData = nullptr;
        g_pGiftLayer = nullptr;
        g_pTopMoneyLayer = nullptr;
        g_pMoneyProductLayer = nullptr;
        g_pEventMainLayer = nullptr;
        g_pAuguryLayer = nullptr;
        g_pSevenDayUIData = nullptr;
        g_pLimitUiData = nullptr;
    }

    // Home side bar.
    void updateSetRedLabel() override { note("updateSetRedLabel"); }
    void RefreshActivityFlag() override { note("RefreshActivityFlag"); }
    void RefreshBattleValueActivity() override { note("RefreshBattleValueActivity"); }
    void RefreshLimitActivity() override { note("RefreshLimitActivity"); }
    void PushOneChatMsg(const GameNet::SChatWorld& line) override {
        note("PushOneChatMsg");
        // The text is kept apart from the call list, where the entry is the bare name.
        ticker.push_back(line.szText);
    }
    // Gift data and box.
    void initializeData() override {
        note("initializeData");
        gifts.clear();
    }
    void addGiftData(const GameNet::_SSCPresent_Login& record, int sort) override {
        note("addGiftData " + std::to_string(sort));
        gifts.push_back(record);
    }
    void SortMailGift() override {
        note("SortMailGift");
        // Ascending by id, so records that arrived as 5, 3 are held as 3, 5.
        std::sort(gifts.begin(), gifts.end(),
                  [](const auto& a, const auto& b) { return a.qwPresentId < b.qwPresentId; });
    }
    void RecvGiftBagMsgFromServer() override { note("RecvGiftBagMsgFromServer"); }
    // Money.
    bool IsLayoutRunning() const override { return moneyBarRunning; }
    // IsLayoutRunning above is a question and is not written down; its effect shows in whether
    // this call appears.
    void InitRoleInfo() override { note("InitRoleInfo"); }
    void SetMoneyProductBoardInfo() override { note("SetMoneyProductBoardInfo"); }
    // Events hub and pages.
    void CheckAddRedFlag() override { note("CheckAddRedFlag"); }
    // The fake is its own page. The lookup is not written down, so expected lists show what was
    // done with the page and not that it was asked for.
    IPlotCompetition* GetPlotCompetitionPage() override { return hasPlotPage ? this : nullptr; }
    void RecDoneNumFromServer() override { note("RecDoneNumFromServer"); }
    void ReceiveAuguryInfo(Net::_SNetPacket* packet) override {
        // Writes the payload length, not its content: the augury row sends one u32 of 600 and
        // expects 4. A null packet would give -1.
        note("ReceiveAuguryInfo " + std::to_string(packet ? packet->DataLen : -1));
    }
    // Seven-day UI data.
    void setSevenDayUIItemInfo(int, int, int) override {}
    // Empty overrides like this one leave no entry, so a call to them does not show in a
    // comparison.
    void setTypeStartDay(int, int) override {}
    void addSevenDayTypeProgress(int, int) override {}
    void switchSevenDayFinshedByID(int day, int page, int row) override {
        note("switchSevenDayFinshedByID " + args({day, page, row}));
    }
    void setCDTime(int seconds) override { note("setCDTime " + args({seconds})); }
    void setSevenDayTypeProgressFromSever(int type, int value) override {
        note("setSevenDayTypeProgressFromSever " + args({type, value}));
    }
    // Limited-activity UI data.
    void setBaseInfo(int, int, int) override {}
    void addLimitProgress(int, int) override {}
    void cleanDataByRecvDataBefore() override { note("cleanDataByRecvDataBefore"); }
    void setLimitOpenFlag(bool open) override { note("setLimitOpenFlag " + args({open ? 1 : 0})); }
    void setOpenTypeSequence(int kind) override { note("setOpenTypeSequence " + args({kind})); }
    void setLimitProgress(int kind, int value) override { note("setLimitProgress " + args({kind, value})); }
    void setLimitCDTime(int kind, int seconds) override { note("setLimitCDTime " + args({kind, seconds})); }
    void recvLimitItemAlreadyReward(int kind, int id) override {
        note("recvLimitItemAlreadyReward " + args({kind, id}));
    }

private:
    void note(const std::string& call) { calls.push_back(call); }
    // Joins with single spaces, so {1, 1, 3} gives "1 1 3". The expected strings in the tests
    // depend on this exact form.
    static std::string args(std::initializer_list<int> values) {
        std::string out;
        for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
        return out;
    }
};

// Owns the tables that the global manager pointer refers to during a test. ResetState may run many
// times within one test, so it has to undo whatever an earlier case left, not just what a new
// process would contain.
class PlayerDataTest : public ::testing::Test {
protected:
    static constexpr uint64_t kRoleId = 4242;

    void SetUp() override {
        m_searchPaths = eng::FileUtils::getInstance()->getSearchPaths();
        // Set before ResetState, so the sample folder is in place when ReadDatData runs.
        eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
        // Saved before ResetState overwrites the global; TearDown puts it back.
        m_previous = GGameDataMgr;
        ResetState();
        eng::Console::setSink([this](const std::string& line) { console.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is removed before the rest of the
        // teardown can log into it.
        eng::Console::setSink(nullptr);
        RecordingSeams::Uninstall();
        ClearPopupFactories();
        Data::g_player.ReloadAllData();
        m_tables.reset();
        GGameDataMgr = m_previous;
        eng::FileUtils::getInstance()->setSearchPaths(m_searchPaths);
        javaside::JavaSide::instance().reset();
    }

    // Fresh tables, a fresh role, empty histories and flags, no seams: what every case starts from.
    void ResetState() {
        RecordingSeams::Uninstall();
        ClearPopupFactories();
        Data::g_player.ReloadAllData();
        // The global is null while the old tables are destroyed and the new ones constructed, so
        // it does not point at freed memory in between. The explicit reset also ends the old
        // manager before the new one begins; a plain assignment would have both alive for a
        // moment.
        GGameDataMgr = nullptr;
        m_tables.reset();
        m_tables = std::make_unique<CGameDataManager>();
        GGameDataMgr = m_tables.get();
        m_tables->ReadDatData();
        m_tables->MarkLoaded();
        GameNet::_SSCPlayerData role;
        role.qwRoleID = kRoleId;
        std::snprintf(role.szRoleName, sizeof role.szRoleName, "%s", "Ilse");
        role.wLevel = 1;
        // Gold and diamonds start at different non-zero values, so a test that changes one can
        // tell that the other was left alone.
        role.dwGold = 100;
        role.dwDiamond = 50;
        Data::g_player.InitializeActorData(role);
        GameNet::g_AllChatMsg[0].Clear();
        GameNet::g_AllChatMsg[1].Clear();
        g_bPresentFlag = 0;
        g_iBattleValueActivityCdTime = 0;
        // Differs from the 1600 that the mini-guide row sends, so that check cannot pass on the
        // starting value.
        g_GuideId = 1000;
        javaside::JavaSide::instance().reset();
        // Comes last, because within a test the sink is already set and would have caught lines
        // logged while the tables loaded.
        console.clear();
    }

    static void Receive(uint8_t id, const std::vector<uint8_t>& payload) {
        Packet packet(2, id, payload);
        GameNet::initialize_NMT_GS_Login();  // the registered list, as start-up fills it
        GameNet::NetMsgHandler handler = GameNet::netHandlerOf(GameNet::NMT_GS_Login, id);
        // A fatal assertion leaves this function but not its caller, so a table test goes on to
        // its comparisons and reports them for that row as well.
        ASSERT_NE(handler, nullptr) << "no handler for (2," << int(id) << ")";
        handler(packet.get());
    }

public:
    // Looks for the text inside one line at a time; a text split over two lines is not found.
    bool ConsoleHas(const std::string& text) const {
        for (const std::string& line : console)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Public, because the table's callbacks are plain lambdas outside the fixture. The reference
    // ends with the next ResetState, which replaces the object.
    CGameDataManager& tables() { return *m_tables; }
    const GameNet::_SSCPlayerData& role() const { return Data::g_player.GetPlayerData(); }

    std::vector<std::string> console;

private:
    std::unique_ptr<CGameDataManager> m_tables;
    CGameDataManager* m_previous = nullptr;
    std::vector<std::string> m_searchPaths;
};

}  // namespace pdtest
