#include "Paths/PlatformPaths.h"

namespace Dunmarrow {
namespace Platform {

// Filled by the bridge's initializeRootPath at start; the saved files read them.
char g_RootWritePath[kRootPathSize] = {};
char g_RootFullPath[kRootPathSize] = {};
int g_iPlatformType = 2;

}  // namespace Platform
}  // namespace Dunmarrow
