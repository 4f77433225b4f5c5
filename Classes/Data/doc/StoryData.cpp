/*
 * Loads dialogues, world notices and report buffs. Dialogue and notice rows have a variable number
 * of slots, worked out from the column count before any row is read; each row then says how many
 * slots it uses, and the rest are skipped. Dialogues are found by an id composed from three
 * columns, notices by their position in the file, and report buffs by either position or id.
 */
#include "Data/doc/StoryData.h"

#include <cstring>

#include "Core/Logger.h"

namespace Dunmarrow {

namespace {

int clampCount(int n, int max) { return n < 0 ? 0 : (n > max ? max : n); }

}  // namespace

// Only the first 'x' is replaced, wherever it stands in the text. A null role name removes it, and
// a null text gives an empty string.
std::string ReplaceFirstX(const char* text, const char* roleName) {
    if (!text) return std::string();
    std::string out(text);
    const size_t at = out.find('x');
    if (at != std::string::npos) out.replace(at, 1, roleName ? roleName : "");
    return out;
}

// ---- story dialogues ----

void CPlotBaseDataList::readBuffer() {
    const int columns = GetColumnNum();
    // Four leading columns are followed by six per slot, so 22 columns mean (22 - 4) / 6 = 3
    // slots.
    if (columns < 4 || (columns - 4) % 6 != 0) LogAssert(nullptr, "readBuffer", 12);
    m_iSlots = columns > 4 ? (columns - 4) / 6 : 0;
    m_rows.reserveFor(GetReservableRows(static_cast<size_t>(4 + 6 * m_iSlots) * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SPlotBaseData r;
        r.iOrderNum = i;
        int lineCount = 0;
        ReadInteger(r.iMission);
        ReadInteger(r.iKind);
        ReadInteger(r.iSubValue);
        ReadInteger(lineCount);
        // Mission 12, kind 3, sub value 1 gives 1200 + 30 + 1 = 1231. Kind 2 with sub value 11
        // gives 1231 as well, so ids are distinct only while the parts stay in their digits. The
        // sum is formed in long long, before WrapInt reduces it.
        r.iPlotId = WrapInt(static_cast<long long>(r.iMission) * 100 + static_cast<long long>(r.iKind) * 10 + r.iSubValue);
        // More lines than the file has slots for cannot be read; keep what the slots hold.
        r.iLineNum = clampCount(lineCount, m_iSlots);
        r.vLines.reserve(static_cast<size_t>(r.iLineNum));
        for (int s = 0; s < m_iSlots; ++s) {
            // Unused slots still occupy four integers and two strings, which must be passed over
            // or the next row would start in the wrong place.
            if (s >= r.iLineNum) {
                SkipInteger(4);
                SkipString(2);
                continue;
            }
            SPlotLine line;
            ReadInteger(line.iSpeakerSlot);
            ReadInteger(line.iPortrait);
            ReadInteger(line.aiUnused[0]);
            ReadInteger(line.aiUnused[1]);
            ccReadString2Charbuffer(line.szSpeakerName);
            ccReadString2Charbuffer(line.szText);
            r.vLines.push_back(line);
        }
        // This test must precede add, which would itself make the id findable.
        if (!m_rows.find(r.iPlotId)) ++m_iIndexed;
        m_rows.add(r, r.iPlotId);
    }
    // Fewer indexed ids than rows means that some id occurred twice.
    if (m_iIndexed < m_rows.size()) {
        LOG_TRACE_INFO("readBuffer", 60, "%s", "error data");
        LogAssert("error data", "readBuffer", 60);
    }
}

// ---- world notices ----

void CWorldNoticeDataList::readBuffer() {
    const int columns = GetColumnNum();
    // Two leading columns, then a kind and a text per piece: 8 columns give 3 slots.
    m_iSlots = columns > 2 ? (columns - 2) / 2 : 0;
    m_rows.reserveFor(GetReservableRows(static_cast<size_t>(2 + 2 * m_iSlots) * 4));
    char scratch[512];
    for (int i = 0; i < GetRowNum(); ++i) {
        SWorldNoticeData r;
        int pieceCount = 0;
        ReadInteger(r.iType);
        ReadInteger(pieceCount);
        r.iPieceNum = clampCount(pieceCount, m_iSlots);
        r.vPieces.reserve(static_cast<size_t>(r.iPieceNum));
        for (int s = 0; s < m_iSlots; ++s) {
            if (s >= r.iPieceNum) {
                SkipInteger();
                ccReadString2Addr(scratch);
                continue;
            }
            SWorldNoticePiece piece;
            ReadInteger(piece.iKind);
            ccReadString2Charbuffer(piece.szText);
            r.vPieces.push_back(piece);
        }
        // Notice types 2 and 3 use their third piece as a format for one localized text.
        const int type = i + 1;
        // The type tested is the row's position plus one, the same number GetNoticeBaseByType
        // takes, and not the iType column.
        if ((type == 2 || type == 3) && r.vPieces.size() > 2) {
            r.vPieces[2].szText = CheckTableFormat(r.vPieces[2].szText, 's', 1, "WorldNotice", type);
        }
        m_rows.push(r);
    }
}

const SWorldNoticeData* CWorldNoticeDataList::GetNoticeBaseByType(int type) const {
    // The unsigned subtraction turns type 0 into the largest value, so one comparison refuses
    // zero, negative and too large types.
    if (static_cast<unsigned>(type) - 1u >= static_cast<unsigned>(m_rows.size())) {
        LogAssert(nullptr, "GetNoticeBaseByType", 121);
        return nullptr;
    }
    return m_rows.byNumber(type);
}

// ---- report buffs ----

void CReportBuffData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(16));
    for (int i = 0; i < GetRowNum(); ++i) {
        SReportBuffData r;
        ReadInteger(r.iId);
        for (int& v : r.aiValue) ReadInteger(v);
        m_rows.add(r, r.iId);
    }
}

const SReportBuffData* CReportBuffData::GetReportBufDataByIndex(int i) const {
    // After a miss the caller receives row 0, which it cannot tell from a real hit by the pointer
    // alone.
    if (const SReportBuffData* row = m_rows.at(i)) return row;
    LogTableMiss(i, "GetReportBufDataByIndex", 38);
    return m_rows.at(0);
}

}  // namespace Dunmarrow
