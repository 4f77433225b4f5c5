/*
 * Runs hero-training tests against the shared player: SetUp puts the player and the level limits
 * in a known state, a test adds heroes, then open() brings the screen up and returns it. The
 * widget helpers answer null when their screen is gone, and shown() and labelText() accept that
 * null. Requests recorded in sent_ are filtered by levelUps() and compared with the bytes
 * levelUp() builds. The player, the limits and the registered factories are globals, so TearDown
 * resets them for the next test.
 */
#pragma once
// The home fixture with the training screen registered, the connection up, the guide over, an
// empty player at level 15 with gold, the sample's tab levels (10, 30, 34) and every pop-up the
// screen opens recorded by name.
#include <any>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "UI/HeroTrain/Screen/EnhanceLayer.h"
#include "UI/HeroTrain/Screen/HeroTrainLayer.h"
#include "UI/HeroTrain/Screen/HeroTrainLayouts.h"
#include "UI/HeroTrain/Screen/HeroTrainScreens.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace herotraintest {

using namespace Dunmarrow;

// Sample heroes: Torvik (quality 3, race 1, level limit 70), Sölvi (race 2), the main role.
constexpr int kTorvik = 30403, kSolvi = 30204, kMainRole = 20001;

class TrainTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        // With the guide finished no mask opens over the screen, so touches reach its widgets.
        g_GuideId = kGuideOverId;
        Data::g_player.Release();
        Data::g_player.Init();
        role().wLevel = 15;
        role().dwGold = 100000;
        // The old limits are saved before the samples overwrite them, since the limit table
        // outlives the test.
        for (int i = 0; i < 3; ++i) {
            saved_[i] = g_iLevelLimit[kLimits[i]];
            g_iLevelLimit[kLimits[i]] = kSampleLevels[i];
        }
        RegisterHeroTrainScreen();
        // The lambda captures this, so TearDown must clear the popup factories before the fixture
        // is destroyed.
        RegisterPopupFactory(kMoneyProductPopup, [this](const std::any&) { ++moneyPopups_; });
    }
    void TearDown() override {
        // The screen goes first, with a frame to finish its release, because it holds raw pointers
        // to heroes that come from the player released below.
        Game::CRootScene::ReleaseInterface(Game::UILT_HeroTrain);
        frame(1.0f / 60);
        ClearPopupFactories();
        // An empty maker replaces each tab's page, so no lambda that captured a test's local
        // object stays registered.
        for (int tab = 0; tab < CHeroTrainLayer::kTabCount; ++tab) RegisterHeroTrainPage(tab, {});
        Data::g_player.Release();
        Data::g_player.Init();
        for (int i = 0; i < 3; ++i) g_iLevelLimit[kLimits[i]] = saved_[i];
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // With the default position of -1 the hero stays off the deck. From 0 up, both the hero's own
    // position and the player's deck slot are set, as the two are separate records.
    static Data::CHero* addHero(int id, uint64_t uid, int level, int position = -1) {
        Data::CHero* hero = Data::g_player.AddNewHero(id, uid);
        EXPECT_NE(hero, nullptr) << id;
        if (!hero) return nullptr;
        hero->SetLevel(static_cast<uint16_t>(level));
        if (position >= 0) {
            hero->SetDeckPos(static_cast<uint16_t>(position));
            Data::g_player.ChangeHeroPos(hero, static_cast<unsigned short>(position));
        }
        return hero;
    }

    // The opening protocol as the lineup runs it.
    CHeroTrainLayer* open(uint64_t heroId, int tab = 0, int back = SHeroTrainJump::kFromHeroList) {
        // The interface is opened before the popup call that hands it the jump, and the frame
        // gives the screen its first draw.
        Game::CRootScene::OpenInterface(Game::UILT_HeroTrain);
        SHeroTrainJump jump;
        jump.backInterface = back;
        jump.heroId = heroId;
        jump.childPage = tab;
        OpenPopup(kHeroTrainPopup, jump);
        frame(1.0f / 60);
        return CHeroTrainLayer::Instance();
    }
    static eng::ui::Widget* pageWidget(const char* path) {
        return g_pEnhanceLayer ? LoginLayouts::FindWidget(g_pEnhanceLayer->getLayoutRoot(), path) : nullptr;
    }
    static eng::ui::Widget* screenWidget(const char* path) {
        CHeroTrainLayer* screen = CHeroTrainLayer::Instance();
        return screen ? LoginLayouts::FindWidget(screen->getLayoutRoot(), path) : nullptr;
    }
    // A null or a widget of another type gives a marker text, so a comparison fails instead of
    // crashing.
    static std::string labelText(eng::ui::Widget* w) {
        auto* label = dynamic_cast<eng::ui::Label*>(w);
        return label ? label->getStringValue() : "<no label>";
    }
    static bool shown(eng::ui::Widget* w) { return w && w->isVisible(); }
    // A touch begun and ended at the widget's centre.
    void touch(eng::ui::Widget* w) {
        // A failed assertion returns from this helper alone; the calling test goes on.
        ASSERT_NE(w, nullptr);
        const eng::Vec2 at = w->convertToWorldSpace(eng::Vec2(w->getSize().width / 2, w->getSize().height / 2));
        auto* touches = director()->getTouchDispatcher();
        touches->touchBegan(1, at);
        touches->touchEnded(1, at);
        frame(1.0f / 60);
    }
    bool tipShown(const std::string& text) const { return consoleHas("system tip{" + text + "}"); }
    bool tipShown(unsigned text) const { return tipShown(std::string(Game::GameString(text))); }
    // The (4,2) requests' payloads, in order.
    std::vector<std::vector<uint8_t>> levelUps() const {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& s : sent_)
            if (s.type == 4 && s.id == 2) out.push_back(s.payload);
        return out;
    }
    // The id goes out low byte first in eight bytes, followed by the flag: id 258 with ten = 1
    // gives 2, 1, six zeros, 1.
    static std::vector<uint8_t> levelUp(uint64_t id, uint8_t ten) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(id >> (8 * i)));
        bytes.push_back(ten);
        return bytes;
    }

    int moneyPopups_ = 0;

private:
    // Indexes into g_iLevelLimit, paired by position with kSampleLevels and saved_: entry 1
    // becomes 10, entry 13 becomes 30 and entry 18 becomes 34.
    static constexpr int kLimits[3] = {1, 13, 18};  // Open_HeroEvo, Open_HeroShenGe, Open_TuPo
    static constexpr int kSampleLevels[3] = {10, 30, 34};
    int32_t saved_[3] = {};
};

}  // namespace herotraintest
