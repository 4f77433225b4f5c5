/*
 * Decodes the server's packed treasure records, loads the five-box table and keeps one role's box
 * states in a single shared object. A server record fills a box by its number, then
 * initOpenTreasureBoxInfo opens closed boxes whose level the player has reached. Heroes are
 * gathered in the ready slots and copied into the selected box by addTreasureBoxHero, while the
 * per-frame tick counts an exploration down to its finished state. Server messages number boxes
 * from 1, but the arrays, the table and the selection count from 0.
 */
#include "Data/doc/MyseriousTreasureData.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Data/doc/ByteReader.h"
#include "Data/doc/PlayerLink.h"
#include "Data/doc/TableAccess.h"

namespace Dunmarrow {

namespace GameNet {
// Fields are read one by one because the wire record is packed (1 + 1 + 4 + 1 + 4 x 2 = 15 bytes)
// while the struct may hold padding. A short record leaves `out` untouched, since the local copy
// is assigned only after the check.
bool ReadTreasureBox(const void* data, size_t size, _STreasureBox& out) {
    ByteReader in(data, size);
    _STreasureBox r = {};
    uint32_t d = 0;
    in.u8(r.cBoxId);
    in.u8(r.cState);
    in.u32(d), r.dwLeftTime = d;
    in.u8(r.cKind);
    for (int k = 0; k < 4; ++k) {
        uint16_t w = 0;
        in.u16(w), r.awHeroId[k] = w;
    }
    if (!in.ok()) return false;
    out = r;
    return true;
}

// The finds stay raw bytes, as their layout depends on the kind. As with the box record, `out`
// changes only on a full read.
bool ReadTreasuryEventLog(const void* data, size_t size, _STreasuryEventLog& out) {
    ByteReader in(data, size);
    _STreasuryEventLog r = {};
    uint32_t d = 0;
    in.u32(d), r.dwTime = d;
    in.u8(r.cKind);
    in.bytes(r.abFinds, sizeof(r.abFinds));
    if (!in.ok()) return false;
    out = r;
    return true;
}
}  // namespace GameNet

// ---- the box table ----

void CMyseriousTreasureBaseData::readBuffer() {
    // Raised only once a row is stored, so the getter answers null for rows not reached.
    m_iRowsRead = 0;
    // The object has room for five boxes; further rows are not read.
    const int rows = std::min(GetRowNum(), kBoxNum);
    if (GetRowNum() > kBoxNum) LOG_TRACE_INFO("readBuffer", __LINE__, "treasure table has %d rows, 5 used", GetRowNum());
    for (int r = 0; r < rows; ++r) {
        SMyseriousTreasureBaseData row;
        ReadInteger(row.iId);
        ccReadString2Charbuffer(row.szName);
        ccReadString2Charbuffer(row.szDescription);
        ReadInteger(row.iOpenLevel);
        ReadInteger(row.iHeroSlots);
        ReadInteger(row.iMissionId);
        for (SAwardTriple* group : {row.aChallengeAward, row.aExploreAward}) {
            // The two arrays differ in length, 3 and 4 triples, so the count follows from which
            // pointer the loop holds.
            const int n = group == row.aChallengeAward ? 3 : 4;
            for (int k = 0; k < n; ++k) {
                ReadInteger(group[k].iKind);
                ReadInteger(group[k].iId);
                ReadInteger(group[k].iCount);
            }
        }
        for (auto& entry : row.aiExtraAward)
            for (int& v : entry) ReadInteger(v);
        m_aRows[r] = row;
        m_iRowsRead = r + 1;
    }
}

const SMyseriousTreasureBaseData* CMyseriousTreasureBaseData::GetMyseriousTreasureBaseData(int index) const {
    if (index < 0 || index >= m_iRowsRead) return nullptr;
    return &m_aRows[index];
}

// ---- the boxes' state ----

CMyseriousTreasureUIData* CMyseriousTreasureUIData::getInstance() {
    static CMyseriousTreasureUIData instance;
    return &instance;
}

bool CMyseriousTreasureUIData::initTreasureBoxFromServer(const GameNet::_STreasureBox* box) {
    if (!box) return false;
    if (box->cBoxId < 1 || box->cBoxId > kBoxNum) {
        LOG_TRACE_INFO("initTreasureBoxFromServer", __LINE__, "treasure box number %d ignored", box->cBoxId);
        return false;
    }
    // Box 5 lands at index 4. The whole record is replaced, so state and heroes set locally are
    // overwritten.
    m_aBoxes[box->cBoxId - 1] = *box;
    return true;
}

bool CMyseriousTreasureUIData::initTreasureBoxFromServer(const void* data, size_t size) {
    GameNet::_STreasureBox box;
    if (!GameNet::ReadTreasureBox(data, size, box)) {
        LOG_TRACE_INFO("initTreasureBoxFromServer", __LINE__, "short treasure box record: %zu bytes", size);
        return false;
    }
    return initTreasureBoxFromServer(&box);
}

// Must run after the server's records are in, since each of them overwrites the state. Only closed
// boxes change: with open level 30, a player of level 30 gets the box opened, one of level 29 does
// not.
void CMyseriousTreasureUIData::initOpenTreasureBoxInfo() {
    const CMyseriousTreasureBaseData* table = Tables::MyseriousTreasure();
    const int level = Data::PlayerLink().GetLevel();
    for (int i = 0; i < kBoxNum; ++i) {
        const SMyseriousTreasureBaseData* row = table ? table->GetMyseriousTreasureBaseData(i) : nullptr;
        if (row && m_aBoxes[i].cState == BOX_CLOSED && row->iOpenLevel <= level) m_aBoxes[i].cState = BOX_OPEN;
    }
}

void CMyseriousTreasureUIData::setSelectBox(int index) {
    if (index < 0 || index >= kBoxNum) {
        LogAssert("treasure box index out of range", "setSelectBox", __LINE__);
        return;
    }
    m_iSelectBox = index;
}

const GameNet::_STreasureBox* CMyseriousTreasureUIData::getBox(int index) const {
    return index >= 0 && index < kBoxNum ? &m_aBoxes[index] : nullptr;
}

void CMyseriousTreasureUIData::initializeReadyHero() { std::fill(std::begin(m_apReadyHero), std::end(m_apReadyHero), nullptr); }

void CMyseriousTreasureUIData::addHeroExplore(int slot, Data::CHero* hero) {
    if (slot < 0 || slot >= kHeroSlots) {
        LogAssert("explorer slot out of range", "addHeroExplore", __LINE__);
        return;
    }
    // The raw pointer is kept and later passed to GetHeroID, so the hero must stay alive until the
    // slot is replaced or cleared.
    m_apReadyHero[slot] = hero;
}

unsigned short CMyseriousTreasureUIData::getReadyHeroID(int slot) const {
    if (slot < 0 || slot >= kHeroSlots || !m_apReadyHero[slot]) return 0;
    return Data::PlayerLink().GetHeroID(m_apReadyHero[slot]);
}

void CMyseriousTreasureUIData::addTreasureBoxHero() {
    if (!selectedValid()) return;
    for (int i = 0; i < kHeroSlots; ++i) {
        // An empty slot leaves the box's stored id as it was instead of writing 0.
        if (m_apReadyHero[i]) m_aBoxes[m_iSelectBox].awHeroId[i] = getReadyHeroID(i);
    }
}

int CMyseriousTreasureUIData::getSelectBoxBaseDataID() const {
    const CMyseriousTreasureBaseData* table = Tables::MyseriousTreasure();
    const SMyseriousTreasureBaseData* row = table ? table->GetMyseriousTreasureBaseData(m_iSelectBox) : nullptr;
    return row ? row->iId : 0;
}

void CMyseriousTreasureUIData::setSelectBoxReceiveFinsh(unsigned char kind) {
    if (!selectedValid()) return;
    GameNet::_STreasureBox& box = m_aBoxes[m_iSelectBox];
    // Clearing the record releases its hero ids, which IsExploreHero would otherwise still match,
    // and ends the countdown. The box number becomes 0 too, so the box is known only by its index.
    box = GameNet::_STreasureBox{};
    box.cKind = kind;
    box.cState = BOX_RECEIVED;
}

void CMyseriousTreasureUIData::setSelectBoxExploring(uint32_t seconds) {
    if (!selectedValid()) return;
    m_aBoxes[m_iSelectBox].cState = BOX_EXPLORING;
    m_aBoxes[m_iSelectBox].dwLeftTime = seconds;
}

int CMyseriousTreasureUIData::RequiredProfession(int kind) {
    // Kinds 2, 4 and 6 require professions 1, 2 and 3; the other entries are 0, no restriction.
    static const int kProfession[] = {0, 0, 1, 0, 2, 0, 3};
    // Kinds beyond the table carry no restriction.
    return kind >= 0 && kind < 7 ? kProfession[kind] : 0;
}

// True for the captain, for a hero id stored in any box or ready slot, and for a hero whose race
// differs from the one the selected box requires. With box kind 4 the requirement is 2, so a hero
// of race 1 gives true.
bool CMyseriousTreasureUIData::IsExploreHero(unsigned short heroId) const {
    const Data::IPlayerLink& player = Data::PlayerLink();
    if (Data::CHero* captain = player.GetDeckHero(0)) {
        if (player.GetHeroID(captain) == heroId) return true;
    }
    const int kind = selectedValid() ? m_aBoxes[m_iSelectBox].cKind : 0;
    const int required = RequiredProfession(kind);
    const int race = Tables::HeroRace(heroId);
    for (const GameNet::_STreasureBox& box : m_aBoxes) {
        for (uint16_t id : box.awHeroId) {
            if (id != 0 && id == heroId) return true;
        }
        for (int slot = 0; slot < kHeroSlots; ++slot) {
            if (m_apReadyHero[slot] && getReadyHeroID(slot) == heroId) return true;
        }
        if (required != 0 && required != race) return true;
    }
    return false;
}

void CMyseriousTreasureUIData::TickCDTime(float dt) {
    m_fTickTime += dt;
    if (m_fTickTime < 1.0f) return;
    for (GameNet::_STreasureBox& box : m_aBoxes) {
        // Boxes already at 0 are skipped, so the finished state is set once, on the step from 1 to
        // 0.
        if (static_cast<int32_t>(box.dwLeftTime) > 0) {
            --box.dwLeftTime;
            if (box.dwLeftTime == 0) box.cState = BOX_EXPLORED;
        }
    }
    m_fTickTime = 0.0f;
}

bool CMyseriousTreasureUIData::PushLogData(int boxNumber, const GameNet::_STreasuryEventLog& log) {
    if (boxNumber < 1 || boxNumber > kBoxNum) {
        LOG_TRACE_INFO("PushLogData", __LINE__, "treasure log for box %d ignored", boxNumber);
        return false;
    }
    std::vector<GameNet::_STreasuryEventLog>& logs = m_avLogs[boxNumber - 1];
    // Inserted at the front, so the log pushed last is listed first.
    logs.insert(logs.begin(), log);
    return true;
}

// Returns a copy, which stays usable after ReleaseSelectTreasuryLog empties the stored list.
std::vector<GameNet::_STreasuryEventLog> CMyseriousTreasureUIData::getSelectTreasuryEventLog() const {
    return selectedValid() ? m_avLogs[m_iSelectBox] : std::vector<GameNet::_STreasuryEventLog>();
}

void CMyseriousTreasureUIData::ReleaseSelectTreasuryLog() {
    if (selectedValid()) m_avLogs[m_iSelectBox].clear();
}

// The shared object outlives a login, so whatever is not reset here would show up for the next
// role.
void CMyseriousTreasureUIData::ReleaseLoginData() {
    m_iSelectBox = 0;
    for (GameNet::_STreasureBox& box : m_aBoxes) box = GameNet::_STreasureBox{};
    initializeReadyHero();
    for (auto& logs : m_avLogs) logs.clear();
    m_fTickTime = 0.0f;
    m_cBoxInfoReceived = 0;
}

void TickTreasureCDTime(float dt) { CMyseriousTreasureUIData::getInstance()->TickCDTime(dt); }

}  // namespace Dunmarrow
