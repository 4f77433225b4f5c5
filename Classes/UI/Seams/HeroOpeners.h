#pragma once
// The hero and equipment pop-ups open each other by name through the pop-up registration point
// (PopupRegistry.h), each with the one argument type written beside its name: the lineup, the
// hero list, the picker and the detail pop-ups live in separate libraries, and the screens of
// later work (training, equipment, shops) are reached the same way until they exist.
#include <cstdint>

namespace Dunmarrow {

namespace Data {
class CEquip;
class CHero;
}  // namespace Data
struct SKillBaseData;
struct SEquipBaseData;

// OpenHeroSelectListLayer(mode): the hero picker; `int` mode (9 the lineup, 41 another caller).
inline constexpr const char kHeroSelectListPopup[] = "CHeroSelectListLayer";

// AddHeroInfoLayer + SetHeroProInfo (+ SetOnlyEquipInfo): the hero detail pop-up.
struct SHeroInfoOpen {
    Data::CHero* hero = nullptr;  // view-only: the pop-up takes this display hero over and deletes it
    int touchPriority = -100;
    bool viewOnly = false;
    bool onlyEquip = false;       // SetOnlyEquipInfo after SetHeroProInfo
};
inline constexpr const char kHeroInfoPopup[] = "RHeroInfoLayer";

// OpenSkillInfoLayer(skill, level): the skill tip.
struct SSkillInfoOpen {
    const SKillBaseData* skill = nullptr;
    int level = 0;
};
inline constexpr const char kSkillInfoPopup[] = "CSkillInfoLayer";

// OpenBuySkillPointsTipsLayer(): no argument.
inline constexpr const char kBuySkillPointsPopup[] = "CBuySkillPointsTipsLayer";

// OpenHeroSoulSkipLayer(parent, heroId, caller) and OpenMaterialSkipLayer(parent, itemId,
// caller, heroId): the soul and material source pop-ups, added to the caller's screen.
struct SSourceSkipOpen {
    void* parent = nullptr;  // the caller's eng::Node (null: the first overlay node)
    int id = 0;              // the hero base id (souls) or the item id (materials)
    int caller = 0;          // 10 the training screen, 11 the hero list
    int heroId = 0;          // materials: the hero base id the material is for
};
inline constexpr const char kHeroSoulSkipPopup[] = "HeroSoulSkipLayer";
inline constexpr const char kMaterialSkipPopup[] = "MaterialSkipLayer";

// ---- Screens and pages of later work that the hero screens open or refresh. A refresh acts
// only while its page exists; until the owner registers, each call logs that it is missing.

// The training screen, interface 10. The caller opens the interface first
// (Game::CRootScene::OpenInterface(10)); this door then runs the opening protocol in order:
// fromPartner, SetSelectHero, AddSelectChildLayer.
struct SHeroTrainJump {
    static constexpr int kFromPartner = 9;  // the back button returns to the lineup (fromPartner)
    static constexpr int kFromHeroList = 11;
    enum ETab { kLevelUp = 0, kSkills = 1, kEvolution = 2, kBreakthrough = 3, kShengGe = 4 };

    int backInterface = kFromHeroList;  // kFromPartner sets fromPartner
    uint64_t heroId = 0;                // SetSelectHero: the bag hero of this unique id (0: none)
    int childPage = kLevelUp;           // AddSelectChildLayer(tab)
    bool fromPartner() const { return backInterface == kFromPartner; }
};
inline constexpr const char kHeroTrainPopup[] = "CHeroTrainLayer";

// OpenEquipSelectListLayer(mode): the equipment picker for the slot of Data::g_sEquipDeck;
// `int` mode (every caller gives 1).
inline constexpr const char kEquipSelectListPopup[] = "CEquipSelectListLayer";

// The equipment bag's row (CEquipListItem) as the detail, enhance and refine pop-ups opened from
// it see it: each redraws its row when it closes.
class IEquipListItem {
public:
    virtual ~IEquipListItem() = default;
    virtual void SetEquipInfo() = 0;
    // The bag reuses its rows as it reloads and frees them with its tables, so a pop-up that
    // keeps a row past its open call holds it (CEquipRowHold) and redraws it only while it still
    // shows the same piece; the row looks its piece up by unique id at every redraw.
    virtual void HoldRow() {}
    virtual void DropRow() {}
    virtual uint64_t ShownEquipId() const { return 0; }
};

// A pop-up's hold on the bag row it was opened from (none: every call does nothing).
class CEquipRowHold {
public:
    CEquipRowHold() = default;
    CEquipRowHold(IEquipListItem* item, uint64_t pieceId) : m_pItem(pieceId ? item : nullptr), m_qwPiece(pieceId) {
        if (m_pItem) m_pItem->HoldRow();
    }
    CEquipRowHold(const CEquipRowHold&) = delete;
    CEquipRowHold& operator=(const CEquipRowHold&) = delete;
    CEquipRowHold(CEquipRowHold&& other) noexcept : m_pItem(other.m_pItem), m_qwPiece(other.m_qwPiece) {
        other.m_pItem = nullptr;
    }
    CEquipRowHold& operator=(CEquipRowHold&& other) noexcept {
        if (this != &other) {
            Drop();
            m_pItem = other.m_pItem;
            m_qwPiece = other.m_qwPiece;
            other.m_pItem = nullptr;
        }
        return *this;
    }
    ~CEquipRowHold() { Drop(); }

    // SetEquipInfo on the row while it still shows the piece it was opened for.
    void Redraw() {
        if (m_pItem && m_pItem->ShownEquipId() == m_qwPiece) m_pItem->SetEquipInfo();
    }
    void Drop() {
        if (m_pItem) m_pItem->DropRow();
        m_pItem = nullptr;
    }
    IEquipListItem* item() const { return m_pItem; }

private:
    IEquipListItem* m_pItem = nullptr;
    uint64_t m_qwPiece = 0;
};

// OpenEquipDetailInfoLayer(item, equip, base): the equipment detail pop-up, for a piece (with
// its bag cell or none) or for a base row only.
struct SEquipDetailOpen {
    IEquipListItem* item = nullptr;  // the equipment bag's row, null from the hero screens
    Data::CEquip* equip = nullptr;
    const SEquipBaseData* base = nullptr;
};
inline constexpr const char kEquipDetailInfoPopup[] = "EquipInfoLayer";

// OpenEquipEnhanceLayer(cell, piece) and OpenEquipRefineLayer(cell, piece): the enhance and
// refine pop-ups of one piece, from a bag row or the detail pop-up.
struct SEquipPieceOpen {
    IEquipListItem* item = nullptr;  // the bag row it was opened from, or null
    Data::CEquip* equip = nullptr;
};
inline constexpr const char kEquipEnhancePopup[] = "CEquipEnhanceLayer";
inline constexpr const char kEquipRefinePopup[] = "EquipRefineLayer";
// The equipment bag's Sell and Decompose pop-ups, no argument.
inline constexpr const char kEquipSalePopup[] = "CEquipSaleSelectLayer";
inline constexpr const char kEquipFenJiePopup[] = "CEquipFenJieSelectLayer";

// Refreshes of the training screen's pages, no argument: the skills page's SetSkillInfo (after
// a skill-point purchase), the breakthrough page's SetCurDebrisNum (souls held) and the
// evolution page's SetCurMaterialNum (materials held), after a source jump.
inline constexpr const char kSkillPageRefresh[] = "SkillLayer::SetSkillInfo";
inline constexpr const char kBreakPageSoulsRefresh[] = "CTuPoLayer::SetCurDebrisNum";
inline constexpr const char kEvolutionPageMaterialsRefresh[] = "CEvolutionLayer::SetCurMaterialNum";
// The skills page's RefreshShowInfo, no argument: the player's clock changed the skill points or
// their countdown (the player hook RefreshSkillsPage).
inline constexpr const char kSkillPageShowInfoRefresh[] = "SkillLayer::RefreshShowInfo";

// CMoneyProductLayer::ShareMoneyProductInstance(): the gold purchase pop-up, no argument (the
// top bar's gold button opens the same name).
inline constexpr const char kMoneyProductPopup[] = "CMoneyProductLayer";

// The material source's jump to the event dungeons: the door opens the hub (interface 26) when
// it does not exist yet and sets its material-finger flag with the `int` material slot (1 to 3);
// the caller then opens the material page (interface 29).
inline constexpr const char kEventMaterialFingerDoor[] = "CEventCopyLayer::SetMaterialFinger";
constexpr int kEventCopyInterface = 26;
constexpr int kEventMaterialInterface = 29;

// CMysteriousTreasureExploreLayer::updateIconImage(hero): the hero picker's treasure mode (41)
// hands the chosen bag hero (`Data::CHero*`) to the explore screen while it exists.
inline constexpr const char kTreasureIconDoor[] = "CMysteriousTreasureExploreLayer::updateIconImage";

// The summon result show (ShareCallFirstStatgeAnimationInstance + InitShowData):
// std::vector<GameNet::SNetDropLottery>, the draw reply's awards in order.
inline constexpr const char kCallResultPopup[] = "CCallHeroFirstStatgeAnimationLayer";
// The hero card preview in battle mode (ShowHeroByBattle): std::vector<GameNet::SShowRaiseHero>.
// Its list mode is "CCallOnePreviewLayer" (HomePopups.h's kHeroPreviewDoor).
inline constexpr const char kHeroPreviewBattlePopup[] = "CCallOnePreviewLayer::ShowHeroByBattle";

}  // namespace Dunmarrow
