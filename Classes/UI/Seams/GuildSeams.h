#pragma once
// The guild screens as the guild handlers call them: the guild list, the congress hall, the
// member card, the guild home, the donation place and the guild shop list. Null while the
// object does not exist.
#include <vector>

namespace eng {
class Node;
}

namespace Dunmarrow {
namespace GameNet {
struct _SSCGuildListData;
}

class IAllianceApplicationList {
public:
    virtual ~IAllianceApplicationList() = default;
    virtual void RecvMoreApplyInfo(const std::vector<GameNet::_SSCGuildListData>& guilds) = 0;
    virtual void RecvNameSearchInfo(const std::vector<GameNet::_SSCGuildListData>& guilds) = 0;
    // The screen's layout root (the guild rows keep a press off its "more" button); null: none.
    virtual const eng::Node* GetLayoutNode() const { return nullptr; }
};
extern IAllianceApplicationList* g_pAllianceApplicationList;

class ICongressHallLayer {
public:
    virtual ~ICongressHallLayer() = default;
    // The hall is in the running scene (it may exist detached).
    virtual bool IsRunning() const = 0;
    virtual void RecvMemberMsg() = 0;
    virtual void RecvApplicantMsg() = 0;
    virtual void RecvAllianceRankMsg(const std::vector<GameNet::_SSCGuildListData>& guilds) = 0;
};
extern ICongressHallLayer* g_pCongressHallLayer;

class ITopMemberTipsLayer {
public:
    virtual ~ITopMemberTipsLayer() = default;
    // Closes the card when its member is gone.
    virtual void RemoveLayerByServerDeleMember() = 0;
};
extern ITopMemberTipsLayer* g_pTopMemberTipsLayer;

class IAllianceHomeLayer {
public:
    virtual ~IAllianceHomeLayer() = default;
    virtual void SetLayerInfo() = 0;
};
extern IAllianceHomeLayer* g_pAllianceHomeLayer;

class IDonatePlace {
public:
    virtual ~IDonatePlace() = default;
    virtual void SetDonatePlaceInfo() = 0;
    virtual void RecvBoxMsg() = 0;
};
extern IDonatePlace* g_pDonatePlace;

class IAllianceShopListLayer {
public:
    virtual ~IAllianceShopListLayer() = default;
    virtual void RecvBuyMsg() = 0;
};
extern IAllianceShopListLayer* g_pAllianceShopListLayer;

}  // namespace Dunmarrow
