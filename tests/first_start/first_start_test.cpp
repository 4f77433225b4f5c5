// A new role's first start in the root scene on the sample tables: the first-start screen hands
// over to the prologue battle at the end of its first lap, the prologue's stages follow their
// dialogues, the fight runs on its own, and the closing dialogue asks for the home screen.
// Checked: the start-animation state and the progress at each step, the requests (the plot
// reports only, no result), and what stays behind.
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "Core/Random.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Hero.h"
#include "GameLogic/Effect/EffectManage.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "Engine/ShellHooks.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/BattleShell.h"
#include "System/HeroInWar.h"
#include "System/WarFront.h"
#include "UI/Battle/BattleHeroNode.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Battle/PlotRevalLayer.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Home/StartArmatureLayer.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/armature/armature.h"
#include "engine/touch.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "shell/sample_tables_fixture.h"

namespace firststarttest {
namespace {

using namespace Dunmarrow;

struct SSent {
    uint8_t type, id;
    std::vector<uint8_t> payload;
};

template <class T>
T* findNode(eng::Node* node) {
    if (!node) return nullptr;
    if (T* found = dynamic_cast<T*>(node)) return found;
    for (eng::Node* child : node->getChildren())
        if (T* found = findNode<T>(child)) return found;
    return nullptr;
}

class FirstStart : public shelltest::SampleTablesTest {
protected:

    void SetUp() override {
        SampleTablesTest::SetUp();
        Random::Seed(7);
        Data::g_player.ReloadAllData();
        auto& role = Data::g_player.GetMutablePlayerData();
        std::strcpy(role.szRoleName, "Ann");
        role.byGender = 1;
        role.wLevel = 1;
        // What the role-name screen's confirmation and the last login message leave.
        g_iPlayStartAnumationState = 0;
        g_GuideId = 1000;
        g_iMissionID = 0;
        g_iPVEOrPVP = 0;
        savedProgress_ = Data::g_PassMissionInfo;
        Data::g_PassMissionInfo.dwMissionId = kPrologueMissionId;
        Data::g_PassMissionInfo.dwPlotId = 0;
        data().SetAutoMode(Battle::BAM_Manual);
        // The game reads the start-animation state through the shell's player hooks.
        Data::SetPlayerHooks(&hooks_);
        battle::initializeEventFunction();
        Battle::SBattleShellHooks hooks;
        hooks.removeNetDelayLayer = [] { RemoveNetDelayLayer(); };
        hooks.closeWarOverLayer = [] {};
        hooks.openInterface = [](unsigned id) { Game::CRootScene::OpenInterface(id); };
        hooks.releaseInterface = [](unsigned id) { Game::CRootScene::ReleaseInterface(id); };
        hooks.netDelayShown = [] { return g_pNetDelayLayer != nullptr; };
        Battle::SetBattleShellHooks(hooks);
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
            sent_.push_back({type, id, payload});
        });
        Battle::RegisterBattleScreen();
        RegisterStartArmatureScreen();
        Game::RegisterInterfaceFactory(Game::UILT_HomePage, [this]() -> eng::Node* {
            ++homeOpened_;
            return eng::Layer::create();
        });
    }

    void TearDown() override {
        // A battle still loading must not open in the next test.
        EffectManage::CEffectManage* loader = EffectManage::CEffectManage::sharedSkillEffectLoad();
        loader->setEnterBattleHandler(nullptr);
        runUntil([&] { return loader->pendingLoads() == 0; }, 60 * 10);
        if (Battle::g_pPlotLayer) {
            Battle::CPlotRevalLayer* box = Battle::g_pPlotLayer;
            box->removeFromParentAndCleanup(true);
            box->release();
        }
        front().StopBattle();
        front().SetState(Front::WFS_Init);
        front().ReleaseHighWarHero();
        data().releaseData();
        clearBattleEventList();
        GameNet::setNetRequestSink(nullptr);
        Data::SetPlayerHooks(nullptr);
        Battle::SetBattleShellHooks({});
        Battle::g_pPlotLayerOpener = nullptr;
        Data::g_PassMissionInfo = savedProgress_;
        g_iPlayStartAnumationState = 2;
        g_GuideId = 0;
        Data::g_player.ReloadAllData();
        ShellTest::TearDown();
    }

    static Battle::CBattleLayerData& data() { return *Battle::CBattleLayerData::SharedBattleBaseData(); }
    static Front::CWarFront& front() { return Front::g_WarFront; }

    // Frames of 1/60 s until the condition holds; the armature loader works on its own thread,
    // so a frame that finds nothing to do gives it a moment.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    static std::vector<eng::Armature*> armatures(eng::Node* parent) {
        std::vector<eng::Armature*> out;
        for (eng::Node* child : parent->getChildren())
            if (auto* a = dynamic_cast<eng::Armature*>(child)) out.push_back(a);
        return out;
    }
    CStartArmatureLayer* startScreen() const { return findNode<CStartArmatureLayer>(scene_); }
    bool dialogueShown() const { return Battle::g_pPlotLayer && Battle::g_pPlotLayer->getParent(); }
    void tap() { director()->getTouchDispatcher()->tap(eng::Vec2(384, 640)); }
    void tapThrough(int lines) {
        for (int i = 0; i < lines; ++i) tap();
    }

    std::vector<uint32_t> plotReports() const {
        std::vector<uint32_t> ids;
        for (const SSent& s : sent_)
            if (s.type == 2 && s.id == 21 && s.payload.size() == 4)
                ids.push_back(s.payload[0] | s.payload[1] << 8 | s.payload[2] << 16 | uint32_t(s.payload[3]) << 24);
        return ids;
    }
    int sentOfType(uint8_t type) const {
        int n = 0;
        for (const SSent& s : sent_) n += s.type == type ? 1 : 0;
        return n;
    }

    std::vector<SSent> sent_;
    int homeOpened_ = 0;

private:
    Data::SPassMissionInfo savedProgress_;
    Engine::CShellPlayerHooks hooks_;
};

TEST_F(FirstStart, TheScreenPlaysItsAnimationAndHandsOverOnceAtTheEndOfTheFirstLap) {
    ASSERT_NE(eng::ui::LayoutReader::loadPanel(kStartArmatureLayout), nullptr);
    Game::CRootScene::OpenInterface(Game::UILT_StartArmature);
    CStartArmatureLayer* screen = startScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->animation(), nullptr) << "effect 58";
    EXPECT_EQ(screen->animation()->getParent(), screen->getLayoutRoot());
    EXPECT_EQ(screen->animation()->getPosition().x, 384);
    EXPECT_EQ(screen->animation()->getPosition().y, 640);

    // Other movement events and the first frames of the lap change nothing.
    screen->playArmatureEnd(screen->animation(), eng::MovementEventType::Start);
    screen->playArmatureEnd(screen->animation(), eng::MovementEventType::Complete);
    frame(1.0f / 60.0f);
    EXPECT_FALSE(screen->handedOver());
    EXPECT_EQ(g_iPlayStartAnumationState, 0);

    ASSERT_TRUE(runUntil([&] { return screen->handedOver(); }, 60 * 5));
    EXPECT_EQ(g_iPlayStartAnumationState, 1);
    EXPECT_EQ(g_iMissionID, kPrologueMissionId);
    EXPECT_EQ(g_iPVEOrPVP, 1);
    EXPECT_NE(g_pNetDelayLayer, nullptr) << "the waiting overlay while the battle loads";
    EXPECT_TRUE(consoleHas("CStartArmatureLayer: first lap over"));
    // A second lap before the battle opens does not load the battle again.
    screen->playArmatureEnd(screen->animation(), eng::MovementEventType::LoopComplete);
    EXPECT_EQ(consoleCount("CStartArmatureLayer: first lap over"), 1);
}

TEST_F(FirstStart, AnAnimationThatCannotPlayHandsOverAtOnce) {
    Game::CRootScene::OpenInterface(Game::UILT_StartArmature);
    CStartArmatureLayer* screen = startScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->handedOver());
    screen->playFirstStartAnimation(9999);  // no such effect row
    EXPECT_EQ(screen->animation(), nullptr);
    EXPECT_TRUE(screen->handedOver());
    EXPECT_EQ(g_iPlayStartAnumationState, 1);
    EXPECT_TRUE(consoleHas("CStartArmatureLayer: effect 9999 cannot play"));
    ASSERT_TRUE(runUntil([&] { return Battle::g_pBattleLayer && Battle::g_pBattleLayer->getParent(); }, 60 * 10))
        << "the prologue battle still opens";
}

TEST_F(FirstStart, ThePrologueRunsFromTheFirstStartScreenToTheHomeScreen) {
    Game::CRootScene::OpenInterface(Game::UILT_StartArmature);
    ASSERT_NE(startScreen(), nullptr);

    // The battle opens once loaded: the first-start screen goes, the front waits, stage 1 shows
    // the enlarged background and the battle-start dialogue.
    ASSERT_TRUE(runUntil([&] { return Battle::g_pBattleLayer && Battle::g_pBattleLayer->getParent(); }, 60 * 10));
    Battle::CBattleLayer* layer = Battle::g_pBattleLayer;
    EXPECT_EQ(startScreen(), nullptr);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    EXPECT_EQ(front().GetState(), Front::WFS_Waiting);
    eng::ui::ImageView* back = layer->highWarBackImage();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getLocalZOrder(), 7);
    EXPECT_EQ(back->getScale(), 2.0f);
    ASSERT_EQ(armatures(back).size(), 1u) << "effect 704";
    EXPECT_EQ(armatures(back)[0]->getPosition().y, 150);
    ASSERT_TRUE(dialogueShown());
    EXPECT_EQ(plotReports(), std::vector<uint32_t>{1000041});

    // Three lines, then stage 2 and its two lines, then stage 3's effect; the fight begins with
    // the prologue heroes: 30003 leads for a role of gender 1, nine at level 100.
    tapThrough(3);
    ASSERT_TRUE(dialogueShown());
    EXPECT_EQ(plotReports(), (std::vector<uint32_t>{1000041, 1000071}));
    // Stage 2: effect 999 over own slots 2 to 11, in the enlarged background's halved space.
    const std::vector<eng::Armature*> charges = armatures(back);
    ASSERT_EQ(charges.size(), 11u);
    const eng::Vec2 slot2 = Battle::GetHeroNodePoint(2, false);
    EXPECT_EQ(charges[1]->getPosition().x, (slot2.x - 384) * 0.5f);
    EXPECT_EQ(charges[1]->getPosition().y, (slot2.y - 620) * 0.5f);
    EXPECT_EQ(charges[1]->getLocalZOrder(), 8);
    tapThrough(2);
    EXPECT_FALSE(dialogueShown());
    EXPECT_NE(layer->highWarBackImage(), nullptr) << "effect 705 plays over the background first";
    ASSERT_TRUE(runUntil([&] { return front().GetState() == Front::WFS_Fighting; }, 60 * 5));
    EXPECT_EQ(layer->highWarBackImage(), nullptr);
    int heroes = 0;
    for (int slot = 1; slot <= 11; ++slot) {
        const Hero::CHeroInWar* h = front().GetHero(slot);
        if (!h || !h->IsValidHeroInWar() || !h->GetHeroData()) continue;
        ++heroes;
        EXPECT_EQ(h->GetHeroData()->GetLevel(), 100) << slot;
    }
    EXPECT_EQ(heroes, 9);
    ASSERT_NE(front().GetHero(1)->GetHeroData(), nullptr);
    EXPECT_EQ(front().GetHero(1)->GetHeroData()->GetID(), 30003);

    // The two waves fall; the end sends nothing and asks for the closing dialogue.
    ASSERT_TRUE(runUntil([&] { return dialogueShown(); }, 60 * 120)) << "the prologue did not end";
    EXPECT_EQ(g_iPlayStartAnumationState, 2);
    EXPECT_EQ(Data::g_PassMissionInfo.dwMissionId, 10101u);
    EXPECT_EQ(data().GetAutoMode(), Battle::BAM_Manual);
    EXPECT_EQ(front().GetResult(), 1);
    EXPECT_EQ(sentOfType(6), 0) << "no result or pick-up report for the prologue";
    EXPECT_EQ(plotReports(), (std::vector<uint32_t>{1000041, 1000071, 1000061}));

    tapThrough(3);
    EXPECT_EQ(homeOpened_, 1);
    EXPECT_EQ(g_GuideId, 1101);
    EXPECT_EQ(Battle::g_pPlotLayer, nullptr);
    EXPECT_EQ(Battle::GetBattleScreen(), nullptr) << "the battle screen left the scene";
    std::vector<Data::CHero*> own;
    front().GetWarHero(own);
    EXPECT_TRUE(own.empty()) << "the prologue heroes are gone; the deck is empty";
}

}  // namespace
}  // namespace firststarttest
