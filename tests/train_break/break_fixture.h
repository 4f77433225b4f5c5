/*
 * Runs the real breakthrough page inside the home-screen fixture and records what it does to its
 * surroundings. SetUp points the global training-screen pointer at screen_ and registers the page
 * and the pop-up recorders. A test then adds heroes and souls and calls openPage, whose fill shows
 * the player's state at that moment. Afterwards the page's effects can be read from sent_,
 * popups_, screen_.calls and the player itself. The player, the registries and the global pointer
 * are shared between tests, so TearDown puts each of them back.
 */
#pragma once
// The home fixture with the breakthrough page registered over a small stand-in for the training
// screen (the hero it selects and the calls the page makes), every pop-up the page opens
// recorded by name, and helpers to give the player heroes, pieces and souls.
#include <any>
#include <string>
#include <vector>

#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "UI/HeroTrain/Breakthrough/TrainBreakPage.h"
#include "UI/HeroTrain/Breakthrough/TuPoLayer.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "core/log_capture.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace trainbreaktest {

using namespace Dunmarrow;

// Logs only SetSelectHero and UpdateTuPoInfo, in call order, so a test can compare the whole list;
// the other calls are accepted and leave no trace.
class FakeTrainScreen : public IHeroTrainLayer {
public:
    Data::CHero* getSelectHero() const override { return hero; }
    void SetSelectHero(Data::CHero* h) override {
        hero = h;
        calls.push_back("SetSelectHero");
    }
    void SetTabRedDot(int, bool) override {}
    void CheckCuiHeroPicRedFlag(bool) override {}
    void UpdateTuPoInfo() override { calls.push_back("UpdateTuPoInfo"); }
    void updateQualityArmatureByEvolved() override {}

    // openPage writes this directly, so the first selection adds no entry to calls.
    Data::CHero* hero = nullptr;
    std::vector<std::string> calls;
};

struct SPopup {
    std::string name;
    std::any argument;
};

class BreakTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        g_GuideId = kGuideOverId;
        Data::g_player.ReloadAllData();
        role().wLevel = 35;
        // Covers the 5000 and 10000 gold of the sample rows, even one after the other; a test of
        // the gold check lowers it.
        role().dwGold = 100000;
        g_pHeroTrainLayer = &screen_;
        GameNet::setNetDelayHook([](bool spinner) { AddNetDelayLayer(spinner); });
        RegisterTrainBreakPage();
        // Each recorder owns a copy of its name but captures the fixture, so the factories have to
        // be cleared before the fixture is destroyed.
        for (const char* name : {kMoneyProductPopup, kHeroSoulSkipPopup})
            RegisterPopupFactory(name, [this, n = std::string(name)](const std::any& a) { popups_.push_back({n, a}); });
    }
    void TearDown() override {
        // Gives back the reference openPage took. A test that releases its page itself sets page_
        // to null, and this block is then skipped.
        if (page_) {
            page_->removeFromParent();
            page_->release();
            page_ = nullptr;
        }
        g_pHeroTrainLayer = nullptr;
        GameNet::setNetDelayHook(nullptr);
        ClearPopupFactories();
        RegisterHeroTrainPage(kTrainTabBreakthrough, {});
        director()->reset();  // the overlays go with the scene, before the heroes they show
        Game::CRootScene::destroyForTests();
        Data::g_player.ReloadAllData();
        // Level and gold live in this shared record; a default one keeps them out of the next
        // test.
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }

    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // A hero of the sample row in the player at a lineup position (0xFFFF: off the lineup).
    static Data::CHero* hero(int rowId, uint64_t uid, uint16_t position, uint16_t level = 10) {
        GameNet::SSCHero record;
        record.wHeroId = static_cast<uint16_t>(rowId);
        record.qwUniqueId = uid;
        record.wLevel = level;
        record.wPos = position;
        Data::CHero* h = Data::CHero::ConstructHero(record);
        EXPECT_NE(h, nullptr) << rowId;
        if (!h) return nullptr;
        EXPECT_TRUE(Data::g_player.PutHero(h));
        // The record alone carries the position; this call enters the hero in the lineup. 0xFFFF
        // is not below kDeckSize and so gets no entry.
        if (position < Data::kDeckSize) Data::g_player.ChangeHeroPos(h, position);
        return h;
    }
    static Data::CEquip* piece(uint16_t baseId, uint64_t uid, Data::CHero* owner) {
        GameNet::SSCEquip record;
        record.wEquipId = baseId;
        record.qwUniqueId = uid;
        Data::CEquip* e = Data::CEquip::ConstructEquip(&record);
        EXPECT_TRUE(Data::g_player.PutEquip(e));
        if (owner) e->SetOwner(owner);
        return e;
    }
    // The pile sits under the id of the line's first form: 30101 also serves a hero of row 30102.
    static void souls(int lineFirstId, uint32_t count) {
        GameNet::SSAwardItem award;
        award.byKind = 7;
        award.wId = static_cast<uint16_t>(lineFirstId);
        award.dwCount = count;
        ASSERT_NE(Data::CDebrisItem::CreateDebrisByAward(award), nullptr);
    }
    static int soulsHeld(int heroId) {
        const Data::CDebrisItem* d = Data::g_player.GetTheDebrisForIdAndType(7, heroId);
        return d ? d->GetPileNum() : -1;  // -1: no pile
    }

    // The page as the training screen makes it: through the registry, in the scene, filled.
    CTuPoLayer* openPage(Data::CHero* selected) {
        // The hero has to be in place before page.fill() asks the screen for it.
        screen_.hero = selected;
        SHeroTrainPage page = CreateHeroTrainPage(kTrainTabBreakthrough);
        EXPECT_NE(page.node, nullptr);
        if (!page.node) return nullptr;
        page_ = page.node;
        // Keeps the page alive after it leaves the scene. A second openPage overwrites page_, so
        // the earlier page has to be removed and released first.
        page_->retain();
        scene_->addChild(page_);
        page.fill();
        return dynamic_cast<CTuPoLayer*>(page_);
    }
    std::string text(int tag) const {
        auto* label = page_ ? dynamic_cast<eng::ui::Label*>(pageRoot()->getChildWidgetByTag(tag)) : nullptr;
        return label ? label->getStringValue() : "<none>";
    }
    eng::ui::Layout* pageRoot() const { return static_cast<CTuPoLayer*>(page_)->getLayoutRoot(); }
    // Returns the first opening of that name. The pointer is good only until another pop-up is
    // recorded or the list is cleared.
    const SPopup* popup(const std::string& name) const {
        for (const SPopup& p : popups_)
            if (p.name == name) return &p;
        return nullptr;
    }
    // The small margin absorbs rounding in the summed steps: run(2.0f / 60) stops after two
    // frames, where a sum slightly under the limit would add a third.
    void run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
    }
    void tapAt(const eng::Vec2& world) { director()->getTouchDispatcher()->tap(world); }
    // Sends the breakthrough of the selected hero, as the button does.
    void sendBreak(CTuPoLayer* page) {
        // Earlier requests are dropped so that exactly one must remain. The ASSERT leaves only
        // this helper; a caller that has to stop as well wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        sent_.clear();
        page->TuPoBtn();
        ASSERT_EQ(sent_.size(), 1u);
    }

    std::string log() const { return logCapture_.records(); }

    coretest::LogCapture logCapture_;
    FakeTrainScreen screen_;
    eng::Node* page_ = nullptr;
    std::vector<SPopup> popups_;
};

}  // namespace trainbreaktest
