#pragma once
// One guild row: emblem, name, level, leader, member count, rank, and (on the guild list only)
// the apply button. The row reads its guild from the owning screen's list by index each time,
// so a list replaced under it is never read past its end. The touch group takes the row's
// touches at priority 0 without swallowing, so the list under it still scrolls.
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng::ui {
class ImageView;
class Layout;
}  // namespace eng::ui

namespace Dunmarrow {

class TouchGroupEx;
namespace GameNet {
struct _SSCGuildListData;
}

namespace AllianceApplyItem {
constexpr int kClickSound = 2;
constexpr float kDragLimit = 35;
// In the guild list's layout: the "more" button below the table; a press released there is not
// a press on the row above it.
const eng::Rect kExclusionRect(551, 185, 166, 59);
}  // namespace AllianceApplyItem

// The guild list order: a before b when its level x 65536 + member count is the larger.
bool bCompareApplicantItemFunc(const GameNet::_SSCGuildListData& a, const GameNet::_SSCGuildListData& b);

class CAllianceApplyItemLayer : public eng::Layer {
public:
    static CAllianceApplyItemLayer* create() { return eng::createAutoreleased<CAllianceApplyItemLayer>(); }
    bool init() override;

    // Fills the row from entry `index` of `list`; the button shows and takes touches only
    // `withButton`. An index outside the list leaves the row empty (logged).
    void SetMsg(int index, std::vector<GameNet::_SSCGuildListData>& list, bool withButton);
    // The apply press released at `end` (world point).
    void BtnApply(const eng::Vec2& end);

    // The shown guild, or null when the list no longer holds it.
    GameNet::_SSCGuildListData* guild() const;
    eng::ui::ImageView* applyButton() const { return m_pApplyBtn; }
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    void showApplyPicture();

    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    eng::ui::ImageView* m_pApplyBtn = nullptr;
    std::vector<GameNet::_SSCGuildListData>* m_pList = nullptr;  // the owning screen's
    int m_iIndex = -1;
    bool m_bWithButton = false;
};

}  // namespace Dunmarrow
