#pragma once
// The summon result show: after the opening effect the awards fly in one card at a time from
// the top, spinning and growing into the centre slot (one draw) or into a grid of ten (ten
// draws). A hero card hands over to the hero card preview, which continues the show when it
// closes. A tap once every card is shown closes the layer.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "engine/geometry.h"

namespace eng::ui {
class ImageView;
}

namespace Dunmarrow {

struct SHeroBaseData;
struct SEquipBaseData;
struct SItemBaseData;

class CCallHeroFirstStatgeAnimationLayer : public CGameBaseLayer {
public:
    // The award's whole count is kept: a card never shows a count cut to its low byte.
    struct SDropLottery {
        uint8_t byKind = 0;
        uint32_t dwCount = 0;
        uint8_t byAlreadyOwned = 0;
        const SHeroBaseData* hero = nullptr;    // kinds 1 and 7
        const SEquipBaseData* equip = nullptr;  // kinds 3 and 8
        const SItemBaseData* item = nullptr;    // kind 2
    };

    static constexpr int kPriority = -500;
    static constexpr int kOpenEffect = 38;
    static constexpr int kOpenSound = 33;
    static constexpr int kOpenEffectTag = 100;
    static constexpr int kCardTagBase = 200;
    static constexpr int kSlots = 10;
    static constexpr float kFirstCardShare = 0.6f;
    static constexpr float kOneDrawSeconds = 0.2f;
    static constexpr float kTenDrawSeconds = 0.1f;
    static const eng::Vec2 kStart;               // (375, 869)
    static const eng::Vec2 kSlotPoints[kSlots];  // 0-4 at y 627, 5-9 at y 424
    static constexpr int kCentreSlot = 2;
    static const eng::Color3B kHeroNameColor;    // (201, 0, 255)
    static const eng::Color3B kNewHeroNameColor; // (107, 107, 107)

    static CCallHeroFirstStatgeAnimationLayer* ShareCallFirstStatgeAnimationInstance();
    static CCallHeroFirstStatgeAnimationLayer* create() {
        return eng::createAutoreleased<CCallHeroFirstStatgeAnimationLayer>();
    }
    CCallHeroFirstStatgeAnimationLayer();
    ~CCallHeroFirstStatgeAnimationLayer() override;
    bool init() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    void InitShowData(const std::vector<GameNet::SNetDropLottery>& awards);
    void ShowEquipPicMoveMent(float);
    void CreateEquipImagePic();
    void EquipPicMoveEndCallBack();
    void ContinueShowPic();

    // The card of entry i (tag 200 + i), null when not made.
    eng::ui::ImageView* GetCard(int i) const;
    bool IsShowComplete() const { return m_entries.empty(); }
    int GetNextIndex() const { return m_iNextIndex; }
    bool IsTen() const { return m_bTen; }
    float GetFirstCardDelay() const { return m_fFirstDelay; }

private:
    std::vector<SDropLottery> m_entries;
    int m_iNextIndex = 0;
    bool m_bTen = false;
    bool m_bHeroShown = false;
    float m_fFirstDelay = 0;
};
extern CCallHeroFirstStatgeAnimationLayer* _pCallFirstStatgeAnimationInstance;

}  // namespace Dunmarrow
