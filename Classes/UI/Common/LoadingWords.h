#pragma once
// The shared loading fraction the logo screen's bar shows, beside the counters of the tables
// (Data/doc/Property.h) and of the sound preload (Event/cb/GameSound.h) it is computed from.
namespace Dunmarrow {

extern float g_fLoadPercent;  // 0.0 to 1.0 (the table phase can pass 1 near its end)

}  // namespace Dunmarrow
