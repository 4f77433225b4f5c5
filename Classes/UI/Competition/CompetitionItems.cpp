/*
 * Fills the rows of the competition screen and answers their presses: ranked roles to watch or
 * challenge, and goods to buy with honour. Once init has bound the widgets, InitItemInfo writes
 * the row's index into widget tags, and the handlers read the tag back to look up the record at
 * the time of the press. Rank rows take their data from the shared arena lists, chosen by the
 * screen's current tab; exchange rows take theirs from the score shop table.
 */
#include "UI/Competition/CompetitionItems.h"

#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/ScoreShopData.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Competition/CompetitionLayer.h"
#include "UI/Competition/CompetitionLayouts.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Shop/Score/PkShopItemLayer.h"
#include "UI/Shop/Score/ShopPurchase.h"
#include "UI/Tips/ItemTipInfoLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

const eng::Color3B CCompetitionRankItem::kOwnRowColour(241, 242, 157);

namespace {

constexpr int kClickSound = 2;
constexpr unsigned kLimitString = 99;
constexpr unsigned kSoldOutTip = 100;
constexpr unsigned kHonourShortTip = 103;
constexpr int kLookPictureBase = 5;
const eng::Color3B kLimitColour(255, 0, 0);
const eng::Color3B kWhite(255, 255, 255);

// Without an open screen the rows behave as on the challenge tab.
int currentTab() {
    const CCompetitionLayer* screen = CompetitionLayer();
    return screen ? screen->GetCurrentTab() : CCompetitionLayer::kTabChallenge;
}

void setText(eng::ui::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

void tagWidget(eng::ui::Widget* widget, int tag) {
    if (widget) widget->setTag(tag);
}

void arm(eng::ui::Button* button, bool on) {
    if (!button) return;
    button->setEnabled(on);
    button->setTouchEnabled(on);
}

// The score shop table has a kind, and a row is handed out just while that kind is the competition
// shop. Otherwise the same index could name goods of another shop.
SPkScoreShopData* honourRow(int index) {
    CSpkScoreShopData* shop = GGameDataMgr ? &GGameDataMgr->m_PkScoreShopData : nullptr;
    if (!shop || shop->GetShopKind() != SHOP_COMPETITION) return nullptr;
    return ScoreShopRow(index);
}

}  // namespace

// --- a ranked role ------------------------------------------------------------------------------

bool CCompetitionRankItem::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(RankItemLayout::kFile, kTouchPriority, true)) return false;
    using LoginLayouts::Find;
    // The rest of the class checks these pointers before use, so a widget absent from the layout
    // loses its own function and not the whole row.
    m_pBackground = Find<eng::ui::ImageView>(m_pLayoutRoot, RankItemLayout::kBackground);
    m_pHead = Find<eng::ui::Button>(m_pLayoutRoot, RankItemLayout::kHead);
    m_pName = Find<eng::ui::Label>(m_pLayoutRoot, RankItemLayout::kName);
    m_pLevel = Find<eng::ui::Label>(m_pLayoutRoot, RankItemLayout::kLevel);
    m_pStone = Find<eng::ui::Label>(m_pLayoutRoot, RankItemLayout::kStone);
    m_pHonour = Find<eng::ui::Label>(m_pLayoutRoot, RankItemLayout::kHonour);
    m_pRank = Find<eng::ui::Label>(m_pLayoutRoot, RankItemLayout::kRank);
    m_pWatchBtn = Find<eng::ui::Button>(m_pLayoutRoot, RankItemLayout::kWatchBtn);
    m_pChallengeBtn = Find<eng::ui::Button>(m_pLayoutRoot, RankItemLayout::kChallengeBtn);
    // The head opens the same view as the watch button, which keeps the deck reachable on the
    // challenge tab, where the watch button is switched off.
    OnTouchEnded(m_pHead, [this] { BtnWatch(); });
    OnTouchEnded(m_pWatchBtn, [this] { BtnWatch(); });
    OnTouchEnded(m_pChallengeBtn, [this] { BtnChallenge(); });
    return true;
}

void CCompetitionRankItem::InitItemInfo(int index) {
    const CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    const bool challenge = currentTab() == CCompetitionLayer::kTabChallenge;
    const int count = challenge ? arena.getCompetitionRankCount() : arena.getAreanRankCount();
    // Checked before the record is fetched by reference. A bad index switches both buttons off but
    // leaves texts, tags and colour as they were.
    if (index < 0 || index >= count) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no arena record %d of %d: the row stays empty", index, count);
        arm(m_pWatchBtn, false);
        arm(m_pChallengeBtn, false);
        return;
    }
    const GameNet::SRankBaseInfo& record =
        challenge ? arena.getCompetitionRankInfo(index) : arena.getAreanRankInfo(index);
    const int own = challenge ? arena.getMyCompetitionIndex() : arena.getMyAreanIndex();
    const bool ownRow = index == own;
    arm(m_pWatchBtn, !challenge);
    // The player does not challenge themselves.
    arm(m_pChallengeBtn, challenge && !ownRow);
    // Both buttons carry the index whichever one is switched on, because BtnWatch reads the
    // challenge button's tag on the challenge tab.
    tagWidget(m_pWatchBtn, index);
    tagWidget(m_pChallengeBtn, index);
    // White is set explicitly, so filling the row again clears an earlier own-row tint.
    if (m_pBackground) m_pBackground->setColor(ownRow ? kOwnRowColour : kWhite);

    char head[64];
    // The picture number is cSex plus 5: 0 loads m_a_0005.png and 1 loads m_a_0006.png.
    std::snprintf(head, sizeof head, "json/texture/monster/a/m_a_%04d.png", record.cSex + kLookPictureBase);
    if (m_pHead) m_pHead->loadTextures(head, head, head);
    setText(m_pName, FieldText(record.szName, sizeof record.szName));
    setText(m_pLevel, "Lv." + std::to_string(record.wLevel));
    setText(m_pHonour, std::to_string(record.qwValue));
    setText(m_pStone, std::to_string(CCompetitionRankData::getRankStone(record)));
    setText(m_pRank, std::to_string(record.iRank));
}

// Prepares the ranked player's heroes, then shows the deck. If the create call refuses the index,
// the press ends before the record is fetched with it.
void CCompetitionRankItem::BtnWatch() {
    EventSystem::Sound::playEffect(kClickSound);
    CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    if (currentTab() == CCompetitionLayer::kTabChallenge) {
        const int index = m_pChallengeBtn ? m_pChallengeBtn->getTag() : -1;
        if (!arena.createRankPlayerCompetitionCHero(index)) return;
        Competition::showCompetitionDeckHeroesInfo(&arena.getCompetitionRankInfo(index));
    } else {
        const int index = m_pWatchBtn ? m_pWatchBtn->getTag() : -1;
        if (!arena.createRankPlayerAreanCHero(index)) return;
        Competition::showCompetitionDeckHeroesInfo(&arena.getAreanRankInfo(index));
    }
}

void CCompetitionRankItem::BtnChallenge() {
    EventSystem::Sound::playEffect(kClickSound);
    // The daily count is checked before an opponent is chosen: once it is used up, the screen
    // offers more challenges and no request goes out.
    if (Data::g_player.GetPlayerData().byArenaChallengeUsed >= CCompetitionLayer::kDailyChallenges) {
        if (CCompetitionLayer* screen = CompetitionLayer()) screen->OfferMoreChallenges();
        return;
    }
    CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    // Just the low byte of the tag is used, so 5 stays 5 and a tag of -1 would read as 255; a
    // missing button gives -1.
    const int index = m_pChallengeBtn ? (m_pChallengeBtn->getTag() & 0xFF) : -1;
    // The opponent must be a row of the list held now, or no battle can be built for it.
    if (!arena.setCompetitionIndex(index)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no challenge record %d of %d: nothing sent", index,
                       arena.getCompetitionRankCount());
        return;
    }
    // Follows setCompetitionIndex, which has to come first because getCompetitionRoleId takes no
    // index and depends on the stored choice. The opponent's heroes are created before the battle
    // request is sent.
    arena.createRankPlayerCompetitionCHero(index);
    GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_PVP_ENTER(arena.getCompetitionRoleId()),
                            GameNet::ENetWait::Spinner);
}

void CCompetitionRankItem::setLevelTouchEnabled(bool enabled) {
    if (CCompetitionLayer* screen = CompetitionLayer()) screen->setLevelTouchEnabled(enabled);
}

// --- a row of the honour exchange ---------------------------------------------------------------

bool CCompetitionExchangeItem::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(ExchangeItemLayout::kFile, kTouchPriority, true)) return false;
    using LoginLayouts::Find;
    m_pPicture = Find<eng::ui::ImageView>(m_pLayoutRoot, ExchangeItemLayout::kPicture);
    m_pName = Find<eng::ui::Label>(m_pLayoutRoot, ExchangeItemLayout::kName);
    m_pPrice = Find<eng::ui::Label>(m_pLayoutRoot, ExchangeItemLayout::kPrice);
    m_pLimit = Find<eng::ui::Label>(m_pLayoutRoot, ExchangeItemLayout::kLimit);
    m_pBuyBtn = Find<eng::ui::Button>(m_pLayoutRoot, ExchangeItemLayout::kBuyBtn);
    OnTouchEnded(m_pBuyBtn, [this] { BtnBuy(); });
    // The picture needs touch switched on to open the item tip. ShowInfo receives the start
    // position when the touch begins and the end position for other events, though it uses the
    // position just for the beginning.
    if (m_pPicture) {
        m_pPicture->setTouchEnabled(true);
        m_pPicture->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            ShowInfo(type, type == eng::ui::TouchEventType::Began ? m_pPicture->getTouchStartPos()
                                                                   : m_pPicture->getTouchEndPos());
        });
    }
    return true;
}

void CCompetitionExchangeItem::InitItemInfo(int index) {
    // Tagged before the row is looked up, so the handlers have the index even if the shop has no
    // such row yet; they look it up again themselves.
    tagWidget(m_pBuyBtn, index);
    tagWidget(m_pPicture, index);
    const SPkScoreShopData* row = honourRow(index);
    if (!row) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the honour shop has no row %d: the row stays empty", index);
        if (m_pLimit) m_pLimit->setVisible(false);
        return;
    }
    ShowItemPic(m_pPicture, m_pName, row->iAwardKind, row->iAwardId, row->iCount);
    setText(m_pPrice, std::to_string(row->iPrice));
    if (!m_pLimit) return;
    // The remaining count appears just for goods that have a limit and can still be bought. A
    // limit of 5 with 2 bought shows 3; a limit of 0 shows nothing.
    const bool shown = row->iLimit > 0 && IsCanBuy(SHOP_COMPETITION, index);
    m_pLimit->setVisible(shown);
    if (!shown) return;
    m_pLimit->setColor(kLimitColour);
    m_pLimit->setText(Game::FormatGameStringInt(kLimitString, row->iLimit - row->iBuyTime));
}

void CCompetitionExchangeItem::BtnBuy() {
    // Tested first: without a connection the press raises the disconnect message and never reaches
    // the purchase layer.
    if (!Engine::isGameConnected()) {
        GameNet::g_iGameNetStatus = 3;
        EventSystem::Net::generateDisconnectMsg();
        return;
    }
    EventSystem::Sound::playEffect(kClickSound);
    const int index = m_pBuyBtn ? m_pBuyBtn->getTag() : -1;
    // The purchase layer is given the goods but not the row, so the row index is left in this
    // global. It is set before the checks and therefore also changes when the purchase is refused.
    g_iPkShopItemID = index;
    const SPkScoreShopData* row = honourRow(index);
    // A row that is gone gets the same tip as one that is sold out, and this test also protects
    // the price read below.
    if (!row || !IsCanBuy(SHOP_COMPETITION, index)) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kSoldOutTip));
        return;
    }
    const long long honour = Data::g_player.GetPlayerData().dwArenaPoints;
    // Honour equal to the price is enough: 100 points against a price of 100 go on to the purchase
    // layer.
    if (honour < row->iPrice) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kHonourShortTip));
        return;
    }
    // The maximum is worked out from the honour held, the price, the limit and the purchases
    // already made, so the layer opens with the bound for this row.
    OpenBulkPurchaseLayer(row->iAwardKind, row->iAwardId, row->iCount,
                          ShopBuyMaximum(honour, row->iPrice, row->iLimit, row->iBuyTime));
}

// Shows the tip while the picture is held. Moves are ignored, so sliding the finger neither shifts
// nor closes it; an end or a cancel removes it.
void CCompetitionExchangeItem::ShowInfo(eng::ui::TouchEventType type, const eng::Vec2& at) {
    if (type == eng::ui::TouchEventType::Ended || type == eng::ui::TouchEventType::Canceled) {
        RemoveItemTipInfo();
        return;
    }
    if (type != eng::ui::TouchEventType::Began) return;
    const int index = m_pPicture ? m_pPicture->getTag() : -1;
    // Just the height follows the touch, the x position is fixed. Without a shop row no tip opens.
    if (const SPkScoreShopData* row = honourRow(index))
        ShowItemTipInfo(row->iAwardKind, row->iAwardId, eng::Vec2(kTipX, at.y));
}

}  // namespace Dunmarrow
