#pragma once

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

/// A project object that stands for another block object, its target, and presents the
/// target's elements of one mixer. Only what its edit object asks so far.
class IQVRedirector
{
public:
    virtual ~IQVRedirector() = default;

    /// The mapped object; null while the redirector has none.
    virtual Bo_ns::IBlockObject* GetTarget() const = 0;
};

}  // namespace Qvd_ns
