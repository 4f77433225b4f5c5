/*
 * Gives the gift tests both ends of the wire without a network: byte-exact packets go into the
 * reply handlers, and outgoing requests land in sent_. An SPresent becomes a wire record in
 * presentBytes, loginBatch or push hands it to a handler, and titles, states, text and picture
 * read back the outcome. The present store is a singleton shared by all tests, so it is emptied
 * both before and after each one. openBox and press each run a frame, so callers can check
 * straight afterwards.
 */
#pragma once
// The shell over the sample assets with the game strings, the present store registered and
// emptied, the connection up, every request recorded, and present messages handed to the real
// handlers as the network front would.
#include <cstring>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/Net/PlayerDataHandlers.h"
#include "UI/Gift/GiftData.h"
#include "UI/Gift/GiftItemLayer.h"
#include "UI/Gift/GiftLayer.h"
#include "UI/Gift/GiftLayouts.h"
#include "UI/Gift/GiftScreens.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "shell/sample_tables_fixture.h"
#include "test_support/received_packet.h"
#include "test_support/widget_touch.h"

namespace giftboxtest {

using namespace Dunmarrow;

struct SSent {
    uint8_t type;
    uint8_t id;
    std::vector<uint8_t> payload;
};

// The defaults describe an unreceived present without content or attachment, so {1, "a", 100} is
// enough for most tests. A state of 1 means received.
struct SPresent {
    uint64_t id;
    std::string title;
    int32_t time;
    uint8_t state = 0;
    std::string content = "";
    uint8_t attachKind = 0;  // on the first attachment
};

// The 257-byte wire record.
inline std::vector<uint8_t> presentBytes(const SPresent& p) {
    // The zero fill ends short texts and leaves unused attachment slots empty.
    std::vector<uint8_t> b(GameNet::_SSCPresent_Login::kSize, 0);
    // The id is written low byte first: 0x1122334455667788 starts with 0x88.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(p.id >> (8 * i));
    // The title field spans bytes 32 to 81. A title of 50 bytes or more fills it and leaves no
    // terminator.
    std::memcpy(&b[32], p.title.data(), std::min<size_t>(p.title.size(), 50));
    std::memcpy(&b[82], p.content.data(), std::min<size_t>(p.content.size(), 100));
    if (p.attachKind) {
        b[182] = p.attachKind;
        b[183] = 0x61;  // id 60001
        b[184] = 0xEA;
        b[185] = 3;  // count 3
    }
    // The cast to unsigned comes before the shift so that a negative time keeps its bit pattern:
    // -1 becomes four 0xFF bytes.
    for (int i = 0; i < 4; ++i) b[252 + i] = static_cast<uint8_t>(static_cast<uint32_t>(p.time) >> (8 * i));
    b[256] = p.state;
    return b;
}

// Counts the side bar's settings-dot refreshes and what the store answered at each.
class FakeSideBar : public IMainBottomLayer2 {
public:
    // Records false when no store exists, so a refresh at that moment does not dereference null.
    void updateSetRedLabel() override { dots.push_back(g_pGiftData && g_pGiftData->IsCanReadMail()); }
    void RefreshActivityFlag() override {}
    void RefreshBattleValueActivity() override {}
    void RefreshLimitActivity() override {}
    void PushOneChatMsg(const GameNet::SChatWorld&) override {}
    std::vector<bool> dots;
};

class GiftTest : public shelltest::SampleTablesTest {
protected:
    static void SetUpTestSuite() {
        SampleTablesTest::SetUpTestSuite();
        Game::initializeGameString();
    }
    void SetUp() override {
        SampleTablesTest::SetUp();
        connected_ = true;
        RegisterGiftScreens();
        store().initializeData();
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
            sent_.push_back({type, id, payload});
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        GameNet::setNetRequestSink(nullptr);
        // bar_ is a member and dies with the fixture, so the global must not keep pointing at it.
        // A different bar is left alone.
        if (g_pMainBottomLayer2 == &bar_) g_pMainBottomLayer2 = nullptr;
        ClearPopupFactories();
        ShellTest::TearDown();
        store().initializeData();
        g_pGiftData = nullptr;
    }

    static CGiftData& store() { return *CGiftData::shereCGiftData(); }

    // One login batch (2,12): last flag, then the records.
    static void loginBatch(bool last, const std::vector<SPresent>& presents) {
        // The count is cast to one byte, so a batch must hold no more than 255 presents.
        std::vector<uint8_t> payload = {static_cast<uint8_t>(last ? 1 : 0), static_cast<uint8_t>(presents.size()), 0};
        for (const SPresent& p : presents) {
            const std::vector<uint8_t> b = presentBytes(p);
            payload.insert(payload.end(), b.begin(), b.end());
        }
        // The packet lives only until this function returns; the handler runs synchronously within
        // that time.
        dmtest::ReceivedPacket packet(2, 12, payload);
        GameNet::Recv_NGL_Present(packet.get());
    }
    static void push(const SPresent& p) {
        // A push is one bare record, without the three leading bytes of a login batch.
        dmtest::ReceivedPacket packet(8, 2, presentBytes(p));
        GameNet::Recv_NET_GS_MAIL_RECEIVE(packet.get());
    }
    // The (8,1) reply with no awards.
    static void claimReply() {
        dmtest::ReceivedPacket packet(8, 1, {0});
        GameNet::Recv_NET_GS_PRESNET_OPEN(packet.get());
    }

    // The titles in store order.
    static std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (int i = 0; i < store().getGiftDataNum(); ++i) out.push_back(store().getGiftData(i)->szTitle);
        return out;
    }
    static std::vector<int> states() {
        std::vector<int> out;
        for (int i = 0; i < store().getGiftDataNum(); ++i) out.push_back(store().getGiftData(i)->byState);
        return out;
    }

    CGiftLayer* openBox() {
        OpenPopup("CGiftLayer");
        frame(0.01f);
        return CGiftLayer::Instance();
    }
    static CGiftItemLayer* cellItem(CGiftLayer* box, unsigned idx) {
        eng::TableViewCell* cell = box->Table()->cellAtIndex(idx);
        // Null means that the table has no cell there at the moment, or that its tagged child is
        // of another type.
        return cell ? dynamic_cast<CGiftItemLayer*>(cell->getChildByTag(CGiftLayer::kItemTag)) : nullptr;
    }
    static std::string text(eng::ui::Widget* root, const char* path) {
        auto* label = dynamic_cast<eng::ui::Label*>(LoginLayouts::FindWidget(root, path));
        // The marker tells a missing widget from a label that is really empty.
        return label ? label->getStringValue() : std::string("<none>");
    }
    static std::string picture(eng::ui::Widget* root, const char* path) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(root, path));
        return image ? image->getTextureFile() : std::string("<none>");
    }
    void press(eng::ui::Widget* root, const char* path) {
        eng::ui::Widget* w = LoginLayouts::FindWidget(root, path);
        // A failed ASSERT leaves only this helper, so the calling test carries on without the tap.
        ASSERT_NE(w, nullptr) << path;
        dmtest::tapCentre(w);
        frame(0.01f);
    }
    // Returns copies in sending order, so requests sent later do not change a result already
    // taken.
    std::vector<SSent> sentOf(uint8_t type, uint8_t id) const {
        std::vector<SSent> out;
        for (const SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s);
        return out;
    }
    bool tipShown(unsigned n) const { return consoleHas(Game::GameString(n)); }

    std::vector<SSent> sent_;
    FakeSideBar bar_;
};

}  // namespace giftboxtest
