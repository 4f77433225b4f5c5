/*
 * Builds one panel of the album and answers taps on its heroes. initLayer copies and clamps the
 * group, derives the panel height from the hero count, adds the strips and background, then fills
 * the header line and the icon grid. Both fill steps read members that initLayer has just set, so
 * they have to run after it has placed the title and background. Each icon carries its array index
 * in its tag, which BtnInfo turns back into a hero id to open the view-only detail.
 */
#include "UI/Album/TuJianItem.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/console.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

// The first row is taller than the others because it also holds the header line; further rows add
// only their own pitch.
constexpr float kFirstRowHeight = 213, kRowHeight = 155;
constexpr float kTitleY = 28, kBottomY = 15, kStripX = 384, kStripScale = 0.9f;
constexpr float kBackgroundWidth = 730, kBackgroundX = 374, kBackgroundMargin = 20;
constexpr float kIconX0 = -269, kIconStepX = 172, kIconStepY = 150, kIconTopGap = 110;
constexpr float kNameY = -75, kNameFontSize = 30;
constexpr float kInfoDrop = 30, kAptitudeX = 70, kAptitudePicX = 129, kCountX = 640;
constexpr unsigned kCountText = 255;
constexpr int kHeroAward = 1;

inline constexpr const char kStripPicture[] = "json/texture/pic/pic_chenghao2_008.png";
inline constexpr const char kBackgroundPicture[] = "json/texture/pic/pic_chat_001.png";
inline constexpr const char kDigitSheet[] = "json/texture/pic/sz/pic_shuzizuhe_005.png";
inline constexpr const char kAptitudePicture[] = "json/texture/pic/pic_zizhi_001.png";
const eng::Color3B kCountColour(124, 252, 0);
const eng::Color3B kUnowned(66, 66, 66);

// One picture serves as both the top and the bottom edge. With the anchor in the middle, the half
// turn flips it in place, so y means the strip's centre either way.
eng::ui::ImageView* strip(float y, bool upsideDown) {
    eng::ui::ImageView* image = eng::ui::ImageView::create(kStripPicture);
    image->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    image->setScale(kStripScale);
    if (upsideDown) image->setRotation(180);
    image->setPosition(eng::Vec2(kStripX, y));
    return image;
}

// "owned/count" through text 255; a table text that does not take two numbers shows them plainly.
std::string countText(int owned, int count) {
    // The table text is used as a format only if it exists and contains a percent sign; otherwise
    // the numbers are joined directly, for example "3/12".
    const char* text = Game::GameString(kCountText);
    if (text && std::strchr(text, '%')) return Game::FormatChecked(text, {owned, count});
    return std::to_string(owned) + "/" + std::to_string(count);
}

}  // namespace

// Id 0 counts as not owned without asking the bag.
bool AlbumHeroOwned(int heroId) { return heroId != 0 && Data::g_player.GetBag().IsHeroExistById(heroId); }

// Rounds up to whole rows: 5 heroes give (5 + 3) / 4 = 2 rows, 12 give 3. An empty group still
// gets one row, so its panel keeps a usable height.
int CTuJianItem::RowsFor(int count) { return std::max(1, (count + kIconsPerRow - 1) / kIconsPerRow); }

// 1 to 4 heroes give 213, 5 to 8 give 368 and 9 to 12 give 523.
float CTuJianItem::HeightFor(int count) { return kFirstRowHeight + kRowHeight * static_cast<float>(RowsFor(count) - 1); }

void CTuJianItem::initLayer(int group, const STypeZiZHiHero* data) {
    // A null group is replaced by a default-constructed one. The copy is clamped before anything
    // reads it, since iCount bounds the loops over the id array and the index check in BtnInfo.
    m_Group = data ? *data : STypeZiZHiHero();
    m_Group.iCount = std::clamp(m_Group.iCount, 0, STuJianHeroData::kHeroMax);
    const int count = m_Group.iCount;
    const float h = HeightFor(count);
    // The 40 extra points are the margin: the background is centred at h / 2 + 20, so it spans 20
    // to h + 20 inside the item.
    setSize(eng::Size(kWidth, h + 40));

    m_pTitle = strip(h + kTitleY, false);
    m_pBackground = eng::ui::ImageView::create(kBackgroundPicture);
    m_pBackground->setScale9Enabled(true);
    m_pBackground->setSize(eng::Size(kBackgroundWidth, h));
    m_pBackground->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pBackground->setPosition(eng::Vec2(kBackgroundX, h / 2 + kBackgroundMargin));
    m_pBottom = strip(kBottomY, true);
    addChild(m_pTitle);
    addChild(m_pBackground);
    addChild(m_pBottom);

    // The header takes its height from m_pTitle and the icons take theirs from the background's
    // size, so both calls come last.
    initTopInfo(group, count);
    initHeroHeadIncon(&m_Group);
}

void CTuJianItem::initTopInfo(int group, int count) {
    // Clamped again because this method is public and the loop below indexes the id array with
    // whatever count the caller passed.
    count = std::clamp(count, 0, STuJianHeroData::kHeroMax);
    int owned = 0;
    for (int i = 0; i < count; ++i) owned += AlbumHeroOwned(m_Group.aiHeroId[i]) ? 1 : 0;
    const float y = (m_pTitle ? m_pTitle->getPosition().y : 0) - kInfoDrop;

    // Group 0 shows 14 and group 3 shows 11, so a higher group index means a lower aptitude.
    eng::ui::LabelAtlas* aptitude =
        eng::ui::LabelAtlas::create(std::to_string(kTopAptitude - group), kDigitSheet, 28, 40, "0");
    aptitude->setScale(0.8f);
    aptitude->setPosition(eng::Vec2(kAptitudeX, y));
    addChild(aptitude);

    eng::ui::ImageView* picture = eng::ui::ImageView::create(kAptitudePicture);
    picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    picture->setScale(0.7f);
    picture->setPosition(eng::Vec2(kAptitudePicX, y));
    addChild(picture);

    eng::ui::Label* label = eng::ui::Label::create(countText(owned, count), "", kNameFontSize);
    label->setColor(kCountColour);
    label->setPosition(eng::Vec2(kCountX, y));
    addChild(label);
}

void CTuJianItem::initHeroHeadIncon(const STypeZiZHiHero* data) {
    if (!m_pBackground || !data) return;
    // Offsets are from the background's middle, as the group is laid out.
    m_pIconHolder = eng::ui::Widget::create();
    const eng::Size& back = m_pBackground->getSize();
    m_pIconHolder->setPosition(eng::Vec2(back.width / 2, back.height / 2));
    m_pBackground->addChild(m_pIconHolder);

    // Row offsets run downwards from the background's middle. With 5 heroes the height is 368, so
    // the first row sits at 184 - 110 = 74 and the second at 74 - 150 = -76.
    const float y0 = back.height / 2 - kIconTopGap;
    const int count = std::clamp(data->iCount, 0, STuJianHeroData::kHeroMax);
    for (int i = 0; i < count; ++i) {
        const int heroId = data->aiHeroId[i];
        eng::ui::ImageView* icon = eng::ui::ImageView::create();
        // Column is i % 4 and row is i / 4: the columns stand at -269, -97, 75 and 247, and icon 4
        // starts the second row.
        icon->setPosition(eng::Vec2(static_cast<float>(i % kIconsPerRow) * kIconStepX + kIconX0,
                                    y0 - static_cast<float>(i / kIconsPerRow) * kIconStepY));
        icon->setTag(kIconFirstTag + i);
        icon->setTouchEnabled(true);
        icon->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { BtnInfo(dynamic_cast<eng::ui::Widget*>(sender), type); });
        eng::ui::Label* name = eng::ui::Label::create("", "", kNameFontSize);
        name->setPosition(eng::Vec2(0, kNameY));
        icon->addChild(name);
        m_pIconHolder->addChild(icon);
        ShowItemPic(icon, name, kHeroAward, heroId, 1);
        // A picture of the default size still takes a tap.
        if (icon->getSize().width <= 0) icon->setSize(eng::Size(100, 100));
        // Unowned heroes are darkened by tint and keep their touch listener, so their detail can
        // still be opened.
        if (!AlbumHeroOwned(heroId)) icon->setColor(kUnowned);
    }
}

void CTuJianItem::BtnInfo(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    // Reacts to the release of a tap only; the sender is also null when the listener's cast to
    // Widget fails.
    if (type != eng::ui::TouchEventType::Ended || !sender) return;
    EventSystem::Sound::playEffect(kHeroSound);
    // Reverses the tag given in initHeroHeadIncon: tag 1005 is index 5. The range check that
    // follows keeps a foreign tag from indexing the id array.
    const int index = sender->getTag() - kIconFirstTag;
    if (index < 0 || index >= m_Group.iCount) return;
    if (g_pRHeroInfoLayer) return;  // one detail at a time: nothing is built for a second tap
    // The detail is built from the base data row, not from the player's bag, which is why it works
    // for heroes the player lacks.
    const SHeroBaseData* row = GGameDataMgr ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(
                                                  static_cast<unsigned>(m_Group.aiHeroId[index]))
                                            : nullptr;
    Data::CHero* hero = Data::CHero::ConstructHero(row);
    if (!hero) {
        eng::Console::writef("CTuJianItem: no hero row %d", m_Group.aiHeroId[index]);
        return;
    }
    SHeroInfoOpen open;
    open.hero = hero;
    open.touchPriority = kDetailPriority;
    open.viewOnly = true;
    // From here the pop-up owns the hero; without a pop-up nobody would.
    if (!OpenPopup(kHeroInfoPopup, open)) delete hero;
}

}  // namespace Dunmarrow
