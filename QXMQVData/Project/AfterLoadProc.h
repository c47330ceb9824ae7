#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>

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

/// Takes every procedure bound to the object out of the lists. The lists themselves stay, so
/// that a run going through them meanwhile keeps its place.
inline void RemoveAfterLoadProcsOf(std::map<std::uint32_t, TAfterLoadProcList>& lists,
                                   const void* object)
{
    for (auto& [key, procs] : lists)
        std::erase_if(procs,
                      [object](const TAfterLoadProc& proc) { return proc.Object == object; });
}

}  // namespace Qvd_ns
