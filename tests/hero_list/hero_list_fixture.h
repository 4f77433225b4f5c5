/*
 * Carries a hero list test from player data to screen to recorded pop-up. Tests put heroes and
 * souls into the global player with addHero and addSouls, then open the screen, which builds its
 * cells from that data. Taps on those cells end in doors_, where doorsNamed finds the request and
 * its argument. The player, the choice list, the lineup pointer and the pop-up factories are
 * global, so they are reset around each test.
 */
#pragma once
// The home fixture with the hero bag and the picker registered, the connection up, an empty
// player at level 30 and every pop-up these screens open recorded (name and argument).
#include <any>
#include <string>
#include <vector>

#include "Data/doc/HeroData.h"
#include "Data/role/Bag.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "UI/HeroList/HeroListCommon.h"
#include "UI/HeroList/HeroListItems.h"
#include "UI/HeroList/HeroListLayer.h"
#include "UI/HeroList/HeroListLayouts.h"
#include "UI/HeroList/HeroListScreens.h"
#include "UI/HeroList/HeroSelectListLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/widget.h"
#include "home_bars/home_fixture.h"
#include "test_support/popup_doors.h"
#include "test_support/widget_touch.h"

namespace herolisttest {

using namespace Dunmarrow;
using dmtest::SDoor;
using dmtest::centreOf;
using dmtest::touchAt;

// The lineup as the picker sees it: its adding flag and the calls it gets.
class FakeLineup : public IPartnerLayer {
public:
    void ReceiveAllEquipEhanceInfo(Net::_SNetPacket*) override {}
    void RecvAllEquipOnInfo() override {}
    // Copies the global list at the moment of the call, so later changes to it do not alter what
    // was recorded.
    void RecvDeckInfoAfterSelect() override { chosen.push_back(Data::g_ChooseHeroIndexList); }
    bool IsAddingHero() const override { return adding; }
    // Counting beside dropping the flag lets a test tell a cleared flag from one that was never
    // set.
    void ClearAddingHero() override {
        adding = false;
        ++cleared;
    }
    bool adding = false;
    int cleared = 0;
    std::vector<std::vector<uint16_t>> chosen;  // the choice list at each RecvDeckInfoAfterSelect
};

// Runs the screens on top of the home fixture, with the teardown going from the screen down to the
// data it shows.
class HeroListTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        // The player outlives a single test, so leftovers are released and the object is
        // initialised again before the level is set.
        Data::g_player.Release();
        Data::g_player.Init();
        Data::g_player.GetMutablePlayerData().wLevel = 30;
        Data::g_ChooseHeroIndexList.clear();
        RegisterHeroListScreens();
        dmtest::recordDoors(doors_,
                            {kDropItemFlyPopup, kHeroInfoPopup, kHeroSoulSkipPopup, kHeroTrainPopup, kTreasureIconDoor});
    }
    void TearDown() override {
        // The pointer may name a lineup owned by the test body, which is gone by now, so it is
        // cleared first. The screen is then released and a frame run before the player is emptied,
        // since the screen's lists point at the player's heroes and piles.
        g_pPartnerLayer = nullptr;
        Game::CRootScene::ReleaseInterface(Game::UILT_HeroList);
        frame(0.01f);
        ClearPopupFactories();
        Data::g_ChooseHeroIndexList.clear();
        Data::g_player.Release();
        Data::g_player.Init();
        HomeTest::TearDown();
    }

    // A negative position leaves the hero off the deck. Otherwise the place is written both into
    // the hero and into the player's deck, which have to agree. The result is null when the player
    // does not take the hero.
    static Data::CHero* addHero(int id, uint64_t uniqueId, int position = -1) {
        Data::CHero* hero = Data::g_player.AddNewHero(id, uniqueId);
        if (hero && position >= 0) {
            hero->SetDeckPos(static_cast<uint16_t>(position));
            Data::g_player.ChangeHeroPos(hero, static_cast<unsigned short>(position));
        }
        return hero;
    }
    // The award holds the id in 16 bits, so heroId must not exceed 65535. Souls for a family
    // already held join its pile.
    static Data::CDebrisItem* addSouls(int heroId, uint32_t count) {
        GameNet::SSAwardItem award;
        award.byKind = Data::kDebrisHero;
        award.wId = static_cast<uint16_t>(heroId);
        award.dwCount = count;
        return Data::CDebrisItem::CreateDebrisByAward(award);
    }
    // The first family of the sample heroes whose first row has a compose count and a hero.
    static const SHeroBaseData* composeFamily() {
        for (const auto& entry : tables_->m_HeroBaseData.rows()) {
            const SHeroBaseData& row = entry;
            // Skips main role heroes and rows that cannot be composed, either for want of a count
            // or of a resulting hero.
            if (row.iQuality == 1 && !row.IsMainRoleHeroId() && Data::HeroRowPiecesToCompose(&row) > 0 &&
                Data::HeroRowComposedHeroId(&row) > 0)
                return &row;
        }
        // Null means that the sample tables have no such family, which callers must check.
        return nullptr;
    }

    // The frame lets the opened screen settle before the instance is read; the result is null if
    // it did not open.
    CHeroListLayer* openHeroList() {
        Game::CRootScene::OpenInterface(Game::UILT_HeroList);
        frame(0.01f);
        return CHeroListLayer::Instance();
    }
    template <class Item>
    static Item* itemAt(CTableViewEX* table, unsigned idx) {
        eng::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
        // The item sits in the cell under a fixed tag. The cast yields null when the cell holds
        // the other kind of item, and a missing table or cell gives null too.
        return cell ? dynamic_cast<Item*>(cell->getChildByTag(HeroListCells::kItemTag)) : nullptr;
    }
    static void tap(eng::ui::Widget* widget) { dmtest::tapCentre(widget); }
    // The pointers lead into doors_, so another recorded pop-up may invalidate them; read them
    // before the next tap that opens one.
    std::vector<const SDoor*> doorsNamed(const std::string& name) const { return dmtest::doorsNamed(doors_, name); }

    std::vector<SDoor> doors_;
};

}  // namespace herolisttest
