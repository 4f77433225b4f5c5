#pragma once
// Story dialogues, world-notice templates and the report-buff rows.
#include <string>
#include <vector>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SPlotLine {
    int iSpeakerSlot = 0;  // 0, 1 (the player's side) or 2
    int iPortrait = 0;
    int aiUnused[2] = {};
    const char* szSpeakerName = nullptr;
    const char* szText = nullptr;
};

struct SPlotBaseData {
    int iPlotId = 0;   // mission x 100 + kind x 10 + sub value
    int iOrderNum = 0; // position in the file from 0; the story trigger may reset it
    int iMission = 0;
    int iKind = 0;     // the trigger point
    int iSubValue = 0;
    int iLineNum = 0;  // lines kept
    std::vector<SPlotLine> vLines;
};

// The text of a dialogue line as shown: its first 'x' replaced by the role's name.
std::string ReplaceFirstX(const char* text, const char* roleName);

class CPlotBaseDataList : public CProperty {
public:
    SPlotBaseData* GetPlotBaseByID(int id) { return m_rows.find(id); }
    const SPlotBaseData* GetPlotBaseByID(int id) const { return m_rows.find(id); }
    // Line slots per row, from the column count.
    int GetLineSlots() const { return m_iSlots; }
    const CKeyedRows<SPlotBaseData>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SPlotBaseData> m_rows;
    int m_iSlots = 0;
    int m_iIndexed = 0;
};

struct SWorldNoticePiece {
    int iKind = 0;  // 1 text, 2 player name, 3 number, 4 hero or equipment name
    const char* szText = nullptr;
};

struct SWorldNoticeData {
    int iType = 0;
    int iPieceNum = 0;  // pieces kept
    std::vector<SWorldNoticePiece> vPieces;
};

class CWorldNoticeDataList : public CProperty {
public:
    // The template of notice type 1..R; otherwise the failed-check line and null.
    const SWorldNoticeData* GetNoticeBaseByType(int type) const;
    int GetPieceSlots() const { return m_iSlots; }
    int GetNoticeNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SWorldNoticeData> m_rows;
    int m_iSlots = 0;
};

struct SReportBuffData {
    int iId = 0;
    int aiValue[3] = {};
};

class CReportBuffData : public CProperty {
public:
    // Row i for 0 <= i < R; otherwise the lookup error and the first row (null when empty).
    const SReportBuffData* GetReportBufDataByIndex(int i) const;
    const SReportBuffData* GetReportBufDataByID(int id) const { return m_rows.find(id); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SReportBuffData> m_rows;
};

}  // namespace Dunmarrow
