#pragma once
// The two cells of the hero bag: a hero (picture to the detail pop-up, train button to the
// training screen) and a hero soul pile (compose, or where to find more). Each is a plain layer
// with a touch group of priority 0 that does not swallow, so a drag still scrolls the table; a
// touch that moved more than 35 points along x is a drag and does nothing on its end.
#include <cstdint>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng::ui {
class Button;
class ImageView;
class Label;
class Layout;
class Widget;
enum class TouchEventType;
}  // namespace eng::ui

namespace Dunmarrow {

class TouchGroupEx;
namespace Data {
class CHero;
class CDebrisItem;
}  // namespace Data

namespace HeroListCells {
constexpr int kItemTag = 1501;
constexpr float kDragDistance = 35;
// A train-button touch ending here (screen points: the bottom bar) is taken for a drag.
const eng::Rect kTrainDragRect(9, 146, 750, 150);
}  // namespace HeroListCells

class CHeroListItem : public eng::Layer {
public:
    enum EKind { kPicture = 0, kTrain = 1 };
    static CHeroListItem* create() { return eng::createAutoreleased<CHeroListItem>(); }
    bool init() override;

    void SetHeroInfo(Data::CHero* hero);
    void PicBtn(eng::ui::Widget* sender, eng::ui::TouchEventType type) { OnTouch(kPicture, sender, type); }
    void EnhanceBtn(eng::ui::Widget* sender, eng::ui::TouchEventType type) { OnTouch(kTrain, sender, type); }

    Data::CHero* hero() const { return m_pHero; }
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    void OnTouch(int kind, eng::ui::Widget* sender, eng::ui::TouchEventType type);

    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    Data::CHero* m_pHero = nullptr;  // the player's; the screen reloads its list before the table
    bool m_bDrag = false;
};

class CHeroSoulListItem : public eng::Layer {
public:
    enum EKind { kCompose = 0, kCollect = 1 };
    static CHeroSoulListItem* create() { return eng::createAutoreleased<CHeroSoulListItem>(); }
    bool init() override;

    void SetHeroSoulInfo(Data::CDebrisItem* soul);
    void RaiseBtn(eng::ui::Widget* sender, eng::ui::TouchEventType type) { OnTouch(kCompose, sender, type); }
    void CollectBtn(eng::ui::Widget* sender, eng::ui::TouchEventType type) { OnTouch(kCollect, sender, type); }
    void ShowInfo(eng::ui::Widget* sender, eng::ui::TouchEventType type);

    Data::CDebrisItem* soul() const { return m_pSoul; }
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    void OnTouch(int kind, eng::ui::Widget* sender, eng::ui::TouchEventType type);

    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    Data::CDebrisItem* m_pSoul = nullptr;
    bool m_bDrag = false;
};

}  // namespace Dunmarrow
