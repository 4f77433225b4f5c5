/*
 * Feeds a vertical table with the current score kind's rows and shows the player's amount of its
 * currency in the header. The table is built in init, while the header is filled on entering the
 * scene and again after a purchase. updateLayer books the pending purchase, then redraws the
 * header and the one bought row instead of reloading the list. g_PkShopLayer is set by the
 * constructor and cleared on leaving the scene or in the destructor, and OpenPkShopLayer uses it
 * to find an open pop-up.
 */
#include "UI/Shop/Score/PkShopLayer.h"

#include <string>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/ScoreShopData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Shop/Score/PkShopItemLayer.h"
#include "UI/Shop/Score/ShopPurchase.h"
#include "UI/Shop/Score/ShopScoreLayouts.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
constexpr int kExitMusic = 1;
const eng::Size kTableSize(750, 720);
const eng::Vec2 kTableAt(8, 192);
const eng::Size kCellSize(768, 130);
}  // namespace

CPkShopLayer::CPkShopLayer() {
    if (g_PkShopLayer) logSecondInstance("CPkShopLayer", __LINE__);
    g_PkShopLayer = this;
    logCreateNow("CPkShopLayer", this, __FUNCTION__, __LINE__);
}

CPkShopLayer::~CPkShopLayer() {
    logDestroyNow("CPkShopLayer", this, __FUNCTION__, __LINE__);
    // A second instance takes the global over, so the older one must not clear a pointer that no
    // longer names it.
    if (g_PkShopLayer == this) g_PkShopLayer = nullptr;
    if (m_pTableView) {
        // The table was created with this layer as its data source. Clearing it keeps a table that
        // something else still holds from calling into a destroyed layer; the release then pairs
        // with the retain in init. After a failed init the pointer can be null.
        m_pTableView->setDataSource(nullptr);
        m_pTableView->release();
    }
}

bool CPkShopLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(PkShopLayout::kFile, kPriority, true)) return false;
    if (eng::ui::Widget* exit = LoginLayouts::FindWidget(m_pLayoutRoot, PkShopLayout::kExitBtn)) {
        exit->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnExit();
        });
    }
    m_pTableView = CTableViewEX::create(this, kTableSize);
    if (!m_pTableView) return false;
    // Own reference besides the parent's, so the destructor can still use the table whatever
    // happened to the child list.
    m_pTableView->retain();
    m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTableView->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    m_pTableView->setPosition(kTableAt);
    // The table sits at -302, the rows' buttons at -301 and the screen at -300; the quantity
    // dialog uses -400. Keep these apart when changing one, so that the lower numbers stay ahead
    // of the screen below.
    m_pTableView->setTouchPriority(kPriority - 2);
    m_pTableView->setTouchEnabled(true);
    addChild(m_pTableView, 1);
    m_pTableView->reloadData();
    return true;
}

void CPkShopLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // Read on each entry rather than in init, so the header matches the kind and amount at the
    // moment the pop-up appears.
    initLayer();
}

void CPkShopLayer::onExit() {
    leaveInstance(g_PkShopLayer, static_cast<IPkShopLayer*>(this));
    CGameBaseLayer::onExit();
}

eng::Size CPkShopLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CPkShopLayer::numberOfCellsInTableView(eng::TableView*) {
    const int n = GGameDataMgr ? GGameDataMgr->m_PkScoreShopData.GetDataNum() : 0;
    // A negative count would turn into billions of cells once unsigned, so it is raised to 0.
    return static_cast<unsigned>(std::max(n, 0));
}

eng::TableViewCell* CPkShopLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    return ShopRowCell(table, idx, kPriority - 1);
}

// Picks the amount and pictures by kind and then applies them to whichever widgets the layout has.
// The role's currency words are all gathered into one 64-bit amount before being printed.
void CPkShopLayer::initLayer() {
    using LoginLayouts::Find;
    auto* score = Find<eng::ui::Label>(m_pLayoutRoot, PkShopLayout::kScore);
    auto* image1 = Find<eng::ui::ImageView>(m_pLayoutRoot, PkShopLayout::kImage1);
    auto* image2 = Find<eng::ui::ImageView>(m_pLayoutRoot, PkShopLayout::kImage2);
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    const int kind = GGameDataMgr ? GGameDataMgr->m_PkScoreShopData.GetShopKind() : SHOP_PK_SCORE;
    long long amount = 0;
    // A picture left null keeps the one already in the layout; the PK score kind replaces only the
    // second.
    const char* first = nullptr;
    const char* second = nullptr;
    switch (kind) {
        case SHOP_PRESTIGE:
            amount = role.dwAdventurePoints;
            first = ShopPictures::kPrestigeHeader;
            second = ShopPictures::kPrestige;
            break;
        case SHOP_WAR_MERIT:
            amount = role.dwShopCurrency;
            first = ShopPictures::kWarMeritHeader;
            second = ShopPictures::kWarMerit;
            break;
        case SHOP_PK_SCORE:
            amount = role.wPkPoints;
            second = ShopPictures::kQuizScore;
            break;
        // Leaves before any widget is touched, so the header stays as it was.
        default: return;  // the other kinds have screens of their own
    }
    if (score) score->setText(std::to_string(amount));
    if (image1 && first) image1->loadTexture(first);
    if (image2 && second) image2->loadTexture(second);
}

void CPkShopLayer::BtnExit() {
    EventSystem::Sound::playEffect(kClickSound);
    EventSystem::Sound::playMusic(kExitMusic);
    removeFromParentAndCleanup(true);
}

void CPkShopLayer::updateLayer() {
    // The row to redraw is the one the pending purchase bought (the booking forgets it).
    const SPendingShopPurchase* pending = PendingShopPurchase();
    // Copied to a plain int before the booking: the pointer refers to the shared pending record,
    // which booking resets. -1 stands for no row, also for a grocery purchase, which this list
    // does not show.
    const int index = pending && pending->iKind != SHOP_GROCERY ? pending->iIndex : -1;
    subShopValueRecvBuyMsg();
    // After the booking, so the header shows the reduced amount; the row below likewise reads the
    // new bought count.
    initLayer();
    if (CPkShopItemLayer* row = ShopRowAt(m_pTableView, index)) row->updateInfo(ScoreShopRow(index));
}

CPkShopLayer* OpenPkShopLayer() {
    // The cast gives null when the global is null, so one test covers both "none open" and "not
    // this class".
    if (auto* open = dynamic_cast<CPkShopLayer*>(g_PkShopLayer)) return open;
    CPkShopLayer* layer = CPkShopLayer::create();
    if (layer) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    return layer;
}

}  // namespace Dunmarrow
