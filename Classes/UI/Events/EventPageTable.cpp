/*
 * Maps each event kind to the factory that makes its page, in one array of std::function values
 * indexed by kind. RegisterEventPages copies the built-in rows into that array, so it has to run
 * before CreateEventPage can give a built-in page; a later RegisterEventPage for the same kind
 * replaces the row. Registration and lookup check the kind's range themselves, because the array
 * accessor does not.
 */
#include "UI/Events/EventPageTable.h"

#include "Core/Logger.h"
#include "UI/Events/AuguryLayer.h"
#include "UI/Events/ChargeSuccession.h"
#include "UI/Events/InnerAchieve.h"
#include "UI/Events/ExtraChargePage.h"
#include "UI/Events/FirstRechargeLayer.h"
#include "UI/Events/InitializeProgress.h"
#include "UI/Events/InnerEverydaySign.h"
#include "UI/Events/MonthCardLayer.h"
#include "UI/Events/PlotCompetition.h"
#include "UI/Events/PrayLayer.h"
#include "UI/Events/RewardLayer.h"

namespace Dunmarrow {
namespace Event {

namespace {

// The array is built on the first call, so it is ready however early a caller registers. An index
// outside 0 to 10 would read past it.
EventPageFactory& slot(int kind) {
    static EventPageFactory factories[kEventTypeCount];
    return factories[kind];
}

struct SPageRow {
    EventType kind;
    // A plain function pointer: a captureless lambda converts to it only when the return types
    // match exactly, hence the cast to the base class in each row.
    CInitializeProgress* (*create)();
};

// One row per page class built so far; the other kinds follow as their pages land.
const SPageRow kPageRows[] = {
    {ET_REWARD, [] { return static_cast<CInitializeProgress*>(CRewardLayer::create()); }},
    {ET_EVERYDAY_SIGN, [] { return static_cast<CInitializeProgress*>(CInnerEverydaySign::create()); }},
    {ET_PLOT_COMPETITION, [] { return static_cast<CInitializeProgress*>(CPlotCompetition::create()); }},
    {ET_CHARGE_SUCCESSION, [] { return static_cast<CInitializeProgress*>(CChargeSuccession::create()); }},
    {ET_ACHIEVE, [] { return static_cast<CInitializeProgress*>(CInnerAchieve::create()); }},
    {ET_FIRST_RECHARGE, [] { return static_cast<CInitializeProgress*>(CFirstRechargeLayer::create()); }},
    {ET_EACH_EXTRA_CHARGE, [] { return static_cast<CInitializeProgress*>(CEachExtraCharge::create()); }},
    {ET_TOTAL_EXTRA_CHARGE, [] { return static_cast<CInitializeProgress*>(CTotalExtraCharge::create()); }},
    {ET_MONTH_CARD, [] { return static_cast<CInitializeProgress*>(CMonthCardLayer::create()); }},
    {ET_PRAY, [] { return static_cast<CInitializeProgress*>(CPrayLayer::create()); }},
    {ET_AUGURY, [] { return static_cast<CInitializeProgress*>(CAuguryLayer::create()); }},
};

}  // namespace

void RegisterEventPages() {
    for (const SPageRow& row : kPageRows) RegisterEventPage(row.kind, row.create);
}

void RegisterEventPage(int kind, EventPageFactory factory) {
    if (!IsEventType(kind)) {
        LogAssert("RegisterEventPage", __FUNCTION__, __LINE__);
        return;
    }
    // An empty factory is accepted and leaves the kind without a page, as ClearEventPages does.
    slot(kind) = std::move(factory);
}

void ClearEventPages() {
    for (int kind = 0; kind < kEventTypeCount; ++kind) slot(kind) = nullptr;
}

// The range test must come first, since it keeps slot from being indexed with a bad kind.
bool HasEventPage(int kind) { return IsEventType(kind) && static_cast<bool>(slot(kind)); }

CInitializeProgress* CreateEventPage(int kind) {
    if (!HasEventPage(kind)) return nullptr;
    return slot(kind)();
}

}  // namespace Event
}  // namespace Dunmarrow
