/*
 * Gives the summon show tests their award builders, a clock in seconds, a tap and look-ups into a
 * card's parts. A test opens a pop-up by name, runs frames, then reads the pop-up through its
 * global instance pointer, where null means closed. Those pointers and the effect table outlive a
 * single test, so teardown removes what is still open and puts back changed effect rows before the
 * base fixture goes.
 */
#pragma once
// The stage results fixture (sample tables, the win screen registered, requests recorded) with
// the summon show's pop-ups registered and every overlay of theirs removed after each test.
#include <string>
#include <utility>
#include <vector>

#include "Data/doc/GameDataManager.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Summon/Show/CallHeroFirstStatgeAnimationLayer.h"
#include "UI/Summon/Show/CallOnePreviewLayer.h"
#include "UI/Summon/Show/RewardAnimationLayer.h"
#include "UI/Summon/Show/SummonShowLayouts.h"
#include "UI/Summon/Show/SummonShowPopups.h"
#include "engine/audio_engine.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "stage_results/results_fixture.h"

namespace summonshowtest {

using namespace Dunmarrow;

// Ids of rows in the sample tables; the tests expect their names as Bram, Pell, Reed Blade and
// Small Tonic.
constexpr uint16_t kBram = 30101;
constexpr uint16_t kPell = 30601;
constexpr uint16_t kReedBlade = 40001;
constexpr uint16_t kTonic = 60001;
// An id for which neither a hero nor an equipment row is found.
constexpr uint16_t kNoRow = 9999;

// By default one piece that the player does not own yet; `owned` matters for heroes, which turn
// into souls when it is 1.
inline GameNet::SNetDropLottery draw(uint8_t kind, uint16_t id, uint32_t count = 1, uint8_t owned = 0) {
    GameNet::SNetDropLottery award;
    award.sAward.byKind = kind;
    award.sAward.wId = id;
    award.sAward.dwCount = count;
    award.byAlreadyOwned = owned;
    return award;
}

inline GameNet::SShowRaiseHero hero(uint16_t id, uint8_t owned = 0) {
    GameNet::SShowRaiseHero entry;
    entry.byKind = kDropHero;
    entry.wId = id;
    entry.dwCount = 1;
    entry.byAlreadyOwned = owned;
    return entry;
}

class ShowTest : public stageresultstest::ResultsTest {
protected:
    // Makes an effect's armature unknown to the store until the test ends.
    void hideEffect(int id) {
        strEffectAnimation* row = GGameDataMgr->m_EffectAnimationData.GetEffectAnimation(id);
        ASSERT_NE(row, nullptr);
        // The old name is saved before it is overwritten, as teardown restores the row from this
        // pair.
        hidden_.push_back({row, row->szArmatureName});
        row->szArmatureName = "no_such_armature";
    }
    void SetUp() override {
        ResultsTest::SetUp();
        RegisterSummonShowPopups();
    }
    void TearDown() override {
        // A test may end with pop-ups still open. The casts give the three pointers one type for
        // the list, and those that are null or have no parent are skipped.
        for (eng::Node* node : {static_cast<eng::Node*>(_pCallFirstStatgeAnimationInstance),
                                static_cast<eng::Node*>(_pCallOnePreviewLayerInstance),
                                static_cast<eng::Node*>(g_pRewardAnimationLayer)})
            if (node && node->getParent()) node->removeFromParentAndCleanup(true);
        frame(0.01f);
        // The names go back while the tables are still up, before the base teardown.
        for (const auto& h : hidden_) h.first->szArmatureName = h.second;
        ResultsTest::TearDown();
    }

    static CCallHeroFirstStatgeAnimationLayer* show() { return _pCallFirstStatgeAnimationInstance; }
    static CCallOnePreviewLayer* preview() { return _pCallOnePreviewLayerInstance; }
    // Rounds to the nearest frame, since a plain cast could lose one to float error: 0.85 s gives
    // 51 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void tap() { tapAt(384, 640); }

    // The label of a card at that place (name (0, -75), count (35, -35)).
    static eng::ui::Label* cardLabel(eng::ui::ImageView* card, float x, float y) {
        // A null card gives a null label, so the caller's own check reports it. Positions are
        // compared exactly, within the card's own space.
        if (!card) return nullptr;
        for (eng::Node* child : card->getChildren()) {
            auto* label = dynamic_cast<eng::ui::Label*>(child);
            if (label && label->getPositionX() == x && label->getPositionY() == y) return label;
        }
        return nullptr;
    }
    static std::string frameOf(eng::ui::ImageView* card) {
        auto* frame = card ? dynamic_cast<eng::ui::ImageView*>(card->getChildWidgetByTag(kQualityPicTag)) : nullptr;
        return frame ? frame->getTextureFile() : std::string("<none>");
    }
    static bool soulMarked(eng::ui::ImageView* card) {
        // A mark that is absent and one that is hidden both count as no soul mark.
        eng::ui::Widget* mark = card ? card->getChildWidgetByTag(kSoulTypeTag) : nullptr;
        return mark && mark->isVisible();
    }
    std::vector<std::pair<strEffectAnimation*, const char*>> hidden_;

    template <class T>
    int overlays(eng::Node* node) const {
        // Counts direct children by type, which finds a layer left in the scene after its instance
        // pointer was cleared.
        int n = 0;
        for (eng::Node* child : node->getChildren()) n += dynamic_cast<T*>(child) ? 1 : 0;
        return n;
    }
};

}  // namespace summonshowtest
