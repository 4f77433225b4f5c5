#pragma once
// The gift (present and mail) data singleton and the gift box pop-up, as the present handler
// calls them. Both null until the gift screens exist; the data's owner sets its pointer for the
// whole run, the box sets its own while it exists.
namespace Dunmarrow {
namespace GameNet {
struct _SSCPresent_Login;
}

class IGiftData {
public:
    virtual ~IGiftData() = default;
    virtual void initializeData() = 0;
    // Appends a copy; sorts when sort is 1.
    virtual void addGiftData(const GameNet::_SSCPresent_Login& record, int sort) = 0;
    virtual void SortMailGift() = 0;
    // A stored present is not yet received (the menu's dot).
    virtual bool IsCanReadMail() const { return false; }
};
extern IGiftData* g_pGiftData;

class IGiftLayer {
public:
    virtual ~IGiftLayer() = default;
    // The (8,1) reply: the box applies its pending claim, then refreshes.
    virtual void RecvGiftBagMsgFromServer() = 0;
    // A pushed present or the end of a login batch: a refresh that leaves a pending claim to
    // its reply (default: the full refresh).
    virtual void ReloadGiftBag() { RecvGiftBagMsgFromServer(); }
    // False while another screen covers the box: a pushed mail then leaves it as it is.
    virtual bool IsGiftLayerRunning() const { return true; }
};
extern IGiftLayer* g_pGiftLayer;

}  // namespace Dunmarrow
