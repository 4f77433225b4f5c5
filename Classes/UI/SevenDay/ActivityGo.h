#pragma once
// The Go button of a carnival task or a limited-time reward: where a task type leads. Shared by
// both pop-ups, which close after it unless it was refused.
namespace Dunmarrow {

enum class EGoResult { Went, Refused, Nothing };

// Type 3 before the second big chapter is refused with tip 91; a type without a jump does
// nothing. Either way the caller's pop-up decides whether it stays (only Refused keeps it).
EGoResult GoByActivityTaskType(int type);

}  // namespace Dunmarrow
