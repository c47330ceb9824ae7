#pragma once

#include <Platform/System/FrameSeal.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Platform {

class TSocketListener;

/// One end of a connected stream socket. Move-only; closes on destruction.
class TSocketStream
{
public:
    explicit TSocketStream(int fd);
    ~TSocketStream();
    TSocketStream(const TSocketStream&) = delete;
    TSocketStream& operator=(const TSocketStream&) = delete;

    /// Connects to a Unix-domain socket; null when nobody listens there.
    static std::unique_ptr<TSocketStream> ConnectUnix(const UString& path);
    /// Two connected ends of an unnamed Unix-domain stream; false when none can be made.
    static bool CreatePair(std::unique_ptr<TSocketStream>& first,
                           std::unique_ptr<TSocketStream>& second);
    /// Connects over TCP to a computer (name or IPv4 address) within the wait; null when
    /// nobody answered in time.
    static std::unique_ptr<TSocketStream>
    ConnectTcp(const UString& host, std::uint16_t port, std::uint32_t waitMs);

    /// The user id of the process at the other end, as the kernel vouches for it.
    std::optional<std::uint32_t> PeerUid() const;
    /// The dotted IPv4 address of a TCP peer; empty for another kind of socket.
    UString PeerAddress() const;
    /// False once the peer is gone.
    bool SendAll(std::span<const std::uint8_t> bytes);
    /// Appends what arrives within the wait: the count of bytes, 0 when nothing came in time,
    /// -1 when the peer closed or the connection broke.
    int Receive(std::vector<std::uint8_t>& bytes, std::uint32_t waitMs);
    void Close();

    /// From now on each SendAll travels as one sealed record and Receive hands over only the
    /// bytes of records that open; a record that does not open closes the stream, and
    /// Receive answers -1 with the reason in ProtectionFault.
    void Protect(std::unique_ptr<TFrameSeal> seal);
    bool Protected() const { return FSeal != nullptr; }
    /// Why the protected stream was closed; empty while it was not for that.
    UString ProtectionFault() const;

private:
    friend bool WaitForSockets(std::span<TSocketListener* const> listeners,
                               std::span<TSocketStream* const> streams,
                               std::uint32_t waitMs);
    bool SendRaw(std::span<const std::uint8_t> bytes);
    int ReceiveRaw(std::vector<std::uint8_t>& bytes, std::uint32_t waitMs);

    int FFd;
    std::unique_ptr<TFrameSeal> FSeal;
    /// Sealed bytes of a record that has not arrived whole.
    std::vector<std::uint8_t> FSealed;
};

/// A listening Unix-domain or TCP socket.
class TSocketListener
{
public:
    explicit TSocketListener(int fd, UString path);
    ~TSocketListener();
    TSocketListener(const TSocketListener&) = delete;
    TSocketListener& operator=(const TSocketListener&) = delete;

    /// Listens at the path (mode 0600), replacing what is there; the path appears only once
    /// it listens. The caller holds the lock that makes it the only server of the path. Null
    /// when that fails.
    static std::unique_ptr<TSocketListener> ListenUnix(const UString& path);
    /// Listens over TCP at an IPv4 address; port 0 lets the system choose one.
    static std::unique_ptr<TSocketListener> ListenTcp(const UString& address, std::uint16_t port);
    /// The TCP port listened at; 0 for a Unix-domain socket.
    std::uint16_t Port() const;
    /// The next client within the wait; null when none came.
    std::unique_ptr<TSocketStream> Accept(std::uint32_t waitMs);
    /// Every client waiting now, without waiting for more.
    std::vector<std::unique_ptr<TSocketStream>> AcceptWaiting();

private:
    friend bool WaitForSockets(std::span<TSocketListener* const> listeners,
                               std::span<TSocketStream* const> streams,
                               std::uint32_t waitMs);
    int FFd;
    UString FPath;
};

/// Waits until a listener has a client waiting or a stream has bytes or was closed, at most
/// the wait; false when nothing happened in time.
bool WaitForSockets(std::span<TSocketListener* const> listeners,
                    std::span<TSocketStream* const> streams,
                    std::uint32_t waitMs);

/// The user id of this process.
std::uint32_t CurrentUserId();

}  // namespace Platform
