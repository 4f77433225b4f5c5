// The hero panel half of the lineup: the one-key enhance check and its reply, all equipment on
// with its bytes and reply, the bond lines and the change button.
#include <gtest/gtest.h>

#include "GameLogic/Net/GameNetHandle.h"
#include "NetWork/NetPacket.h"
#include "UI/Tips/BattlePropNames.h"
#include "engine/ui/page_view.h"
#include "engine/ui/text_widgets.h"
#include "lineup_fixture.h"
#include "test_support/received_packet.h"

namespace lineuptest {
namespace {

// These tests follow the panel's exchange with the server in both directions: a touch on a button
// leaves a request in sent_, and dispatch() hands a hand-made reply to the registered handler. The
// replies name neither hero nor piece, so a test presses the button before it dispatches the
// answer, and the screen applies the answer to what it asked about. Results are read from the
// pieces and the hero's values as well as from the labels, the fly-up texts and the recorded
// pop-ups.
constexpr unsigned kCaptainRow = 20001;
constexpr unsigned kHeroRow = 30101;
// Reed pieces of quality 2, one per slot: attack, defence, HP, critical rate.
constexpr uint16_t kReed[4] = {40001, 40002, 40003, 40004};

using Packet = dmtest::ReceivedPacket;

class Panel : public LineupTest {
protected:
    // dispatch() insists on finding a handler, so the hero and equipment handlers are registered
    // here, before any test feeds in a reply.
    void SetUp() override {
        LineupTest::SetUp();
        GameNet::initialize_NMT_GS_HERO();
        GameNet::initialize_NMT_GS_EQUIP();
    }
    // Calls the handler directly, so its effects are there on return, without a frame. A failed
    // ASSERT in here leaves only this helper; the calling test goes on.
    static void dispatch(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
        Packet packet(type, id, payload);
        GameNet::NetMsgHandler handler = GameNet::netHandlerOf(type, id);
        ASSERT_NE(handler, nullptr);
        handler(packet.get());
    }
    // Low byte first, as ids travel in the requests: 201 becomes C9 and seven zero bytes.
    static std::vector<uint8_t> le64(uint64_t v) {
        std::vector<uint8_t> b;
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return b;
    }
    // The texts of the fly-up lines now showing, in order.
    std::vector<std::string> flyTexts() const {
        std::vector<std::string> texts;
        // The lines sit two levels down, inside containers under the fly node. Children that are
        // not bitmap-font labels are passed over.
        for (eng::Node* container : GetPartnerLayer()->flyNode()->getChildren())
            for (eng::Node* line : container->getChildren())
                if (auto* label = dynamic_cast<eng::ui::LabelBMFont*>(line)) texts.push_back(label->getStringValue());
        return texts;
    }
    // Only a gain of 1 or more gets a plus; a loss brings its own minus from to_string. So 12 ends
    // in "+12", -7 in "-7" and 0 in a bare "0".
    static std::string line(int property, int gain) {
        return std::string(BattlePropName(property)) + (gain >= 1 ? "+" : "") + std::to_string(gain);
    }
};

TEST_F(Panel, OneKeyEnhanceCheck) {
    const int kMax = tables_->m_EquipEhanceData.GetMaxLevel();
    // The player's level is 10, which caps a piece below the table's highest level. Tip 180 needs
    // every piece at the table's highest; a single piece held back by the player's level turns it
    // into 38. In the last two cases only the level 3 piece can rise, and the gold alone decides
    // between the request and the money pop-up.
    const struct {
        const char* what;
        int levels[4];  // -1: an empty slot
        uint32_t gold;
        int tip;        // 0: none
        bool sent;
        bool goldBox;
    } cases[] = {
        {"no piece", {-1, -1, -1, -1}, 100000, 181, false, false},
        {"all at the highest", {kMax, kMax, kMax, kMax}, 100000, 180, false, false},
        {"all at the player's level", {10, 10, 10, 10}, 100000, 38, false, false},
        {"highest and player's level mixed", {kMax, 10, kMax, 10}, 100000, 38, false, false},
        {"one can rise", {10, 3, -1, kMax}, 100000, 0, true, false},
        {"one could rise but the gold is short", {10, 3, -1, kMax}, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        Data::g_player.ReloadAllData();
        role().wLevel = 10;
        role().dwGold = c.gold;
        Data::CHero* captain = hero(kCaptainRow, 1, 0);
        // Index s fills slot s + 1. Only -1 leaves a slot empty; a level of 0 would still make a
        // worn piece.
        for (int s = 0; s < 4; ++s)
            if (c.levels[s] >= 0) piece(kReed[s], 100 + s, static_cast<uint16_t>(c.levels[s]), captain);
        ASSERT_NE(open(), nullptr);
        sent_.clear();
        popups_.clear();
        // Two cases in a row expect tip 38, so a line left from the first would let the second
        // pass without showing anything.
        console_.clear();
        touch(widget(LineupLayout::kEnhanceBtn));
        // All three texts are looked for in each case, so a second, wrong tip next to the right
        // one also fails. With c.tip at 0 none may appear.
        for (int text : {180, 181, 38}) EXPECT_EQ(tipShown(static_cast<unsigned>(text)), text == c.tip) << text;
        EXPECT_EQ(sentCount(4, 10), c.sent ? 1 : 0);
        if (c.sent) {
            // The request carries the hero's id and nothing else; the pieces and levels are not in
            // it.
            EXPECT_EQ(sent_.back().payload, le64(1));
        }
        EXPECT_EQ(popupCount(kMoneyPopup), c.goldBox ? 1 : 0);
    }
}

TEST_F(Panel, EnhanceReplyRaisesTheLevelsAndFoldsTheHpLines) {
    role().wLevel = 10;
    Data::CHero* captain = hero(kCaptainRow, 1, 0);
    Data::CEquip* pieces[4];
    for (int s = 0; s < 4; ++s) pieces[s] = piece(kReed[s], 100 + s, 1, captain);
    // The sample charm grows too little to show: give it a visible step for this case.
    SEquipBaseData* charm = tables_->m_EquipBaseData.GetEquipBaseByID(kReed[3]);
    // The row belongs to the shared tables, so its value is kept here and put back after the reply
    // has been handled.
    const float savedStep = charm->fEnhanceStep;
    charm->fEnhanceStep = 10;
    ASSERT_NE(open(), nullptr);
    touch(widget(LineupLayout::kEnhanceBtn));
    ASSERT_EQ(sentCount(4, 10), 1);
    const float hpBefore = captain->GetBattlePropValue(0);
    // Four 16-bit levels, low byte first, for slots 1 to 4: 5, 0, 3 and 2. They are new levels,
    // not increases.
    dispatch(4, 10, {5, 0, 0, 0, 3, 0, 2, 0});
    charm->fEnhanceStep = savedStep;
    EXPECT_EQ(pieces[0]->GetEnhanceLevel(), 5);
    EXPECT_EQ(pieces[1]->GetEnhanceLevel(), 1) << "a new level of 0 leaves the piece";
    EXPECT_EQ(pieces[2]->GetEnhanceLevel(), 3);
    EXPECT_EQ(pieces[3]->GetEnhanceLevel(), 2);
    EXPECT_GT(captain->GetBattlePropValue(0), hpBefore) << "the hero's values follow the new levels";
    // The blade rises from 1 to 5, four steps of 4.0, which makes 16.
    const int attack = static_cast<int>(4.0f * 4);
    // Slot 3 rises two steps of 30 and slot 4 one step of the borrowed 10, so the single HP line
    // reads 60 + 10 = 70. Each part is cut to a whole number before the sum.
    const int hp = static_cast<int>(30.0f * 2) + static_cast<int>(10.0f * 1);
    // Defence did not change and gets no line at all, not a zero one. The title, text 27, comes
    // after the gains.
    EXPECT_EQ(flyTexts(), (std::vector<std::string>{line(1, attack), line(0, hp), Game::GameString(27)}));
    EXPECT_EQ(CPartnerLayer::SlotGain(4), 0) << "slot 4 is shown in slot 3's line";
    // The level labels show the new levels.
    auto* label = dynamic_cast<eng::ui::Label*>(GetPartnerLayer()->slotButton(1)->getChildWidgetByTag(LineupLayout::kSlotLevel));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getStringValue(), "5");
    // The texts go after 2.5 s.
    for (int i = 0; i < 160; ++i) frame(1.0f / 60);
    // 160 frames of 1/60 s make about 2.67 s, just past the time the texts stay.
    EXPECT_TRUE(flyTexts().empty());
}

TEST_F(Panel, EnhanceReplyIsCheckedAndClamped) {
    role().wLevel = 10;
    Data::CHero* captain = hero(kCaptainRow, 1, 0);
    Data::CEquip* blade = piece(kReed[0], 100, 1, captain);
    ASSERT_NE(open(), nullptr);
    touch(widget(LineupLayout::kEnhanceBtn));
    console_.clear();
    // The length is checked before anything is applied: the first field is a complete 5, yet the
    // blade stays at 1.
    dispatch(4, 10, {5, 0, 0, 0, 0, 0});
    EXPECT_EQ(blade->GetEnhanceLevel(), 1) << "six bytes are not four levels";
    EXPECT_TRUE(consoleHas("one-key enhance reply of 6 bytes"));
    // The first level is 65535 and is cut to the table's highest, not to the player's level of 10.
    // The button is not pressed again, so the refused reply must not have ended the wait for an
    // answer.
    dispatch(4, 10, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(blade->GetEnhanceLevel(), tables_->m_EquipEhanceData.GetMaxLevel());
}

TEST_F(Panel, AllEquipmentOnSendsTheBetterPiecesAndTheReplyPutsThemOn) {
    Data::CHero* captain = hero(kCaptainRow, 1, 0);
    Data::CEquip* weakMail = piece(40002, 200, 0, captain);
    Data::CEquip* axe = piece(40005, 201, 0, nullptr);    // attack, quality 4, slot 1 was empty
    Data::CEquip* plate = piece(40006, 202, 0, nullptr);  // defence, quality 4 beats the reed mail
    ASSERT_NE(open(), nullptr);
    sent_.clear();
    touch(widget(LineupLayout::kAllOnBtn));
    ASSERT_EQ(sentCount(15, 8), 1);
    // The payload is the hero's id, a count byte and one id per piece: 8 + 1 + 2 * 8 = 25 bytes.
    // The slots are not sent.
    std::vector<uint8_t> bytes = le64(1);
    bytes.push_back(2);
    for (uint64_t id : {201u, 202u}) {
        const std::vector<uint8_t> b = le64(id);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    EXPECT_EQ(sent_.back().payload, bytes);
    EXPECT_EQ(axe->GetOwner(), nullptr) << "nothing moves before the reply";
    // Read before the reply, since slot 1's gain is checked below as the whole-number part of the
    // difference.
    const float attack = captain->GetBattlePropValue(1);
    // The reply is empty, so the pieces to put on must be those remembered from the request.
    dispatch(15, 8, {});
    EXPECT_EQ(axe->GetOwner(), captain);
    EXPECT_EQ(plate->GetOwner(), captain);
    EXPECT_EQ(weakMail->GetOwner(), nullptr);
    EXPECT_EQ(CPartnerLayer::SlotGain(1), static_cast<int>(captain->GetBattlePropValue(1) - attack));
    for (const std::string& text : flyTexts()) EXPECT_NE(text, Game::GameString(27)) << "no title after all equipment on";
    // Nothing better left: text 226 and no request.
    sent_.clear();
    // The reed mail is loose again but weaker than the plate that replaced it, so this press finds
    // nothing to send.
    touch(widget(LineupLayout::kAllOnBtn));
    EXPECT_TRUE(tipShown(226));
    EXPECT_EQ(sentCount(15, 8), 0);
}

TEST_F(Panel, BondLinesAndTheChangeButton) {
    Data::CHero* captain = hero(kCaptainRow, 1, 0);
    hero(kHeroRow, 2, 1);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // The bond labels have consecutive tags from kFirstBond. The lookup runs at each call, so the
    // last check reads the label after the selection has changed.
    auto bond = [this](int i) { return dynamic_cast<eng::ui::Label*>(widget(LineupLayout::kFirstBond + i)); };
    EXPECT_EQ(bond(0)->getStringValue(), "Shield and Grov") << "cut to 15 bytes";
    EXPECT_EQ(bond(1)->getStringValue(), "Marsh Road");
    EXPECT_FALSE(bond(2)->isVisible());
    const eng::Color3B grey = bond(0)->getColor();
    EXPECT_EQ(grey.r, 107);
    EXPECT_FALSE(widget(LineupLayout::kChangeBtn)->isVisible()) << "the main-role hero cannot be replaced";
    // Selecting the hero on cell 1 refills the same labels and brings the change button back.
    touch(screen->mainCell(1));
    EXPECT_TRUE(widget(LineupLayout::kChangeBtn)->isVisible());
    EXPECT_TRUE(widget(LineupLayout::kChangeBtn)->isTouchEnabled());
    EXPECT_EQ(bond(0)->getStringValue(), "Gatekeeper");
    (void)captain;
}

TEST_F(Panel, SlotsTrainingAndDetailOpenTheirDoors) {
    Data::CHero* captain = hero(kCaptainRow, 1, 0);
    // One filled slot and three empty ones: a touch on a filled slot opens the piece's details, on
    // an empty one the equipment picker.
    Data::CEquip* blade = piece(kReed[0], 100, 0, captain);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    auto* level = dynamic_cast<eng::ui::Label*>(screen->slotButton(1)->getChildWidgetByTag(LineupLayout::kSlotLevel));
    EXPECT_FALSE(level->isVisible()) << "enhance level 0 shows no label";
    EXPECT_TRUE(screen->slotButton(2)->getChildWidgetByTag(LineupLayout::kSlotPlus)->isVisible());
    EXPECT_FALSE(screen->slotButton(1)->getChildWidgetByTag(LineupLayout::kSlotPlus)->isVisible());

    touch(screen->slotButton(1));
    ASSERT_EQ(popupCount(kEquipDetailInfoPopup), 1);
    EXPECT_EQ(std::any_cast<SEquipDetailOpen>(popups_.back().second).equip, blade);
    // g_sEquipDeck tells the opened pop-up which slot, piece and hero it works on, so it is
    // checked after each touch; for an empty slot the piece must be null.
    EXPECT_EQ(Data::g_sEquipDeck.pEquip, blade);
    EXPECT_EQ(Data::g_sEquipDeck.iSlot, 1);
    EXPECT_EQ(Data::g_sEquipDeck.iCallerMode, 1);
    // A leftover choice is planted here so that the check below can show that opening the picker
    // clears it.
    g_ChooseHeroIndexList.assign(1, 3);
    touch(screen->slotButton(3));
    ASSERT_EQ(popupCount(kEquipSelectListPopup), 1);
    EXPECT_EQ(std::any_cast<int>(popups_.back().second), 1);
    EXPECT_EQ(Data::g_sEquipDeck.pEquip, nullptr);
    EXPECT_EQ(Data::g_sEquipDeck.pHero, captain);
    EXPECT_EQ(Data::g_sEquipDeck.iSlot, 3);
    EXPECT_TRUE(g_ChooseHeroIndexList.empty());

    touch(widget(LineupLayout::kRaiseBtn));
    EXPECT_TRUE(consoleHas("Interface{10}")) << "the training screen opens first";
    ASSERT_EQ(popupCount(kHeroTrainPopup), 1);
    const auto jump = std::any_cast<SHeroTrainJump>(popups_.back().second);
    EXPECT_TRUE(jump.fromPartner());
    // The jump carries the hero's unique id, 1, not the table row 20001.
    EXPECT_EQ(jump.heroId, 1u);
    EXPECT_EQ(jump.childPage, SHeroTrainJump::kLevelUp);

    touch(screen->pageView(0)->getPage(screen->currentPage(0))->getChildWidgetByTag(LineupLayout::kPagePicture));
    ASSERT_EQ(popupCount(kHeroInfoPopup), 1);
    EXPECT_EQ(std::any_cast<SHeroInfoOpen>(popups_.back().second).hero, captain);
}

TEST_F(Panel, AMoveFromTheEquipmentPickerFliesItsChange) {
    Data::CHero* captain = hero(kCaptainRow, 1, 0);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // Slot 2 must still be empty at this touch; the mail is put on afterwards, straight in the
    // model, so the screen learns of it only through RecevEquipMovInfo().
    touch(screen->slotButton(2));  // the slot the picker works on
    Data::CEquip* mail = piece(kReed[1], 100, 0, captain);
    g_ChooseHeroIndexList.assign(1, mail->GetBagPos());  // a piece was put on
    // The gain comes first and the property second, the reverse of line(): 12 more of property 2.
    screen->RecevEquipMovInfo(12, 2);
    eng::ui::LabelBMFont* fly = nullptr;
    // This label hangs directly under the layout root, not under flyNode(), so flyTexts() would
    // not find it.
    for (eng::Node* node : screen->getLayoutRoot()->getChildren())
        if (auto* label = dynamic_cast<eng::ui::LabelBMFont*>(node)) fly = label;
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->getStringValue(), line(2, 12));
    EXPECT_EQ(fly->getOpacity(), 255);
    EXPECT_EQ(screen->slotButton(2)->getNodes().size(), 1u) << "effect 64 on the slot";
    EXPECT_TRUE(screen->slotButton(2)->getChildWidgetByTag(LineupLayout::kSlotPicture)->isVisible()) << "refreshed";
    // The second message is read through the pointer found earlier, so the screen must reuse its
    // label and not add another.
    screen->RecevEquipMovInfo(-7, 1);
    EXPECT_EQ(fly->getStringValue(), std::string(BattlePropName(1)) + "-7");
}

TEST_F(Panel, TheModelsAutomaticPlacementShowsOnTheOpenScreen) {
    hero(kCaptainRow, 1, 0);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    Data::CHero* newcomer = hero(kHeroRow, 2, Data::kNoPosition);
    newcomer->SetPos(1, true);
    // The model is changed first and the hook called last, because the screen takes the heroes
    // from the model when told. Without the hook nothing here would tell it of the newcomer.
    Data::g_player.ChangeHeroPos(newcomer, 1);
    Data::PlayerHooks().AutoBattleHeroIntoDeck(1, newcomer);
    EXPECT_EQ(screen->heroes(0).size(), 2u);
    // One page for each hero on the main deck: the captain and the newcomer.
    EXPECT_EQ(screen->pageView(0)->getPageCount(), 2);
    EXPECT_TRUE(screen->mainCell(1)->getChildWidgetByTag(LineupLayout::kCellPicture)->isVisible());
}

}  // namespace
}  // namespace lineuptest
