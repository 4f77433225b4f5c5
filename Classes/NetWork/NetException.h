#pragma once
// The transport's one error type: a code 2..14 and a text, thrown inside a step of the network
// thread and handed to the error callback as code and display text.
#include "Core/Exception.h"

namespace Dunmarrow {
namespace Net {

DM_DECLARE_EXCEPTION(NetException, ::Dunmarrow::IOException)

enum ENetErrorCode {
    NEC_CreateSocket = 2,      // also "Invalid Socket handle"
    NEC_PeerClosed = 3,
    NEC_FrameTooLong = 4,
    NEC_ReadFailedPerm = 6,    // read failed with errno 1 or 2
    NEC_ReadFailed = 7,
    NEC_SetSockOpt = 8,
    NEC_SendFailed = 9,
    NEC_ConnectFailed = 10,
    NEC_ReadKey = 11,
    NEC_PacketTooLong = 12,
    NEC_BadStream = 13,        // more than a few frames in a row could not be read
    NEC_Other = 14,
};

// The texts that go with each code.
extern const char* const kNetErrCreateSocket;   // "Create socket failed!"
extern const char* const kNetErrInvalidSocket;  // "Invalid Socket handle"
extern const char* const kNetErrPeerClosed;
extern const char* const kNetErrFrameTooLong;
extern const char* const kNetErrReadFailed;
extern const char* const kNetErrSetSockOpt;
extern const char* const kNetErrSendFailed;
extern const char* const kNetErrConnect;
extern const char* const kNetErrReadKey;
extern const char* const kNetErrPacketTooLong;
extern const char* const kNetErrBadStream;
extern const char* const kNetErrOther;

}  // namespace Net
}  // namespace Dunmarrow
