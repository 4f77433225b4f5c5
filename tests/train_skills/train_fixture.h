/*
 * Runs one training page without the real training screen and lets a test read back what the page
 * did to its surroundings. SetUp points the global screen pointer at the fake and puts recording
 * factories behind two popup doors. A test then adds heroes and items with selectHero and ownItem,
 * calls openPage, and drives the page with press and run. Results are read from the fake's fields,
 * doors_ and the sent requests. Heroes and items have to go in before openPage if the page's fill
 * is to see them, because the fill runs inside that call.
 */
#pragma once
// The home fixture with the skills and ShengGe pages registered, a stand-in of the training
// screen behind g_pHeroTrainLayer (the selected hero, the tab dots and the strip refreshes it
// was asked for), every door of another screen recorded, and a page opened as the screen opens
// it: made by its tab's factory, added to the scene, filled.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "UI/HeroTrain/Skills/TrainSkillsPages.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"
#include "home_bars/home_fixture.h"

namespace trainskillstest {

using namespace Dunmarrow;

// Keeps what a page tells its screen in plain public fields. The hero is borrowed from the player
// and is not deleted here.
class FakeTrainScreen : public IHeroTrainLayer {
public:
    Data::CHero* getSelectHero() const override { return hero; }
    void SetSelectHero(Data::CHero* h) override { hero = h; }
    void SetTabRedDot(int tab, bool visible) override { dots[tab] = visible; }
    void CheckCuiHeroPicRedFlag(bool) override { ++stripRefreshes; }
    void UpdateTuPoInfo() override {}
    void updateQualityArmatureByEvolved() override {}

    Data::CHero* hero = nullptr;
    // A tab whose dot was not set has no entry, which differs from an entry of false.
    std::map<int, bool> dots;
    int stripRefreshes = 0;
};

class TrainPageTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Data::g_player.ReloadAllData();
        RegisterTrainSkillsPages();
        for (const char* door : {kMoneyProductPopup, kBuySkillPointsPopup}) {
            const std::string name = door;
            // The factory captures this, so it must not outlive the fixture; TearDown clears it.
            RegisterPopupFactory(name, [this, name](const std::any&) { doors_.push_back(name); });
        }
        g_pHeroTrainLayer = &screen_;
        // Level and gold are written after the reload so that it cannot undo them.
        role().wLevel = 35;
        role().dwGold = 100000;
        connected_ = true;
    }
    void TearDown() override {
        // The page goes first, while the screen pointer and the player data its cleanup may use
        // are still in place.
        closePage();
        g_pHeroTrainLayer = nullptr;
        ClearPopupFactories();
        RegisterHeroTrainPage(kTrainTabSkills, nullptr);
        RegisterHeroTrainPage(kTrainTabShengGe, nullptr);
        director()->reset();
        Game::CRootScene::destroyForTests();
        Data::g_player.ReloadAllData();
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }

    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // A hero of the player at `level` with `evo` evolutions, selected on the stand-in screen.
    Data::CHero* selectHero(int baseId, uint64_t uniqueId, uint16_t level, int evo = 0) {
        Data::CHero* hero = Data::CHero::ConstructHero(baseId, uniqueId);
        if (!hero) return nullptr;
        hero->SetEvoTimes(evo);
        hero->SetLevel(level);
        // The player owns the hero once PutHero succeeds. On refusal it is still ours to delete,
        // and the selection stays as it was.
        if (!Data::g_player.PutHero(hero)) {
            delete hero;
            return nullptr;
        }
        screen_.hero = hero;
        return hero;
    }
    // Follows the same ownership rule as selectHero. The pile is set last, so PutItem sees the
    // item as CreateItem made it.
    static Data::CItem* ownItem(int itemId, uint64_t uniqueId, uint16_t pile) {
        Data::CItem* item = Data::CItem::CreateItem(itemId, uniqueId);
        if (!item) return nullptr;
        if (!Data::g_player.PutItem(item)) {
            delete item;
            return nullptr;
        }
        item->SetPileNum(pile);
        return item;
    }

    // The page of a tab as the screen shows it: retained, added to the scene, filled.
    template <class T>
    T* openPage(int tab) {
        SHeroTrainPage page = CreateHeroTrainPage(tab);
        auto* layer = dynamic_cast<T*>(page.node);
        if (!layer) return nullptr;
        // This reference belongs to the fixture, beside the scene's own, and closePage gives it
        // back. page_ tracks a single page, so close one before opening the next.
        layer->retain();
        scene_->addChild(layer, 100);
        page_ = layer;
        if (page.fill) page.fill();
        return layer;
    }
    void closePage() {
        if (!page_) return;
        page_->removeFromParentAndCleanup(true);
        page_->release();
        page_ = nullptr;
        // Draining now frees autoreleased leftovers here instead of in a later frame.
        eng::AutoreleasePool::instance().drain();
    }

    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    // Rounds up to whole frames: 0.12 seconds at 0.05 gives three. The small margin stops a
    // rounding error in the sum of steps from adding one more.
    void run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
    }
    static std::string text(eng::ui::Widget* root, const std::string& path) {
        eng::ui::Widget* w = LoginLayouts::FindWidget(root, path);
        if (auto* label = dynamic_cast<eng::ui::Label*>(w)) return label->getStringValue();
        return "<none>";
    }
    static bool shown(eng::ui::Widget* root, const std::string& path) {
        eng::ui::Widget* w = LoginLayouts::FindWidget(root, path);
        return w && w->isVisible() && w->isEnabled();
    }
    bool tipShown(unsigned id) const { return consoleHas(std::string("system tip{") + Game::GameString(id) + "}"); }
    int doorCount(const std::string& name) const {
        int n = 0;
        for (const std::string& d : doors_) n += d == name ? 1 : 0;
        return n;
    }
    // The recorded request payloads of (type, id).
    std::vector<std::vector<uint8_t>> payloads(uint8_t type, uint8_t id) const {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s.payload);
        return out;
    }
    // Builds the expected payload with the id's low byte first: id 0x0102 and byte 3 give 02 01,
    // six zeros, then 03.
    static std::vector<uint8_t> heroIdAndByte(uint64_t id, uint8_t byte) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(id >> (8 * i)));
        bytes.push_back(byte);
        return bytes;
    }

    FakeTrainScreen screen_;
    eng::Node* page_ = nullptr;
    std::vector<std::string> doors_;
};

}  // namespace trainskillstest
