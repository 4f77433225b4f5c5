#pragma once
// One aptitude group of the album: a title, a nine-slice background holding up to three rows of
// four hero icons (more rows for a longer group), and a bottom strip. The icons sit on a holder
// at the background's centre, so their offsets read from the middle of the panel, as the group
// layout is drawn. The item keeps its own copy of the group with the count clamped to 0..12, so
// a bad table count never reads past the twelve ids.
#include "Data/doc/TuJianHeroData.h"
#include "engine/ui/layout.h"

namespace eng::ui {
class ImageView;
enum class TouchEventType;
}  // namespace eng::ui

namespace Dunmarrow {

class CTuJianItem : public eng::ui::Layout {
public:
    static constexpr float kWidth = 732;
    static constexpr int kTopAptitude = 14;
    static constexpr int kIconFirstTag = 1000;
    static constexpr int kIconsPerRow = 4;
    static constexpr int kHeroSound = 2;
    static constexpr int kDetailPriority = -200;

    static CTuJianItem* create() { return eng::createAutoreleased<CTuJianItem>(); }

    // Rows of icons for `count` heroes (at least one) and the background height for them.
    static int RowsFor(int count);
    static float HeightFor(int count);

    void initLayer(int group, const STypeZiZHiHero* data);
    void initTopInfo(int group, int count);
    void initHeroHeadIncon(const STypeZiZHiHero* data);
    void BtnInfo(eng::ui::Widget* sender, eng::ui::TouchEventType type);

    const STypeZiZHiHero& GetGroup() const { return m_Group; }
    eng::ui::ImageView* GetBackground() const { return m_pBackground; }
    // The parent of the icons (tags 1000 + i), at the background's centre.
    eng::ui::Widget* GetIconHolder() const { return m_pIconHolder; }

private:
    STypeZiZHiHero m_Group;
    eng::ui::ImageView* m_pTitle = nullptr;
    eng::ui::ImageView* m_pBackground = nullptr;
    eng::ui::ImageView* m_pBottom = nullptr;
    eng::ui::Widget* m_pIconHolder = nullptr;
};

// The player owns a hero of this base id's family.
bool AlbumHeroOwned(int heroId);

}  // namespace Dunmarrow
