#pragma once

namespace Qxmutil_ns {
class IQXMDataFramework;
}

namespace Bo_ns {

/// Starts the block-object framework once: creates the class broker and registers the framework's
/// own classes. Further calls do nothing until DeinitQXMData. Main thread only.
void InitQXMData();

/// Stops the framework: reports the block objects never freed, frees the all-instances
/// registry and the filter caches and destroys the class broker, whatever classes are still
/// registered. Nothing
/// when the framework was not started. A registry freed while the framework runs raises
/// Platform::Exception "NULL != Bo_ns::AllInstances" and stops nothing.
void DeinitQXMData();

/// Whether the framework runs.
bool IsQXMDataInitialized();

/// The framework as the application object starts and stops it: InitQXMData and the
/// data-objects registry, and back. The program installs it with SetQXMDataFramework.
Qxmutil_ns::IQXMDataFramework& QXMDataFramework();

}  // namespace Bo_ns
