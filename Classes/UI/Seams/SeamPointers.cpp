// Every seam pointer starts null: the object it names is not built yet.
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/GiftSeams.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Seams/MoneySeams.h"

namespace Dunmarrow {

IMainBottomLayer2* g_pMainBottomLayer2 = nullptr;
IGiftData* g_pGiftData = nullptr;
IGiftLayer* g_pGiftLayer = nullptr;
ITopMoneyLayer* g_pTopMoneyLayer = nullptr;
IMoneyProductLayer* g_pMoneyProductLayer = nullptr;
IEventMainLayer* g_pEventMainLayer = nullptr;
IAuguryLayer* g_pAuguryLayer = nullptr;

namespace {
int (*g_prayWindowSource)() = nullptr;
}
void SetPrayWindowSource(int (*source)()) { g_prayWindowSource = source; }
int CurrentPrayWindowFromSource() { return g_prayWindowSource ? g_prayWindowSource() : -1; }

}  // namespace Dunmarrow
