/*
 * Defines the one shared loading fraction, which starts at zero.
 */
#include "UI/Common/LoadingWords.h"

namespace Dunmarrow {

float g_fLoadPercent = 0.0f;

}  // namespace Dunmarrow
