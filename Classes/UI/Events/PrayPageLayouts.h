#pragma once
// The pray and augury pages' layout files and the widgets their code looks up (the layout
// test reads them through EventLayouts::AllLayoutLookups).
#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace PrayLayout {
inline constexpr const char kFile[] = "json/qidao_layer.json";
inline constexpr const char kPrayBtn[] = "2";
}  // namespace PrayLayout

namespace AuguryLayout {
inline constexpr const char kFile[] = "json/zhanbu_layer.json";
inline constexpr const char kAuguryBtn[] = "2";
inline constexpr const char kChargesLabel[] = "3";
inline constexpr const char kCountdownLabel[] = "4";
}  // namespace AuguryLayout

}  // namespace Dunmarrow
