#include "UI/Activity/WizardRaceState.h"

#include "Core/Logger.h"

namespace Dunmarrow {

CEventWizardManager* CEventWizardManager::sharedEventWizardManager() {
    static CEventWizardManager s_instance;
    return &s_instance;
}

uint32_t CEventWizardManager::getSelfTime(int heat) const {
    if (heat < 0 || heat >= kHeats) {
        return 0;
    }
    return m_auSelfTime[heat];
}

void CEventWizardManager::setSelfTime(int heat, float seconds) {
    if (heat < 0 || heat >= kHeats) {
        Logger::LogError("[ERROR]: wizard heat %d out of range", heat);
        return;
    }
    // Milliseconds as the settlement sends them; a negative or absurd time cannot wrap.
    const float ms = seconds * 1000.0f;
    m_auSelfTime[heat] = ms <= 0.0f ? 0u : (ms >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(ms));
}

void CEventWizardManager::initializeSelfInfo() {
    m_iSelfRank = 0;
    for (auto& t : m_auSelfTime) {
        t = 0;
    }
    m_uSelfTotal = 0;
}

void CEventWizardManager::setTrunkInfo() {
    if (m_pHeatSource == nullptr) {
        Logger::LogError("[ERROR]: setTrunkInfo without a battle front");
        return;
    }
    const int heat = m_pHeatSource->GetHeatIndex();
    setSelfTime(heat, m_pHeatSource->TakeHeatTime());
    uint32_t total = 0;
    for (uint32_t t : m_auSelfTime) {
        total += t;
    }
    m_uSelfTotal = total;
    if (m_pHeatResult != nullptr) {
        m_pHeatResult->showHeatResult(heat);
    } else {
        Logger::LogInfo("wizard heat result screen not available (heat %d)", heat);
    }
}

}  // namespace Dunmarrow
