/*
 * Lays the emblem pictures out as a grid in a scroll view and hands the chosen number to a
 * callback. init tags each picture with its emblem number and records the greatest y among them;
 * SetCallFunc needs both to place the frame and work out the scroll, so it must run after init.
 * Touches only change the choice and move the frame, and the opener hears of it when OK is
 * pressed.
 */
#include "UI/Guild/AlliancePicSelectTipsLayer.h"

#include <algorithm>

#include "Core/Logger.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Guild/GuildRecord.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {

CAlliancePicSelectTipsLayer* g_pAlliancePicSelectLayer = nullptr;

using namespace AlliancePicSelectLayout;

CAlliancePicSelectTipsLayer::CAlliancePicSelectTipsLayer() {
    DM_CLAIM_INSTANCE(g_pAlliancePicSelectLayer, CAlliancePicSelectTipsLayer);
}

CAlliancePicSelectTipsLayer::~CAlliancePicSelectTipsLayer() {
    DM_DROP_INSTANCE(g_pAlliancePicSelectLayer, CAlliancePicSelectTipsLayer);
}

// Emblems fill rows of five from the bottom up: emblem 1 is at (64, 70), emblem 7 in the second
// column and row at (194, 200), emblem 20 at (584, 460).
eng::Vec2 CAlliancePicSelectTipsLayer::EmblemPosition(int emblem) {
    const int i = emblem - 1;
    return eng::Vec2(kFirstX + static_cast<float>(i % kColumns) * kStep, kFirstY + static_cast<float>(i / kColumns) * kStep);
}

// Percent 0 is the top and 100 the bottom. With a largest y of 460, y 70 counts as 0 and gives
// 100, y 200 gives 100 - 43 = 57, and y 460 gives 0. The first test avoids a division by zero when
// no picture was placed.
int CAlliancePicSelectTipsLayer::ScrollPercentFor(float y, float largestY) {
    if (largestY <= 0) return 0;
    const int shownY = y < kScrollFloorY ? 0 : static_cast<int>(y);
    return 100 - shownY * 100 / static_cast<int>(largestY);
}

bool CAlliancePicSelectTipsLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(kFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, kOkBtn), [this] { OkBtn(); });
    m_pScroll = LoginLayouts::Find<eng::ui::ScrollView>(m_pLayoutRoot, kScroll);
    if (!m_pScroll) return false;
    m_pScroll->setInnerContainerSize(eng::Size(kInnerWidth, kInnerHeight));
    for (int i = GuildRecord::kEmblemMin; i <= GuildRecord::kEmblemMax; ++i) {
        // A picture the layout already holds under this tag keeps its own place and scale; only
        // newly made ones get the grid position.
        auto* image = dynamic_cast<eng::ui::ImageView*>(emblemImage(i));
        if (!image) {
            image = eng::ui::ImageView::create();
            if (!image) continue;
            image->setTouchEnabled(true);
            image->setScale(kScale);
            image->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            image->setPosition(EmblemPosition(i));
            m_pScroll->addChild(image, 0, i);
        }
        LoadNumberedPicture(image, GuildPictures::kEmblemFormat, i);
        // Read from the picture itself, since one that came with the layout may not sit where
        // EmblemPosition would put it.
        m_fLargestY = std::max(m_fLargestY, image->getPosition().y);
        OnTouchEnded(image, [this, i] { ChooseEmblem(i); });
    }
    return true;
}

eng::ui::Widget* CAlliancePicSelectTipsLayer::emblemImage(int emblem) const {
    return m_pScroll ? dynamic_cast<eng::ui::Widget*>(m_pScroll->getChildByTag(emblem)) : nullptr;
}

void CAlliancePicSelectTipsLayer::moveFrame(int emblem) {
    eng::Node* frame = m_pScroll ? m_pScroll->getChildByTag(kFrameTag) : nullptr;
    eng::ui::Widget* image = emblemImage(emblem);
    // Both are direct children of the scroll view, so the position carries over without
    // conversion.
    if (frame && image) frame->setPosition(image->getPosition());
}

void CAlliancePicSelectTipsLayer::ChooseEmblem(int emblem) {
    if (!GuildRecord::IsEmblemValid(emblem)) return;
    m_iChosen = emblem;
    moveFrame(emblem);
}

void CAlliancePicSelectTipsLayer::SetCallFunc(Callback callback, int current) {
    // Stored before the emblem is checked, so OK still reports to the opener when nothing could be
    // selected; the number is then the one already in m_iChosen, 20 at first.
    m_callback = std::move(callback);
    eng::ui::Widget* image = emblemImage(current);
    if (!GuildRecord::IsEmblemValid(current) || !image) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "emblem %d has no picture: nothing selected", current);
        return;
    }
    ChooseEmblem(current);
    const int percent = ScrollPercentFor(image->getPosition().y, m_fLargestY);
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "scroll to percent=%d", percent);
    m_iLastPercent = percent;
    if (m_pScroll) m_pScroll->jumpToPercentVertical(static_cast<float>(percent));
}

void CAlliancePicSelectTipsLayer::OkBtn() {
    // Moved out first: the callback may open or close screens.
    Callback callback = std::move(m_callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly;
    // hasCallback() then reports false.
    m_callback = nullptr;
    // Gone for the game at once: the opener may open a new picker before this one is freed.
    leaveInstance(g_pAlliancePicSelectLayer, this);
    if (callback) callback(m_iChosen);
    removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
