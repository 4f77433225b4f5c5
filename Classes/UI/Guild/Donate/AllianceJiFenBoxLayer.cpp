/*
 * Fills a pop-up with the awards of one points box and closes it again. The opener creates it,
 * which loads the layout, then calls showBox and adds it to the scene. The global pointer is given
 * up when the layer leaves the scene and not only in the destructor, so a closed pop-up that
 * something still holds does not block the next one.
 */
#include "UI/Guild/Donate/AllianceJiFenBoxLayer.h"

#include <cstdint>

#include "Core/Logger.h"
#include "Data/doc/AllianceData.h"
#include "Data/doc/GameDataManager.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/Donate/DonateLayouts.h"
#include "UI/Guild/Donate/DonateRules.h"
#include "UI/Guild/GuildRecord.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CAllianceJiFenBoxLayer* _pAllianceJifenBox = nullptr;

namespace {
constexpr int kClickSound = 2;
// Bounds the index into kRewardImages, which has four entries, and into the row's aAward, so it
// must not exceed either.
constexpr int kRewards = 4;
constexpr int64_t kLevelSpan = 65536;
}  // namespace

CAllianceJiFenBoxLayer::CAllianceJiFenBoxLayer() { DM_CLAIM_INSTANCE(_pAllianceJifenBox, CAllianceJiFenBoxLayer); }

CAllianceJiFenBoxLayer::~CAllianceJiFenBoxLayer() { DM_DROP_INSTANCE(_pAllianceJifenBox, CAllianceJiFenBoxLayer); }

bool CAllianceJiFenBoxLayer::init() {
    if (!initializeLayerFromJsonFile(JiFenBoxLayout::kFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, JiFenBoxLayout::kCloseBtn), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        BtnClose();
    });
    return true;
}

void CAllianceJiFenBoxLayer::onExit() {
    CFilterLayer::onExit();
    leaveInstance(_pAllianceJifenBox, this);
}

eng::ui::ImageView* CAllianceJiFenBoxLayer::rewardImage(int i) const {
    if (i < 0 || i >= kRewards) return nullptr;
    return LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, JiFenBoxLayout::kRewardImages[i]);
}

void CAllianceJiFenBoxLayer::showBox(int box) {
    const uint32_t threshold = DonateRules::BoxThreshold(box);
    const SAllianceJiFenData* row = nullptr;
    // Threshold and guild level are packed into one 64-bit key: a threshold of 50 at level 3 gives
    // 50 x 65536 + 3 = 3276803. A threshold of 0 skips the lookup and leaves the row null.
    if (threshold > 0 && GGameDataMgr)
        row = GGameDataMgr->m_AllianceJiFenData.GetAllianceJiFenData(threshold * kLevelSpan + GuildRecord::Level());
    if (!row) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no points row for box %d: no awards shown", box);
    for (int i = 0; i < kRewards; ++i) {
        eng::ui::ImageView* image = rewardImage(i);
        if (!image) continue;
        auto* label = LoginLayouts::Find<eng::ui::Label>(image, JiFenBoxLayout::kRewardLabel);
        // The label is a child of the image, so hiding the image hides both.
        if (!row) {
            image->setVisible(false);
            continue;
        }
        const SAwardTriple& award = row->aAward[i];
        ShowItemPic(image, label, award.iKind, award.iId, award.iCount);
    }
}

void CAllianceJiFenBoxLayer::BtnClose() { removeFromParentAndCleanup(true); }

}  // namespace Dunmarrow
