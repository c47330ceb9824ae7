#pragma once

namespace Bo_ns {

template <class Signature>
struct TBoundCallback;

/// A function bound to its receiver: a plain function that gets the receiver first, so that
/// callbacks can be stored, copied and compared. Two are the same when function and receiver
/// are; one is set when it has a function.
template <class... TArgs>
struct TBoundCallback<void(TArgs...)>
{
    using TFunction = void (*)(void* receiver, TArgs... args);

    void* Receiver = nullptr;
    TFunction Function = nullptr;

    /// Binds a member function of the receiver.
    template <class T, void (T::*Method)(TArgs...)>
    static TBoundCallback Bind(T* receiver)
    {
        return {receiver,
                [](void* self, TArgs... args) { (static_cast<T*>(self)->*Method)(args...); }};
    }

    explicit operator bool() const { return Function != nullptr; }
    void operator()(TArgs... args) const { Function(Receiver, args...); }
    friend bool operator==(const TBoundCallback&, const TBoundCallback&) = default;
};

}  // namespace Bo_ns
