#pragma once
// The layout files of the plot-competition and consecutive-charge pages, with every widget the
// code looks up in them (EventLayouts::AllLayoutLookups lists the paths).

namespace Dunmarrow {

namespace PlotCompetitionLayout {
inline constexpr const char kFile[] = "json/plotCompetition.json";
inline constexpr const char kList[] = "5";
inline constexpr const char kCountdown[] = "2";
inline constexpr const char kManual[] = "4";
}  // namespace PlotCompetitionLayout

namespace ChargeSuccessionLayout {
inline constexpr const char kFile[] = "json/chargeSuccession.json";
inline constexpr const char kList[] = "5";
inline constexpr const char kCountdown[] = "2";
inline constexpr const char kGrandPanel[] = "6";
}  // namespace ChargeSuccessionLayout

}  // namespace Dunmarrow
