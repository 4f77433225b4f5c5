/*
 * Keeps the carnival's countdown and task progress, and works out from them which tasks can be
 * claimed. The table load fills the cells and start days, server messages set countdown and
 * progress, and gameplay reports add to the progress. Each frame's tick runs the countdown down
 * and derives the open day from it, and that day decides which task types count. The red marks
 * read the cells, the carnival rows and the progress afresh on each call, so nothing has to be
 * invalidated.
 */
#include "UI/SevenDay/SevenDayUIData.h"

#include <vector>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/SevenDayData.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "UI/Home/MainBottomLayer2.h"

namespace Dunmarrow {

namespace {
CSevenDayUIData* s_pInstance = nullptr;

// Guards the per-type arrays: a type that fails is logged under the operation's name and must not
// be used as an index.
bool checkType(int type, const char* operation) {
    if (IsActivityTaskType(type)) return true;
    LogAssert(operation, __FUNCTION__, type);
    return false;
}

// Counts what the bag holds now, so the result can fall again when an item leaves it. With refine
// levels 3, 5 and 6 and parameter 5 it answers 2.
int countAtLeast(int type, int parameter) {
    const Data::CBag& bag = Data::g_player.GetBag();
    int n = 0;
    if (type == ATT_EQUIP_REFINE) {
        std::vector<Data::CEquip*> equips;
        bag.getEquipInBag(equips);
        for (const Data::CEquip* e : equips) n += e && e->GetRefineLevel() >= parameter;
        return n;
    }
    std::vector<Data::CHero*> heroes;
    bag.getHeroInBag(heroes, false);
    for (const Data::CHero* h : heroes) {
        if (!h) continue;
        const int value = type == ATT_HERO_EVOLUTION ? h->GetEvoTimes() : h->GetShengGeLvl();
        n += value >= parameter;
    }
    return n;
}
}  // namespace

bool SSevenDayUIItemInfo::setID(int id) {
    if (iCount >= kMaxIds) {
        LogAssert("setID", __FUNCTION__, id);
        return false;
    }
    aiId[iCount++] = id;
    return true;
}

CSevenDayUIData* CSevenDayUIData::GetInstance() {
    if (!s_pInstance) {
        s_pInstance = new CSevenDayUIData();  // kept for the whole run
        // s_pInstance must be set before Start, because the callback goes through it and may run
        // at once.
        s_pInstance->m_registration.Start([] { s_pInstance->Publish(); });
    }
    return s_pInstance;
}

bool CSevenDayUIData::Exists() { return s_pInstance != nullptr; }

void CSevenDayUIData::Publish() {
    g_pSevenDayUIData = this;
    if (TablesAreLoaded()) GGameDataMgr->m_SevenDayCarnivalData.RegisterAllUIItems();
}

void CSevenDayUIData::initData() {
    m_iCDTime = 0;
    m_cOpenDay = 0;
    m_fTickSum = 0;
    m_iPendingClaim = 0;
    for (int32_t& p : m_aiProgress) p = 0;
    for (int32_t& d : m_aiStartDay) d = 0;
}

void CSevenDayUIData::ResetForTest() {
    initData();
    for (auto& day : m_aCells)
        for (SSevenDayUIItemInfo& cell : day) cell = SSevenDayUIItemInfo();
}

void CSevenDayUIData::setSevenDayUIItemInfo(int day, int page, int taskId) {
    if (day < 1 || day > kDays || page < 1 || page > kPages) {
        // Day and page are packed into the one logged number: day 8, page 2 is logged as 82.
        LogAssert("setSevenDayUIItemInfo", __FUNCTION__, day * 10 + page);
        return;
    }
    m_aCells[day - 1][page - 1].setID(taskId);
}

void CSevenDayUIData::setTypeStartDay(int progressType, int day) {
    if (!checkType(progressType, "setTypeStartDay")) return;
    m_aiStartDay[progressType] = day;
}

const SSevenDayUIItemInfo* CSevenDayUIData::getUIItemInfo(int day, int page) const {
    if (day < 0 || day >= kDays || page < 0 || page >= kPages) return nullptr;
    return &m_aCells[day][page];
}

void CSevenDayUIData::setSevenDayTypeProgressFromSever(int progressType, int value) {
    if (!checkType(progressType, "setSevenDayTypeProgressFromSever")) return;
    m_aiProgress[progressType] = value;
}

void CSevenDayUIData::addSevenDayTypeProgress(int progressType, int amount) {
    if (!checkType(progressType, "addSevenDayTypeProgress")) return;
    // Before its start day a type counts nothing, and the report is not kept for later.
    if (m_cOpenDay < m_aiStartDay[progressType]) return;
    m_aiProgress[progressType] += amount;
}

int CSevenDayUIData::getStoredProgress(int progressType) const {
    return IsActivityTaskType(progressType) ? m_aiProgress[progressType] : 0;
}

int CSevenDayUIData::getTypeStartDay(int progressType) const {
    return IsActivityTaskType(progressType) ? m_aiStartDay[progressType] : 0;
}

int CSevenDayUIData::getSevenDayTypeProgress(const SSevenDayCarnivalData* row) const {
    if (!row || !checkType(row->iProgressType, "getSevenDayTypeProgress")) return 0;
    const int type = row->iProgressType;
    if (m_cOpenDay < m_aiStartDay[type]) return 0;
    // These three types ignore the stored progress: the row's iValue is the level to reach, and
    // the bag is counted on each call. Two rows of one type can therefore show different progress.
    if (type == ATT_HERO_EVOLUTION || type == ATT_HERO_SHENGGE || type == ATT_EQUIP_REFINE)
        return countAtLeast(type, row->iValue);
    return m_aiProgress[type];
}

bool CSevenDayUIData::IsRedImageOneDayOnePage(int day, int page) const {
    const SSevenDayUIItemInfo* cell = getUIItemInfo(day, page);
    if (!cell || !GGameDataMgr) return false;
    for (int i = 0; i < cell->iCount; ++i) {
        const SSevenDayCarnivalData* row = GGameDataMgr->m_SevenDayCarnivalData.GetSevenDayBaseDataByID(cell->aiId[i]);
        // A row lights the mark while its reward is untaken and its progress has reached the
        // target; an id without a row is passed over.
        if (row && !row->bRewardTaken && getSevenDayTypeProgress(row) >= row->iTarget) return true;
    }
    return false;
}

bool CSevenDayUIData::IsRedImageOneDay(int day) const {
    for (int page = 0; page < kPages; ++page)
        if (IsRedImageOneDayOnePage(day, page)) return true;
    return false;
}

bool CSevenDayUIData::IsRedImage() const {
    for (int day = 0; day < kDays; ++day)
        if (IsRedImageOneDay(day)) return true;
    return false;
}

void CSevenDayUIData::setCDTime(int seconds) {
    m_iCDTime = seconds;
    m_bSideBarStale = true;
    setOpenDay(seconds);
}

void CSevenDayUIData::setOpenDay(int seconds) {
    // Whole days left are taken from 7: 604799 seconds hold 6 of them and give day 1, 86399 hold
    // none and give day 7. A very long countdown gives a negative day, held at -128 to fit int8_t.
    const int days = kDays - seconds / kSecondsPerDay;
    m_cOpenDay = static_cast<int8_t>(days < -128 ? -128 : days);
}

void CSevenDayUIData::tickTime(float dt) {
    m_registration.Poll([this] { Publish(); });
    // Without a side bar the flag stays set, so the redraw waits until there is one.
    if (m_bSideBarStale && g_pSideBar) {
        m_bSideBarStale = false;
        g_pSideBar->RefreshSevenDayBtn();
    }
    if (m_iCDTime <= 0) return;
    m_fTickSum += dt;
    if (m_fTickSum < 1.0f) return;
    // One second at most per frame, as the frame's delta is capped anyway.
    m_fTickSum = 0;
    --m_iCDTime;
    setOpenDay(m_iCDTime);
    // The flag is tested at the top of the tick, so the side bar learns of the end one frame
    // later. That test must stay above the early return for a finished countdown.
    if (m_iCDTime == 0) m_bSideBarStale = true;
}

bool SevenDayRowOffersGo(const SSevenDayCarnivalData& row) { return row.aiExtra[0] != 0; }

void TickSevenDayUIData(float dt) { CSevenDayUIData::GetInstance()->tickTime(dt); }

}  // namespace Dunmarrow
