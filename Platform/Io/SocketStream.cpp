#include "SocketStream.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform {

namespace {

bool MakeAddress(const UString& path, sockaddr_un& address)
{
    const std::string utf8 = UStringToUtf8(path);
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (utf8.empty() || utf8.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, utf8.data(), utf8.size());
    return true;
}

bool WaitFor(int fd, short events, std::uint32_t waitMs)
{
    pollfd entry{fd, events, 0};
    int result;
    do
        result = ::poll(&entry, 1, static_cast<int>(waitMs));
    while (result < 0 && errno == EINTR);
    return result > 0;
}

bool WaitReadable(int fd, std::uint32_t waitMs)
{
    return WaitFor(fd, POLLIN, waitMs);
}

// Non-blocking, so that taking every waiting client ends when none is left; the queue as
// long as the system allows, so that a burst of clients waits there to be taken or refused.
bool ListenWaiting(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0
           && ::listen(fd, SOMAXCONN) == 0;
}

// One attempt at one address, given up after the wait so that an unreachable computer does
// not hold the caller for the system's minutes.
int ConnectWithin(const addrinfo& candidate, std::uint32_t waitMs)
{
    const int fd =
        ::socket(candidate.ai_family, candidate.ai_socktype | SOCK_CLOEXEC, candidate.ai_protocol);
    if (fd < 0)
        return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    bool connected = ::connect(fd, candidate.ai_addr, candidate.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS && WaitFor(fd, POLLOUT, waitMs)) {
        int error = 0;
        socklen_t size = sizeof(error);
        connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    if (!connected) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, flags);
    return fd;
}

}  // namespace

TSocketStream::TSocketStream(int fd)
    : FFd(fd)
{}

TSocketStream::~TSocketStream()
{
    Close();
}

std::unique_ptr<TSocketStream> TSocketStream::ConnectUnix(const UString& path)
{
    sockaddr_un address;
    if (!MakeAddress(path, address))
        return nullptr;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TSocketStream>(fd);
}

bool TSocketStream::CreatePair(std::unique_ptr<TSocketStream>& first,
                               std::unique_ptr<TSocketStream>& second)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    first = std::make_unique<TSocketStream>(fds[0]);
    second = std::make_unique<TSocketStream>(fds[1]);
    return true;
}

std::unique_ptr<TSocketStream>
TSocketStream::ConnectTcp(const UString& host, std::uint16_t port, std::uint32_t waitMs)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (host.empty()
        || ::getaddrinfo(UStringToUtf8(host).c_str(), service.c_str(), &hints, &found) != 0)
        return nullptr;
    int fd = -1;
    for (const addrinfo* candidate = found; candidate && fd < 0; candidate = candidate->ai_next)
        fd = ConnectWithin(*candidate, waitMs);
    ::freeaddrinfo(found);
    return fd < 0 ? nullptr : std::make_unique<TSocketStream>(fd);
}

std::optional<std::uint32_t> TSocketStream::PeerUid() const
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (FFd < 0 || ::getsockopt(FFd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

UString TSocketStream::PeerAddress() const
{
    sockaddr_in peer{};
    socklen_t size = sizeof(peer);
    char text[INET_ADDRSTRLEN] = {};
    if (FFd < 0 || ::getpeername(FFd, reinterpret_cast<sockaddr*>(&peer), &size) != 0
        || peer.sin_family != AF_INET || !::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof(text)))
        return UString();
    return Utf8ToUString(text);
}

bool TSocketStream::SendAll(std::span<const std::uint8_t> bytes)
{
    if (!FSeal)
        return SendRaw(bytes);
    std::vector<std::uint8_t> record;
    record.reserve(bytes.size() + TFrameSeal::HeaderBytes + TFrameSeal::TagBytes);
    return FSeal->Seal(bytes, record) && SendRaw(record);
}

bool TSocketStream::SendRaw(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        if (FFd < 0)
            return false;
        const ssize_t sent = ::send(FFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

int TSocketStream::Receive(std::vector<std::uint8_t>& bytes, std::uint32_t waitMs)
{
    if (!FSeal)
        return ReceiveRaw(bytes, waitMs);
    const int count = ReceiveRaw(FSealed, waitMs);
    if (count < 0)
        return -1;
    const std::size_t before = bytes.size();
    for (;;) {
        const TFrameSeal::TOpen opened = FSeal->Open(FSealed, bytes);
        if (opened == TFrameSeal::TOpen::Incomplete)
            break;
        if (opened == TFrameSeal::TOpen::Refused) {
            // The link is no longer the one both ends proved: nothing more crosses it.
            Close();
            return -1;
        }
    }
    return static_cast<int>(bytes.size() - before);
}

int TSocketStream::ReceiveRaw(std::vector<std::uint8_t>& bytes, std::uint32_t waitMs)
{
    if (FFd < 0)
        return -1;
    if (!WaitReadable(FFd, waitMs))
        return 0;
    std::uint8_t buffer[65536];
    ssize_t count;
    do
        count = ::recv(FFd, buffer, sizeof(buffer), 0);
    while (count < 0 && errno == EINTR);
    if (count <= 0)
        return -1;
    bytes.insert(bytes.end(), buffer, buffer + count);
    return static_cast<int>(count);
}

void TSocketStream::Protect(std::unique_ptr<TFrameSeal> seal)
{
    FSeal = std::move(seal);
}

UString TSocketStream::ProtectionFault() const
{
    return FSeal ? FSeal->Fault() : UString();
}

void TSocketStream::Close()
{
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

TSocketListener::TSocketListener(int fd, UString path)
    : FFd(fd)
    , FPath(std::move(path))
{}

TSocketListener::~TSocketListener()
{
    ::close(FFd);
    if (!FPath.empty())
        ::unlink(UStringToUtf8(FPath).c_str());
}

std::unique_ptr<TSocketListener> TSocketListener::ListenUnix(const UString& path)
{
    // Bound under a name of its own and renamed onto the path once it listens: whoever finds
    // the path can connect, and a client never meets a bound socket that still refuses.
    sockaddr_un address;
    sockaddr_un bound;
    if (!MakeAddress(path, address)
        || !MakeAddress(path + u"." + Utf8ToUString(std::to_string(::getpid())), bound))
        return nullptr;
    ::unlink(bound.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    const mode_t previous = ::umask(0177);
    const bool named = ::bind(fd, reinterpret_cast<const sockaddr*>(&bound), sizeof(bound)) == 0;
    ::umask(previous);
    if (!named || !ListenWaiting(fd) || ::rename(bound.sun_path, address.sun_path) != 0) {
        if (named)
            ::unlink(bound.sun_path);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TSocketListener>(fd, path);
}

std::unique_ptr<TSocketListener> TSocketListener::ListenTcp(const UString& address,
                                                            std::uint16_t port)
{
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(port);
    if (::inet_pton(AF_INET, UStringToUtf8(address).c_str(), &bound.sin_addr) != 1)
        return nullptr;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    const int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&bound), sizeof(bound)) != 0
        || !ListenWaiting(fd)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TSocketListener>(fd, UString());
}

std::uint16_t TSocketListener::Port() const
{
    sockaddr_in bound{};
    socklen_t size = sizeof(bound);
    if (!FPath.empty() || ::getsockname(FFd, reinterpret_cast<sockaddr*>(&bound), &size) != 0
        || bound.sin_family != AF_INET)
        return 0;
    return ntohs(bound.sin_port);
}

std::unique_ptr<TSocketStream> TSocketListener::Accept(std::uint32_t waitMs)
{
    if (!WaitReadable(FFd, waitMs))
        return nullptr;
    const int fd = ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_unique<TSocketStream>(fd);
}

std::vector<std::unique_ptr<TSocketStream>> TSocketListener::AcceptWaiting()
{
    std::vector<std::unique_ptr<TSocketStream>> accepted;
    for (;;) {
        const int fd = ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            accepted.push_back(std::make_unique<TSocketStream>(fd));
            continue;
        }
        // A client that gave up while it waited is skipped; anything else ends the round.
        if (errno != EINTR && errno != ECONNABORTED)
            return accepted;
    }
}

bool WaitForSockets(std::span<TSocketListener* const> listeners,
                    std::span<TSocketStream* const> streams,
                    std::uint32_t waitMs)
{
    std::vector<pollfd> entries;
    entries.reserve(listeners.size() + streams.size());
    for (const TSocketListener* listener : listeners)
        entries.push_back({listener->FFd, POLLIN, 0});
    for (const TSocketStream* stream : streams)
        if (stream->FFd >= 0)
            entries.push_back({stream->FFd, POLLIN, 0});
    int result;
    do
        result = ::poll(entries.data(), entries.size(), static_cast<int>(waitMs));
    while (result < 0 && errno == EINTR);
    return result > 0;
}

std::uint32_t CurrentUserId()
{
    return ::getuid();
}

}  // namespace Platform
