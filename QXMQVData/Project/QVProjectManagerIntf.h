#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

/// The project manager as the projects it made see it.
class IQVProjectManager
{
public:
    virtual ~IQVProjectManager() = default;

    /// True while a project file is being opened: its project tells the application nothing
    /// until the open is done.
    virtual bool IsOpenInProgress() const = 0;
    /// The file name when it has a folder, else the active project's title.
    virtual Platform::UString GetProjectName() const = 0;
};

}  // namespace Qvd_ns
