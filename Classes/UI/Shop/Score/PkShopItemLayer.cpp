/*
 * Fills one row of a shop list and runs the quantity dialog behind its buy button. ShopRowCell
 * builds or reuses a table cell and has its row read the offer for the cell's index. A press tests
 * stock and money, stores the index in g_iPkShopItemID and opens the dialog, which moves a
 * quantity between 1 and its maximum and passes it to SendShopPurchase. Neither row nor dialog
 * stores the shop kind: both read it afresh from the shared game data, so rows must be filled
 * again after the kind changes.
 */
#include "UI/Shop/Score/PkShopItemLayer.h"

#include <string>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/GroceryShopData.h"
#include "Data/doc/ScoreShopData.h"
#include "Engine/GameScene.h"
#include "Engine/Resolution.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Shop/Score/ShopPurchase.h"
#include "UI/Shop/Score/ShopScoreLayouts.h"
#include "UI/Tips/ItemTipInfoLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/table_view.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kGoldMoney = 4;
constexpr unsigned kGoldCaption = 161, kDiamondCaption = 83;
constexpr unsigned kLimitString = 99;
constexpr unsigned kSoldOutTip = 100;
constexpr unsigned kGoldShortTip = 34, kDiamondShortTip = 35;
constexpr float kGroceryTipX = 128;
constexpr float kDragLimit = 35;
const eng::Color3B kLimitColour(255, 0, 0);

// What each score kind shows and says, by kind 0..3.
struct SScoreKindLook {
    // String id of the currency caption beside the price.
    unsigned caption;
    const char* icon;  // null: none
    float iconScale;
    // String id of the tip shown when the player holds less than one purchase costs.
    unsigned shortTip;
};
// The shop kind is used directly as the index, so the order here must follow the kinds; a new
// score kind needs its entry here and a wider range in scoreLook.
constexpr SScoreKindLook kScoreKinds[] = {
    {104, nullptr, 0.7f, 101},
    {106, ShopPictures::kHonour, 0.7f, 103},
    {105, ShopPictures::kPrestige, 0.7f, 102},
    {110, ShopPictures::kWarMerit, 1.0f, 112},
};

// Null for the grocery and any kind outside the table, so the range test stands between a kind
// value and a read past the array.
const SScoreKindLook* scoreLook(int kind) {
    return kind >= SHOP_PK_SCORE && kind <= SHOP_WAR_MERIT ? &kScoreKinds[kind] : nullptr;
}

// Falls back to the PK score kind while there is no data manager, so callers need no null test of
// their own.
int currentKind() { return GGameDataMgr ? GGameDataMgr->m_PkScoreShopData.GetShopKind() : SHOP_PK_SCORE; }

void setText(eng::ui::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

// Runs the action only when a touch ends on the widget; began, moved and cancelled touches do
// nothing. A widget absent from the layout is skipped.
void onEnded(eng::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->addTouchEventListener([action = std::move(action)](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

}  // namespace

// --- the row -----------------------------------------------------------------------------------

CPkShopItemLayer* CPkShopItemLayer::create(int touchPriority) {
    // Two-step construction: a row whose layout fails to load was never handed to the autorelease
    // pool, so it is deleted directly. On success the caller gets an autoreleased row and has to
    // add it to a parent to keep it.
    auto* row = new CPkShopItemLayer();
    if (row->initWithPriority(touchPriority)) {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

CPkShopItemLayer::CPkShopItemLayer() {
    // These are globals shared with the dialog, not members of the row. 0 is also a valid row
    // index, so it can't be read as "nothing chosen".
    g_iPkShopItemID = 0;
    g_iPkShopMaxItemNum = 0;
}

bool CPkShopItemLayer::initWithPriority(int touchPriority) {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(ShopRowLayout::kFile, touchPriority)) return false;
    using LoginLayouts::Find;
    // Each lookup may leave a null pointer, which is why the later code tests every widget before
    // using it.
    m_pName = Find<eng::ui::Label>(m_pLayoutRoot, ShopRowLayout::kName);
    m_pPrice = Find<eng::ui::Label>(m_pLayoutRoot, ShopRowLayout::kPrice);
    m_pLimit = Find<eng::ui::Label>(m_pLayoutRoot, ShopRowLayout::kLimit);
    m_pInfo = Find<eng::ui::ImageView>(m_pLayoutRoot, ShopRowLayout::kInfoBtn);
    m_pBuyBtn = Find<eng::ui::Button>(m_pLayoutRoot, ShopRowLayout::kBuyBtn);
    m_pCaption = Find<eng::ui::Label>(m_pLayoutRoot, ShopRowLayout::kCaption);
    m_pIcon = Find<eng::ui::ImageView>(m_pLayoutRoot, ShopRowLayout::kIcon);
    if (m_pBuyBtn) {
        m_pBuyBtn->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            // A drag along the list is not a press.
            if (type == eng::ui::TouchEventType::Ended && !m_pBuyBtn->isTouchMovedBeyondX(kDragLimit))
                BtnBuy(m_pBuyBtn->getTouchEndPos());
        });
    }
    if (m_pInfo) {
        // The info widget is a plain image, so touches are switched on for it explicitly before
        // the listener is set.
        m_pInfo->setTouchEnabled(true);
        m_pInfo->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            // The tooltip is placed where the finger went down; for the other phases the end point
            // is passed, though ShowInfo only uses the position on began.
            ShowInfo(type, type == eng::ui::TouchEventType::Began ? m_pInfo->getTouchStartPos() : m_pInfo->getTouchEndPos());
        });
    }
    return true;
}

// Reads everything from the current kind's data at `index`, so it serves new and recycled rows
// alike. m_iIndex is set first because showLimit and the later button handlers work from it.
void CPkShopItemLayer::InitLayerInfo(int index) {
    m_iIndex = index;
    const int kind = currentKind();
    // A recycled row may have had its button hidden for a sold-out offer, so it is shown again
    // first; the exits below and the last line hide it where nothing can be bought.
    if (m_pBuyBtn) m_pBuyBtn->setShownAndTouchable(true);
    if (kind == SHOP_GROCERY) {
        const SGroceryShop* entry = GroceryEntry(index);
        if (!entry) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no grocery offer %d: the row stays empty", index);
            if (m_pBuyBtn) m_pBuyBtn->setShownAndTouchable(false);
            return;
        }
        ShowItemPic(m_pInfo, m_pName, entry->iAwardKind, entry->iAwardId, entry->iCount);
        // Widened to 64 bits before multiplying, so a large price times the rate does not overflow
        // an int.
        setText(m_pPrice, std::to_string(static_cast<long long>(entry->iPrice) * g_iMultipleCostRate));
        // Grocery offers have no limit count, and a recycled row may still show one from a score
        // shop.
        if (m_pLimit) m_pLimit->setVisible(false);
        const bool gold = CGroceryShopData::ShareData()->getMoneyType(index) == kGoldMoney;
        setText(m_pCaption, Game::GameString(gold ? kGoldCaption : kDiamondCaption));
        if (m_pIcon) {
            m_pIcon->setVisible(true);
            m_pIcon->loadTexture(gold ? ShopPictures::kGold : ShopPictures::kDiamond);
            m_pIcon->setScale(gold ? 1.0f : 0.7f);
        }
    } else {
        const SPkScoreShopData* row = ScoreShopRow(index);
        const SScoreKindLook* look = scoreLook(kind);
        if (!row || !look) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "shop %d has no row %d: the row stays empty", kind, index);
            if (m_pBuyBtn) m_pBuyBtn->setShownAndTouchable(false);
            return;
        }
        ShowItemPic(m_pInfo, m_pName, row->iAwardKind, row->iAwardId, row->iCount);
        setText(m_pPrice, std::to_string(row->iPrice));
        showLimit(row);
        setText(m_pCaption, Game::GameString(look->caption));
        if (m_pIcon) {
            // A kind without a picture hides the icon instead of leaving the one loaded for
            // another kind.
            m_pIcon->setVisible(look->icon != nullptr);
            if (look->icon) m_pIcon->loadTexture(look->icon);
            m_pIcon->setScale(look->iconScale);
        }
    }
    if (m_pBuyBtn && !IsCanBuy(kind, index)) m_pBuyBtn->setShownAndTouchable(false);
}

// Expects the row at m_iIndex, since the buy test uses the index while the numbers come from
// `row`. The label shows what is left: a limit of 10 with 3 bought gives 7. It is hidden for
// unlimited rows (limit 0) and for rows that can't be bought now.
void CPkShopItemLayer::showLimit(const SPkScoreShopData* row) {
    if (!m_pLimit) return;
    const bool shown = row->iLimit > 0 && IsCanBuy(currentKind(), m_iIndex);
    m_pLimit->setVisible(shown);
    if (!shown) return;
    m_pLimit->setColor(kLimitColour);
    m_pLimit->setText(Game::FormatGameStringInt(kLimitString, row->iLimit - row->iBuyTime));
}

void CPkShopItemLayer::updateInfo(const SPkScoreShopData* row) {
    // ScoreShopRow gives null for an index outside the current rows; the labels then stay as they
    // are.
    if (!row) return;
    showLimit(row);
    if (m_pBuyBtn) m_pBuyBtn->setShownAndTouchable(IsCanBuy(currentKind(), m_iIndex));
}

// Works through its tests in order: touch position, stock, money. Only when all pass is the index
// stored and the dialog opened, so a refused press leaves the earlier choice untouched.
void CPkShopItemLayer::BtnBuy(const eng::Vec2& end) {
    if (end.y > Engine::CalculateScreenScaleY(kHeaderCutY)) return;  // over the header, outside the list
    EventSystem::Sound::playEffect(kClickSound);
    const int kind = currentKind();
    // This test also proves that the entry or row exists, which is why the pointers fetched below
    // are used without a null check. Keep it ahead of them.
    if (!IsCanBuy(kind, m_iIndex)) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kSoldOutTip));
        return;
    }
    const long long amount = ShopCurrencyAmount(kind, m_iIndex);
    if (kind == SHOP_GROCERY) {
        const SGroceryShop* entry = GroceryEntry(m_iIndex);
        if (amount < entry->iPrice) {
            const bool gold = CGroceryShopData::ShareData()->getMoneyType(m_iIndex) == kGoldMoney;
            Game::CRootScene::ShowSystemTips(Game::GameString(gold ? kGoldShortTip : kDiamondShortTip));
            return;
        }
        // The dialog is not given the index; BtnConfirm reads it from this global, so it has to be
        // set before the dialog opens.
        g_iPkShopItemID = m_iIndex;
        // A grocery offer counts as buyable only while its bought count is 0, so the maximum is a
        // single purchase.
        OpenBulkPurchaseLayer(entry->iAwardKind, entry->iAwardId, entry->iCount, 1);
        return;
    }
    const SPkScoreShopData* row = ScoreShopRow(m_iIndex);
    if (amount < row->iPrice) {
        Game::CRootScene::ShowSystemTips(Game::GameString(scoreLook(kind)->shortTip));
        return;
    }
    g_iPkShopItemID = m_iIndex;
    // With 100 points, a price of 30, a limit of 5 and 3 bought, the money allows 3 but the limit
    // leaves 2, so the dialog opens with a maximum of 2.
    OpenBulkPurchaseLayer(row->iAwardKind, row->iAwardId, row->iCount,
                          ShopBuyMaximum(amount, row->iPrice, row->iLimit, row->iBuyTime));
}

void CPkShopItemLayer::ShowInfo(eng::ui::TouchEventType type, const eng::Vec2& at) {
    if (type == eng::ui::TouchEventType::Ended || type == eng::ui::TouchEventType::Canceled) {
        RemoveItemTipInfo();
        return;
    }
    // Moved events leave an open tooltip where it is.
    if (type != eng::ui::TouchEventType::Began) return;
    const int kind = currentKind();
    if (kind == SHOP_GROCERY) {
        // Grocery tips use a fixed x and follow the touch only in height; score rows use the whole
        // touch point.
        if (const SGroceryShop* entry = GroceryEntry(m_iIndex))
            ShowItemTipInfo(entry->iAwardKind, entry->iAwardId, eng::Vec2(kGroceryTipX, at.y));
    } else if (const SPkScoreShopData* row = ScoreShopRow(m_iIndex)) {
        ShowItemTipInfo(row->iAwardKind, row->iAwardId, at);
    }
}

// --- the quantity dialog -----------------------------------------------------------------------

CBulkPurchaseLayer* CBulkPurchaseLayer::create() { return eng::createAutoreleased<CBulkPurchaseLayer>(); }

bool CBulkPurchaseLayer::init() {
    if (!eng::Layer::init()) return false;
    // The root panel takes touches: the dialog holds every touch while it is open.
    if (!initializeLayerFromJsonFile(BulkLayout::kFile, kPriority)) return false;
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    m_pMaxTotal = Find<eng::ui::Label>(m_pLayoutRoot, BulkLayout::kMaxTotal);
    m_pTotal = Find<eng::ui::Label>(m_pLayoutRoot, BulkLayout::kTotal);
    onEnded(FindWidget(m_pLayoutRoot, BulkLayout::kCloseBtn), [this] { BtnClose(); });
    onEnded(FindWidget(m_pLayoutRoot, BulkLayout::kMinusBtn), [this] { BtnMinus(); });
    onEnded(FindWidget(m_pLayoutRoot, BulkLayout::kPlusBtn), [this] { BtnPlus(); });
    onEnded(FindWidget(m_pLayoutRoot, BulkLayout::kMaxBtn), [this] { BtnMaximum(); });
    onEnded(FindWidget(m_pLayoutRoot, BulkLayout::kConfirmBtn), [this] { BtnConfirm(); });
    return true;
}

void CBulkPurchaseLayer::InitInfoLayer(int itemKind, int itemId, int itemCount, int maximum) {
    m_iCount = itemCount;
    // Forced into 1..65535, so the quantity always has a valid value and fits the request's 16-bit
    // count.
    m_iMaximum = std::max(1, std::min(maximum, kMaxShopQuantity));
    m_iQuantity = 1;
    // The labels count pieces, not purchases: an offer of 20 pieces with a maximum of 3 shows 60
    // here, and the total starts at 20.
    setText(m_pMaxTotal, std::to_string(static_cast<long long>(itemCount) * m_iMaximum));
    showTotal();
    using LoginLayouts::Find;
    ShowItemPic(Find<eng::ui::ImageView>(m_pLayoutRoot, BulkLayout::kPicture),
                Find<eng::ui::Label>(m_pLayoutRoot, BulkLayout::kName), itemKind, itemId, itemCount);
}

void CBulkPurchaseLayer::showTotal() { setText(m_pTotal, std::to_string(static_cast<long long>(m_iCount) * m_iQuantity)); }

void CBulkPurchaseLayer::BtnMinus() {
    // Pressing minus at 1 changes nothing, and BtnPlus stops at the maximum in the same way, so
    // the quantity stays within 1..m_iMaximum.
    if (m_iQuantity > 1) --m_iQuantity;
    showTotal();
}

void CBulkPurchaseLayer::BtnPlus() {
    if (m_iQuantity < m_iMaximum) ++m_iQuantity;
    showTotal();
}

void CBulkPurchaseLayer::BtnMaximum() {
    m_iQuantity = m_iMaximum;
    showTotal();
}

void CBulkPurchaseLayer::BtnClose() { removeFromParentAndCleanup(true); }

// Sends the kind, the stored index and the chosen quantity. Money and stock are not changed here;
// that happens when the purchase is booked. The dialog removes itself last, as the removal may end
// its life.
void CBulkPurchaseLayer::BtnConfirm() {
    if (!SendShopPurchase(currentKind(), g_iPkShopItemID, m_iQuantity)) return;  // the dialog stays
    g_iPkShopMaxItemNum = m_iQuantity;
    removeFromParentAndCleanup(true);
}

eng::TableViewCell* ShopRowCell(eng::TableView* table, unsigned int idx, int rowPriority) {
    eng::TableViewCell* cell = table->dequeueCell();
    // A cell from the pool still carries its old row, found by tag; a new cell has none and gets
    // one below.
    if (!cell) cell = eng::TableViewCell::create();
    auto* row = dynamic_cast<CPkShopItemLayer*>(cell->getChildByTag(kShopRowTag));
    if (!row) {
        row = CPkShopItemLayer::create(rowPriority);
        // The cell goes back without a row; if it is reused later, the tag lookup finds nothing
        // and creation is tried again.
        if (!row) return cell;
        row->setPosition(eng::Vec2(-10, 0));
        cell->addChild(row, 0, kShopRowTag);
    }
    row->InitLayerInfo(static_cast<int>(idx));
    return cell;
}

CPkShopItemLayer* ShopRowAt(eng::TableView* table, int index) {
    // A negative index must stop here: cast to unsigned, -1 would become a huge cell number.
    // CPkShopLayer::updateLayer passes -1 when no row needs redrawing.
    if (!table || index < 0) return nullptr;
    eng::TableViewCell* cell = table->cellAtIndex(static_cast<unsigned>(index));
    return cell ? dynamic_cast<CPkShopItemLayer*>(cell->getChildByTag(kShopRowTag)) : nullptr;
}

CBulkPurchaseLayer* OpenBulkPurchaseLayer(int itemKind, int itemId, int itemCount, int maximum) {
    // Must be tested before InitInfoLayer, which would raise 0 to 1 and offer a purchase that
    // isn't available.
    if (maximum < 1) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "maximum %d: nothing to buy", maximum);
        return nullptr;
    }
    CBulkPurchaseLayer* dialog = CBulkPurchaseLayer::create();
    if (!dialog) return nullptr;
    dialog->InitInfoLayer(itemKind, itemId, itemCount, maximum);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(dialog);
    return dialog;
}

}  // namespace Dunmarrow
