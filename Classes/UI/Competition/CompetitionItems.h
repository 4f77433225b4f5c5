#pragma once
// The arena screen's rows: a ranked role of the challenge or top list, and a row of the honour
// exchange. A row keeps its index as the tag of its buttons and is refilled when its cell is
// reused; the screen that owns the table is reached through g_pCompetitionLayer.
#include "Engine/GameLayer.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class Button;
class ImageView;
class Label;
}  // namespace eng::ui

namespace Dunmarrow {

class CCompetitionRankItem : public CGameBaseLayer {
public:
    static constexpr int kTouchPriority = -1;
    static const eng::Color3B kOwnRowColour;

    static CCompetitionRankItem* create() { return eng::createAutoreleased<CCompetitionRankItem>(); }
    bool init() override;

    // Row i of the list the screen's current tab shows (1 challenge, 2 top).
    void InitItemInfo(int index);
    void BtnWatch();
    void BtnChallenge();
    void setLevelTouchEnabled(bool enabled) override;

    eng::ui::ImageView* background() const { return m_pBackground; }
    eng::ui::Button* head() const { return m_pHead; }
    eng::ui::Button* watchButton() const { return m_pWatchBtn; }
    eng::ui::Button* challengeButton() const { return m_pChallengeBtn; }

private:
    eng::ui::ImageView* m_pBackground = nullptr;
    eng::ui::Button* m_pHead = nullptr;
    eng::ui::Label* m_pName = nullptr;
    eng::ui::Label* m_pLevel = nullptr;
    eng::ui::Label* m_pStone = nullptr;
    eng::ui::Label* m_pHonour = nullptr;
    eng::ui::Label* m_pRank = nullptr;
    eng::ui::Button* m_pWatchBtn = nullptr;
    eng::ui::Button* m_pChallengeBtn = nullptr;
};

class CCompetitionExchangeItem : public CGameBaseLayer {
public:
    static constexpr int kTouchPriority = -1;
    static constexpr float kTipX = 128;

    static CCompetitionExchangeItem* create() { return eng::createAutoreleased<CCompetitionExchangeItem>(); }
    bool init() override;

    // Row i of the honour shop.
    void InitItemInfo(int index);
    void BtnBuy();
    // The tooltip: shown on began at (128, touch y), removed on ended or cancelled.
    void ShowInfo(eng::ui::TouchEventType type, const eng::Vec2& at);

    eng::ui::ImageView* picture() const { return m_pPicture; }
    eng::ui::Label* priceLabel() const { return m_pPrice; }
    eng::ui::Label* limitLabel() const { return m_pLimit; }
    eng::ui::Button* buyButton() const { return m_pBuyBtn; }

private:
    eng::ui::ImageView* m_pPicture = nullptr;
    eng::ui::Label* m_pName = nullptr;
    eng::ui::Label* m_pPrice = nullptr;
    eng::ui::Label* m_pLimit = nullptr;
    eng::ui::Button* m_pBuyBtn = nullptr;
};

}  // namespace Dunmarrow
