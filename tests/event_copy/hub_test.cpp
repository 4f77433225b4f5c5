// The hub's locks, handlers and hand-overs, and the material page's slots.
#include "Data/doc/GuideData.h"
#include "engine/armature/armature.h"
#include "engine/ui/scroll_widgets.h"
#include "event_copy_fixture.h"

namespace eventcopytest {
namespace {

class Hub : public EventCopyTest {
protected:
    CEventCopyLayer* hub() { return open<CEventCopyLayer>(Game::UILT_EventCopy); }
};

// Each entry at exactly its level opens and is white; one level below it is grey with the lock
// text and answers with its tip.
TEST_F(Hub, AnEntryAtItsLevelOpensAndOneBelowShowsTheLockAndTheTip) {
    const struct {
        int entry;
        unsigned tip;
        unsigned opens;  // 0: a request or a pop-up rather than a screen
    } cases[] = {
        {0, 142, Game::UILT_EventMaterial},
        {1, 142, 0},
        {3, 123, Game::UILT_EventWizard},
    };
    // The wizard race's page is another library's: a stand-in shows that the entry opens it.
    Game::RegisterInterfaceFactory(Game::UILT_EventWizard, [] { return eng::Node::create(); });
    for (const auto& c : cases) {
        const int limit = LevelLimit(CEventCopyLayer::kLevelKey[c.entry]);
        role().wLevel = static_cast<uint16_t>(limit - 1);
        CEventCopyLayer* layer = hub();
        ASSERT_NE(layer, nullptr);
        layer->initItem();
        eng::ui::Button* button = layer->entryButton(c.entry);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(grey(button)) << c.entry;
        auto* lock = button->getChildByTag(3);
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->isVisible());
        EXPECT_EQ(textOf(dynamic_cast<eng::ui::Widget*>(lock)), levelText(143, limit));
        press(button);
        EXPECT_EQ(lastTip(), levelText(c.tip, limit)) << c.entry;
        EXPECT_EQ(current(), static_cast<unsigned>(Game::UILT_EventCopy));
        EXPECT_EQ(g_pChallengeLayer, nullptr);

        role().wLevel = static_cast<uint16_t>(limit);
        layer->initItem();
        EXPECT_TRUE(white(button)) << c.entry;
        EXPECT_FALSE(lock->isVisible());
        press(button);
        if (c.opens) EXPECT_EQ(current(), c.opens) << c.entry;
        else EXPECT_NE(g_pChallengeLayer, nullptr) << "the gold entry opens the stage list";
        if (g_pChallengeLayer) g_pChallengeLayer->OnBack();
        frame(0.01f);
    }
    Game::RegisterInterfaceFactory(Game::UILT_EventWizard, nullptr);
}

TEST_F(Hub, WithoutAMaterialOrGoldRecordTheirEntriesDoNothing) {
    records({{101, 0, 0}});
    CEventCopyLayer* layer = hub();
    press(layer->entryButton(0));
    EXPECT_EQ(current(), static_cast<unsigned>(Game::UILT_EventCopy));
    records({{1, 0, 0}});
    press(layer->entryButton(1));
    EXPECT_EQ(g_pChallengeLayer, nullptr);
}

TEST_F(Hub, TheGoldEntryOpensTheFirstGoldActivityInIdOrder) {
    records({{201, 0, 0}, {1, 0, 0}, {101, 0, 0}});
    press(hub()->entryButton(1));
    ASSERT_NE(g_pChallengeLayer, nullptr);
    EXPECT_EQ(g_pChallengeLayer->activityId(), 101);
}

// The handed-over row places the finger once, at the entry's world position in the root's
// space, with the entry scrolled to the top of the list; the next draws leave it.
TEST_F(Hub, TheUnlockRowPlacesTheFingerOnceAtItsEntry) {
    CEventCopyLayer* layer = hub();
    SFunctionOpen row;
    row.aiValue[1] = 6;
    OpenPopup("CEventCopyLayer", static_cast<const SFunctionOpen*>(&row));
    frame(0.01f);
    eng::Armature* finger = Game::g_pIndicateArmature;
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_TRUE(layer->fingerPlaced());
    EXPECT_EQ(layer->openFunctionRow(), nullptr);
    eng::ui::Button* entry = layer->entryButton(5);
    const eng::Vec2 expected = layer->getLayoutRoot()->convertToNodeSpace(entry->getParent()->convertToWorldSpace(entry->getPosition()));
    EXPECT_FLOAT_EQ(finger->getPosition().x, expected.x);
    EXPECT_FLOAT_EQ(finger->getPosition().y, expected.y);
    // The last entry cannot reach the top: the list stands at its far end.
    EXPECT_FLOAT_EQ(layer->entryList()->getInnerContainer()->getPosition().y, 0);

    finger->setPosition(eng::Vec2(1, 1));
    frame(0.01f);
    frame(0.01f);
    EXPECT_FLOAT_EQ(finger->getPosition().x, 1);
}

TEST_F(Hub, AnUnlockRowOutsideTheSixEntriesPlacesNoFinger) {
    for (int entry : {0, 7}) {
        open<CEventMaterialLayer>(Game::UILT_EventMaterial);
        CEventCopyLayer* layer = hub();  // the notice opens the hub before it hands the row over
        SFunctionOpen row;
        row.aiValue[1] = entry;
        Game::g_pIndicateArmature->setVisible(false);
        layer->SetOpenFunctionRow(&row);
        frame(0.01f);
        EXPECT_FALSE(Game::g_pIndicateArmature->isVisible()) << entry;
        EXPECT_EQ(layer->openFunctionRow(), nullptr);
    }
}

// The material-source jump opens the hub when it is missing and marks the slot; entering the
// hub again clears the mark.
TEST_F(Hub, TheMaterialDoorMarksTheSlotAndEnteringTheHubClearsIt) {
    ASSERT_EQ(g_pEventCopyLayer, nullptr);
    OpenPopup("CEventCopyLayer::SetMaterialFinger", 2);
    ASSERT_NE(g_pEventCopyLayer, nullptr);
    EXPECT_TRUE(g_pEventCopyLayer->materialFingerPending());
    EXPECT_EQ(g_pEventCopyLayer->materialSlot(), 2);
    open<CEventMaterialLayer>(Game::UILT_EventMaterial);
    hub();
    EXPECT_FALSE(g_pEventCopyLayer->materialFingerPending());
}

class Material : public EventCopyTest {
protected:
    CEventMaterialLayer* page() { return open<CEventMaterialLayer>(Game::UILT_EventMaterial); }
};

// Activities 2 and 4 both name slot 2: the lower id fills it; no record names slot 3.
TEST_F(Material, ASlotShowsTheLowestActivityNamingItAndAnUnnamedSlotStaysGrey) {
    records({{4, 0, 0}, {2, 0, 0}, {1, 0, 0}, {101, 0, 0}});
    CEventMaterialLayer* layer = page();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->slotActivity(0), 1);
    EXPECT_EQ(layer->slotActivity(1), 2);
    EXPECT_FALSE(layer->slotOpen(2));
    EXPECT_TRUE(white(layer->goButton(1)));
    EXPECT_TRUE(grey(layer->goButton(2)));
    EXPECT_TRUE(grey(layer->slotImage(2)));
    EXPECT_TRUE(grey(dynamic_cast<eng::ui::Widget*>(layer->slotImage(2)->getChildByTag(2))));
    layer->OnGo(2);
    frame(0.01f);
    EXPECT_EQ(g_pChallengeLayer, nullptr);
    layer->OnGo(1);
    frame(0.01f);
    ASSERT_NE(g_pChallengeLayer, nullptr);
    EXPECT_EQ(g_pChallengeLayer->activityId(), 2);
}

TEST_F(Material, APendingFingerPointsAtItsSlotsGoAndAGoClearsIt) {
    OpenPopup("CEventCopyLayer::SetMaterialFinger", 2);
    CEventMaterialLayer* layer = page();
    eng::Armature* finger = Game::g_pIndicateArmature;
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(finger->getPosition(), layer->goButton(1)->getPosition());
    layer->OnGo(0);
    EXPECT_FALSE(g_pEventCopyLayer->materialFingerPending());
    EXPECT_FALSE(finger->isVisible());
}

TEST_F(Material, ReturnOpensTheHub) {
    CEventMaterialLayer* layer = page();
    layer->OnReturn();
    frame(0.01f);
    EXPECT_EQ(current(), static_cast<unsigned>(Game::UILT_EventCopy));
}

}  // namespace
}  // namespace eventcopytest
