#pragma once
// The lineup screen (interface 9): the main deck of up to 11 positions and the bench of up to 6
// as a row of cells over a page view of body pictures, the hero picker's add, replace and swap,
// and the selected hero's panel with its bonds and four equipment slots.
//
// Lineup moves (4,4) change the model as they are sent: the connection is tested first and the
// model changes only once the request is queued, so a dead line never leaves the screen and the
// server disagreeing. The equipment requests wait for their replies.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Seams/HeroItemSeams.h"

namespace eng {
class Node;
namespace ui {
class Button;
class ImageView;
class Label;
class ListView;
class PageView;
class Widget;
}  // namespace ui
}  // namespace eng

namespace Dunmarrow {

struct SHeroBaseData;
namespace Data {
class CEquip;
class CHero;
}  // namespace Data

class CPartnerLayer : public CGameBaseLayer, public IPartnerLayer {
public:
    static CPartnerLayer* create() { return eng::createAutoreleased<CPartnerLayer>(); }
    CPartnerLayer();
    ~CPartnerLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    // ---- Deck and bench.
    void RefreshDeckHeroPageCount(bool selectCaptain);
    void RefreshBenchHeroPageCount();
    void AddOnePage(int index, const SHeroBaseData* row);
    void SetOenDeckCellLockState(int index, int kind);
    void RefreshDeckLockForLvlUp() override;
    void SetCurPageAndBoardInfo(int page);
    void SetSelectIndexInfo(eng::ui::Widget* cellPicture, int index);
    void SelectTheDeckMode();
    bool IsBenchModeAvailable() const;
    void AddQualityAndEvoFrame();
    void RecvDeckInfoAfterSelect() override;
    void ReloadDeckHeroLists() override;
    bool IsAddingHero() const override { return m_bAdding; }
    void ClearAddingHero() override { m_bAdding = false; }
    void AutoBattleHeroIntoDeck(int position, Data::CHero* hero) override;
    int GetRealPosByPageIndex(int page) const;
    int GetPageIndexByPos(int position) const;
    void ShiftDeckOperaction();

    // ---- Hero panel, bonds and equipment.
    void SetDeckHeroInfo(Data::CHero* hero);
    void SetYuanFenInfo(Data::CHero* hero);
    void ReshLevelUpRedImage(Data::CHero* hero);
    void RefreshEquipInfo() override;
    void RecevEquipMovInfo(int change, int property) override;
    bool CheckEquipEhanceValueReady();
    void ReceiveAllEquipEhanceInfo(Net::_SNetPacket* packet) override;
    void DealwithAllEquipOnFunc();
    void RecvAllEquipOnInfo() override;
    void ShowEquipEhanceAnimation(int effect);
    void ReadyFlyAction();
    void FlyValEndCallBack();

    // ---- Touch handlers (touch end unless said).
    void BtnOperation(eng::ui::Widget* sender, int event, int kind);
    void ChangeDeckBtn();
    void HeroRaiseBtn();
    void ShiftBtn();
    void EquipSelectBtn(int tag);
    void EquipEhanceBtn();
    void AllEquipOnBtn();
    void PicpageViewEvent();
    void BenchEdgeEvent(int state);

    // The bottom bar's lineup button: select the captain on the next entry.
    void SetFirstEnter() { m_bFirstEnter = true; }

    // ---- State, for the host's probes and the tests.
    int mode() const { return m_iMode; }
    int currentPage(int mode) const { return mode == 0 || mode == 1 ? m_iCurPage[mode] : 0; }
    int selectedIndex() const { return m_iSelectIndex; }
    Data::CHero* SelectedHero() const;
    const std::vector<Data::CHero*>& heroes(int mode) const { return m_Heroes[mode == 1 ? 1 : 0]; }
    eng::ui::Widget* mainCell(int index) const;
    eng::ui::Widget* benchItem(int index) const;
    eng::ui::PageView* pageView(int mode) const { return m_pPageView[mode == 1 ? 1 : 0]; }
    eng::ui::ImageView* selectFrame() const { return m_pSelectFrame; }
    eng::Node* flyNode() const { return m_pFlyNode; }
    eng::ui::Widget* slotButton(int slot) const { return slot >= 1 && slot <= 4 ? m_apSlot[slot - 1] : nullptr; }
    static int32_t SlotGain(int slot);

private:
    eng::ui::Widget* cellOf(int mode, int index) const;
    eng::ui::Widget* cellPicture(int mode, int index) const;
    void wireCell(eng::ui::Widget* cell);
    void setBody(int mode, int page, const Data::CHero* hero);
    void setCellHero(eng::ui::Widget* cell, const Data::CHero* hero);
    void enableMode(int mode);
    void trimPages(int mode, int heroes);
    void setShiftTextures();
    void finishDeckChange();
    void selectCell(eng::ui::Widget* cell);
    void openPicker(bool adding);
    bool testConnection();
    void setPanelNumbers(Data::CHero* hero);
    void playSlotEffect(eng::ui::Widget* slot, int effect, float scale);
    void addFlyLine(eng::Node* parent, const char* text, float y);

    int m_iMode = 0;
    int m_iCurPage[2] = {0, 0};
    int m_iLayoutRow = 0;
    int m_iSelectIndex = 0;
    int m_iSelectEquip = 0;
    int m_iLastEquipAction = 0;
    std::vector<Data::CHero*> m_Heroes[2];
    // The last all-equipment-on request, by unique id (0: an empty slot), pairwise; and the
    // hero the equipment requests were sent for, looked up again at the reply.
    std::vector<uint64_t> m_OldEquips;
    std::vector<uint64_t> m_NewEquips;
    uint64_t m_uEquipHeroId = 0;
    bool m_bAdding = false;
    bool m_bFirstEnter = true;
    bool m_bBenchBuilt = false;
    bool m_bDrag = false;

    eng::ui::ImageView* m_pSelectFrame = nullptr;  // retained
    eng::Node* m_pFlyNode = nullptr;
    eng::ui::Widget* m_pFlyLabel = nullptr;
    eng::ui::Widget* m_pCellPanel = nullptr;
    eng::ui::Widget* m_pBenchPanel = nullptr;
    eng::ui::ListView* m_pBenchList = nullptr;
    eng::ui::Widget* m_pBenchLeft = nullptr;
    eng::ui::Widget* m_pBenchRight = nullptr;
    eng::ui::PageView* m_pPageView[2] = {};
    eng::ui::Button* m_pChangeBtn = nullptr;
    eng::ui::Widget* m_pRaiseRed = nullptr;
    eng::ui::Button* m_pShiftBtn = nullptr;
    eng::ui::Widget* m_apSlot[4] = {};
    eng::ui::ImageView* m_apStar[5] = {};
    eng::ui::ImageView* m_pRacePicture = nullptr;
    eng::ui::Label* m_pName = nullptr;
    eng::ui::Label* m_pNumber = nullptr;
    eng::ui::Label* m_pLevel = nullptr;
    eng::ui::Label* m_pHp = nullptr;
    eng::ui::Label* m_pAttack = nullptr;
    eng::ui::Label* m_pDefense = nullptr;
    eng::ui::Label* m_pStrength = nullptr;
    eng::ui::Label* m_pWholeDeck = nullptr;
    eng::ui::Label* m_apBond[4] = {};
};

// The screen behind g_pPartnerLayer, or null.
CPartnerLayer* GetPartnerLayer();

// Registers interface 9, the bottom bar's restart mark and the per-login release (start-up,
// once).
void RegisterLineupScreen();

}  // namespace Dunmarrow
