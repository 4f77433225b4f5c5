#pragma once
// The battle's loader: skill effects and hero skeletons queued on the engine's background loader,
// whose completion (progress 1) starts the battle. A never-shown layer, kept for the run, that
// only serves as the target of those loads.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/node.h"

namespace Dunmarrow {
namespace EffectManage {

class CEffectManage : public eng::Layer {
public:
    static CEffectManage* sharedSkillEffectLoad();

    void initialize() {}

    void loadEffectArmatureDsync(int skillEffectId);
    void loadEffectArmature(int skillEffectId);
    void loadSkeletonFileDsync(const std::string& path);
    void loadSkeletonFile(const std::string& path);

    // Completions of the background loads: progress 1 enters the battle.
    void loadEffectArmatureCall(float progress);
    void loadSkeletonFileCall(float progress);

    // What "enter the battle" runs (the battle data installs its onEnterBattle here).
    using EnterBattle = std::function<void()>;
    void setEnterBattleHandler(EnterBattle handler) { m_enterBattle = std::move(handler); }

    // Background loads of this loader not yet completed.
    int pendingLoads() const { return m_queued - m_finished; }

    CEffectManage();
    ~CEffectManage() override;

private:
    void queueSkeleton(const std::string& image, const std::string& plist, const std::string& config,
                       void (CEffectManage::*completion)(float));
    void completed(float progress);
    void enterBattle();
    void settleWhenNothingQueued();

    EnterBattle m_enterBattle;
    int m_queued = 0;
    int m_finished = 0;
    uint64_t m_generation = 0;  // grows with every load queued and every battle entered
};

// Lets the skill-effect table measure an effect's total time by creating its armature.
void InstallSkillEffectTimeMeasurer();

}  // namespace EffectManage
}  // namespace Dunmarrow
