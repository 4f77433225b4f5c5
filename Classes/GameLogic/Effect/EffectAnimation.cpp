/*
 * Moves effect rows between unloaded and loaded, where wLoadState 1 stands for a row whose files
 * count as registered in the shared armature store. A synchronous load sets that state itself,
 * while an asynchronous one leaves it until the caller reports back through loadArmatureFileEnd.
 * Removal clears it, so the next load registers the files again. The Multi members apply their
 * single-id counterparts to a zero-ended argument list. The free functions at the end work on the
 * store by path or name and touch no row.
 */
#include "GameLogic/Effect/EffectAnimation.h"

#include <cstdarg>
#include <vector>

#include "Core/Logger.h"
#include "Core/TextUtil.h"
#include "Data/doc/EffectData.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/handoff_queue.h"

namespace Dunmarrow {

namespace {

eng::ArmatureDataManager* store() { return eng::ArmatureDataManager::getInstance(); }

// Reads ints up to the closing 0, which is not kept: 3, 7, 0 gives {3, 7}, and a first id of 0
// gives an empty list. Callers must end the list with an int 0, since va_arg past the last
// argument is undefined behaviour.
std::vector<int> zeroEndedIds(int first, va_list args) {
    std::vector<int> ids;
    for (int id = first; id != 0; id = va_arg(args, int)) ids.push_back(id);
    return ids;
}

// Every table that loads an effect through here also unloads its effects when it is destroyed.
void installUnloader() {
    // The initialiser of a function-local static runs once, so the hook is set a single time
    // however many loads come through.
    static const bool installed = [] {
        CEffectAnimationData::SetUnloader([](CEffectAnimationData& table) { table.Destory(); });
        return true;
    }();
    (void)installed;
}

std::string heroSkeletonPath(int pictureNumber) {
    return sprintf_sp("json/texture/monster/b/m_b_%04d.ExportJson", pictureNumber);
}

}  // namespace

void CEffectAnimationData::loadArmatureFileSync(int id) {
    strEffectAnimation* row = GetEffectAnimation(id);
    // An id without a row is ignored, and a loaded row returns before the store is touched, so
    // repeated calls cost only the lookup.
    if (!row || row->wLoadState == 1) return;
    installUnloader();
    store()->addArmatureFileInfo(row->GetImagePath(), row->GetSheetPath(), row->GetSkeletonPath());
    row->wLoadState = 1;
}

void CEffectAnimationData::loadMultiArmatureFileSync(int id, ...) {
    va_list args;
    va_start(args, id);
    // The ids are copied out first, so va_end has run before any load starts.
    const std::vector<int> ids = zeroEndedIds(id, args);
    va_end(args);
    for (int each : ids) loadArmatureFileSync(each);
}

// Until loadArmatureFileEnd is called for the id the row still reads as unloaded, so asking again
// in the meantime queues its files again.
void CEffectAnimationData::loadArmatureFileAsync(int id, eng::Ref* target, std::function<void(float)> callback) {
    strEffectAnimation* row = GetEffectAnimation(id);
    if (!row || row->wLoadState == 1) {
        // Nothing to queue, but the caller waits for progress 1 (a battle opens on it): deliver
        // it on the next frame, as a finished load would, while the target is still held.
        if (!callback) return;
        if (target) target->retain();
        // The callback is moved into the closure and so outlives this call. The release comes
        // after it has run, which keeps the target alive throughout.
        eng::HandoffQueue::instance().post([target, callback = std::move(callback)] {
            callback(1.0f);
            if (target) target->release();
        });
        return;
    }
    installUnloader();
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "synchronous loading effect[ID=%d]", row->iId);
    // The row counts as loaded only once the caller's completion says so (loadArmatureFileEnd).
    store()->addArmatureFileInfoAsync(row->GetImagePath(), row->GetSheetPath(), row->GetSkeletonPath(), target,
                                      std::move(callback));
}

void CEffectAnimationData::loadArmatureFileEnd(int id) {
    if (strEffectAnimation* row = GetEffectAnimation(id)) row->wLoadState = 1;
}

void CEffectAnimationData::loadMultiArmatureFileEnd(int id, ...) {
    va_list args;
    va_start(args, id);
    const std::vector<int> ids = zeroEndedIds(id, args);
    va_end(args);
    for (int each : ids) loadArmatureFileEnd(each);
}

void CEffectAnimationData::removeArmatureFile(int id) {
    strEffectAnimation* row = GetEffectAnimation(id);
    if (!row) return;
    row->wLoadState = 0;
    // The skeleton path alone tells the store what to drop; the image and sheet paths given when
    // loading are not needed.
    store()->removeArmatureFileInfo(row->GetSkeletonPath());
}

void CEffectAnimationData::removeMultiArmatureFile(int id, ...) {
    va_list args;
    va_start(args, id);
    const std::vector<int> ids = zeroEndedIds(id, args);
    va_end(args);
    for (int each : ids) removeArmatureFile(each);
}

eng::Armature* CEffectAnimationData::createAndPlayAnimationByID(int id, const eng::Vec2& position, int loop,
                                                                float scale, int animationIndex) {
    strEffectAnimation* row = GetEffectAnimation(id);
    if (!row) return nullptr;
    // Must come before create, which looks the name up in the store. For a loaded row it returns
    // at once; otherwise the files are read here, within the calling frame.
    loadArmatureFileSync(id);
    eng::Armature* armature = eng::Armature::create(row->szArmatureName ? row->szArmatureName : "");
    if (!armature) {
        LogAssert(nullptr, __FUNCTION__, __LINE__);
        return nullptr;
    }
    armature->getAnimation()->playWithIndex(animationIndex, loop);
    armature->setScale(scale);
    armature->setPosition(position);
    return armature;
}

void CEffectAnimationData::Destory() {
    // The rows must still exist at this point, because each removal reads the skeleton path from
    // its row; hence the clear comes last. Ids run from 1 to GetEffectNum() inclusive, and an id
    // without a row is skipped.
    for (int id = 1; id <= GetEffectNum(); ++id) removeArmatureFile(id);
    m_rows.clear();
}

// Loads nothing itself, unlike createAndPlayAnimationByID, so the skeleton must already be in the
// store.
eng::Armature* createArmatureAndPlayDefaultByName(const std::string& name, int loop) {
    eng::Armature* armature = eng::Armature::create(name);
    if (!armature) {
        LogAssert(nullptr, "createArmatureAndPlayDefaultByName", __LINE__);
        return nullptr;
    }
    armature->getAnimation()->playWithIndex(0, loop);
    return armature;
}

eng::Armature* load2CreateHeroArmature(int pictureNumber) {
    const std::string path = heroSkeletonPath(pictureNumber);
    // The old entry goes first, so the add starts without an earlier registration of this path.
    store()->removeArmatureFileInfo(path);
    store()->addArmatureFileInfo(path);
    // The armature name is the file name without its extension: picture 7 loads
    // m_b_0007.ExportJson and creates "m_b_0007". This format and the one in heroSkeletonPath must
    // change together.
    return createArmatureAndPlayDefaultByName(sprintf_sp("m_b_%04d", pictureNumber), -1);
}

void removeHeroArmatureFile(int pictureNumber) { store()->removeArmatureFileInfo(heroSkeletonPath(pictureNumber)); }

void RemoveArmatureFile(const std::string& path) { store()->removeArmatureFileInfo(path); }

void loadBuffArmatureFile(const std::string& path) { store()->addArmatureFileInfo(path); }

}  // namespace Dunmarrow
