#pragma once

namespace Qxmutil_ns {

/// What editor frames hand to their property-editor containers; the editor's application
/// provides it.
class IQXMEditorContainerProvider
{
public:
    virtual ~IQXMEditorContainerProvider() = default;
};

}  // namespace Qxmutil_ns
