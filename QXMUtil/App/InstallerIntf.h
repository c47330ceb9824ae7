#pragma once

namespace Qxmutil_ns {

/// The support-file installer service as the application object hands it out; the installer
/// component implements it.
class IQXMInstaller
{
public:
    virtual ~IQXMInstaller() = default;
};

}  // namespace Qxmutil_ns
