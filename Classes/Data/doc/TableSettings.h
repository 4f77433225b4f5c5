#pragma once
// The configured rates that table readers and rows apply, in one place. Start-up fills them
// from the configuration once, before the resource thread starts; the readers and rows only
// read them afterwards. The defaults are the shipped configuration's.
namespace Dunmarrow {

struct STableSettings {
    int iCallCostRate = 2;                // jewel summon prices are multiplied by it
    int iLevelUpExpRate = 100;            // percentage applied to the experience of each player level
    int iPlatformType = 2;                // which of the sound table's three file names is kept
    int iVipCostRate = 50;                // VIP gift price = file value x this
    int iMoneyExchangeDiamandRate = 500;  // diamonds per money unit of a recharge pack
    int iMultipleCostRate = 50;           // grocery, stamina and gold purchase price factor
};

// The game's one set. Written on the main thread before the resource thread starts.
STableSettings& TableSettings();

}  // namespace Dunmarrow
