#include "UI/SevenDay/LoadRegistration.h"

#include "Data/doc/GameDataManager.h"
#include "Engine/GameEngine.h"

namespace Dunmarrow {

bool LoadIsIdle() { return !Engine::isResourceThreadRunning(); }

// Read only while no load runs: the manager pointer is the resource thread's until then.
bool TablesAreLoaded() { return LoadIsIdle() && GGameDataMgr && GGameDataMgr->IsLoaded(); }

ERegistration RegistrationOnCreate() {
    if (!LoadIsIdle()) return ERegistration::AfterLoad;
    return TablesAreLoaded() ? ERegistration::Now : ERegistration::ByLoad;
}

}  // namespace Dunmarrow
