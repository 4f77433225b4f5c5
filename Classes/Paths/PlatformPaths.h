#pragma once
// Where the game keeps its files and which kind of device it runs on.
namespace Dunmarrow {
namespace Platform {

constexpr unsigned kRootPathSize = 256;
extern char g_RootWritePath[kRootPathSize];  // the engine's writable directory, ending in "/"
extern char g_RootFullPath[kRootPathSize];   // g_RootWritePath + "Res/"
extern int g_iPlatformType;                  // 1 Windows, 2 Android, 3 iOS

}  // namespace Platform
}  // namespace Dunmarrow
