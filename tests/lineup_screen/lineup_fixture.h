#pragma once
// The home bars' fixture with the lineup registered, an empty player filled by each test,
// the guide over, and every pop-up the lineup opens through the registration point recorded
// by name.
#include <any>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "UI/HeroCommon/HeroCommon.h"
#include "UI/Lineup/LineupLayouts.h"
#include "UI/Lineup/PartnerLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/touch.h"
#include "home_bars/home_fixture.h"

namespace lineuptest {

using namespace Dunmarrow;

constexpr const char* kMoneyPopup = kMoneyProductPopup;

class LineupTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        g_GuideId = kGuideOverId;
        Data::g_player.ReloadAllData();
        g_ChooseHeroIndexList.clear();
        role().wLevel = 30;
        role().dwGold = 100000;
        savedBenchLevel_ = g_iLevelLimit[kBenchModeLimit];
        g_iLevelLimit[kBenchModeLimit] = 25;  // as the sample configuration has it
        RegisterLineupScreen();
        for (const char* name : {kHeroSelectListPopup, kHeroInfoPopup, kMoneyPopup, kHeroTrainPopup, kEquipSelectListPopup,
                                  kEquipDetailInfoPopup})
            RegisterPopupFactory(name, [this, n = std::string(name)](const std::any& a) { popups_.push_back({n, a}); });
    }
    void TearDown() override {
        Game::CRootScene::ReleaseInterface(Game::UILT_Partner);
        frame(1.0f / 60);
        ClearPopupFactories();
        g_ChooseHeroIndexList.clear();
        Data::g_player.ReloadAllData();
        g_iLevelLimit[kBenchModeLimit] = savedBenchLevel_;
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // A hero of the sample row put into the player at a lineup position (0xFFFF: off the deck).
    static Data::CHero* hero(unsigned rowId, uint64_t uid, uint16_t position) {
        Data::CHero* h = Data::CHero::ConstructHero(tables_->m_HeroBaseData.GetHeroBaseByID(rowId));
        h->SetUniqueID(uid);
        h->SetDeckPos(position);
        EXPECT_TRUE(Data::g_player.PutHero(h));
        return h;
    }
    // A piece of the sample row, worn by `owner` when given.
    static Data::CEquip* piece(uint16_t baseId, uint64_t uid, uint16_t level, Data::CHero* owner) {
        GameNet::SSCEquip record;
        record.wEquipId = baseId;
        record.qwUniqueId = uid;
        record.wEnhanceLvl = level;
        Data::CEquip* e = Data::CEquip::ConstructEquip(&record);
        EXPECT_TRUE(Data::g_player.PutEquip(e));
        if (owner) e->SetOwner(owner);
        return e;
    }

    CPartnerLayer* open() {
        Game::CRootScene::OpenInterface(Game::UILT_Partner);
        frame(1.0f / 60);
        return GetPartnerLayer();
    }
    void reopen() {
        Game::CRootScene::ReleaseInterface(Game::UILT_Partner);
        frame(1.0f / 60);
    }
    // A touch from `startX` points right of the widget's left edge (its middle when negative),
    // moved by dx and ended there.
    void touch(eng::ui::Widget* w, float dx = 0, float startX = -1) {
        ASSERT_NE(w, nullptr);
        const float x = startX < 0 ? w->getSize().width / 2 : startX;
        const eng::Vec2 at = w->convertToWorldSpace(eng::Vec2(x, w->getSize().height / 2));
        auto* touches = director()->getTouchDispatcher();
        touches->touchBegan(1, at);
        if (dx != 0) touches->touchMoved(1, eng::Vec2(at.x + dx, at.y));
        touches->touchEnded(1, eng::Vec2(at.x + dx, at.y));
        frame(1.0f / 60);
    }
    eng::ui::Widget* widget(int tag) const { return GetPartnerLayer()->getLayoutRoot()->getChildWidgetByTag(tag); }
    // The picker's OK with the bag slot of `chosen` ticked.
    static void choose(const Data::CHero* chosen) {
        g_ChooseHeroIndexList.assign(1, chosen->GetBagPos());
        GetPartnerLayer()->RecvDeckInfoAfterSelect();
    }
    static std::vector<uint8_t> heroMove(uint8_t position, uint64_t id) {
        std::vector<uint8_t> bytes{position};
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(id >> (8 * i)));
        return bytes;
    }
    bool tipShown(unsigned text) const { return consoleHas(std::string("system tip{") + Game::GameString(text) + "}"); }
    int popupCount(const char* name) const {
        int n = 0;
        for (const auto& p : popups_) n += p.first == name ? 1 : 0;
        return n;
    }

    std::vector<std::pair<std::string, std::any>> popups_;

private:
    static constexpr int kBenchModeLimit = 19;
    int32_t savedBenchLevel_ = 0;
};

}  // namespace lineuptest
