/*
 * Shows a piece's refine level with its two properties, now and at the next level, and raises it
 * by one level per request. Unlike the enhance pop-up, nothing changes at send time:
 * SendRefineMsgToServer notes the piece, stone item and stone count in m_Pending, and
 * ReceiveRefineMsgFromServer applies them when the reply comes. UpdateEquipRefineInfo picks
 * m_pNextRow and the stone id, which the button checks and the send depend on, so it has to run
 * after each change of piece or level. A single instance is registered from construction until
 * onExit, which is how a reply can find it.
 */
#include "UI/Equip/Upgrade/EquipRefineLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Equip.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Equip/Upgrade/EquipUpgradeLayouts.h"
#include "UI/HeroCommon/HeroActions.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Tips/BattlePropNames.h"
#include "engine/console.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using namespace EquipUpgrade;
namespace L = EquipRefineLayout;

EquipRefineLayer* s_pRefineLayer = nullptr;

constexpr int kGuideOpen = 1406;
constexpr int kGuideRefineStep = 46;
// Opened when a press fails for lack of gold or stones, and again when the fly-up ends, so the
// guide moves on whichever way the attempt went.
constexpr int kGuideAfterStep = 47;
constexpr unsigned kTextTitle = 29;
constexpr unsigned kTextAtTop = 39;
constexpr unsigned kTextNoStones = 40;
constexpr unsigned kTextOwned = 73;
constexpr unsigned kTextCost = 78;
constexpr float kFirstLineY = 740, kSecondLineY = 688, kTitleY = 900;

eng::ui::Widget* find(eng::ui::Widget* root, const char* path) { return LoginLayouts::FindWidget(root, path); }

// Cuts the fraction off: 12.7 becomes "+12".
std::string plusWhole(float value) { return "+" + std::to_string(static_cast<int>(value)); }

// Rates show as percents; the flat kinds (and speed) as whole numbers.
bool isRateKind(int kind) { return kind > 2 && kind != 5; }

// PropValText decides whether it can word this kind; if it returns false, whatever it left in the
// text is dropped and the whole number is used.
std::string propValue(int kind, float value) {
    std::string text;
    return PropValText(kind, value, "+", text) ? text : plusWhole(value);
}

// An id of 0 means no item and is not looked up.
const SItemBaseData* itemRow(int id) {
    return GGameDataMgr && id ? GGameDataMgr->m_ItemBaseData.GetItemBaseByID(id) : nullptr;
}

}  // namespace

EquipRefineLayer* RefineLayer() { return s_pRefineLayer; }

EquipRefineLayer::EquipRefineLayer() {
    DM_CLAIM_INSTANCE(s_pRefineLayer, EquipRefineLayer);
    g_pEquipRefineLayer = this;
}

EquipRefineLayer::~EquipRefineLayer() {
    DM_DROP_INSTANCE(s_pRefineLayer, EquipRefineLayer);
    // Cleared only while it still points here, so a late destructor cannot unregister a newer
    // pop-up.
    if (g_pEquipRefineLayer == this) g_pEquipRefineLayer = nullptr;
}

bool EquipRefineLayer::init() {
    if (!initializeLayerFromJsonFile(L::kFile, kPriority)) return false;
    HideImages(m_pLayoutRoot, L::kFirstHiddenTag, L::kHiddenImages);
    OnTouchEnded(find(m_pLayoutRoot, L::kRefineBtn), [this] { RefineBtn(); });
    OnTouchEnded(find(m_pLayoutRoot, L::kCloseBtn), [this] { CloseBtn(); });
    // Holds the fly-up labels apart from the layout, so they can be cleared together on exit.
    m_pFlyNode = eng::Node::create();
    m_pTouchGroup->addChild(m_pFlyNode);
    return true;
}

void EquipRefineLayer::onEnter() {
    OpenNercomerGuides(kGuideOpen, 0);
    CFilterLayer::onEnter();
    // Entering forgets the piece, so UpdateEquipInfo has to come after the layer is added to the
    // scene.
    m_uPieceId = 0;
    m_pNextRow = nullptr;
}

void EquipRefineLayer::onExit() {
    m_Row.Redraw();
    m_Row.Drop();
    // Gone for the game from here on: a late reply finds no pop-up.
    leaveInstance(s_pRefineLayer, this);
    if (g_pEquipRefineLayer == this) g_pEquipRefineLayer = nullptr;
    CFilterLayer::onExit();
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kUpgradeEffect);
    // Labels still in flight go with their actions, so no end callback reaches a pop-up that has
    // left the scene.
    if (m_pFlyNode) m_pFlyNode->removeAllChildrenWithCleanup(true);
}

Data::CEquip* EquipRefineLayer::GetPiece() const { return PieceById(m_uPieceId); }

// Null both when no stone id is set and when the bag holds none of that stone; callers treat
// either as owning 0.
Data::CItem* EquipRefineLayer::GetStoneItem() const {
    return m_iStoneItemId ? Data::g_player.GetBag().getItemInBagById(m_iStoneItemId) : nullptr;
}

void EquipRefineLayer::UpdateEquipInfo(IEquipListItem* cell, Data::CEquip* piece) {
    m_uPieceId = piece ? piece->GetUniqueID() : 0;
    m_Row = CEquipRowHold(cell, m_uPieceId);
    UpdateEquipRefineInfo();
}

// Switches everything about the next level together. The button also loses its touch, not just its
// visibility, when there is no next level. Both cost texts go to 0 in either case; if a next level
// exists, the caller writes the real amounts right after.
void EquipRefineLayer::SetAnotherInfoVisible(bool visible) {
    eng::ui::Widget* root = m_pLayoutRoot;
    for (const char* path : {L::kNextText, L::kNextPropText, L::kNextLevel, L::kNextProp1Name, L::kNextProp1Value,
                             L::kNextProp2Name, L::kNextProp2Value, L::kNextBlock})
        SetShown(find(root, path), visible);
    if (eng::ui::Widget* button = find(root, L::kRefineBtn)) {
        button->setVisible(visible);
        button->setTouchEnabled(visible);
    }
    SetText(find(root, L::kGold), "0");
    SetText(find(root, L::kStones), "0");
}

void EquipRefineLayer::UpdateEquipRefineInfo() {
    Data::CEquip* piece = GetPiece();
    const SEquipBaseData* row = piece ? piece->GetBase() : nullptr;
    if (!row) return;
    eng::ui::Widget* root = m_pLayoutRoot;
    const int level = piece->GetRefineLevel();
    const int quality = row->GetQuality();
    // The two refine properties come from the base row and may be of different kinds. The first is
    // printed as a whole number throughout, the second in the form its kind asks for.
    const int kinds[2] = {Data::EquipRowRefinePropType(row, 0), Data::EquipRowRefinePropType(row, 1)};
    ShowPiecePicture(find(root, L::kPicture), piece);
    eng::ui::Widget* name = find(root, L::kName);
    SetText(name, row->szName ? row->szName : "");
    TintQuality(name, quality);
    SetText(find(root, L::kRefineLevel), "+" + std::to_string(level));
    SetText(find(root, L::kProp1Name), BattlePropName(kinds[0]));
    SetText(find(root, L::kProp1Value), plusWhole(piece->GetRefinePropValByLvlForShow(level, 0)));
    SetText(find(root, L::kProp2Name), BattlePropName(kinds[1]));
    SetText(find(root, L::kProp2Value), propValue(kinds[1], piece->GetRefinePropValByLvlForShow(level, 1)));

    // The next level needs its row: a highest level past the table's rows ends at the table.
    const int tableRows = GGameDataMgr ? GGameDataMgr->m_EquipRefineData.GetMaxLevel() : 0;
    // Both limits must hold. With a highest level of 15 but 10 table rows, a piece at 9 still gets
    // row 10, while a piece at 10 gets null. Without the data manager the row count is 0, so the
    // manager is not dereferenced.
    m_pNextRow = level < row->GetMaxRefineLevel() && level < tableRows
                     ? GGameDataMgr->m_EquipRefineData.GetEquipRefineDataByRefineLvl(level + 1)
                     : nullptr;
    if (!m_pNextRow) {
        SetAnotherInfoVisible(false);
        return;
    }
    SetAnotherInfoVisible(true);
    SetText(find(root, L::kNextLevel), "+" + std::to_string(level + 1));
    SetText(find(root, L::kNextProp1Name), BattlePropName(kinds[0]));
    SetText(find(root, L::kNextProp1Value), plusWhole(piece->GetRefinePropValByLvlForShow(level + 1, 0)));
    SetText(find(root, L::kNextProp2Name), BattlePropName(kinds[1]));
    SetText(find(root, L::kNextProp2Value), propValue(kinds[1], piece->GetRefinePropValByLvlForShow(level + 1, 1)));
    // Stone type, gold and stone count all depend on the piece's quality. The id must be stored
    // before GetStoneItem is called below, which looks up the owned pile by it.
    m_iStoneItemId = m_pNextRow->GetStoneItemId(quality);
    SetText(find(root, L::kGold), std::to_string(m_pNextRow->GetGold(quality)));
    SetText(find(root, L::kStones), std::to_string(m_pNextRow->GetStones(quality)));
    const SItemBaseData* stoneRow = itemRow(m_iStoneItemId);
    eng::ui::Widget* stoneName = find(root, L::kStoneName);
    SetText(stoneName, std::string(Game::GameString(kTextCost)) + (stoneRow && stoneRow->szName ? stoneRow->szName : "") + ":");
    // Without an item row the name stays blank and is tinted as quality 0.
    TintQuality(stoneName, stoneRow ? stoneRow->GetQuality() : 0);
    const Data::CItem* stones = GetStoneItem();
    SetText(find(root, L::kStonesOwned), Game::FormatGameString(kTextOwned, {stones ? static_cast<int>(stones->GetPileNum()) : 0}));
}

// Tests in order: piece present, next level present, gold, stones. The first that fails ends the
// press, so a player short of both gold and stones is offered gold first. The guide step advances
// before any of these tests.
void EquipRefineLayer::RefineBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    if (IsTheSameGuideStepIds(kGuideRefineStep, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    Data::CEquip* piece = GetPiece();
    if (!piece) return;
    if (!m_pNextRow) {
        ShowTip(kTextAtTop);
        return;
    }
    const int quality = piece->GetQuality();
    // Gold is widened to a signed 64-bit value before the comparison, so a large amount cannot
    // turn negative.
    if (static_cast<long long>(Data::g_player.GetPlayerData().dwGold) < m_pNextRow->GetGold(quality)) {
        OpenSameGuidesStep(kGuideAfterStep, 0);
        OpenBuyGold();
        return;
    }
    const Data::CItem* stones = GetStoneItem();
    // An exact match is enough: 5 stones pay a cost of 5.
    if (stones && stones->GetPileNum() >= m_pNextRow->GetStones(quality)) {
        SendRefineMsgToServer();
        return;
    }
    OpenSameGuidesStep(kGuideAfterStep, 0);
    ShowTip(kTextNoStones);
}

void EquipRefineLayer::CloseBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
}

void EquipRefineLayer::SendRefineMsgToServer() {
    Data::CEquip* piece = GetPiece();
    // One request at a time: m_Pending has room for a single one, and a second press would
    // overwrite what the first reply needs.
    if (!piece || !m_pNextRow || IsRefinePending()) return;
    if (!CheckConnected()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NGE_GS_EQUIP_EVOLUTION(piece->GetUniqueID()), GameNet::ENetWait::Spinner))
        return;
    // Noted only once the request is queued, so a failed send leaves nothing pending. The stone id
    // and count are copied because the pop-up's own fields may describe another piece or level by
    // the time the reply arrives.
    m_Pending.pieceId = piece->GetUniqueID();
    m_Pending.stoneItemId = m_iStoneItemId;
    m_Pending.stones = m_pNextRow->GetStones(piece->GetQuality());
}

void EquipRefineLayer::ReceiveRefineMsgFromServer() {
    // Copied and cleared before anything else, so each early return below also leaves the pop-up
    // free to send again.
    const SPending request = m_Pending;
    m_Pending = SPending();
    if (!request.pieceId) {
        eng::Console::writef("EquipRefineLayer: a refine reply without a request of its own: nothing changed");
        return;
    }
    Data::CEquip* piece = PieceById(request.pieceId);
    if (!piece) {
        eng::Console::writef("EquipRefineLayer: the refined piece is gone: nothing changed");
        return;
    }
    if (Data::CItem* stones = Data::g_player.GetBag().getItemInBagById(request.stoneItemId)) {
        // Held at 0 in case the pile shrank while the request was under way: 12 owned less 5
        // leaves 7, but 3 less 5 leaves 0.
        const int left = std::max(0, static_cast<int>(stones->GetPileNum()) - request.stones);
        stones->SetPileNum(static_cast<uint16_t>(left));  // 0 removes the item
    }
    const int level = piece->GetRefineLevel();
    // The old values must be read before the level changes, because ReadyFlyAction subtracts them
    // from the new ones to get the gain.
    for (int i = 0; i < 2; ++i) m_fOld[i] = piece->GetRefinePropValByLvlForShow(level, i);
    // The new level is counted from the level the piece has now, not from the one it had when the
    // request was sent.
    ChangeAroundOwner(piece, [level](Data::CEquip* p) { p->SetRefineLevel(static_cast<uint16_t>(level + 1)); });
    RefreshCallerScreen();
    UpdateEquipRefineInfo();
    ShowAnimationThirdStage();
}

void EquipRefineLayer::ShowAnimationThirdStage() {
    // Close is locked while the labels fly; FlyValEndCallBack unlocks it.
    if (eng::ui::Widget* close = find(m_pLayoutRoot, L::kCloseBtn)) close->setTouchEnabled(false);
    PlayUpgradeEffect(find(m_pLayoutRoot, L::kPicture));
    ReadyFlyAction();
    EventSystem::Sound::playEffect(kUpgradeSound);
}

// Needs the new level on the piece and the old values in m_fOld, so it only makes sense after a
// reply was applied. A rate going from 0.05 to 0.08 shows as "+3.00%", a flat value going from 30
// to 45 as "+15".
void EquipRefineLayer::ReadyFlyAction() {
    Data::CEquip* piece = GetPiece();
    const SEquipBaseData* row = piece ? piece->GetBase() : nullptr;
    if (!m_pFlyNode || !row) return;
    eng::Node* container = eng::Node::create();
    m_pFlyNode->addChild(container);
    const int level = piece->GetRefineLevel();
    const float ys[2] = {kFirstLineY, kSecondLineY};
    for (int i = 0; i < 2; ++i) {
        const int kind = Data::EquipRowRefinePropType(row, i);
        const float gain = piece->GetRefinePropValByLvlForShow(level, i) - m_fOld[i];
        char text[300];
        if (isRateKind(kind))
            std::snprintf(text, sizeof text, "%s+%.2f%%", BattlePropName(kind), static_cast<double>(gain * 100.f));
        else
            std::snprintf(text, sizeof text, "%s+%d", BattlePropName(kind), static_cast<int>(gain));
        CreateEhanceAction(AddFlyLabel(container, text, ys[i]), kFlyRise, nullptr, NodeDataCallback(), nullptr, kFlySeconds);
    }
    eng::Node* title = AddFlyLabel(container, Game::GameString(kTextTitle), kTitleY);
    // The title alone reports the end. All three labels share one duration and one container, so
    // removing the container clears them together.
    CreateEhanceAction(title, kFlyRise, this, &EquipRefineLayer::FlyValEndCallBack, container, kFlySeconds);
}

void EquipRefineLayer::FlyValEndCallBack(eng::Node*, void* container) {
    if (auto* node = static_cast<eng::Node*>(container)) node->removeFromParentAndCleanup(true);
    if (eng::ui::Widget* close = find(m_pLayoutRoot, L::kCloseBtn)) close->setTouchEnabled(true);
    OpenSameGuidesStep(kGuideAfterStep, 0);
}

void OpenEquipRefineLayer(IEquipListItem* cell, Data::CEquip* piece) {
    // A second pop-up would compete for the single instance that replies are delivered to, so the
    // open one stays as it is, still on its own piece.
    if (s_pRefineLayer) {
        eng::Console::writef("EquipRefineLayer: already open, a second one is not made");
        return;
    }
    EquipRefineLayer* layer = EquipRefineLayer::create();
    if (!layer) return;
    // Adding comes first because onEnter clears the piece id; filled earlier, the pop-up would
    // open without a piece.
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    layer->UpdateEquipInfo(cell, piece);
}

}  // namespace Dunmarrow
