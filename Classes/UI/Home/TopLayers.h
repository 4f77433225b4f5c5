#pragma once
// The top info bar (retained for the run, re-parented into each screen that shows it), the
// money bar of the tabbed screens (alive while it has a parent) and the two prompts used all
// over the game: buy stamina and not enough diamonds.
#include <string>

#include "Engine/GameLayer.h"
#include "UI/Seams/MoneySeams.h"
#include "UI/Seams/RankShopSeams.h"

namespace eng::ui {
class ImageView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

namespace TopLayout {
inline constexpr const char kFile[] = "json/topinfolayer.json";
inline constexpr const char kBattleValue[] = "2";
inline constexpr const char kBuyTiliBtn[] = "4";
inline constexpr const char kBuyDiamondBtn[] = "7";
inline constexpr const char kBuyGoldBtn[] = "8";
inline constexpr const char kVipPicture[] = "9";
inline constexpr const char kVipTens[] = "10";
inline constexpr const char kVipUnits[] = "11";
inline constexpr const char kPanel[] = "3";
inline constexpr const char kExpBar[] = "3/1";
inline constexpr const char kExpLabel[] = "3/5";
inline constexpr const char kTiliLabel[] = "3/4";
inline constexpr const char kName[] = "3/7";
inline constexpr const char kLevel[] = "3/14";
inline constexpr const char kDiamonds[] = "3/2";
inline constexpr const char kGold[] = "3/3";
inline constexpr const char kPortrait[] = "3/13";

inline constexpr const char kMoneyFile[] = "json/titlelayer.json";
inline constexpr const char kMoneyDiamonds[] = "1";
inline constexpr const char kMoneyGold[] = "2";

inline constexpr const char kTiliTipsFile[] = "json/TiliTipsLayer.json";
inline constexpr const char kTiliLeft[] = "9";
inline constexpr const char kTiliPrice[] = "8";
inline constexpr const char kTiliNote[] = "10";
inline constexpr const char kTiliYes[] = "6";
inline constexpr const char kTiliNo[] = "7";

inline constexpr const char kChargeTipsFile[] = "json/buy_tips_layer.json";
inline constexpr const char kChargeYes[] = "6";
inline constexpr const char kChargeNo[] = "7";

inline constexpr const char kPortraitPicture[] = "json/texture/monster/a/m_a_%04d.png";
inline constexpr const char kVipSmallDigit[] = "json/texture/pic/sz/pic_shuzi8_%03d.png";
inline constexpr const char kVipDigit[] = "json/texture/pic/sz/pic_baojihuang_%03d.png";
}  // namespace TopLayout

// Doors to pop-ups other libraries build, opened through the pop-up registry: the recharge shop
// (argument: the calling CGameBaseLayer*, may be null), the gold purchase and the own role card.
inline constexpr const char kRechargeShopDoor[] = "OpenShopLayer";
inline constexpr const char kGoldPurchaseDoor[] = "CMoneyProductLayer";
inline constexpr const char kRoleCardDoor[] = "CSelf_RoleInfoLayer";

constexpr int kRechargeGlowEffect = 66;
constexpr int kNoStaminaBuysString = 220;
constexpr int kStaminaPerBuy = 100;

// The short text of an amount: plain below 100000, then in units of 10000 and 100000000.
std::string GetShowGoldNumMode(uint32_t n);
// images[0] holds one digit (level 0..9) or the tens, images[1] the units of levels above 9.
void ShowVipLvlImg(eng::ui::ImageView* const images[2], int level);
// The role name as shown: the valid UTF-8 prefix inside its 24-byte field.
std::string RoleNameText();

class CMainTopLayer : public CGameBaseLayer {
public:
    static CMainTopLayer* create() { return eng::createAutoreleased<CMainTopLayer>(); }
    CMainTopLayer();
    ~CMainTopLayer() override;
    bool init() override;
    void onEnter() override;
    void setLevelTouchEnabled(bool enabled) override;

    void InitRoleInfo();
    void UpdateTiliInfo();
    void BuyTiLiBtn();
    void BuyDiamondBtn();
    void BuyGoldBtn();
    void PicBtn();

private:
    eng::ui::Widget* find(const char* path) const;
};
extern CMainTopLayer* g_pMainTopLayer;
void ShowMainTopLayer(eng::Node* parent);
void HideMainTopLayer();

class CTopMoneyLayer : public CGameBaseLayer, public ITopMoneyLayer {
public:
    static CTopMoneyLayer* create() { return eng::createAutoreleased<CTopMoneyLayer>(); }
    CTopMoneyLayer() = default;
    ~CTopMoneyLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool IsLayoutRunning() const override { return IsTheLayoutRunning(); }
    void InitRoleInfo() override;
};
// The money bar while it has a parent; g_pTopMoneyLayer names it for the money refresh.
extern CTopMoneyLayer* g_pTopMoneyBar;
void ShowTopMoneyLayer(eng::Node* parent);
void HideTopMoneyLayer();

// The stamina box; while it is open the shop reply reaches it through the seam g_pTiLiTipsLayer.
class CTiLiTipsLayer : public CFilterLayer, public ITiLiTipsLayer {
public:
    static constexpr int kPriority = -300;
    static CTiLiTipsLayer* create() { return eng::createAutoreleased<CTiLiTipsLayer>(); }
    CTiLiTipsLayer();
    ~CTiLiTipsLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void SetInfo();
    void OnBtnYes();
    void OnBtnNo();
    // The server's answer to the stamina purchase.
    void ReceiveTiliBuyInfo() override;
    int Price() const { return m_iPrice; }

private:
    int m_iPrice = 0;
};
// The open stamina box, or null.
CTiLiTipsLayer* TiLiTipsLayer();
// 0 (and nothing opened) when no stamina buys are left today; else 1.
int CreateTiLiTipsLayer();

class CBuyDiamondTipsLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -2001;
    static CBuyDiamondTipsLayer* create() { return eng::createAutoreleased<CBuyDiamondTipsLayer>(); }
    CBuyDiamondTipsLayer();
    ~CBuyDiamondTipsLayer() override;
    bool init() override;
    void onExit() override;
    void OnBtnYes();
    void OnBtnNo();
};
extern CBuyDiamondTipsLayer* _pBuyDiamondTipsLayer;
void CreateChargeTipsLayer();

}  // namespace Dunmarrow
