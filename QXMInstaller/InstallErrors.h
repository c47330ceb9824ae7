#pragma once

#include <Platform/Base/Exception.h>

namespace Inst_ns {

/// A support file that cannot be loaded, written or placed.
class EQXMInstallItemErr : public Platform::Exception
{
public:
    using Platform::Exception::Exception;
};

/// The installer database could not be read.
class EQXMInstallDataLoadErr : public Platform::Exception
{
public:
    using Platform::Exception::Exception;
};

/// A file of the installer database could not be handled.
class EQXMInstallDataFileErr : public Platform::Exception
{
public:
    using Platform::Exception::Exception;
};

/// A support file could not be installed.
class EQXMInstallerErr : public Platform::Exception
{
public:
    using Platform::Exception::Exception;
};

/// An installed library is not replaced while a process has it loaded.
class EQXMInstallerDllLoadedErr : public Platform::Exception
{
public:
    using Platform::Exception::Exception;
};

}  // namespace Inst_ns
