#pragma once
// One row of the score shops and the grocery: the goods, the price in the shop's currency, the
// limit left and the buy button, which opens the quantity dialog after the buy test and the
// amount test. The row serves the current shop kind; its index is the row or offer index.
#include "Engine/GameLayer.h"
#include "engine/ui/widget.h"

namespace eng {
class TableView;
class TableViewCell;
}  // namespace eng

namespace eng::ui {
class Button;
class ImageView;
class Label;
}  // namespace eng::ui

namespace Dunmarrow {

struct SPkScoreShopData;

class CPkShopItemLayer : public CGameBaseLayer {
public:
    // Design y above which a touch lies over the screens' header, outside the lists.
    static constexpr float kHeaderCutY = 1020;

    // `touchPriority`: the row's buttons, asked before the list's own screen.
    static CPkShopItemLayer* create(int touchPriority);
    CPkShopItemLayer();
    bool initWithPriority(int touchPriority);

    void InitLayerInfo(int index);
    // After a purchase of this row: the limit label and the buy button again.
    void updateInfo(const SPkScoreShopData* row);
    // The buy press ending at `end` (world point).
    void BtnBuy(const eng::Vec2& end);
    // The tooltip: shown on began, removed on ended or cancelled.
    void ShowInfo(eng::ui::TouchEventType type, const eng::Vec2& at);

    int index() const { return m_iIndex; }
    eng::ui::Button* buyButton() const { return m_pBuyBtn; }
    eng::ui::Label* priceLabel() const { return m_pPrice; }
    eng::ui::Label* limitLabel() const { return m_pLimit; }
    eng::ui::Label* captionLabel() const { return m_pCaption; }
    eng::ui::ImageView* icon() const { return m_pIcon; }

private:
    void showLimit(const SPkScoreShopData* row);

    int m_iIndex = -1;
    eng::ui::Label* m_pName = nullptr;
    eng::ui::Label* m_pPrice = nullptr;
    eng::ui::Label* m_pLimit = nullptr;
    eng::ui::ImageView* m_pInfo = nullptr;
    eng::ui::Button* m_pBuyBtn = nullptr;
    eng::ui::Label* m_pCaption = nullptr;
    eng::ui::ImageView* m_pIcon = nullptr;
};

// The quantity dialog: 1 up to the maximum; confirm sends the shop kind's purchase request.
class CBulkPurchaseLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -400;
    static CBulkPurchaseLayer* create();
    bool init() override;

    void InitInfoLayer(int itemKind, int itemId, int itemCount, int maximum);
    void BtnMinus();
    void BtnPlus();
    void BtnMaximum();
    void BtnConfirm();
    void BtnClose();

    int quantity() const { return m_iQuantity; }
    int maximum() const { return m_iMaximum; }
    eng::ui::Label* totalLabel() const { return m_pTotal; }
    eng::ui::Label* maxTotalLabel() const { return m_pMaxTotal; }

private:
    void showTotal();

    int m_iCount = 0;
    int m_iQuantity = 1;
    int m_iMaximum = 1;
    eng::ui::Label* m_pTotal = nullptr;
    eng::ui::Label* m_pMaxTotal = nullptr;
};

// The lists' cells: 768 x 130, each holding one row under tag 1200 at (-10, 0), filled for the
// cell's index; a recycled cell's row is filled again.
constexpr int kShopRowTag = 1200;
eng::TableViewCell* ShopRowCell(eng::TableView* table, unsigned int idx, int rowPriority);
// The row of the cell at index, or null when that cell is not built.
CPkShopItemLayer* ShopRowAt(eng::TableView* table, int index);

// Opens the dialog on the root scene's second overlay node; null when the maximum is below 1.
CBulkPurchaseLayer* OpenBulkPurchaseLayer(int itemKind, int itemId, int itemCount, int maximum);

}  // namespace Dunmarrow
