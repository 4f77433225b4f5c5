#include "GameLogic/Effect/EffectManage.h"

#include "Core/Logger.h"
#include "Core/TextUtil.h"
#include "Data/doc/GameDataManager.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/handoff_queue.h"

namespace Dunmarrow {
namespace EffectManage {

namespace {

std::string effectFile(const char* name) { return sprintf_sp("json/texture/jntx2/%s", name ? name : ""); }

const SSkillEffectData* skillEffectRow(int skillEffectId) {
    if (!GGameDataMgr) return nullptr;
    return GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(skillEffectId);
}

}  // namespace

CEffectManage* CEffectManage::sharedSkillEffectLoad() {
    static CEffectManage* instance = [] {
        auto* loader = new CEffectManage();
        loader->init();
        return loader;  // kept for the run
    }();
    return instance;
}

CEffectManage::CEffectManage() { InstallSkillEffectTimeMeasurer(); }

CEffectManage::~CEffectManage() = default;

void CEffectManage::queueSkeleton(const std::string& image, const std::string& plist, const std::string& config,
                                  void (CEffectManage::*completion)(float)) {
    ++m_queued;
    ++m_generation;
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
        image, plist, config, this, [this, completion](float progress) { (this->*completion)(progress); });
}

void CEffectManage::loadEffectArmatureDsync(int skillEffectId) {
    const SSkillEffectData* row = skillEffectRow(skillEffectId);
    if (!row) {
        // Nothing to queue for this id; the battle still has to start when nothing else loads.
        settleWhenNothingQueued();
        return;
    }
    queueSkeleton(effectFile(row->szPicture), effectFile(row->szPlist), effectFile(row->szArmatureFile),
                  &CEffectManage::loadEffectArmatureCall);
}

void CEffectManage::loadEffectArmature(int skillEffectId) {
    const SSkillEffectData* row = skillEffectRow(skillEffectId);
    if (!row) return;
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        effectFile(row->szPicture), effectFile(row->szPlist), effectFile(row->szArmatureFile));
}

void CEffectManage::loadSkeletonFileDsync(const std::string& path) {
    queueSkeleton("", "", path, &CEffectManage::loadSkeletonFileCall);
}

void CEffectManage::loadSkeletonFile(const std::string& path) {
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
}

void CEffectManage::loadEffectArmatureCall(float progress) { completed(progress); }

void CEffectManage::loadSkeletonFileCall(float progress) { completed(progress); }

void CEffectManage::completed(float progress) {
    if (m_finished < m_queued) ++m_finished;
    if (progress < 1.0f) return;
    m_queued = m_finished = 0;
    enterBattle();
}

void CEffectManage::enterBattle() {
    ++m_generation;
    if (m_enterBattle) {
        m_enterBattle();
    } else {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "battle loading finished with no battle to enter");
    }
}

// A battle whose every id misses queues nothing, so no completion would ever come and the battle
// would never open. When a miss finds nothing of ours in flight, the completion is delivered on
// the next frame, unless a load is queued (whose own completion then comes) or a battle entered
// in the meantime.
void CEffectManage::settleWhenNothingQueued() {
    if (pendingLoads() > 0) return;
    // Several misses in one frame post several checks; the first to run enters the battle and
    // moves the generation on, so the others see it and do nothing.
    const uint64_t generation = m_generation;
    retain();
    eng::HandoffQueue::instance().post([this, generation] {
        if (generation == m_generation && pendingLoads() == 0) {
            LOG_TRACE_INFO("loadEffectArmatureDsync", __LINE__, "no battle effect to load; entering the battle");
            enterBattle();
        }
        release();
    });
}

void InstallSkillEffectTimeMeasurer() {
    CSkillEffectData::SetTimeMeasurer([](const char* armatureName) -> float {
        eng::RefPtr<eng::Armature> armature(eng::Armature::create(armatureName ? armatureName : ""));
        if (!armature) return 0.0f;
        return armature->getAnimation()->getMovementDuration(0);
    });
}

}  // namespace EffectManage
}  // namespace Dunmarrow
