#pragma once
// Every layout file of the home screens' library with the widgets the code looks up in it, in
// the paths of LoginLayouts::FindWidget. The code and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {
namespace HomeLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
// The home pop-ups' layouts: the system menu, the function-unlock notice and the award fly-in.
const std::vector<LoginLayouts::SLayoutLookups>& PopupLayoutLookups();

}  // namespace HomeLayouts
}  // namespace Dunmarrow
