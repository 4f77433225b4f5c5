/*
 * Three quality check boxes feed one list: entering the scene unticks them, All ticks them, and OK
 * gathers the ticked ones for the caller's callback to read. OK appends to that list and leaving
 * the scene empties it, so the box has to be removed after the callback has run, not before.
 */
#include "UI/HeroList/QualityFilterLayer.h"

#include "Event/EventMsg.h"
#include "UI/HeroList/HeroListLayouts.h"
#include "engine/ui/bar_widgets.h"
#include "UI/Common/WidgetHelpers.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
}  // namespace

bool QualityFilterLayer::init() {
    if (!CFilterLayer::initializeLayerFromJsonFile(QualityFilterLayout::kFile, kPriority)) return false;
    for (int i = 0; i < 3; ++i)
        m_apBoxes[i] = LoginLayouts::Find<eng::ui::CheckBox>(m_pLayoutRoot, QualityFilterLayout::kBoxes[i]);
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, QualityFilterLayout::kOkBtn), [this] { OnBtn_OK_Click(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, QualityFilterLayout::kAllBtn), [this] { OnBtn_All_Click(); });
    return true;
}

void QualityFilterLayer::onEnter() {
    CFilterLayer::onEnter();
    for (eng::ui::CheckBox* box : m_apBoxes)
        if (box) box->setSelectedState(false);
}

void QualityFilterLayer::onExit() {
    m_Qualities.clear();
    CFilterLayer::onExit();
}

void QualityFilterLayer::OnBtn_All_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    for (eng::ui::CheckBox* box : m_apBoxes)
        if (box) box->setSelectedState(true);
}

void QualityFilterLayer::OnBtn_OK_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    for (int i = 0; i < 3; ++i)
        if (m_apBoxes[i] && m_apBoxes[i]->getSelectedState()) m_Qualities.push_back(kQualities[i]);
    // With nothing ticked, or no callback set, OK just closes the box. With the first and third
    // boxes ticked the list is {2, 4} when the callback runs.
    if (!m_Qualities.empty() && m_Callback) {
        std::function<void()> callback = m_Callback;  // the callback may replace itself
        callback();
    }
    removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
