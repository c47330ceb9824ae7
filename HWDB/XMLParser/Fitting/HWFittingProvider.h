#pragma once

#include <cstdint>

namespace Hwinfo_ns {

class IHWFitter;

/// Told when the fitting callback is attached (code 1), detached (2) and when the database
/// goes (5), each without a fitter, and by a fitter when its fit begins (3, value -1) and
/// ends (4, value its result), with the fitter itself; always with the data it was set with.
using THWFittingFunction = void (*)(void* data,
                                    IHWFitter* fitter,
                                    std::int32_t code,
                                    std::int32_t value);

/// The function with its data; no function: not set.
struct THWFittingCallback
{
    THWFittingFunction Function = nullptr;
    void* Data = nullptr;

    friend bool operator==(const THWFittingCallback&, const THWFittingCallback&) = default;
};

/// The database's end of the fitting callback.
class IHWFittingProvider
{
public:
    virtual ~IHWFittingProvider() = default;

    /// Stores the pair: an old function is told it is detached, a new one that it is
    /// attached; the pair already stored calls nobody. Answers 0.
    virtual std::int32_t SetFittingCallback(THWFittingFunction function, void* data) = 0;
    virtual THWFittingCallback GetFittingCallback() const = 0;
};

}  // namespace Hwinfo_ns
