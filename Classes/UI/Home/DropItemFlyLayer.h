#pragma once
// The award fly-in: the awards just received, four a page, the icons of a page appearing one
// after the other; OK turns the page once the page has appeared, and after the last page the
// heroes among the awards go to the hero card preview. One instance; a new list restarts it.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "GameLogic/Net/AwardFunctions.h"

namespace eng::ui {
class ImageView;
}

namespace Dunmarrow {

namespace DropFlyLayout {
inline constexpr const char kFile[] = "json/jianglitips_001.json";
inline constexpr const char kPanel[] = "1";
inline constexpr const char kSlot1[] = "1/4";
inline constexpr const char kSlot2[] = "1/5";
inline constexpr const char kSlot3[] = "1/6";
inline constexpr const char kSlot4[] = "1/7";
inline constexpr const char kOkBtn[] = "1/9";
}  // namespace DropFlyLayout

class CDropItemFlyLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -2000;
    static constexpr int kSlots = 4;
    static constexpr int kEffect = 60;
    static constexpr int kSound = 28;
    static constexpr float kSlotStep = 180.0f;
    static constexpr float kFirstDelay = 0.15f;
    static constexpr float kNextDelay = 0.35f;
    static constexpr float kOkDelay = 0.45f;

    static CDropItemFlyLayer* create() { return eng::createAutoreleased<CDropItemFlyLayer>(); }
    CDropItemFlyLayer();
    ~CDropItemFlyLayer() override;
    bool init() override;
    void onExit() override;

    void SetItemInfo(const std::vector<GameNet::SShowRaiseHero>& awards);
    void BeginShowItemPic();
    void NextPageFunc(eng::ui::ImageView* slot, bool last);
    void SetBtnFuncEnable(float);
    void OkBtn();
    void ShowAnimationLingQu();

    int GetShowPage() const { return m_iShowPage; }
    int GetPageCount() const { return m_iPageCount; }
    bool IsOkEnabled() const { return m_bOkEnable != 0; }
    eng::ui::ImageView* GetSlot(int i) const { return i >= 0 && i < kSlots ? m_pSlots[i] : nullptr; }

private:
    std::vector<GameNet::SShowRaiseHero> m_entries;
    std::vector<GameNet::SShowRaiseHero> m_heroes;
    int32_t m_iShowPage = 0;
    int32_t m_iPageCount = 0;
    uint8_t m_bOkEnable = 1;
    eng::ui::ImageView* m_pSlots[kSlots] = {};
};
extern CDropItemFlyLayer* g_pDropItemFlyLayer;

// Plays the award sound, makes the one fly-in when none is open and shows the list on it.
void ShowDropItemFlyLayer(const std::vector<GameNet::SShowRaiseHero>& awards);

}  // namespace Dunmarrow
