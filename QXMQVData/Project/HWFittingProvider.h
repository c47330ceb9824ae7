#pragma once

#include <cstdint>

namespace Qvd_ns {

/// A function bound to its receiver that hears the progress of a hardware fitting, called
/// with (sender, code, value): code 1 when it is installed, 2 when it is replaced. Two are the
/// same when function and receiver are; it is set when it has a function.
struct THWFittingProgress
{
    using TFunction = void (*)(void* receiver,
                               const void* sender,
                               std::int32_t code,
                               std::int32_t value);

    void* Receiver = nullptr;
    TFunction Function = nullptr;

    /// Binds a member function of the receiver.
    template <class T, void (T::*Method)(const void*, std::int32_t, std::int32_t)>
    static THWFittingProgress Bind(T* receiver)
    {
        return {receiver,
                [](void* self, const void* sender, std::int32_t code, std::int32_t value) {
                    (static_cast<T*>(self)->*Method)(sender, code, value);
                }};
    }

    explicit operator bool() const { return Function != nullptr; }
    void operator()(const void* sender, std::int32_t code, std::int32_t value) const
    {
        Function(Receiver, sender, code, value);
    }
    friend bool operator==(const THWFittingProgress&, const THWFittingProgress&) = default;
};

/// Who holds the progress callback that the fitter and the devices report a fitting to.
class IHWFittingProvider
{
public:
    virtual ~IHWFittingProvider() = default;

    /// Stores the callback; a new one first tells the old one (null, 2, -1) and then itself
    /// (null, 1, -1).
    virtual void SetProgressCallback(THWFittingProgress callback) = 0;
    virtual THWFittingProgress GetProgressCallback() const = 0;
};

}  // namespace Qvd_ns
