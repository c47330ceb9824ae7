#pragma once

#include <deque>

namespace Qvd_ns {

/// A procedure bound to the object it runs for, queued while a project is read and run once
/// the whole project is in memory. Two are the same when function and object are.
struct TAfterLoadProc
{
    using TCode = void (*)(void* object);

    TCode Code = nullptr;
    void* Object = nullptr;

    bool IsSet() const { return Code != nullptr; }
    void operator()() const { Code(Object); }
    friend bool operator==(const TAfterLoadProc&, const TAfterLoadProc&) = default;

    /// The procedure that calls Method on object.
    template <class T, void (T::*Method)()>
    static TAfterLoadProc Bind(T* object)
    {
        return {[](void* self) { (static_cast<T*>(self)->*Method)(); }, object};
    }
};

/// The procedures of one key, run front to back.
using TAfterLoadProcList = std::deque<TAfterLoadProc>;

}  // namespace Qvd_ns
