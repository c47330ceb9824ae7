#pragma once

namespace Qxmutil_ns {

/// The block-object framework as the application object starts and stops it. The framework
/// sits above this library, so it installs itself here at program start.
class IQXMDataFramework
{
public:
    virtual ~IQXMDataFramework() = default;
    /// Initialises the framework and its data-objects registry.
    virtual void Start() = 0;
    /// Releases the registry, then ends the framework, which reports objects still alive.
    virtual void Stop() = 0;
};

/// Installs the framework the application object starts; null removes it.
void SetQXMDataFramework(IQXMDataFramework* framework);
IQXMDataFramework* GetQXMDataFramework();

}  // namespace Qxmutil_ns
