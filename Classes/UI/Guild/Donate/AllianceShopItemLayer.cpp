/*
 * Shows one goods entry and turns a press on its button into a purchase request. SetGoods has to
 * come first, as BtnBuy does nothing until the row has goods. A press passes the drag and position
 * tests, then the goods and contribution check, then the connection check. Only a request that was
 * sent is reported to the shop list, which takes the price off when the answer arrives.
 */
#include "UI/Guild/Donate/AllianceShopItemLayer.h"

#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Guild/Donate/AllianceShopListLayer.h"
#include "UI/Guild/Donate/DonateLayouts.h"
#include "UI/Guild/Donate/GuildShopRules.h"
#include "UI/Guild/GuildRequests.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/table_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
constexpr unsigned kShortOfContributionTip = 246;
}  // namespace

// The row comes back autoreleased, so the caller has to add it to a parent to keep it. A failed
// init deletes it and gives null.
CAllianceShopItemLayer* CAllianceShopItemLayer::create(int touchPriority) {
    auto* row = new CAllianceShopItemLayer();
    if (row->initWithPriority(touchPriority)) {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool CAllianceShopItemLayer::initWithPriority(int touchPriority) {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(AllianceShopItemLayout::kFile, touchPriority)) return false;
    m_pBuyBtn = LoginLayouts::Find<eng::ui::Button>(m_pLayoutRoot, AllianceShopItemLayout::kBuyBtn);
    if (m_pBuyBtn) {
        m_pBuyBtn->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::Ended || m_pBuyBtn->isTouchMovedBeyondX(kDragLimit)) return;
            // The row can be partly scrolled out of the table, so the place of the release counts
            // as well as the button that got it.
            if (endedInsideList(m_pBuyBtn->getTouchEndPos())) BtnBuy();
        });
    }
    return true;
}

bool CAllianceShopItemLayer::endedInsideList(const eng::Vec2& end) const {
    // Climbs to the nearest table view above the row. A bounding box is given in the coordinates
    // of the node's parent, so the release point is converted to that space before the test. A row
    // outside any table accepts every release.
    for (const eng::Node* n = getParent(); n; n = n->getParent()) {
        if (!dynamic_cast<const eng::TableView*>(n)) continue;
        const eng::Node* parent = n->getParent();
        return !parent || n->getBoundingBox().containsPoint(parent->convertToNodeSpace(end));
    }
    return true;
}

void CAllianceShopItemLayer::SetGoods(const SAllianceShopItemData& goods) {
    using namespace GuildShopRules;
    using LoginLayouts::Find;
    m_sGoods = goods;
    m_bHasGoods = true;
    ShowMoneyType(Find<eng::ui::ImageView>(m_pLayoutRoot, AllianceShopItemLayout::kMoneyIcon), MoneyKind(goods));
    ShowItemPic(Find<eng::ui::ImageView>(m_pLayoutRoot, AllianceShopItemLayout::kPicture),
                Find<eng::ui::Label>(m_pLayoutRoot, AllianceShopItemLayout::kName), ItemKind(goods), ItemId(goods),
                ItemCount(goods));
    if (auto* price = Find<eng::ui::Label>(m_pLayoutRoot, AllianceShopItemLayout::kPrice))
        price->setText(std::to_string(Price(goods)));
    // The request carries the id in one byte: 300 would be cut to 44 and name other goods.
    const bool buyable = FitsOnWire(GoodsId(goods));
    if (!buyable)
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "guild goods %d cannot go on the wire in one byte: not for sale here",
                       GoodsId(goods));
    if (m_pBuyBtn) {
        // Set both ways, because the table reuses rows: one that was switched off must come back
        // on for the next goods.
        m_pBuyBtn->setTouchEnabled(buyable);
        m_pBuyBtn->setBright(buyable);
    }
}

void CAllianceShopItemLayer::BtnBuy() {
    if (!m_bHasGoods) return;
    EventSystem::Sound::playEffect(kClickSound);
    const uint32_t contribution = Data::g_player.GetPlayerData().dwGuildContribution;
    // Checked at the press with the contribution held now, not the one held when the row was
    // filled.
    switch (GuildShopRules::CheckBuy(m_sGoods, contribution)) {
        case GuildShopRules::EBuyCheck::NotOnWire:
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "guild goods %d not for sale here: nothing sent",
                           GuildShopRules::GoodsId(m_sGoods));
            return;
        case GuildShopRules::EBuyCheck::ShortOfContribution:
            Game::CRootScene::ShowSystemTips(Game::GameString(kShortOfContributionTip));
            return;
        case GuildShopRules::EBuyCheck::Send: break;
    }
    if (!GuildCommon::CheckConnected()) return;
    const uint8_t wireId = static_cast<uint8_t>(GuildShopRules::GoodsId(m_sGoods));
    // A failed send leaves before the shop is told, so no purchase is awaited that was never asked
    // for.
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_SHOP(wireId), GameNet::ENetWait::Spinner)) return;
    // The global is an interface pointer, hence the cast; it gives null when no shop exists, and
    // nothing is recorded.
    if (auto* shop = dynamic_cast<CAllianceShopListLayer*>(g_pAllianceShopListLayer)) shop->SetAwaitedPurchase(m_sGoods);
}

}  // namespace Dunmarrow
