/*
 * Start-up builds the checksum table and then loads the key-block key, logging once both calls
 * have returned; exit only writes a log line.
 */
#include "NetWork/Network.h"

#include "Core/Logger.h"
#include "NetWork/NetCrc.h"
#include "NetWork/NetKeySetting.h"

namespace Dunmarrow {
namespace Net {

void initializeNetwork() {
    initCRC32Table();
    loadKeyBlockKey();
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "initialize Network Successful!");
}

void uninitializeNetwork() { LOG_TRACE_INFO(__FUNCTION__, __LINE__, "uninitialize Network!"); }

}  // namespace Net
}  // namespace Dunmarrow
