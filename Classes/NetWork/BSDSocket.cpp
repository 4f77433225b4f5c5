/*
 * Opens a TCP connection, moves bytes over it and turns failures of setup and sending into a
 * logged NetException. CreateSmartSocket is the whole setup path: it resolves a name, then runs
 * Create, one of the two connect methods and InitializeOpt in that order, since each step works on
 * the descriptor that Create left in m_socket. After that InitializeRecv waits for input, Recv
 * reads it and Send writes; a failed read is left to the caller. An m_socket of -1 means that
 * there is no socket.
 */
#include "NetWork/BSDSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>

#include "Core/Logger.h"
#include "NetWork/NetException.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace Net {

namespace {

// A connect that a signal interrupts goes on in the background (POSIX): wait for its outcome
// rather than report a failed connect for a connection that is being made.
bool connectWhole(int fd, const sockaddr* address, socklen_t length) {
    if (::connect(fd, address, length) == 0) return true;
    if (errno != EINTR) return false;
    pollfd pfd{fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&pfd, 1, -1);  // the system's connect time-out still ends it
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    // Writable only means that the attempt is over, refused or not; SO_ERROR tells which.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return false;
    if (error != 0) {
        // getsockopt delivers the connect's failure in error, but throwNetException logs errno, so
        // it is copied there.
        errno = error;
        return false;
    }
    return true;
}

}  // namespace

// The logged socket error is whatever errno holds on entry; a library call made between the
// failure and this one can replace it.
void BSDSocket::throwNetException(const char* message, int code) {
    eng::Console::writef("BSDSocket:socket err =%d, exception err = %d, desc = %s", GetError(), code,
                         message);
    throw NetException(message, code);
}

int BSDSocket::GetError() { return errno; }

void BSDSocket::CreateSmartSocket(const char* address, const char* hostName, uint16_t port,
                                  int useHostName) {
    const char* lookup = useHostName ? hostName : address;
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    std::string chosen;
    int family = 0;
    // A null or empty name skips the lookup and ends in the connect error below, as a failed
    // lookup does.
    if (lookup && *lookup && ::getaddrinfo(lookup, nullptr, &hints, &results) == 0) {
        for (addrinfo* ai = results; ai; ai = ai->ai_next) {
            char text[INET6_ADDRSTRLEN] = {0};
            if (ai->ai_family == AF_INET) {
                auto* sa = reinterpret_cast<sockaddr_in*>(ai->ai_addr);
                if (::inet_ntop(AF_INET, &sa->sin_addr, text, sizeof text)) {
                    chosen = text;
                    // No break here: a later result may still replace this one. For IPv4 A, IPv4
                    // B, IPv6 C the choice is C; without C it is B. Only the chosen address is
                    // tried.
                    family = AF_INET;
                }
            } else if (ai->ai_family == AF_INET6) {
                auto* sa = reinterpret_cast<sockaddr_in6*>(ai->ai_addr);
                if (::inet_ntop(AF_INET6, &sa->sin6_addr, text, sizeof text)) {
                    chosen = text;
                    family = AF_INET6;
                    break;  // an IPv6 address wins
                }
            }
        }
    }
    // chosen holds its own copy of the text, so the list can go before the connect steps, which
    // may throw.
    if (results) ::freeaddrinfo(results);

    if (family == AF_INET) {
        Create(AF_INET, SOCK_STREAM, 0);
        Connect(chosen.c_str(), port);
    } else if (family == AF_INET6) {
        Create(AF_INET6, SOCK_STREAM, 0);
        ConnectIpV6(chosen.c_str(), port);
    } else {
        eng::Console::writef("BSDSocket: create socket failed,{Ip=%s,Port=%u}", lookup ? lookup : "",
                             static_cast<unsigned>(port));
        throwNetException(kNetErrConnect, NEC_ConnectFailed);
    }
    InitializeOpt();
}

void BSDSocket::Create(int family, int type, int protocol) {
    // Overwriting m_socket while it still held an open descriptor would leak that descriptor.
    Close();
    m_socket = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (m_socket < 0) {
        m_socket = -1;
        throwNetException(kNetErrCreateSocket, NEC_CreateSocket);
    }
    Logger::LogInfo("BSDSocket::Create Success!");
}

void BSDSocket::Connect(const char* numericAddress, uint16_t port) {
    sockaddr_in sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    // inet_pton returns 1 only for valid address text; otherwise the connect is skipped. After a
    // throw the socket stays open in m_socket until Close or the next Create.
    if (::inet_pton(AF_INET, numericAddress, &sa.sin_addr) != 1 ||
        !connectWhole(m_socket, reinterpret_cast<sockaddr*>(&sa), sizeof sa)) {
        throwNetException(kNetErrConnect, NEC_ConnectFailed);
    }
    Logger::LogInfo("[BSDSocket]Connect successfully{Ip=%s,Port=%d}", numericAddress, port);
}

// The socket must come from Create with AF_INET6, just as Connect needs one made with AF_INET.
void BSDSocket::ConnectIpV6(const char* numericAddress, uint16_t port) {
    sockaddr_in6 sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sin6_family = AF_INET6;
    sa.sin6_port = htons(port);
    if (::inet_pton(AF_INET6, numericAddress, &sa.sin6_addr) != 1 ||
        !connectWhole(m_socket, reinterpret_cast<sockaddr*>(&sa), sizeof sa)) {
        throwNetException(kNetErrConnect, NEC_ConnectFailed);
    }
    Logger::LogInfo("[BSDSocket]Connect IpV6 successfully{Ip=%s,Port=%d}", numericAddress, port);
}

void BSDSocket::InitializeOpt() {
    if (!Valid()) throwNetException(kNetErrInvalidSocket, NEC_CreateSocket);
    const int on = 1;
    // Seconds and microseconds: a send may block for 5 s and a receive for 3 s. A call that times
    // out with nothing moved returns -1, on which Send throws and which Recv hands to its caller.
    const timeval sendWait{5, 0};
    const timeval recvWait{3, 0};
    const int bufferSize = 32768;
    if (::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &sendWait, sizeof sendWait) != 0 ||
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &recvWait, sizeof recvWait) != 0 ||
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize) != 0 ||
        ::setsockopt(m_socket, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize) != 0) {
        throwNetException(kNetErrSetSockOpt, NEC_SetSockOpt);
    }
}

// A wait of 0 only checks the present state; a negative one has no time limit.
bool BSDSocket::InitializeRecv(int milliseconds) {
    if (!Valid()) return false;
    pollfd pfd{m_socket, POLLIN | POLLPRI, 0};
    int ready;
    do {
        ready = ::poll(&pfd, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    // A hang-up or error counts as readable: the read that follows reports it.
    return ready > 0 && (pfd.revents & (POLLIN | POLLPRI | POLLHUP | POLLERR)) != 0;
}

// Returns the count of bytes read, which may be less than size, 0 at the end of the stream, or a
// negative value with the reason in errno.
long BSDSocket::Recv(void* buffer, size_t size, int flags) {
    long n;
    do {
        n = ::recv(m_socket, buffer, size, flags);
    } while (n < 0 && errno == EINTR);
    return n;
}

bool BSDSocket::RecvUrgent() {
    if (!Valid()) return false;
    unsigned char byte;
    long n;
    do {
        n = ::recv(m_socket, &byte, 1, MSG_OOB | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    return n == 1;
}

long BSDSocket::Send(const void* buffer, size_t length, int flags) {
    const char* p = static_cast<const char*>(buffer);
    size_t sent = 0;
    while (sent < length) {
        // The kernel may take only part of the data. Of 1000 bytes it may accept 600; the next
        // turn then sends 400 from p + 600. A length of 0 makes no call and returns 0.
        long n = ::send(m_socket, p + sent, length - sent, flags | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throwNetException(kNetErrSendFailed, NEC_SendFailed);
        sent += static_cast<size_t>(n);
    }
    return static_cast<long>(sent);
}

void BSDSocket::Close() {
    if (m_socket != -1) {
        ::close(m_socket);
        // Marks the socket as gone, so a second Close does nothing and cannot close a descriptor
        // number that has since been reused.
        m_socket = -1;
    }
}

}  // namespace Net
}  // namespace Dunmarrow
