#pragma once
// Configured rates that some table readers and rows apply. Start-up copies the configured
// values here before the resource thread starts; the defaults are the shipped configuration's.
namespace Dunmarrow {

struct STableSettings {
    int iVipCostRate = 50;               // VIP gift price = file value x this
    int iMoneyExchangeDiamandRate = 500;  // diamonds per money unit of a recharge pack
    int iMultipleCostRate = 50;           // grocery and gold purchase price factor
};

STableSettings& TableSettings();

}  // namespace Dunmarrow
