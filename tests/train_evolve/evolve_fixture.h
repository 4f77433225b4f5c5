#pragma once
// The home bars' fixture with the evolution page registered and made through the training
// screen's page table under a small stand-in for the screen (IHeroTrainLayer), the heroes and
// materials of each test put into an empty player, and the pop-ups the page opens recorded.
#include <any>
#include <string>
#include <vector>

#include "Data/doc/HeroData.h"
#include "Data/role/Bag.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "UI/HeroTrain/Evolution/EvolutionAnimationLayer.h"
#include "UI/HeroTrain/Evolution/EvolutionLayer.h"
#include "UI/HeroTrain/Evolution/EvolutionLayouts.h"
#include "UI/HeroTrain/Evolution/TrainEvolve.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/touch.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace trainevolvetest {

using namespace Dunmarrow;

constexpr unsigned kBram = 30101;   // race 1: its first evolution needs 60101 x 2 and 60104 x 1, 5000 gold
constexpr int kSunstone = 60101;
constexpr int kStarshard = 60104;

// The training screen as the page sees it: the selected hero and the calls the page makes.
class FakeTrainLayer : public IHeroTrainLayer {
public:
    Data::CHero* getSelectHero() const override { return hero; }
    void SetSelectHero(Data::CHero* h) override { hero = h; }
    void SetTabRedDot(int tab, bool visible) override { calls.push_back("dot " + std::to_string(tab) + (visible ? " on" : " off")); }
    void CheckCuiHeroPicRedFlag(bool) override { calls.push_back("strip dots"); }
    void UpdateTuPoInfo() override { calls.push_back("breakthrough"); }
    void updateQualityArmatureByEvolved() override { calls.push_back("aura"); }
    // Matches the whole text, so a test must give the tab and state as well: "dot 2 off".
    bool called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }

    // Borrowed: the player owns the hero, so a test that destroys it must clear this first.
    Data::CHero* hero = nullptr;
    std::vector<std::string> calls;
};

class EvolveTest : public homebarstest::HomeTest {
protected:
    // The base class goes first. Level and gold are written after the reload so that it can't
    // replace them, and the page must be registered before openPage() looks it up.
    void SetUp() override {
        HomeTest::SetUp();
        g_iFreshmanGuideStatus = 0;
        connected_ = true;
        Data::g_player.ReloadAllData();
        role().wLevel = 35;
        role().dwGold = 100000;
        RegisterTrainEvolvePage();
        // The recorders stand in for the real pop-ups. Each keeps its own copy of the name and a
        // pointer to this fixture, which is why TearDown() clears the factories.
        for (const char* name : {kMoneyProductPopup, kMaterialSkipPopup})
            RegisterPopupFactory(name, [this, n = std::string(name)](const std::any& a) { popups_.push_back({n, a}); });
        g_pHeroTrainLayer = &screen_;
        GameNet::setNetDelayHook([](bool spinner) { AddNetDelayLayer(spinner); });
    }
    void TearDown() override {
        closePage();
        for (eng::Node* node : std::vector<eng::Node*>(scene_->getSecondNode()->getChildren()))
            node->removeFromParentAndCleanup(true);
        frame(1.0f / 60);
        g_pHeroTrainLayer = nullptr;
        GameNet::setNetDelayHook(nullptr);
        ClearPopupFactories();
        RegisterHeroTrainPage(kTrainTabEvolution, nullptr);
        Data::g_player.ReloadAllData();
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // A hero of the player at a level, `evo` evolutions done.
    Data::CHero* hero(unsigned rowId, uint64_t uid, uint16_t level, int evo = 0) {
        // The hero made last becomes the selected one. EXPECT is used because the function returns
        // a value, so a failure gives null to the caller.
        Data::CHero* h = Data::CHero::ConstructHero(static_cast<int>(rowId), uid);
        EXPECT_NE(h, nullptr);
        if (!h) return nullptr;
        h->SetEvoTimes(evo);
        h->SetLevel(level);
        EXPECT_TRUE(Data::g_player.PutHero(h));
        screen_.hero = h;
        return h;
    }
    // The count is set before the item enters the bag. A failed ASSERT leaves just this helper,
    // not the test.
    static void material(int id, uint64_t uid, uint16_t count) {
        Data::CItem* item = Data::CItem::CreateItem(id, uid);
        ASSERT_NE(item, nullptr);
        item->SetPileNum(count);
        ASSERT_TRUE(Data::g_player.PutItem(item));
    }
    // Gives 0 for a missing item as well; to tell whether the item itself is gone, ask the bag.
    static int pile(int id) {
        const Data::CItem* item = Data::g_player.GetBag().getItemInBagById(id);
        return item ? item->GetPileNum() : 0;
    }

    // The page as the training screen makes and fills it.
    CEvolutionLayer* openPage() {
        SHeroTrainPage page = CreateHeroTrainPage(kTrainTabEvolution);
        EXPECT_NE(page.node, nullptr);
        if (!page.node) return nullptr;
        // Our own reference keeps node_ valid even if the scene lets go of it; closePage() gives
        // it back.
        page.node->retain();
        node_ = page.node;
        scene_->addChild(page.node, 5);
        // Filled once it is in the scene, as a separate step from its creation.
        if (page.fill) page.fill();
        return GetEvolutionLayer();
    }
    void closePage() {
        // Makes a second call harmless: tests close the page themselves and TearDown() does so
        // again.
        if (!node_) return;
        node_->removeFromParentAndCleanup(true);
        node_->release();
        node_ = nullptr;
        frame(1.0f / 60);  // the pending releases run: the page is gone
    }

    void press(eng::ui::Widget* w) {
        ASSERT_NE(w, nullptr);
        // Taps the widget's centre through the dispatcher instead of calling its handler, so the
        // touch takes the normal route.
        director()->getTouchDispatcher()->tap(w->convertToWorldSpace(eng::Vec2(w->getSize().width / 2, w->getSize().height / 2)));
    }
    static std::string text(eng::ui::Widget* w) {
        auto* label = dynamic_cast<eng::ui::Label*>(w);
        return label ? label->getStringValue() : std::string("<none>");
    }
    static eng::ui::Widget* slotChild(CEvolutionLayer* page, int k, int tag) {
        eng::ui::Widget* s = page->slot(k);
        return s ? s->getChildWidgetByTag(tag) : nullptr;
    }
    const homebarstest::SSent* lastSent(uint8_t type, uint8_t id) const {
        // Searches from the newest message back. The pointer leads into sent_, so use it before
        // more is sent or the list is cleared.
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->type == type && it->id == id) return &*it;
        return nullptr;
    }
    bool tipShown(const std::string& text) const { return consoleHas("system tip{" + text + "}"); }
    int popupCount(const std::string& name) const {
        int n = 0;
        for (const auto& p : popups_) n += p.first == name ? 1 : 0;
        return n;
    }
    EvolutionAnimationLayer* animation() const {
        // Gives the first layer found, or null once the show has closed.
        for (eng::Node* child : scene_->getSecondNode()->getChildren())
            if (auto* layer = dynamic_cast<EvolutionAnimationLayer*>(child)) return layer;
        return nullptr;
    }

    FakeTrainLayer screen_;
    eng::Node* node_ = nullptr;
    std::vector<std::pair<std::string, std::any>> popups_;
};

}  // namespace trainevolvetest
