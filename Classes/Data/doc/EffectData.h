#pragma once
// The effect table: the armature files of every numbered visual effect. Effect id n is the n-th
// row of the file (from 1).
#include <functional>
#include <string>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"
#include "engine/geometry.h"

namespace eng {
class Armature;
class Ref;
}  // namespace eng

namespace Dunmarrow {

struct strEffectAnimation {
    int iId = 0;
    const char* szArmatureName = nullptr;
    const char* szImageFile = nullptr;     // without extension
    const char* szSheetFile = nullptr;     // without extension
    const char* szSkeletonFile = nullptr;  // without extension
    int iReserved = 0;
    const char* szDirectory = nullptr;     // folder under json/texture/
    const char* szReservedText = nullptr;
    uint16_t wLoadState = 0;               // 0 not loaded, 1 loaded

    // "json/texture/<directory>/<file>.png", ".plist", ".ExportJson".
    std::string GetImagePath() const;
    std::string GetSheetPath() const;
    std::string GetSkeletonPath() const;
};

class CEffectAnimationData : public CProperty {
public:
    // The table unloads its effects when it goes (Destory). Destory lives with the effect loader
    // in dm_effect, which this data library must not depend on, so the loader installs it here
    // the first time it loads an effect; a table nothing was loaded from has nothing to unload.
    using Unloader = void (*)(CEffectAnimationData&);
    static void SetUnloader(Unloader unloader) { s_unloader = unloader; }
    ~CEffectAnimationData() override {
        if (s_unloader) s_unloader(*this);
    }

    // Row of effect id 1..R; null outside.
    strEffectAnimation* GetEffectAnimation(int id) { return m_rows.byNumber(id); }
    const strEffectAnimation* GetEffectAnimation(int id) const { return m_rows.byNumber(id); }
    int GetEffectNum() const { return m_rows.size(); }

    // Loading and playing by effect id; defined with the effect loader in GameLogic/Effect
    // (target dm_effect), which callers of these link.
    void loadArmatureFileSync(int id);
    void loadMultiArmatureFileSync(int id, ...);  // ids end with 0
    void loadArmatureFileAsync(int id, eng::Ref* target, std::function<void(float)> callback);
    void loadArmatureFileEnd(int id);
    void loadMultiArmatureFileEnd(int id, ...);  // ids end with 0
    void removeArmatureFile(int id);
    void removeMultiArmatureFile(int id, ...);  // ids end with 0
    eng::Armature* createAndPlayAnimationByID(int id, const eng::Vec2& position, int loop, float scale,
                                              int animationIndex);
    void Destory();

protected:
    void readBuffer() override;

private:
    CRowArray<strEffectAnimation> m_rows;
    static inline Unloader s_unloader = nullptr;
};

}  // namespace Dunmarrow
