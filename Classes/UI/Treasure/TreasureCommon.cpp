/*
 * Resolves the box selected in the shared treasure UI data into its table row, its state byte or
 * the id a request may carry, so callers pass no box themselves and must have set the selection
 * first. The widget helpers sit beside this and do nothing when the widget is missing or is of
 * another type than they need.
 */
#include "UI/Treasure/TreasureCommon.h"

#include "Core/Logger.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/doc/TableAccess.h"
#include "UI/Common/CommonFunc.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

const char* const g_TreasureHeadNamePic[kTreasureBoxCount] = {
    "json/texture/pic/pic_tansuo_002_001.png", "json/texture/pic/pic_tansuo_005_001.png",
    "json/texture/pic/pic_tansuo_004_001.png", "json/texture/pic/pic_tansuo_003_001.png",
    "json/texture/pic/pic_tansuo_006_001.png",
};

const char* TreasureHeadNamePic(int box) { return box >= 0 && box < kTreasureBoxCount ? g_TreasureHeadNamePic[box] : nullptr; }

// Rewards must be added in rising index order, because each call sets the inner size from its own
// index alone. Index 2 gives x = 2 x 140 + 65 = 345 and an inner width of 410; a later call with
// index 0 would shrink that to 130.
void ShowScrollViewInfo(eng::ui::ScrollView* view, int kind, int id, int count, int index) {
    if (!view) return;
    const float x = static_cast<float>(index * 140 + 65);
    eng::ui::ImageView* image = eng::ui::ImageView::create();
    image->setPosition(eng::Vec2(x, 90));
    eng::ui::Label* label = eng::ui::Label::create();
    label->setFontSize(20);
    label->setPosition(eng::Vec2(x, 15));
    view->addChild(image);
    view->addChild(label);
    ShowItemPic(image, label, kind, id, count);
    view->setInnerContainerSize(eng::Size(static_cast<float>(index * 140 + 130), 152));
}

const SMyseriousTreasureBaseData* SelectedTreasureRow() {
    const CMyseriousTreasureBaseData* table = Tables::MyseriousTreasure();
    return table ? table->GetMyseriousTreasureBaseData(CMyseriousTreasureUIData::getInstance()->getSelectBox()) : nullptr;
}

int SelectedTreasureState() {
    const CMyseriousTreasureUIData* data = CMyseriousTreasureUIData::getInstance();
    const GameNet::_STreasureBox* box = data->getBox(data->getSelectBox());
    return box ? static_cast<int>(box->cState) : static_cast<int>(TBS_LOCKED);
}

int TreasureWireBoxId(const char* action) {
    const SMyseriousTreasureBaseData* row = SelectedTreasureRow();
    if (!row) {
        LOG_TRACE_INFO(action, __LINE__, "treasure box %d has no table row: nothing sent",
                       CMyseriousTreasureUIData::getInstance()->getSelectBox());
        return -1;
    }
    // 255 still passes; 256 cut to one byte would become 0, which is a different id. As accepted
    // ids run from 0 to 255, -1 cannot be mistaken for one.
    if (row->iId < 0 || row->iId > 255) {
        LOG_TRACE_INFO(action, __LINE__, "treasure box base id %d does not fit the request's byte: nothing sent", row->iId);
        return -1;
    }
    return row->iId;
}

void SetWidgetShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

// dynamic_cast yields null both for a null widget and for one that is not a Label, so one test
// covers the two cases.
void SetLabelText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void LoadImage(eng::ui::Widget* widget, const char* file) {
    auto* image = dynamic_cast<eng::ui::ImageView*>(widget);
    if (image && file) image->loadTexture(file);
}

}  // namespace Dunmarrow
