/*
 * Fills one row of the chat table, either with a player's line or with a system notice. Rows are
 * reused, so each of the two setters also undoes what the other left visible. A player's line goes
 * straight into the layout's labels. A notice is first resolved against the notice, hero and
 * equipment tables, then built segment by segment as a rich text hung on the portrait. The line
 * copied into m_sChat is what the sender's card receives when the portrait is tapped.
 */
#include "UI/Chat/Screen/ChatMsgItemLayer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/StoryData.h"
#include "Engine/GameScene.h"
#include "UI/Chat/Screen/ChatScreenLayouts.h"
#include "UI/Chat/Screen/ChatTipsLayer.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer2.h"
#include "engine/ui/image_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

constexpr int kLookPictureBase = 5;  // a role's own picture number is its look + 5
inline constexpr const char kHeadFormat[] = "json/texture/monster/a/m_a_%04d.png";
inline constexpr const char kNoticePicture[] = "json/texture/pic/pic_ggtips_001.png";
// Quality 3 reads string 164 + 3 = 167; with qualities held to 1..6 the strings used are 165 to
// 170.
constexpr unsigned kQualityNameBase = 164;  // string 164 + quality names the quality
constexpr float kNoticeFontSize = 30;
const eng::Size kNoticeSize(500, 80);
const eng::Vec2 kNoticeAt(89, -26);
const eng::Rect kPortraitRect(-55, -55, 110, 110);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kGreen(0, 255, 0);

// These values are compared with a notice's byKind, which also picks the row of the notice table.
// A kind not listed here still gets its row, with an empty item, quality 1 and number 0.
enum ENoticeKind { kNoticeHero = 1, kNoticeEquip = 2, kNoticeHeroForged = 4, kNoticeNumber = 5 };
enum ESegmentKind { kSegmentText = 1, kSegmentPlayer = 2, kSegmentNumber = 3, kSegmentItem = 4 };
// The segment of a type-2 notice that formats the quality's name.
constexpr size_t kQualitySegment = 2;

void setLabel(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = Find<eng::ui::Label>(root, path)) label->setText(text);
}
// Shows or hides the four texts of a player's line together; the portrait stays, since a notice
// uses it for its picture and as parent of its rich text.
void showLabels(eng::ui::Widget* root, bool shown) {
    using namespace ChatItemLayout;
    for (const char* path : {kName, kLevel, kTime, kText}) {
        if (eng::ui::Widget* w = FindWidget(root, path)) w->setVisible(shown);
    }
}

// The quality table has six colours and six names: anything else shows as the lowest.
int shownQuality(int quality) { return std::clamp(quality, 1, 6); }

// What a notice's value names: the item and its quality, or the number.
struct SNoticeValue {
    // Null when the kind has no row in the table; the notice then shows its picture with an empty
    // text.
    const SWorldNoticeData* row = nullptr;
    std::string item;
    int quality = 1;
    int number = 0;
};

// Resolves the notice's kind and wValue: wValue is a hero id for kinds 1 and 4, an equipment id
// for kind 2 and a plain number for kind 5. An id missing from its table leaves the item empty and
// the quality 1.
SNoticeValue noticeValue(const GameNet::S_Net_WorldNotice& notice) {
    SNoticeValue v;
    if (!GGameDataMgr) return v;
    const CWorldNoticeDataList& rows = GGameDataMgr->m_WorldNoticeData;
    // Types count from 1, so 0 and anything above GetNoticeNum give null instead of reaching the
    // table.
    auto rowOf = [&rows](int type) { return type >= 1 && type <= rows.GetNoticeNum() ? rows.GetNoticeBaseByType(type) : nullptr; };
    const int type = notice.byKind;
    v.row = rowOf(type);
    if (type == kNoticeHero || type == kNoticeHeroForged) {
        if (const SHeroBaseData* hero = GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(notice.wValue)) {
            v.item = hero->szName ? hero->szName : "";
            v.quality = hero->iQuality;
            // The wording of kind 4 is kept for main role heroes only; a kind 4 notice about
            // another hero takes the row of kind 1.
            if (!hero->IsMainRoleHeroId()) v.row = rowOf(kNoticeHero);
        }
    } else if (type == kNoticeEquip) {
        if (const SEquipBaseData* equip = GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(notice.wValue)) {
            v.item = equip->szName ? equip->szName : "";
            v.quality = equip->GetQuality();
        }
    } else if (type == kNoticeNumber) {
        v.number = notice.wValue;
    }
    // Done after every branch, so the quality's colour and name string are both chosen from 1..6:
    // a table quality of 0 becomes 1, and 9 becomes 6.
    v.quality = shownQuality(v.quality);
    return v;
}

}  // namespace

std::string ChatTimeText(uint32_t seconds) {
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A time that cannot be converted shows as midnight rather than as unset fields.
    if (!localtime_r(&at, &local)) return "00:00";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

bool ChatMsgItemLayer::init() {
    if (!eng::Layer::init()) return false;
    return initializeLayerFromJsonFile(ChatItemLayout::kFile, kPriority);
}

void ChatMsgItemLayer::SetChatItemMsg(const GameNet::SChatWorld& line) {
    using namespace ChatItemLayout;
    m_sChat = line;
    // The row may have shown a notice before: bring the labels back, hide the rich text and let
    // the portrait take touches again.
    showLabels(m_pLayoutRoot, true);
    if (m_pRichText) m_pRichText->setVisible(false);
    if (eng::ui::Widget* portrait = FindWidget(m_pLayoutRoot, kPortrait)) {
        portrait->setTouchEnabled(true);
        // The look is shifted by 5 to get the picture number: look 1 loads number 6.
        LoadNumberedPicture(portrait, kHeadFormat, line.byLook + kLookPictureBase);
    }
    char level[24];
    std::snprintf(level, sizeof level, "Lv.%d", static_cast<int>(line.wLevel));
    setLabel(m_pLayoutRoot, kLevel, level);
    // The field's size goes along because a text that fills szText has no terminator.
    setLabel(m_pLayoutRoot, kText, FieldText(line.szText, sizeof line.szText));
    setLabel(m_pLayoutRoot, kName, FieldText(line.szName, sizeof line.szName));
    setLabel(m_pLayoutRoot, kTime, ChatTimeText(line.dwTime));
}

void ChatMsgItemLayer::SetNoticeItemMsg(const GameNet::S_Net_WorldNotice& notice) {
    // A notice has no sender, so the line of an earlier use of this row is dropped.
    m_sChat = GameNet::SChatWorld();
    const SNoticeValue value = noticeValue(notice);
    showLabels(m_pLayoutRoot, false);
    auto* portrait = Find<eng::ui::ImageView>(m_pLayoutRoot, ChatItemLayout::kPortrait);
    if (!portrait) return;
    // This is also what makes IsPortraitHit answer false for a notice, so no card opens from it.
    portrait->setTouchEnabled(false);
    portrait->loadTexture(kNoticePicture);
    // The rich text is rebuilt for each notice; the previous one must leave the portrait first, or
    // both texts would overlap.
    if (m_pRichText) m_pRichText->removeFromParentAndCleanup(true);
    m_pRichText = eng::ui::RichText::create();
    m_pRichText->ignoreContentAdaptWithSize(false);
    m_pRichText->setSize(kNoticeSize);
    m_pRichText->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pRichText->setPosition(kNoticeAt);
    portrait->addChild(m_pRichText, 1, kRichTextTag);
    if (!value.row) {
        m_pRichText->formatText();
        return;
    }
    const std::string player = FieldText(notice.szName, sizeof notice.szName);
    // Takes the smaller of the row's stated count and the pieces really there, with a negative
    // count read as 0: a count of 6 over 4 pieces gives 4, and -1 gives 0.
    const size_t segments = std::min(static_cast<size_t>(std::max(value.row->iPieceNum, 0)), value.row->vPieces.size());
    for (size_t i = 0; i < segments; ++i) {
        const SWorldNoticePiece& segment = value.row->vPieces[i];
        std::string text = segment.szText ? segment.szText : "";
        eng::Color3B colour = kWhite;
        switch (segment.iKind) {
            case kSegmentText:
                // Only the third segment (index 2) of an equipment notice is a format for the
                // quality's name; other text segments are shown as the table has them.
                if (notice.byKind == kNoticeEquip && i == kQualitySegment) {
                    const unsigned name = kQualityNameBase + static_cast<unsigned>(value.quality);
                    text = Game::FormatChecked(text.c_str(), {Game::GameString(name)});
                }
                break;
            case kSegmentPlayer:
                text = player;
                colour = kRed;
                break;
            case kSegmentNumber:
                text = std::to_string(value.number);
                colour = kGreen;
                break;
            case kSegmentItem:
                text = value.item;
                colour = GetQualityColor(value.quality);
                break;
            // An unknown segment kind keeps the table's text in white.
            default:
                break;
        }
        m_pRichText->pushBackElement(eng::ui::RichElementText::create(static_cast<int>(i), colour, 255, text,
                                                                      g_sBlackFontName, kNoticeFontSize));
    }
    m_pRichText->formatText();
}

bool ChatMsgItemLayer::IsPortraitHit(const eng::Vec2& world) const {
    eng::ui::Widget* portrait = FindWidget(m_pLayoutRoot, ChatItemLayout::kPortrait);
    if (!portrait || !portrait->isTouchEnabled()) return false;
    // The point is taken relative to the portrait's anchor, so (40, -50) is inside the rectangle
    // and (60, 0) is outside.
    return kPortraitRect.containsPoint(portrait->convertToNodeSpaceAR(world));
}

void ChatMsgItemLayer::PicBtn() {
    ChatTipsLayer* card = ChatTipsLayer::create();
    if (!card) return;
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(card);
    // The card copies the line, so this row can be reused for another line while the card is open.
    card->SetChatTipsMsg(m_sChat);
}

}  // namespace Dunmarrow
