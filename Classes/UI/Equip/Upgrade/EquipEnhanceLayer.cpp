/*
 * Shows one piece's enhance level, main value and next cost, and raises the level by one or by as
 * many steps as gold, player level and the level table allow. Both upgrade buttons check the
 * connection and CheckEhanceValueReady, set the automatic flag and hand over to
 * SendEquipEnhanceMsgToServer, which applies the levels itself once the request is queued.
 * m_iLevels must therefore be settled before the model changes, and m_iGain before the fly-up
 * labels are built. m_iState ties the animation to closing: a pop-up closed in mid-effect is only
 * hidden, and goes when the labels finish.
 */
#include "UI/Equip/Upgrade/EquipEnhanceLayer.h"

#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Equip.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Equip/Upgrade/EquipUpgradeLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/HeroCommon/HeroActions.h"
#include "UI/Tips/BattlePropNames.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/console.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using namespace EquipUpgrade;
namespace L = EquipEnhanceLayout;

constexpr int kGuideOpen = 1142;   // opened on entry; Auto add advances it
constexpr int kGuideFlyEnd = 1143;
constexpr int kGuideClose = 1144;
constexpr int kDailyEnhance = 6;
constexpr unsigned kTextLevel = 41;
constexpr unsigned kTextTitle = 27;
constexpr unsigned kTextAtOwnLevel = 38;
constexpr unsigned kTextAtTop = 182;
constexpr float kValueY = 825, kTitleY = 900;
// The gain's digits are laid out 23 apart, starting 10 to the left of where the label itself
// placed the first one.
constexpr float kDigitStep = 23, kDigitShift = 10;

eng::ui::Widget* find(eng::ui::Widget* root, const char* path) { return LoginLayouts::FindWidget(root, path); }

int playerLevel() { return Data::g_player.GetPlayerData().wLevel; }
// Widened to a signed 64-bit value so that comparing it with a cost or a running total cannot
// wrap.
long long playerGold() { return static_cast<long long>(Data::g_player.GetPlayerData().dwGold); }

// Counts UTF-8 characters rather than bytes by skipping continuation bytes (10xxxxxx), because
// getLetter works per glyph; a three-byte character counts once. Null gives 0.
size_t glyphCount(const char* text) {
    size_t n = 0;
    for (const char* p = text; p && *p; ++p) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Counts digits without the sign: 120 goes 120, 12, 1 and gives 3, and 0 gives 1. The value is
// widened before negation so that the lowest int has a positive counterpart.
int decimalDigits(int value) {
    int n = 1;
    for (long long v = value < 0 ? -static_cast<long long>(value) : value; v >= 10; v /= 10) ++n;
    return n;
}

}  // namespace

CEquipEnhanceLayer::~CEquipEnhanceLayer() = default;

bool CEquipEnhanceLayer::init() {
    if (!initializeLayerFromJsonFile(L::kFile, kPriority)) return false;
    eng::ui::Widget* root = m_pLayoutRoot;
    HideImages(root, L::kFirstHiddenTag, L::kHiddenImages);
    for (const char* path : {L::kNextText, L::kNextValueText, L::kNextValue, L::kNextLevel})
        if (eng::ui::Widget* w = find(root, path)) FlickerAtion(w);
    OnTouchEnded(find(root, L::kCloseBtn), [this] { CloseBtn(); });
    OnTouchEnded(find(root, L::kEnhanceBtn), [this] { EnhanceBtn(); });
    OnTouchEnded(find(root, L::kAutoAddBtn), [this] { AutomaticAdd(); });
    // A parent for the fly-up labels alone, so onExit can clear whatever is still flying in one
    // call.
    m_pFlyNode = eng::Node::create();
    m_pTouchGroup->addChild(m_pFlyNode);
    return true;
}

void CEquipEnhanceLayer::onEnter() {
    CFilterLayer::onEnter();
    m_iCost = m_iLevels = m_iGain = 0;
    m_iState = kIdle;
    m_byAuto = 0;
    OpenNercomerGuide(kGuideOpen);
}

void CEquipEnhanceLayer::onExit() {
    // The row shows the piece's new level again, unless the bag gave it another piece meanwhile.
    m_Row.Redraw();
    m_Row.Drop();
    if (m_pFlyNode) m_pFlyNode->removeAllChildrenWithCleanup(true);
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kUpgradeEffect);
    CFilterLayer::onExit();
}

// Callers must expect null, since the piece can leave the player's possession while the pop-up is
// open.
Data::CEquip* CEquipEnhanceLayer::GetPiece() const { return PieceById(m_uPieceId); }

// Without the data manager this is 0, so every piece counts as being at the top and no request
// goes out.
int CEquipEnhanceLayer::highestLevel() const {
    return GGameDataMgr ? GGameDataMgr->m_EquipEhanceData.GetMaxLevel() : 0;
}

// The cost table is read by the level to be reached, not the current one: a piece at 7 asks for
// the price of 8. At the top the result is 0, so a caller must test for the top separately and not
// read 0 as a free level.
int CEquipEnhanceLayer::nextCost(const Data::CEquip* piece) const {
    const int level = piece->GetEnhanceLevel();
    return level >= highestLevel() ? 0 : Data::EquipEnhanceCost(piece->GetQuality(), level + 1);
}

void CEquipEnhanceLayer::UpdateEquipInfo(IEquipListItem* cell, Data::CEquip* piece) {
    m_uPieceId = piece ? piece->GetUniqueID() : 0;
    // The id is stored first because both the row hold and the refresh below work from it.
    m_Row = CEquipRowHold(cell, m_uPieceId);
    UpdateEquipEhanceInfo();
}

void CEquipEnhanceLayer::UpdateEquipEhanceInfo() {
    Data::CEquip* piece = GetPiece();
    const SEquipBaseData* row = piece ? piece->GetBase() : nullptr;
    if (!row) return;
    eng::ui::Widget* root = m_pLayoutRoot;
    const int level = piece->GetEnhanceLevel();
    const bool atTop = level >= highestLevel();
    // Resets the cost to that of a single next level, replacing the total an automatic run left
    // here.
    m_iCost = nextCost(piece);
    SetText(find(root, L::kCost), std::to_string(m_iCost));
    eng::ui::Widget* name = find(root, L::kName);
    SetText(name, row->szName ? row->szName : "");
    TintQuality(name, row->GetQuality());
    ShowPiecePicture(find(root, L::kPicture), piece);
    SetText(find(root, L::kEnhanceLevel), std::string(Game::GameString(kTextLevel)) + std::to_string(level));
    const int shown = piece->GetBattlePropValueForShow();
    SetText(find(root, L::kMainValue),
            std::string(BattlePropName(row->GetEnhancePropType())) + ": " + std::to_string(shown));
    for (const char* path : {L::kNextText, L::kNextValueText, L::kNextValue, L::kNextLevel})
        SetShown(find(root, path), !atTop);
    // The next-level texts are hidden by now, and there is no further level to fill them with.
    if (atTop) return;
    SetText(find(root, L::kNextLevel), "Lv." + std::to_string(level + 1));
    SetText(find(root, L::kNextValue), std::to_string(shown + row->iShowEnhanceStep));
}

// The top is tested before the gold because nextCost is 0 there and would pass the gold test. With
// a player at level 30, a piece at 29 passes and a piece at 30 gets the tip. Each refusal with a
// piece present shows its own tip or the gold purchase.
bool CEquipEnhanceLayer::CheckEhanceValueReady() {
    Data::CEquip* piece = GetPiece();
    if (!piece) return false;
    const int level = piece->GetEnhanceLevel();
    if (level >= highestLevel()) {
        ShowTip(kTextAtTop);
        return false;
    }
    if (nextCost(piece) > playerGold()) {
        OpenBuyGold();
        return false;
    }
    if (level < playerLevel()) return true;
    ShowTip(kTextAtOwnLevel);  // an enhance level never passes the player's level
    return false;
}

// Adds up level prices until the gold, the player's level or the table ends. From level 5 with
// player level 8, prices 100, 120 and 150 and 250 gold, the totals are 100 and 220; 370 is too
// much, so m_iLevels becomes 2 and m_iCost 220. At the top the loop never runs and the count stays
// 0.
void CEquipEnhanceLayer::CaluteLvlForCurGold() {
    Data::CEquip* piece = GetPiece();
    if (!piece) return;
    const int level = piece->GetEnhanceLevel();
    const int top = highestLevel();
    if (level >= top) eng::Console::writef("CEquipEnhanceLayer: equip reach max lvl");
    long long total = 0;
    int count = 0;
    const long long gold = playerGold();
    for (int t = level + 1; t <= playerLevel() && t <= top; ++t) {
        const int cost = Data::EquipEnhanceCost(piece->GetQuality(), t);
        if (total + cost > gold) break;
        total += cost;
        ++count;
    }
    m_iLevels = count;
    m_iCost = static_cast<int>(total);
}

bool CEquipEnhanceLayer::SendEquipEnhanceMsgToServer() {
    Data::CEquip* piece = GetPiece();
    if (!piece) return false;
    // Only an automatic run counts its levels here; for a single step EnhanceBtn has already set
    // m_iLevels to 1.
    if (m_byAuto) CaluteLvlForCurGold();
    if (m_iLevels < 1) return false;
    // The model changes at send time: only a request that was really queued may change it.
    if (!GameNet::SendNetRequest(GameNet::Build_NGE_GS_EQUIP_ENHANCE(m_byAuto != 0, piece->GetUniqueID()))) {
        eng::Console::writef("CEquipEnhanceLayer: the enhance request was not queued, nothing changed");
        return false;
    }
    ReceiveEquipEnhanceInfo();
    return true;
}

// Called straight from the send, not by a server reply, and relies on m_iLevels holding the count
// just requested.
void CEquipEnhanceLayer::ReceiveEquipEnhanceInfo() {
    Data::CEquip* piece = GetPiece();
    const SEquipBaseData* row = piece ? piece->GetBase() : nullptr;
    if (!row) return;
    // The daily task advances by levels gained, not by button presses: an automatic run of 4
    // levels counts as 4.
    CEveryDayUIData::SharedBaseData()->addEveryDayTaskSchedule(kDailyEnhance, m_iLevels);
    // The fraction is cut off: 3 levels at a step of 2.5 make 7.5 and show as 7.
    m_iGain = static_cast<int>(static_cast<float>(m_iLevels) * row->fEnhanceStep);
    const int level = piece->GetEnhanceLevel() + m_iLevels;
    ChangeAroundOwner(piece, [level](Data::CEquip* p) { p->SetEnhanceLevel(static_cast<uint16_t>(level)); });
    RefreshCallerScreen();
    UpdateEquipEhanceInfo();
    ShowAnimationThirdStage();
}

void CEquipEnhanceLayer::ShowAnimationThirdStage() {
    // Set before the labels start, so that a press on Close from here on hides the pop-up instead
    // of removing it.
    m_iState = kEffectPlaying;
    PlayUpgradeEffect(find(m_pLayoutRoot, L::kPicture));
    EventSystem::Sound::playEffect(kUpgradeSound);
    ReadyFlyAction();
}

void CEquipEnhanceLayer::ReadyFlyAction() {
    Data::CEquip* piece = GetPiece();
    if (!m_pFlyNode || !piece || !piece->GetBase()) return;
    // Each run gets its own container, which the end callback receives and removes, so overlapping
    // runs do not take each other's labels away.
    eng::Node* container = eng::Node::create();
    m_pFlyNode->addChild(container);
    const char* name = BattlePropName(piece->GetBase()->GetEnhancePropType());
    char text[300];
    std::snprintf(text, sizeof text, "%s+%d", name, m_iGain);
    auto* value = static_cast<eng::ui::LabelBMFont*>(AddFlyLabel(container, text, kValueY));
    eng::Node* title = AddFlyLabel(container, Game::GameString(kTextTitle), kTitleY);
    // The gain's digits stand apart: they follow the property name and the plus sign.
    const int first = static_cast<int>(glyphCount(name)) + 1;
    // For "HP+120" the name has 2 glyphs, the plus sits at index 2 and the digits start at 3. They
    // move to x, x+23 and x+46, with x read before the first digit is shifted.
    if (eng::Node* firstDigit = value->getLetter(first)) {
        const float x = firstDigit->getPositionX() - kDigitShift;
        for (int k = 0; k < decimalDigits(m_iGain); ++k)
            if (eng::Node* glyph = value->getLetter(first + k))
                glyph->setPositionX(x + kDigitStep * static_cast<float>(k));
    }
    // Only the value label carries the end callback; removing the container then takes the title
    // with it, so the end is handled once per run.
    CreateEhanceAction(value, kFlyRise, this, &CEquipEnhanceLayer::FlyValEndCallBack, container, kFlySeconds);
    CreateEhanceAction(title, kFlyRise, nullptr, NodeDataCallback(), nullptr, kFlySeconds);
}

void CEquipEnhanceLayer::FlyValEndCallBack(eng::Node*, void* container) {
    if (auto* node = static_cast<eng::Node*>(container)) node->removeFromParentAndCleanup(true);
    m_iState = kEffectEnded;
    if (IsNercomerGuideId(kGuideFlyEnd)) {
        RemoveNetDelayLayer();
        OpenNercomerGuide(kGuideFlyEnd);
    }
    // Must stay the last statement: removal can release the layer, and no member may be touched
    // afterwards.
    if (!isVisible()) CloseSelf();  // closed during the effect
}

void CEquipEnhanceLayer::CloseSelf() {
    if (IsNercomerGuideId(kGuideClose) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    removeFromParentAndCleanup(true);
}

void CEquipEnhanceLayer::EnhanceBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    if (!CheckConnected()) return;
    if (!CheckEhanceValueReady()) return;
    // Clears the flag a former automatic run left set; otherwise the send would recount the levels
    // and spend on more than one.
    m_byAuto = 0;
    m_iLevels = 1;
    SendEquipEnhanceMsgToServer();
}

void CEquipEnhanceLayer::AutomaticAdd() {
    EventSystem::Sound::playEffect(kClickSound);
    if (!CheckConnected()) return;
    // Remembered before the guide advances, because the same question asked afterwards could get
    // another answer and the delay layer would then not be taken down on failure.
    const bool guided = IsNercomerGuideId(kGuideOpen);
    if (guided) {
        if (g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
        AddNetDelayLayer(false);
    }
    m_byAuto = 1;
    // Nothing will fly without a queued request, so the fly-up's end would never remove it.
    const bool sent = CheckEhanceValueReady() && SendEquipEnhanceMsgToServer();
    if (guided && !sent) RemoveNetDelayLayer();
}

void CEquipEnhanceLayer::CloseBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    if (m_iState == kEffectPlaying) {
        // The layer has to stay in the tree, since the running action still calls back into it.
        setVisible(false);  // the fly-up's end removes it
        return;
    }
    CloseSelf();
}

void OpenEquipEnhanceLayer(IEquipListItem* cell, Data::CEquip* piece) {
    CEquipEnhanceLayer* layer = CEquipEnhanceLayer::create();
    if (!layer) return;
    // Added before it is filled: entering the scene resets the cost, which would wipe the value
    // UpdateEquipInfo sets.
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    layer->UpdateEquipInfo(cell, piece);
}

}  // namespace Dunmarrow
