/*
 * Shows one present from the store and sends the claim for it. SetMailBoxInfo copies the present's
 * id out of the store, and BtnLingQu claims by that copy, so a claim needs an earlier
 * SetMailBoxInfo that found a present. The claim is booked in two places: the store gets the id,
 * the open gift box gets the mode. ShareMailBoxInstance returns the open detail through
 * g_pMailBoxLayer instead of stacking a second one.
 */
#include "UI/Gift/MailBoxLayer.h"

#include "Core/Logger.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Gift/GiftData.h"
#include "UI/Gift/GiftLayer.h"
#include "UI/Gift/GiftLayouts.h"
#include "UI/Gift/GiftUi.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

namespace Dunmarrow {

CMailBoxLayer* g_pMailBoxLayer = nullptr;

CMailBoxLayer* CMailBoxLayer::ShareMailBoxInstance() {
    if (g_pMailBoxLayer) return g_pMailBoxLayer;
    CMailBoxLayer* box = create();
    if (!box) return nullptr;
    Game::CRootScene::sharedRootScene()->Add1stNodeChild(box);
    return box;
}

CMailBoxLayer::CMailBoxLayer() { DM_CLAIM_INSTANCE(g_pMailBoxLayer, CMailBoxLayer); }

CMailBoxLayer::~CMailBoxLayer() { DM_DROP_INSTANCE(g_pMailBoxLayer, CMailBoxLayer); }

bool CMailBoxLayer::init() {
    if (!initializeLayerFromJsonFile(MailBoxLayout::kFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, MailBoxLayout::kCloseBtn), [this] { BtnClose(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, MailBoxLayout::kClaimBtn), [this] { BtnLingQu(); });
    return true;
}

void CMailBoxLayer::onExit() {
    leaveInstance(g_pMailBoxLayer, this);
    CFilterLayer::onExit();
}

void CMailBoxLayer::SetMailBoxInfo(int index) {
    const GameNet::_SSCPresent_Login* present = CGiftData::shereCGiftData()->getGiftData(index);
    // Set before the early return: an index without a present leaves the old text and id in place,
    // and this flag is what stops BtnLingQu from claiming with them.
    m_bHasPresent = present != nullptr;
    if (!present) return;
    m_qwPresentId = present->qwPresentId;
    GiftUi::SetText(LoginLayouts::FindWidget(m_pLayoutRoot, MailBoxLayout::kContent),
                    PresentFieldText(present->szContent, sizeof present->szContent));
    const bool received = present->byState == CGiftData::kReceived;
    if (auto* claim = LoginLayouts::Find<eng::ui::Button>(m_pLayoutRoot, MailBoxLayout::kClaimBtn)) {
        claim->setTouchEnabled(!received);
        if (received)
            claim->loadTextures(GiftPictures::kClaimedButton, GiftPictures::kClaimedButton, GiftPictures::kClaimedButton);
    }
    for (int k = 0; k < GameNet::_SSCPresent_Login::kAttachments; ++k) {
        auto* image = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, MailBoxLayout::kAttachments[k]);
        if (!image) continue;
        // Hidden first, so a slot of kind 0 stays hidden even if the present shown before had
        // filled it.
        image->setVisible(false);
        const GameNet::SPresentAttachment& a = present->sAttachment[k];
        if (a.byKind == 0) continue;
        image->setVisible(true);
        ShowGiftImage(image, a.byKind, a.wId, a.iCount, eng::Color3B(255, 255, 255));
    }
}

void CMailBoxLayer::BtnLingQu() {
    GiftUi::Click();
    if (!m_bHasPresent) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no present shown: nothing to claim");
        return;
    }
    CGiftData::shereCGiftData()->setClaimPresentId(m_qwPresentId);
    // The store has the id before the request goes out, but the gift box gets its mode only after
    // SendNetRequest returned true. A failed send therefore leaves the box's mode as it was.
    // Without an open gift box the claim is still sent.
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_PRESNET_OPEN(m_qwPresentId), GameNet::ENetWait::Spinner)) return;
    if (CGiftLayer* giftBox = CGiftLayer::Instance()) giftBox->SetClaimMode(CGiftLayer::kModeOne);
}

void CMailBoxLayer::BtnClose() {
    GiftUi::Click();
    removeFromParentAndCleanup(true);  // only the overlay node holds it: nothing may follow
}

}  // namespace Dunmarrow
