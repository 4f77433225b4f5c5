/*
 * Builds, fills and answers touches for the bag's table rows. A row is built once and then
 * refilled whenever the table reuses its cell, so each fill must set or hide whatever an earlier
 * piece or pile left behind. Touches pass through touchActs, which drops drags and touches ending
 * over the bag's lower buttons; the row then looks its data up again by id and acts only if it
 * still exists. Pieces open pop-ups directly, while making from souls goes to the open
 * CEquipListLayer, which sends the request and handles the reply.
 */
#include "UI/Equip/Bag/EquipListItems.h"

#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Data/doc/EquipData.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/RewardTable.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Equip/Bag/EquipBagLayouts.h"
#include "UI/Equip/Bag/EquipBagRules.h"
#include "UI/Equip/Bag/EquipListLayer.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/HeroList/HeroListCommon.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/BattlePropNames.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kGuideRefineStep = 45;
constexpr unsigned kTextEnhanceMark = 124, kTextRefineMark = 125, kTextOwner = 45;
constexpr unsigned kTextRefineLocked = 144, kTextRefineTop = 30, kTextEnhanceTop = 31;

using LoginLayouts::Find;
using LoginLayouts::FindWidget;
using HeroListCommon::SetShown;

// The parameter is a reference to an array of exactly five, so a star list of another length does
// not compile.
void hideStars(eng::ui::Widget* root, const char* const (&stars)[5]) {
    for (const char* star : stars) SetShown(FindWidget(root, star), false);
}

// The engine's callback passes a plain Ref, so the widget is captured and handed on as the sender.
// A widget the layout lacks is skipped.
void listen(eng::ui::Widget* widget, std::function<void(eng::ui::Widget*, eng::ui::TouchEventType)> handler) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        [widget, handler = std::move(handler)](eng::Ref*, eng::ui::TouchEventType type) { handler(widget, type); });
}

void setLabel(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = Find<eng::ui::Label>(root, path)) label->setText(text);
}

void tip(const std::string& text) { Game::CRootScene::ShowSystemTips(text.c_str()); }

// Began clears the drag mark, Moved sets it past 35 points along x; true on an Ended touch
// that is no drag and does not end over the bag's Sell and Decompose buttons.
bool touchActs(eng::ui::Widget* sender, eng::ui::TouchEventType type, bool& drag) {
    if (type == eng::ui::TouchEventType::Began) {
        drag = false;
        return false;
    }
    // The mark is only ever set here, so a finger that goes past the distance and comes back still
    // counts as a drag until the next Began.
    if (type == eng::ui::TouchEventType::Moved) {
        if (sender && sender->isTouchMovedBeyondX(EquipBagCells::kDragDistance)) drag = true;
        return false;
    }
    if (type != eng::ui::TouchEventType::Ended || drag) return false;
    // The pointing finger is hidden before the button check, so it goes away even when the touch
    // is then ignored.
    HomePopupUi::HideIndicateArmature();
    CEquipListLayer* bag = CEquipListLayer::Instance();
    // The end position is what counts: a touch that starts on a row and ends over one of those
    // buttons leaves the row alone, so the button and a row behind it do not both act. Without an
    // open bag there is nothing to test against.
    if (bag && sender && bag->IsIgnoredTouch(sender->getTouchEndPos())) return false;
    EventSystem::Sound::playEffect(kClickSound);
    return true;
}

}  // namespace

// --- piece row -------------------------------------------------------------------------------

bool CEquipListItem::init() {
    if (!eng::Layer::init()) return false;
    m_pRoot = HeroListCommon::BuildCell(this, EquipItemLayout::kFile, 0, &m_pTouchGroup);
    if (!m_pRoot) return false;
    hideStars(m_pRoot, EquipItemLayout::kStars);
    const struct {
        const char* path;
        int action;
    } buttons[] = {{EquipItemLayout::kPicture, kPicture},
                   {EquipItemLayout::kRefineBtn, kRefine},
                   {EquipItemLayout::kEnhanceBtn, kEnhance}};
    for (const auto& b : buttons) {
        // Copied so that each listener keeps its own action number; the loop variable refers to
        // table entries that are gone once init returns.
        const int action = b.action;
        listen(FindWidget(m_pRoot, b.path),
               [this, action](eng::ui::Widget* w, eng::ui::TouchEventType type) { BtnOperation(w, type, action); });
    }
    return true;
}

Data::CEquip* CEquipListItem::equip() const { return m_qwEquip ? Data::g_player.GetEquip(m_qwEquip) : nullptr; }

void CEquipListItem::SetEquipInfo() { SetEquipInfo(equip()); }

// The id is stored before the early return, so a null piece leaves the row with id 0: its old
// picture stays, but touches find no piece and do nothing. A base row that is missing still draws,
// with picture 0 and an empty name.
void CEquipListItem::SetEquipInfo(Data::CEquip* piece) {
    m_qwEquip = piece ? piece->GetUniqueID() : 0;
    if (!piece || !m_pRoot) return;
    const SEquipBaseData* row = piece->GetBase();
    if (eng::ui::Widget* picture = FindWidget(m_pRoot, EquipItemLayout::kPicture)) {
        LoadNumberedPicture(picture, RewardTable::kEquipPicFormat, row ? row->GetPicId() : 0);
        AddQualityPic(picture, piece->GetQuality());
    }
    if (auto* name = Find<eng::ui::Label>(m_pRoot, EquipItemLayout::kName)) {
        name->setText(row && row->szName ? row->szName : "");
        name->setColor(GetQualityColor(piece->GetQuality()));
    }
    setLabel(m_pRoot, EquipItemLayout::kMainProp, EquipBagRules::MainPropText(*piece));

    char text[320];
    const int enhance = piece->GetEnhanceLevel(), refine = piece->GetRefineLevel();
    std::snprintf(text, sizeof text, "%s%d", Game::GameString(kTextEnhanceMark), enhance);
    setLabel(m_pRoot, EquipItemLayout::kEnhance, text);
    // Set both ways at each fill because the row is reused. A piece at enhance 0 and refine 3
    // hides the enhance label and shows the refine one, even if the row's last piece had it the
    // other way round.
    SetShown(FindWidget(m_pRoot, EquipItemLayout::kEnhance), enhance >= 1);
    std::snprintf(text, sizeof text, "%s%d", Game::GameString(kTextRefineMark), refine);
    setLabel(m_pRoot, EquipItemLayout::kRefine, text);
    SetShown(FindWidget(m_pRoot, EquipItemLayout::kRefine), refine >= 1);
    if (eng::ui::Widget* second = FindWidget(m_pRoot, EquipItemLayout::kRefineProp)) {
        // The property kind and its value must be asked for with the same index, here 1, or the
        // name would stand beside another property's number.
        const int kind = Data::EquipRowRefinePropType(row, 1);
        std::snprintf(text, sizeof text, "%s: ", BattlePropName(kind));
        SetLabelPropValShow(second, kind, piece->GetRefinePropValByLvlForShow(refine, 1), text);
        SetShown(second, refine >= 1);
    }

    auto* owner = Find<eng::ui::Label>(m_pRoot, EquipItemLayout::kOwner);
    const Data::CHero* wearer = piece->GetOwner();
    // Hiding comes first and does not depend on the texts below, so a reused row loses the former
    // wearer's name when its new piece has no owner.
    SetShown(owner, wearer != nullptr);
    if (owner && wearer) {
        const char* heroName = wearer->GetHeroName();
        owner->setText(Game::FormatGameString(kTextOwner, {heroName ? heroName : ""}));
        owner->setColor(GetQualityColor(wearer->GetQuality()));
    }
}

void CEquipListItem::BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action) {
    if (!touchActs(sender, type, m_bDrag)) return;
    if (Data::CEquip* piece = equip()) Act(action, piece);
}

// Opens the pop-up that belongs to the action, or shows a tip when a limit forbids it. The piece
// must be non-null and freshly looked up. The row itself goes along in the argument, so a pop-up
// can have it drawn again through IEquipListItem.
void CEquipListItem::Act(int action, Data::CEquip* piece) {
    SEquipPieceOpen open;
    open.item = this;
    open.equip = piece;
    switch (action) {
        case kPicture: {
            // For a worn piece the shared deck is filled before the pop-up opens, so that wearer
            // and slot are already there to read. An unworn piece leaves the deck untouched.
            if (Data::CHero* wearer = piece->GetOwner()) {
                Data::g_sEquipDeck.pEquip = piece;
                Data::g_sEquipDeck.pHero = wearer;
                Data::g_sEquipDeck.iSlot = piece->GetEquipPos();
                Data::g_sEquipDeck.iCallerMode = 0;
            }
            SEquipDetailOpen detail;
            detail.item = this;
            detail.equip = piece;
            OpenPopup(kEquipDetailInfoPopup, detail);
            break;
        }
        case kRefine: {
            // The guide moves on before the level checks, so the step counts as done even when the
            // touch ends in a tip.
            if (IsTheSameGuideStepIds(kGuideRefineStep, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
            const int unlock = EquipBagRules::RefineUnlockLevel();
            // The player's level is checked before the piece's, so a player below the limit gets
            // the unlock level as the tip even for a piece at its top. After that the comparison
            // is strict: with a highest level of 5, a piece at 4 opens the pop-up and one at 5
            // gets the tip.
            if (Data::g_player.GetPlayerData().wLevel < unlock) {
                tip(Game::FormatGameString(kTextRefineLocked, {unlock}));
            } else if (piece->GetRefineLevel() < EquipBagRules::HighestRefineLevel(piece->GetBase())) {
                OpenPopup(kEquipRefinePopup, open);
            } else {
                tip(Game::GameString(kTextRefineTop));
            }
            break;
        }
        case kEnhance:
            // Without the enhance table the highest level is 0, so a piece at level 0 already gets
            // the tip.
            if (piece->GetEnhanceLevel() < EquipBagRules::HighestEnhanceLevel()) OpenPopup(kEquipEnhancePopup, open);
            else tip(Game::GameString(kTextEnhanceTop));
            break;
        default: break;
    }
}

// --- soul row --------------------------------------------------------------------------------

bool CEquipSoulListItem::init() {
    if (!eng::Layer::init()) return false;
    m_pRoot = HeroListCommon::BuildCell(this, EquipSoulItemLayout::kFile, 0, &m_pTouchGroup);
    if (!m_pRoot) return false;
    hideStars(m_pRoot, EquipSoulItemLayout::kStars);
    if (eng::ui::Widget* picture = FindWidget(m_pRoot, EquipSoulItemLayout::kPicture)) {
        // The soul mark is the same for each pile, so it is added once here and not at each fill.
        AddPicSoulType(picture, kDropEquipDebris);
        listen(picture, [this](eng::ui::Widget* w, eng::ui::TouchEventType type) { BtnOperation(w, type, kPicture); });
    }
    listen(FindWidget(m_pRoot, EquipSoulItemLayout::kMakeBtn),
           [this](eng::ui::Widget* w, eng::ui::TouchEventType type) { BtnOperation(w, type, kMake); });
    return true;
}

Data::CDebrisItem* CEquipSoulListItem::soul() const {
    return m_iSoulId ? Data::g_player.GetTheDebrisForIdAndType(Data::kDebrisEquip, m_iSoulId) : nullptr;
}

// Draws a pile from the base row of the equipment it makes, since name, picture, quality and
// needed count come from there. A null pile sets the id to 0 and leaves the old drawing, which
// then no longer reacts to touches.
void CEquipSoulListItem::SetEquipSoulInfo(Data::CDebrisItem* soul) {
    m_iSoulId = soul ? soul->GetID() : 0;
    if (!soul || !m_pRoot) return;
    const SEquipBaseData* row = soul->GetDebrisEquipBase();
    const int quality = Data::EquipRowQuality(row);
    if (eng::ui::Widget* picture = FindWidget(m_pRoot, EquipSoulItemLayout::kPicture)) {
        LoadNumberedPicture(picture, RewardTable::kEquipPicFormat, row ? row->GetPicId() : 0);
        AddQualityPic(picture, quality);
    }
    if (auto* name = Find<eng::ui::Label>(m_pRoot, EquipSoulItemLayout::kName)) {
        name->setText(row && row->szName ? row->szName : "");
        name->setColor(GetQualityColor(quality));
    }
    const int held = soul->GetPileNum();
    const int needed = Data::EquipRowPiecesToCompose(row);
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, EquipSoulItemLayout::kHeld), "%d", held);
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, EquipSoulItemLayout::kNeeded), "%d", needed);
    auto* make = Find<eng::ui::Button>(m_pRoot, EquipSoulItemLayout::kMakeBtn);
    if (!make) return;
    // A row without a compose count makes nothing, however many souls are held.
    if (needed > 0 && held >= needed) {
        // All three pictures are loaded again because the other branch may have replaced the
        // normal one on this reused row. With 30 needed, 30 held gets here and 29 does not.
        make->loadTextures(EquipBagPictures::kMakeReady, EquipBagPictures::kMakeReadyPressed, EquipBagPictures::kMakeGrey);
        make->setTouchEnabled(true);
    } else {
        make->loadTextureNormal(EquipBagPictures::kMakeGrey);
        // With touch off the listener does not run, which is what keeps a short pile from sending
        // a make request: RequestMake does not compare the counts itself.
        make->setTouchEnabled(false);
    }
}

void CEquipSoulListItem::BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action) {
    if (!touchActs(sender, type, m_bDrag)) return;
    Data::CDebrisItem* pile = soul();
    if (!pile) return;
    if (action == kMake) {
        // The bag sends the request because it must remember which pile was asked for until the
        // reply comes.
        if (CEquipListLayer* bag = CEquipListLayer::Instance()) bag->RequestMake(pile);
        return;
    }
    SEquipDetailOpen detail;
    // Only the base row is passed, as no piece exists yet; a pile without one opens nothing.
    detail.base = pile->GetDebrisEquipBase();
    if (detail.base) OpenPopup(kEquipDetailInfoPopup, detail);
}

}  // namespace Dunmarrow
