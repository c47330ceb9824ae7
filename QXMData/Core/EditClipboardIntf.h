#pragma once

namespace Bo_ns {

/// The editor's edit clipboard as the project model sees it. Declared here, where both the
/// project model and the edit-controller framework reach it; the editor implements it.
class IQXMEditClipboard
{
public:
    virtual ~IQXMEditClipboard() = default;

    /// Records the current tick count as the time of the latest change of the project.
    virtual void Touch() = 0;
};

}  // namespace Bo_ns
