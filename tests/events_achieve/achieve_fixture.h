#pragma once
// The events fixture on the achievements page: the sample achievement table back to its
// login state around each test, the page shown and built, rows found by achievement id.
#include <string>
#include <vector>

#include "Data/doc/AchieveData.h"
#include "UI/Events/AchievePageLayouts.h"
#include "UI/Events/AchieveViewLayer.h"
#include "UI/Events/InnerAchieve.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/text_widgets.h"
#include "events_hub/events_fixture.h"

namespace achievetest {

using namespace Dunmarrow;
using namespace Dunmarrow::Event;

class AchieveTest : public eventstest::EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        table().ReleaseLoginData();
    }
    void TearDown() override {
        EventsTest::TearDown();
        table().ReleaseLoginData();
    }
    static CAchieveBaseDataList& table() { return GGameDataMgr->m_AchieveBaseData; }
    static strAchieveItem* achievement(int id) { return table().GetAchieveIdx(id); }

    // The hub open on its achievements page, built.
    CInnerAchieve* openAchievements() {
        hub_ = open();
        if (!hub_) return nullptr;
        tapTab(hub_, hub_->GetValidIndexByEventType(ET_ACHIEVE));
        buildCurrent(hub_);
        return page();
    }
    CInnerAchieve* page() const { return hub_ ? dynamic_cast<CInnerAchieve*>(hub_->GetPage(ET_ACHIEVE)) : nullptr; }

    // The row showing achievement `id` (its button tagged 100 + id), or null.
    eng::ui::Widget* rowOf(int id) const {
        CInnerAchieve* p = page();
        if (!p || !p->GetListView()) return nullptr;
        for (eng::ui::Widget* item : p->GetListView()->getItems())
            if (buttonOf(item) && buttonOf(item)->getTag() == AchievePageLayout::kObtainTagBase + id) return item;
        return nullptr;
    }
    static eng::ui::Button* buttonOf(eng::ui::Widget* row) {
        return row ? dynamic_cast<eng::ui::Button*>(eng::ui::Widget::seekWidgetByName(row, AchievePageLayout::kObtainBtn))
                   : nullptr;
    }
    static std::string text(eng::ui::Widget* row, int tag) {
        auto* label = row ? dynamic_cast<eng::ui::Label*>(row->getChildWidgetByTag(tag)) : nullptr;
        return label ? label->getStringValue() : "<none>";
    }
    static std::string picture(eng::ui::Widget* w) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(w);
        return image ? image->getTextureFile() : "<none>";
    }
    // The detail pop-ups on the second overlay node, bottom first.
    std::vector<CAchieveViewLayer*> popups() const {
        std::vector<CAchieveViewLayer*> out;
        for (eng::Node* n : scene_->getSecondNode()->getChildren())
            if (auto* view = dynamic_cast<CAchieveViewLayer*>(n)) out.push_back(view);
        return out;
    }

    CEventMainLayer* hub_ = nullptr;
};

}  // namespace achievetest
