#pragma once
// The present detail: one present's content and attachments with its claim button. It keeps
// the present's id, not its place in the store: a pushed present re-sorts the store while the
// detail is open, and the claim must still name the present shown.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CMailBoxLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -1021;

    // The open detail, or a new one on the root scene's first overlay node.
    static CMailBoxLayer* ShareMailBoxInstance();
    static CMailBoxLayer* create() { return eng::createAutoreleased<CMailBoxLayer>(); }
    CMailBoxLayer();
    ~CMailBoxLayer() override;
    bool init() override;
    void onExit() override;

    // Shows store position `index`; beyond the store nothing more (and nothing to claim).
    void SetMailBoxInfo(int index);
    // Sends (8,1) with the shown present's id and books the claim in the store and the box.
    void BtnLingQu();
    void BtnClose();

    bool HasPresent() const { return m_bHasPresent; }
    uint64_t PresentId() const { return m_qwPresentId; }

private:
    bool m_bHasPresent = false;
    uint64_t m_qwPresentId = 0;
};

extern CMailBoxLayer* g_pMailBoxLayer;

}  // namespace Dunmarrow
