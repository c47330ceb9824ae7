#pragma once

#include <Platform/Base/Exception.h>
#include <QXMClientComponent/ServerLink/CommServer.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Qxmcc_ns {

/// A call to the communication server failed.
class EQXMCSErrCom : public Platform::Exception
{
public:
    using Exception::Exception;
};

/// The update of the communication server did not complete.
class EQXMCSUpdateErr : public Platform::Exception
{
public:
    using Exception::Exception;
};

/// The updated communication server is still older than the carried one.
class EQXMCSUpdateVersionErr : public Platform::Exception
{
public:
    using Exception::Exception;
};

/// No installer service is there to write the server program.
class EQXMCSUpdateErrInstRunnig : public Platform::Exception
{
public:
    using Exception::Exception;
};

/// The COM result of creating the server object of that interface version on this computer.
HRESULT CreateServerV4(std::shared_ptr<ICommServer>& server);
HRESULT CreateServerV5(std::shared_ptr<ICommServer>& server);

/// Whether a communication server process of this user is alive (it holds its lock).
bool IsServerWindowPresent();

/// The version of the server program the support files carry; 0xFFFFFFFF without installer
/// service or item.
std::uint32_t GetPackedServerVersion();

/// How the installation waits between its steps; tests move a virtual clock instead.
using TServerWaitHook = std::function<void(std::uint32_t ms)>;
void SetServerWaitHook(TServerWaitHook hook);

}  // namespace Qxmcc_ns
