/*
 * Builds one row of the rank list and fills it from the shared rank data. init loads the layout
 * and ties the head to BtnWatch; InitItemInfo must come after it, because it writes into the
 * loaded widgets. The helpers skip a widget that is null, so a gap in the layout costs one text
 * and not the whole row.
 */
#include "UI/Rank/RankListItemLayer.h"

#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Event/EventMsg.h"
#include "UI/Activity/RankListData.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/GuildText.h"
#include "UI/Rank/RankLayouts.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

// Added to the record's cSex to pick the head picture: a cSex of 1 gives 6, so m_a_0006.png.
constexpr int kLookPictureBase = 5;

// dynamic_cast gives null both for a null widget and for one that is not a label, so either is
// skipped.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

}  // namespace

// Entry 0 is a filler that lets the kind index the table directly: kind 3 gives string 106. Kinds
// outside 0 to 6, such as -1 or 7, give 0, which InitItemInfo turns into an empty caption.
unsigned RankValueCaption(int kind) {
    static constexpr unsigned kCaptions[] = {0, 158, 153, 106, 104, 153, 131};
    return kind >= 0 && kind < static_cast<int>(sizeof kCaptions / sizeof kCaptions[0]) ? kCaptions[kind] : 0;
}

bool CRankListItemLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(RankListItemLayout::kFile, true)) return false;
    auto* head = LoginLayouts::FindWidget(m_pLayoutRoot, RankListItemLayout::kHead);
    if (head) head->setTouchEnabled(true);
    OnTouchEnded(head, [this] { BtnWatch(); });
    return true;
}

void CRankListItemLayer::InitItemInfo(int index) {
    using namespace RankListItemLayout;
    using LoginLayouts::FindWidget;
    // Stored before the record check, so even a row left empty knows which index BtnWatch has to
    // look up.
    m_iIndex = index;
    const CRankListData* ranks = CRankListData::ShareData();
    const GameNet::SRankBaseInfo* record = ranks->getRankData(index);
    if (!record) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "rank kind %d has no record %d: the row stays empty", ranks->getRankType(),
                       index);
        return;
    }
    char text[32];
    // Indexes start at 0 and shown ranks at 1, so row 0 reads 1.
    std::snprintf(text, sizeof text, "%d", index + 1);
    if (auto* rank = dynamic_cast<eng::ui::LabelAtlas*>(FindWidget(m_pLayoutRoot, kRank)))
        rank->setProperty(text, RankPictures::kRankCharMap, RankPictures::kRankCharWidth, RankPictures::kRankCharHeight,
                          RankPictures::kRankStartChar);
    LoadNumberedPicture(FindWidget(m_pLayoutRoot, kHead), RankPictures::kHeadFormat, record->cSex + kLookPictureBase);
    // The name is a fixed-size field, so its size goes along with it.
    setText(FindWidget(m_pLayoutRoot, kName), ShownFieldText(record->szName, sizeof record->szName));
    std::snprintf(text, sizeof text, "Lv.%d", record->wLevel);
    setText(FindWidget(m_pLayoutRoot, kLevel), text);
    const int kind = ranks->getRankType();
    const bool valueShown = kind != RLT_COMPETITION;
    // The cast makes the argument fit %llu whatever the field's own type. The longest value has 20
    // digits, which the 32 bytes hold.
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(record->qwValue));
    setText(FindWidget(m_pLayoutRoot, kValue), text);
    const unsigned caption = RankValueCaption(kind);
    setText(FindWidget(m_pLayoutRoot, kCaption), caption ? Game::GameString(caption) : std::string());
    // Runs for both outcomes, so the arena kind hides the value and caption that were just filled
    // in.
    setShown(FindWidget(m_pLayoutRoot, kValue), valueShown);
    setShown(FindWidget(m_pLayoutRoot, kCaption), valueShown);
}

void CRankListItemLayer::BtnWatch() {
    EventSystem::Sound::playEffect(kClickSound);
    const GameNet::SRankBaseInfo* record = CRankListData::ShareData()->getRankData(m_iIndex);
    if (!record) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "rank record %d is no longer listed", m_iIndex);
        return;
    }
    Competition::showCompetitionDeckHeroesInfo(record);
}

}  // namespace Dunmarrow
