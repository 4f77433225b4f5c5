/*
 * Builds the achievements list one row per update and answers the buttons on its rows.
 * prepareProgress takes the rows to show from the achievement table into m_vRows, and
 * updateProgress turns one of them into a list item per call until none is left. A tap either
 * opens the achievement's view or sends a claim, and m_iClaimId carries that claim over to
 * ReceiveFromServer, which marks the row received and asks for a rebuild. The table keeps the row
 * objects; this page only points at them.
 */
#include "UI/Events/InnerAchieve.h"

#include <cstdio>
#include <string>

#include "Core/Logger.h"
#include "Data/doc/AchieveData.h"
#include "Data/doc/GameDataManager.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Events/AchievePageLayouts.h"
#include "UI/Events/AchieveViewLayer.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Event {

namespace {

namespace L = AchievePageLayout;
constexpr int kClickSound = 2;

CAchieveBaseDataList* table() { return GGameDataMgr ? &GGameDataMgr->m_AchieveBaseData : nullptr; }

// A null parent gives null, so lookups can be nested without a check at each level.
eng::ui::Widget* child(eng::ui::Widget* w, int tag) { return w ? w->getChildWidgetByTag(tag) : nullptr; }

void setLabel(eng::ui::Widget* item, int tag, const char* text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(child(item, tag))) label->setText(text ? text : "");
}

std::string buttonPicture(int number) {
    char path[64];
    std::snprintf(path, sizeof path, L::kButtonFormat, number);
    return path;
}

}  // namespace

CInnerAchieve::CInnerAchieve() { m_eKind = ET_ACHIEVE; }

void CInnerAchieve::prepareProgress() {
    if (!m_pRootWidget) {
        // After a failed load m_pListView is still null, so updateProgress goes to the finish on
        // its first call.
        if (!LoadRootWidget(L::kFile)) return;
        m_pListView = LoginLayouts::Find<eng::ui::ListView>(m_pRootWidget, L::kList);
        // The model is taken once, before any row is filled.
        if (m_pListView && m_pListView->getItem(0)) m_pListView->setItemModel(m_pListView->getItem(0));
        if (!m_pListView) LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s has no list %s", L::kFile, L::kList);
    }
    // List, counter and rows are cleared together: updateProgress uses m_iRowCount both as the
    // index into m_vRows and as the position of the item it has just pushed.
    if (m_pListView) m_pListView->removeAllItems();
    m_iRowCount = 0;
    m_vRows.clear();
    if (CAchieveBaseDataList* achievements = table()) {
        // Completion is brought up to date before the rows are fetched, so the list is not drawn
        // from old progress.
        achievements->RefreshAllCompletion();
        achievements->GetShowAchieveInfo(m_vRows);
    }
}

void CInnerAchieve::updateProgress() {
    // With three rows, calls one to three each add an item and the fourth finds 3 >= 3 and
    // finishes. An empty m_vRows finishes on the first call.
    if (!m_pListView || !m_pListView->getItemModel() || m_iRowCount >= static_cast<int>(m_vRows.size())) {
        m_iBuildState = kFinish;
        return;
    }
    strAchieveItem* row = m_vRows[static_cast<size_t>(m_iRowCount)];
    m_pListView->pushBackDefaultItem();
    // A null row still gets its item, left as the model has it, so later items keep matching their
    // index.
    initialize_AchieveInfo(m_pListView->getItem(m_iRowCount), row ? row->iId : 0, row);
    ++m_iRowCount;
}

std::string CInnerAchieve::ProgressText(strAchieveItem& row) {
    const int done = row.GetDoneVal();
    // Only a value above the cap is shortened: for this kind 5000 of 8000 reads "5000/8000", while
    // 5001 reads "5000+/8000".
    if (row.iGroup == kLargeValueKind && done > kLargeValueCap)
        return std::to_string(kLargeValueCap) + "+/" + std::to_string(row.iTarget);
    return std::to_string(done) + "/" + std::to_string(row.iTarget);
}

void CInnerAchieve::initialize_AchieveInfo(eng::ui::Widget* item, int id, strAchieveItem* row) {
    if (!item || !row) return;
    // An empty picture name keeps the layout's picture rather than loading "pic/.png".
    if (row->szText && row->szText[0]) {
        char path[160];
        std::snprintf(path, sizeof path, L::kPictureFormat, row->szText);
        if (auto* picture = dynamic_cast<eng::ui::ImageView*>(child(item, L::kPicture))) picture->loadTexture(path);
    }
    setLabel(item, L::kName, row->szName);
    setLabel(item, L::kDescription, row->szDescription);
    // The bar sits inside its background widget, so it takes two lookups.
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(child(child(item, L::kBarBack), L::kBar)))
        bar->setPercent(static_cast<float>(row->GetPercent()));
    setLabel(item, L::kProgress, ProgressText(*row).c_str());

    const eng::Color3B white(255, 255, 255);
    for (int i = 0; i < L::kRewardCount; ++i) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(child(item, L::kFirstReward + i));
        if (!image) continue;
        ShowGiftImage(image, row->aiAwardKind[i], row->aiAwardId[i], 0, white);
        if (eng::ui::Widget* label = image->getChildWidgetByTag(L::kRewardLabel)) label->setVisible(false);
    }

    // Found by name, because the tag is overwritten just below with one that differs from row to
    // row.
    auto* button = dynamic_cast<eng::ui::Button*>(eng::ui::Widget::seekWidgetByName(item, L::kObtainBtn));
    if (!button) return;
    // With the base of 100, achievement 12 gets tag 112, and OnEvent_Achieve subtracts the base to
    // get 12 back.
    button->setTag(L::kObtainTagBase + id);
    OnTouchEnded(button, [this, button] { OnEvent_Achieve(button); });
    const bool received = row->HasReceivedGifts();
    // Only a received row stops taking touches. An unfinished one must stay touchable, since its
    // tap opens the achievement's view.
    button->setTouchEnabled(!received);
    if (received)
        button->loadTextures(buttonPicture(L::kReceivedPicture), buttonPicture(L::kPressedPicture),
                             buttonPicture(L::kDisabledPicture));
    else if (row->BeGetGifts())
        button->loadTextures(L::kClaimableNormal, L::kClaimablePressed, L::kClaimableDisabled);
    else
        button->loadTextures(buttonPicture(L::kOpenPicture), buttonPicture(L::kOpenPicture),
                             buttonPicture(L::kDisabledPicture));
}

void CInnerAchieve::OnEvent_Achieve(eng::ui::Widget* sender) {
    EventSystem::Sound::playEffect(kClickSound);
    if (!dynamic_cast<eng::ui::Button*>(sender)) {
        LogAssert("OnEvent_Achieve", __FUNCTION__, __LINE__);
        return;
    }
    CAchieveBaseDataList* achievements = table();
    // A tag the table no longer holds: the tap only clicks (GetAchieveIdx logs it).
    strAchieveItem* row = achievements ? achievements->GetAchieveIdx(sender->getTag() - L::kObtainTagBase) : nullptr;
    if (!row) return;
    if (!row->BeGetGifts()) {
        OpenAchieveViewLayer(row);
        return;
    }
    // Stored before the request goes out, because ReceiveFromServer does not read the packet and
    // has only this id to find the row.
    m_iClaimId = row->iId;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_ACHIEVEMENT(row->iId), GameNet::ENetWait::Spinner);
}

void CInnerAchieve::ReceiveFromServer(Net::_SNetPacket* /*packet*/) {
    // The claimed row is found again by id: a reply without a claim of this page marks nothing.
    CAchieveBaseDataList* achievements = table();
    strAchieveItem* row = achievements && m_iClaimId > 0 ? achievements->GetAchieveIdx(m_iClaimId) : nullptr;
    if (row) row->ReceivedGift();
    // Cleared after use, so another reply without a new claim cannot mark the same row again. The
    // row is marked before ReLoadData so that the rebuild sees it as received.
    m_iClaimId = 0;
    ReLoadData();
    RemoveNetDelayLayer();
}

}  // namespace Event
}  // namespace Dunmarrow
