#pragma once

#include <cassert>

namespace Qxmutil_ns {

/// The holder of a class's one instance: made once by Create, reached by Instance, forgotten
/// by Clear (the instance's destructor calls it, so a destroyed instance is never answered).
/// The holder does not own the instance. Main thread only.
template <class T>
class CSingletonT
{
public:
    /// Null before Create and after Clear.
    static T* Instance() { return Slot(); }
    /// Makes the instance when there is none; a constructor that throws leaves none and the
    /// exception passes. Answers the instance.
    template <class... TArgs>
    static T* Create(TArgs&&... args)
    {
        if (!Slot()) {
            T* instance = new T(static_cast<TArgs&&>(args)...);
            Slot() = instance;
            Holder() = static_cast<CSingletonT*>(instance);
        }
        return Slot();
    }
    /// Forgets the instance without destroying it.
    static void Clear()
    {
        Slot() = nullptr;
        Holder() = nullptr;
    }

protected:
    CSingletonT() = default;
    ~CSingletonT()
    {
        // The holder part is compared, not the whole instance, which is half destroyed here.
        if (Holder() == this)
            Clear();
    }

private:
    static T*& Slot()
    {
        static T* instance = nullptr;
        return instance;
    }
    static CSingletonT*& Holder()
    {
        static CSingletonT* holder = nullptr;
        return holder;
    }
};

}  // namespace Qxmutil_ns
