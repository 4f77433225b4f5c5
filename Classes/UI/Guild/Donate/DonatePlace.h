#pragma once
// The donation place (interface 48): the guild's level, experience, members and emblem, the
// day's donations left, the points bar of 400, three donation kinds and the three points boxes.
// A kind is only ever the index of its panel (tags 30 to 32) and a box the index of its image
// (27 to 29). The box awaiting its award is -1 until a box request is queued, so an award reply
// nobody asked for here marks no box. Kept by the root scene; g_pDonatePlace names it while it
// exists.
#include "Engine/GameLayer.h"
#include "UI/Seams/GuildSeams.h"

namespace eng::ui {
class Button;
class ImageView;
}  // namespace eng::ui

namespace Dunmarrow {

struct SAllianceLvlData;

class CDonatePlace : public CGameBaseLayer, public IDonatePlace {
public:
    static CDonatePlace* create() { return eng::createAutoreleased<CDonatePlace>(); }
    CDonatePlace();
    ~CDonatePlace() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void SetDonatePlaceInfo() override;
    void RecvBoxMsg() override;
    void RefreshBoxState();

    // The panel's donate button of kind 0 (gold), 1 or 2 (diamonds).
    void BtnDonate(int kind);
    // Box 0, 1 or 2: its award asked for when it can be opened, else the list of its awards.
    void BtnBox(int box);

    int awaitedBox() const { return m_iAwaitedBox; }
    eng::ui::Button* donateButton(int kind) const;
    eng::ui::ImageView* box(int box) const;
    eng::ui::ImageView* boxMark(int box) const;

private:
    // The level row of the guild's level, or null (logged by the table).
    static const SAllianceLvlData* levelRow();

    eng::ui::Widget* m_pPanels[3] = {};
    eng::ui::ImageView* m_pBoxes[3] = {};
    int m_iAwaitedBox = -1;
};

}  // namespace Dunmarrow
