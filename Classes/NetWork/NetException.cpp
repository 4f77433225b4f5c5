/*
 * Defines the shared error texts that are passed to NetException beside a numeric code. The
 * include matters for linking: a const pointer is local to its source file unless an earlier
 * extern declaration, here from the header, makes it visible elsewhere.
 */
#include "NetWork/NetException.h"

namespace Dunmarrow {
namespace Net {

DM_IMPLEMENT_EXCEPTION(NetException, ::Dunmarrow::IOException, "Net Exception")

const char* const kNetErrCreateSocket = "Create socket failed!";
// InitializeOpt throws this with code 2, which Create also uses, so only the text separates the
// two cases.
const char* const kNetErrInvalidSocket = "Invalid Socket handle";
const char* const kNetErrPeerClosed = "Failed to read socket. Will Disconnect Server";
const char* const kNetErrFrameTooLong = "Parse NetWork Packet out of range. decoded";
const char* const kNetErrReadFailed = "Failed to read socket.";
const char* const kNetErrSetSockOpt = "setsockopt error";
const char* const kNetErrSendFailed = "send data failed!";
const char* const kNetErrConnect = "Connect Socket handle failed!";
const char* const kNetErrReadKey = "ReadKey-error";
const char* const kNetErrPacketTooLong = "[BSDSocket]. package data error!";
const char* const kNetErrBadStream = "Received frames cannot be read (wrong key or broken stream). Will Disconnect Server";
const char* const kNetErrOther = "other network exceptions";

}  // namespace Net
}  // namespace Dunmarrow
