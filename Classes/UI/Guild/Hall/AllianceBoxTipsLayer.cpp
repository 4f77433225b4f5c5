/*
 * Shows a question and runs the stored step if the player agrees. SetBoxTipsInfo supplies the step
 * and the text after creation; then OnOk or OnCancel closes the box. Leaving the scene clears the
 * step as well, which is why OnOk has to take it out before running it.
 */
#include "UI/Guild/Hall/AllianceBoxTipsLayer.h"

#include "Core/Logger.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/Hall/HallGuild.h"
#include "UI/Guild/Hall/HallLayouts.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CAllianceBoxTipsLayer* g_pAllianceBoxTipsLayer = nullptr;

using namespace AllianceBoxTipsLayout;

CAllianceBoxTipsLayer::CAllianceBoxTipsLayer() { DM_CLAIM_INSTANCE(g_pAllianceBoxTipsLayer, CAllianceBoxTipsLayer); }

CAllianceBoxTipsLayer::~CAllianceBoxTipsLayer() {
    m_onOk = nullptr;
    DM_DROP_INSTANCE(g_pAllianceBoxTipsLayer, CAllianceBoxTipsLayer);
}

bool CAllianceBoxTipsLayer::init() {
    if (!initializeLayerFromJsonFile(kFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, kOkBtn), [this] { OnOk(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, kCancelBtn), [this] { OnCancel(); });
    return true;
}

void CAllianceBoxTipsLayer::onExit() {
    m_onOk = nullptr;
    leaveInstance(g_pAllianceBoxTipsLayer, this);
    CFilterLayer::onExit();
}

void CAllianceBoxTipsLayer::SetBoxTipsInfo(std::function<void()> onOk, const std::string& name, int kind) {
    m_onOk = std::move(onOk);
    m_iKind = kind;
    // The kind is an offset from the first string: kHandOver, 2, shows string 238 with the name
    // filled in. An unknown kind is logged and leaves the label's text alone, but the step stays
    // stored.
    if (kind < AllianceBox::kRemoveVice || kind > AllianceBox::kDisband)
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "box kind %d has no message", kind);
    else if (auto* label = LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, kMessage))
        label->setText(Game::FormatGameString(AllianceBox::kFirstString + static_cast<unsigned>(kind), {name}));
}

std::string CAllianceBoxTipsLayer::message() const {
    const auto* label = LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, kMessage);
    return label ? label->getStringValue() : std::string();
}

void CAllianceBoxTipsLayer::OnOk() {
    GuildHall::PlayClick();
    // Taken out first: the step may close the box's owner, and with it the box.
    std::function<void()> step = std::move(m_onOk);
    // A moved-from std::function has no specified content, so it is emptied explicitly for
    // holdsCallback to answer false.
    m_onOk = nullptr;
    // The extra reference keeps this object alive if the step removes the box, as the calls after
    // the step still use it.
    retain();
    if (step) step();
    removeFromParentAndCleanup(true);
    release();
}

void CAllianceBoxTipsLayer::OnCancel() {
    GuildHall::PlayClick();
    m_onOk = nullptr;
    removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
