#pragma once
// The one TCP socket of the transport: name lookup (IPv4 or IPv6), connect, options, a bounded
// wait for readability and whole-buffer sends. Every failure throws NetException. Used by the
// network thread only.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {
namespace Net {

class BSDSocket {
public:
    BSDSocket() = default;
    ~BSDSocket() = default;  // the transport unit closes the socket before
    BSDSocket(const BSDSocket&) = delete;
    BSDSocket& operator=(const BSDSocket&) = delete;

    void Initialize() { m_socket = -1; }
    // Looks up hostName (useHostName != 0) or address, prefers the first IPv6 result, else the
    // last IPv4 one, connects and sets the options.
    void CreateSmartSocket(const char* address, const char* hostName, uint16_t port, int useHostName);
    void Create(int family, int type, int protocol);
    void Connect(const char* numericAddress, uint16_t port);
    void ConnectIpV6(const char* numericAddress, uint16_t port);
    void InitializeOpt();
    // True only when data (or the end of the stream) can be read within the wait.
    bool InitializeRecv(int milliseconds);
    long Recv(void* buffer, size_t size, int flags);
    // Takes one byte of urgent data off the socket, without waiting; false when none is there.
    bool RecvUrgent();
    // Sends every byte (never raises SIGPIPE); a call that returns 0 or fails throws code 9.
    long Send(const void* buffer, size_t length, int flags);
    void Close();
    bool Valid() const { return m_socket != -1; }
    static int GetError();
    int Handle() const { return m_socket; }

    [[noreturn]] static void throwNetException(const char* message, int code);

private:
    int m_socket = -1;
};

}  // namespace Net
}  // namespace Dunmarrow
