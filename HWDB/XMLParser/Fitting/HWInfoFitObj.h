#pragma once

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class IHWInfo;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class IHWFitter;

/// An object of a fit that finds the fitter it works for.
class IHWInfoFitObj
{
public:
    virtual ~IHWInfoFitObj() = default;

    /// The fitter among the object's parents; null when there is none.
    virtual IHWFitter* GetActiveFitter() = 0;
    /// The object as a database object.
    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

/// The fitter lookup of the fit parts and connections: the fitter found is kept and used
/// again while it lives; once it is gone, the parents are walked again.
class THWInfoFitObj : public IHWInfoFitObj
{
public:
    /// Under the object's lock.
    IHWFitter* GetActiveFitter() override;

private:
    IHWFitter* FFitter = nullptr;
    // The fitter as block object, taken while it was alive: the liveness test must never
    // look into an object that may be gone.
    const Bo_ns::IBlockObject* FFitterObject = nullptr;
};

}  // namespace Hwinfo_ns
