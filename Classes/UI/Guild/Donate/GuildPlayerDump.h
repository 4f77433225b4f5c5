#pragma once
// The guild's section of the host's `dump player`: the guild record, the role's guild words and
// one line per member or applicant in bag order.
#include <string>
#include <vector>

namespace Dunmarrow {

void DescribeGuild(std::vector<std::string>& out);

}  // namespace Dunmarrow
