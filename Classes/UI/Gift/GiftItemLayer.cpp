/*
 * Fills a gift-box cell from the present at a store position and passes a tapped position on to
 * the mail box, which shows the detail. The cell keeps no position of its own; the table supplies
 * it at each call, so a reused cell only has to be filled again.
 */
#include "UI/Gift/GiftItemLayer.h"

#include "Core/Logger.h"
#include "UI/Gift/GiftData.h"
#include "UI/Gift/GiftLayouts.h"
#include "UI/Gift/GiftUi.h"
#include "UI/Gift/MailBoxLayer.h"
#include "engine/ui/image_view.h"

namespace Dunmarrow {

bool CGiftItemLayer::init() {
    if (!initializeLayerFromJsonFile(GiftItemLayout::kFile, kPriority)) return false;
    // Stays null if the layout has no such image; the gift box then ignores touches on this cell.
    m_pIcon = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, GiftItemLayout::kIcon);
    return true;
}

void CGiftItemLayer::InitLayerInfo(int index) {
    const GameNet::_SSCPresent_Login* present = CGiftData::shereCGiftData()->getGiftData(index);
    if (!present) {
        LogAssert("InitLayerInfo", __FUNCTION__, __LINE__);
        return;
    }
    GiftUi::SetText(LoginLayouts::FindWidget(m_pLayoutRoot, GiftItemLayout::kDate), PresentDateText(present->iSendTime));
    GiftUi::SetText(LoginLayouts::FindWidget(m_pLayoutRoot, GiftItemLayout::kTitle),
                    PresentFieldText(present->szTitle, sizeof present->szTitle));
    if (auto* state = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, GiftItemLayout::kState))
        state->loadTexture(present->byState == CGiftData::kReceived ? GiftPictures::kReceived : GiftPictures::kNotReceived);
}

void CGiftItemLayer::BtnReceve(int index) {
    if (CMailBoxLayer* box = CMailBoxLayer::ShareMailBoxInstance()) box->SetMailBoxInfo(index);
}

}  // namespace Dunmarrow
