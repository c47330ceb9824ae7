#pragma once

namespace Qvd_ns {

class IQVProject;

/// What finishes the clones of a project's devices; the clone classes complete it.
class ICloneDeviceFinalizer
{
public:
    virtual ~ICloneDeviceFinalizer() = default;

    virtual IQVProject* GetProject() const = 0;
};

/// The clone finalizer a project makes for itself.
class TCloneDeviceFinalizer : public ICloneDeviceFinalizer
{
public:
    explicit TCloneDeviceFinalizer(IQVProject* project)
        : FProject(project)
    {}

    IQVProject* GetProject() const override { return FProject; }

private:
    IQVProject* FProject;
};

}  // namespace Qvd_ns
