#pragma once
// Every layout file of the stage result screens with the widgets the code looks up in it, in the
// paths of LoginLayouts::FindWidget. The code and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {
namespace ResultLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();

}  // namespace ResultLayouts
}  // namespace Dunmarrow
