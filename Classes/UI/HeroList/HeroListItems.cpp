/*
 * Fills the rows of the hero list, one cell type for owned heroes and one for hero souls, and
 * turns taps on them into actions. Each init builds the layout and attaches the listeners; a later
 * Set call stores the hero or soul and paints it, and the touch handlers act on that stored
 * pointer. A drag flag, cleared when a touch begins, separates scrolling from tapping. A tap on a
 * hero leads to training or the info pop-up, a tap on a soul to composing or the list of its
 * sources.
 */
#include "UI/HeroList/HeroListItems.h"

#include "Data/doc/HeroData.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/HeroList/HeroListCommon.h"
#include "UI/HeroList/HeroListLayer.h"
#include "UI/HeroList/HeroListLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/ItemTipInfoLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kGuideTrainStep = 24;
// Used for every soul cell, whatever the hero's own quality.
constexpr int kSoulFrameQuality = 4;
const eng::Color3B kSoulNameColour(201, 0, 255);

using LoginLayouts::Find;
using LoginLayouts::FindWidget;


}  // namespace

// --- hero cell -------------------------------------------------------------------------------

bool CHeroListItem::init() {
    if (!eng::Layer::init()) return false;
    m_pRoot = HeroListCommon::BuildCell(this, HeroItemLayout::kFile, 0, &m_pTouchGroup);
    if (!m_pRoot) return false;
    if (eng::ui::Widget* picture = FindWidget(m_pRoot, HeroItemLayout::kPicture)) {
        // Makes the picture itself react to touches, so it can serve as a button.
        picture->setTouchEnabled(true);
        // The listener keeps bare pointers to the cell and the picture. The picture sits in the
        // cell's own layout, and a new hero needs no new listener, since the hero is read at the
        // time of the touch.
        picture->addTouchEventListener([this, picture](eng::Ref*, eng::ui::TouchEventType type) { PicBtn(picture, type); });
    }
    if (eng::ui::Widget* train = FindWidget(m_pRoot, HeroItemLayout::kTrainBtn))
        train->addTouchEventListener([this, train](eng::Ref*, eng::ui::TouchEventType type) { EnhanceBtn(train, type); });
    return true;
}

void CHeroListItem::SetHeroInfo(Data::CHero* hero) {
    // Stored even when null: the cell then keeps its old look, but OnTouch ignores taps.
    m_pHero = hero;
    if (!hero || !m_pRoot) return;
    // The row can be null. Picture, number and stars then fall back to 0, and race 0 hides the
    // race picture.
    const SHeroBaseData* row = hero->GetBase();
    auto* picture = Find<eng::ui::ImageView>(m_pRoot, HeroItemLayout::kPicture);
    if (picture) {
        picture->loadTexture(HeroListCommon::HeroPicture(row ? row->iPicId : 0));
        // The frame follows the hero's evolution quality, while the stars below come from the
        // quality in the base row.
        AddQualityPic(picture, hero->GetEvoQuality());
    }
    HeroListCommon::SetShown(FindWidget(m_pRoot, HeroItemLayout::kTrainRed), hero->IsTheHeroAvailablePeiYang());
    HeroListCommon::ShowDeckMark(Find<eng::ui::ImageView>(m_pRoot, HeroItemLayout::kDeckMark), hero->GetDeckPos());
    HeroListCommon::ShowRace(Find<eng::ui::ImageView>(m_pRoot, HeroItemLayout::kRace), row ? row->iRace : 0);
    SetHeroNameEvoShow(Find<eng::ui::Label>(m_pRoot, HeroItemLayout::kName), hero);
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, HeroItemLayout::kNumber), "%d", row ? row->iNumber : 0);
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, HeroItemLayout::kLevel), "%d", hero->GetLevel());
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, HeroItemLayout::kStrength), "%d",
                              static_cast<int>(hero->GetHeroBattleStrength()));
    HeroListCommon::ShowStars(m_pRoot, HeroItemLayout::kStars, row ? row->iQuality : 0);
}

// Follows one touch from start to end. Once the finger has moved beyond the drag distance the flag
// stays up until the next touch begins, so sliding back to the start does not turn a scroll into a
// tap.
void CHeroListItem::OnTouch(int kind, eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::Began) {
        m_bDrag = false;
        return;
    }
    if (type == eng::ui::TouchEventType::Moved) {
        if (sender && sender->isTouchMovedBeyondX(HeroListCells::kDragDistance)) m_bDrag = true;
        return;
    }
    if (type != eng::ui::TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(kClickSound);
    // For the training button, a touch that ends inside kTrainDragRect counts as a drag too and
    // opens nothing.
    if (kind == kTrain && sender && HeroListCells::kTrainDragRect.containsPoint(sender->getTouchEndPos())) m_bDrag = true;
    if (m_bDrag || !m_pHero) return;
    if (kind == kTrain) {
        // The guide advances before the training screen opens, and only when its current step is
        // the training one.
        if (IsTheSameGuideStepIds(kGuideTrainStep, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
        HeroListCommon::OpenTraining(m_pHero);
        return;
    }
    // Any kind other than kTrain ends up here and opens the hero's info.
    SHeroInfoOpen open;
    open.hero = m_pHero;
    OpenPopup(kHeroInfoPopup, open);
}

// --- soul cell -------------------------------------------------------------------------------

bool CHeroSoulListItem::init() {
    if (!eng::Layer::init()) return false;
    m_pRoot = HeroListCommon::BuildCell(this, SoulItemLayout::kFile, 0, &m_pTouchGroup);
    if (!m_pRoot) return false;
    if (eng::ui::Widget* picture = FindWidget(m_pRoot, SoulItemLayout::kPicture)) {
        picture->setTouchEnabled(true);
        picture->addTouchEventListener([this, picture](eng::Ref*, eng::ui::TouchEventType type) { ShowInfo(picture, type); });
    }
    if (eng::ui::Widget* compose = FindWidget(m_pRoot, SoulItemLayout::kComposeBtn))
        compose->addTouchEventListener([this, compose](eng::Ref*, eng::ui::TouchEventType type) { RaiseBtn(compose, type); });
    if (eng::ui::Widget* collect = FindWidget(m_pRoot, SoulItemLayout::kCollectBtn))
        collect->addTouchEventListener([this, collect](eng::Ref*, eng::ui::TouchEventType type) { CollectBtn(collect, type); });
    return true;
}

void CHeroSoulListItem::SetHeroSoulInfo(Data::CDebrisItem* soul) {
    // As in the hero cell, a null soul leaves the old look in place and makes OnTouch ignore taps.
    m_pSoul = soul;
    if (!soul || !m_pRoot) return;
    const SHeroBaseData* row = soul->GetDebrisHeroBase();
    const int rowId = Data::HeroRowId(row);
    if (auto* picture = Find<eng::ui::ImageView>(m_pRoot, SoulItemLayout::kPicture)) {
        picture->loadTexture(HeroListCommon::HeroPicture(row ? row->iPicId : 0));
        AddPicSoulType(picture, kDropHeroSoul);
        AddQualityPic(picture, kSoulFrameQuality);
    }
    HeroListCommon::ShowRace(Find<eng::ui::ImageView>(m_pRoot, SoulItemLayout::kRace), row ? row->iRace : 0);
    if (auto* name = Find<eng::ui::Label>(m_pRoot, SoulItemLayout::kName)) {
        name->setText(row && row->szName ? row->szName : "");
        name->setColor(kSoulNameColour);
    }
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, SoulItemLayout::kNumber), "%d", row ? row->iNumber : 0);
    const int held = soul->GetPileNum();
    const int needed = Data::HeroRowPiecesToCompose(row);
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, SoulItemLayout::kHeld), "%d", held);
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, SoulItemLayout::kNeeded), "%d", needed);
    // A soul without a hero row must not count as owned, so the bag is asked only for a positive
    // id.
    const bool owned = rowId > 0 && Data::g_player.GetBag().IsHeroExistById(rowId);
    HeroListCommon::SetShown(FindWidget(m_pRoot, SoulItemLayout::kOwned), owned);
    auto* compose = Find<eng::ui::Button>(m_pRoot, SoulItemLayout::kComposeBtn);
    if (!compose) return;
    // An owned hero cannot be composed again, so the button is hidden and made untouchable; the
    // collect button is left alone.
    if (owned) {
        compose->setVisible(false);
        compose->setTouchEnabled(false);
        return;
    }
    // A family without a compose count in its row can never be composed.
    const bool ready = needed > 0 && held >= needed;
    // Needed because the same cell may have hidden the button for an owned hero before.
    compose->setVisible(true);
    // With 30 needed, 30 held gives the ready picture and 29 the grey one. With 0 needed the
    // button stays grey however many are held.
    compose->loadTextureNormal(ready ? HeroListPictures::kComposeReady : HeroListPictures::kComposeGrey);
    // The grey button remains visible but takes no touch, so a compose request starts only from a
    // ready one.
    compose->setTouchEnabled(ready);
}

// Uses the same drag rule as the hero cell, without the extra rectangle. Compose goes to the list
// screen; any other kind opens the sources.
void CHeroSoulListItem::OnTouch(int kind, eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::Began) {
        m_bDrag = false;
        return;
    }
    if (type == eng::ui::TouchEventType::Moved) {
        if (sender && sender->isTouchMovedBeyondX(HeroListCells::kDragDistance)) m_bDrag = true;
        return;
    }
    if (type != eng::ui::TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(kClickSound);
    if (m_bDrag || !m_pSoul) return;
    CHeroListLayer* screen = CHeroListLayer::Instance();
    const int heroId = Data::HeroRowId(m_pSoul->GetDebrisHeroBase());
    if (kind == kCompose) {
        // The cell sends nothing itself: the screen makes the request, and without a screen the
        // tap has no effect.
        if (screen) screen->RequestCompose(m_pSoul);
        return;
    }
    SSourceSkipOpen open;
    // May be null when the list screen is not there; OpenHeroSoulSkipLayer puts the pop-up on the
    // first overlay node for a null parent.
    open.parent = static_cast<eng::Node*>(screen);
    open.id = heroId;
    // Names the hero list as the caller, which the pop-up later passes on with its pending jump.
    open.caller = Game::UILT_HeroList;
    OpenPopup(kHeroSoulSkipPopup, open);
}

// The tip lasts as long as the finger is down: Began shows it, and both Ended and Canceled remove
// it. Canceled matters when the touch is taken away, since no Ended follows and the tip would
// otherwise stay.
void CHeroSoulListItem::ShowInfo(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::Ended || type == eng::ui::TouchEventType::Canceled) {
        RemoveItemTipInfo();
        return;
    }
    if (type != eng::ui::TouchEventType::Began || !m_pSoul) return;
    const SHeroBaseData* row = m_pSoul->GetDebrisHeroBase();
    if (!row) return;
    // The tip shows the family's three-star hero.
    const int tipId = static_cast<int>(row->iId) - row->iQuality + 3;
    // The id is moved by the difference in stars: row 1205 with quality 5 gives 1205 - 5 + 3 =
    // 1203. If the table has no such row, no tip is shown.
    if (!Data::HeroRow(tipId)) return;
    // The tip keeps a fixed x of 128 and takes its height from where the finger went down, so it
    // appears level with the touched row.
    const float y = sender ? sender->getTouchStartPos().y : 0;
    ShowItemTipInfo(kDropHeroSoul, tipId, eng::Vec2(128, y));
}

}  // namespace Dunmarrow
