/*
 * Shows the rewards of one score box, read from the award table, and goes away at a tap on its
 * close button. init has to load the layout before showBox can find its widgets there. The global
 * pointer is what the daily-task pop-up tests to keep to one preview and to untie it when the
 * pop-up leaves first.
 */
#include "UI/DailyTask/DailyBoxLayer.h"

#include "Data/doc/DailyTaskData.h"
#include "Data/doc/GameDataManager.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/DailyTask/DailyTaskLayouts.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CDailyBoxLayer* g_pDailyBoxLayer = nullptr;

namespace {
constexpr int kClickSound = 2;
}

CDailyBoxLayer::CDailyBoxLayer() { DM_CLAIM_INSTANCE(g_pDailyBoxLayer, CDailyBoxLayer); }

CDailyBoxLayer::~CDailyBoxLayer() { DM_DROP_INSTANCE(g_pDailyBoxLayer, CDailyBoxLayer); }

eng::ui::Widget* CDailyBoxLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CDailyBoxLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(DailyBoxLayout::kFile, kPriority)) return false;
    if (eng::ui::Widget* close = find(DailyBoxLayout::kCloseBtn)) {
        close->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnClose();
        });
    }
    return true;
}

void CDailyBoxLayer::onExit() {
    leaveInstance(g_pDailyBoxLayer, this);
    CFilterLayer::onExit();
}

void CDailyBoxLayer::showBox(int box) {
    const CEveryDayTaskBox* table = GGameDataMgr ? &GGameDataMgr->m_EveryDayTaskBox : nullptr;
    for (int entry = 0; entry < CEveryDayTaskBox::kEntryCount; ++entry) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(find(DailyBoxLayout::kImages[entry]));
        auto* label = dynamic_cast<eng::ui::Label*>(find(DailyBoxLayout::kLabels[entry]));
        const SAwardTriple* award = table ? table->GetDailyBoxBaseData(box, entry) : nullptr;
        // Without a picture or an award the slot stays as the layout drew it and the loop goes on;
        // a missing label alone does not stop the slot. With no data manager every slot is
        // skipped.
        if (!image || !award) continue;
        ShowItemPic(image, label, award->iKind, award->iId, award->iCount);
    }
}

void CDailyBoxLayer::BtnClose() {
    EventSystem::Sound::playEffect(kClickSound);
    // The removal may free this layer, so it has to stay the last statement.
    removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
