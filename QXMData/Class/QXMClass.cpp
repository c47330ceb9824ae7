#include "QXMClass.h"

#include <QXMData/Containers/FibonacciSlot.h>

#include <cassert>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace Bo_ns {

namespace {

TQXMClassInfo* TakeClassInfo(TQXMClassInfo* classInfo)
{
    assert(classInfo && "an object needs a class info");
    if (classInfo->HasFlag(TQXMClassInfo::cfShared))
        return classInfo;
    TQXMClassInfo* held =
        classInfo->HasFlag(TQXMClassInfo::cfOwned) ? new TQXMClassInfo(*classInfo) : classInfo;
    held->SetFlag(TQXMClassInfo::cfOwned, true);
    return held;
}

// The plain records, one per class id, made on first use and kept for the process: objects
// refer to them as long as they live, statics among them.
TQXMClassInfo* MakePlainRecord(const TQXMClassID* classID)
{
    static std::mutex lock;
    static auto* records =
        new std::unordered_map<const TQXMClassID*, std::unique_ptr<TQXMClassInfo>>();
    const std::lock_guard<std::mutex> guard(lock);
    std::unique_ptr<TQXMClassInfo>& record = (*records)[classID];
    if (!record)
        record = std::make_unique<TQXMClassInfo>(classID, TQXMVarParam(),
                                                 TQXMClassInfo::cfShared | TQXMClassInfo::cfPlain);
    return record.get();
}

// A tree is built from a handful of classes, thousands of objects each: a thread remembers
// the records it met, so the shared table is searched once per class.
TQXMClassInfo* PlainRecord(const TQXMClassID* classID)
{
    struct TEntry
    {
        const TQXMClassID* ClassID = nullptr;
        TQXMClassInfo* Record = nullptr;
    };
    constexpr std::size_t Slots = 64;
    thread_local TEntry entries[Slots];
    TEntry& entry =
        entries[FibonacciSlot(reinterpret_cast<std::uintptr_t>(classID), FibonacciShift(Slots))];
    if (entry.ClassID != classID || !entry.Record)
        entry = {classID, MakePlainRecord(classID)};
    return entry.Record;
}

bool IsPlain(const TQXMClassInfo* classInfo)
{
    return classInfo->HasFlag(TQXMClassInfo::cfPlain);
}

}  // namespace

IQXMClass::IQXMClass(TQXMClassInfo* classInfo)
    : FClassInfo(TakeClassInfo(classInfo))
{}

IQXMClass::IQXMClass(const TQXMClassID* classID)
    : FClassInfo(PlainRecord(classID))
{}

IQXMClass::IQXMClass(const IQXMClass& other)
    : FClassInfo(nullptr)
{
    // A copy of a fresh owned class info without parameters is another such one.
    TQXMClassInfo* source = other.RawClassInfo();
    if (source->HasFlag(TQXMClassInfo::cfShared)) {
        FClassInfo.store(source, std::memory_order_relaxed);
        return;
    }
    auto* copy = new TQXMClassInfo(*source);
    copy->SetFlag(TQXMClassInfo::cfOwned, true);
    FClassInfo.store(copy, std::memory_order_relaxed);
}

IQXMClass::~IQXMClass()
{
    TQXMClassInfo* held = RawClassInfo();
    if (!held->HasFlag(TQXMClassInfo::cfShared))
        delete held;
    FClassInfo.store(nullptr, std::memory_order_relaxed);
}

TQXMClassInfo* IQXMClass::GetClassInfo() const
{
    TQXMClassInfo* held = RawClassInfo();
    return IsPlain(held) ? OwnClassInfo(held) : held;
}

TQXMClassInfo* IQXMClass::OwnClassInfo(TQXMClassInfo* plain) const
{
    auto* own = new TQXMClassInfo(plain->GetClassID(), TQXMVarParam(), TQXMClassInfo::cfOwned);
    if (FClassInfo.compare_exchange_strong(plain, own, std::memory_order_acq_rel))
        return own;
    // Another thread made it first; plain holds the one it made.
    delete own;
    return plain;
}

bool IQXMClass::Assign(const IQXMClass& /*source*/)
{
    return false;
}

std::unique_ptr<IQXMClass> IQXMClass::Clone() const
{
    return nullptr;
}

bool IQXMClass::CanClone() const
{
    return false;
}

void IQXMClass::TakeOverClassInfo(TQXMClassInfo* classInfo)
{
    TQXMClassInfo* held = RawClassInfo();
    if (!classInfo || classInfo == held)
        return;
    TQXMClassInfo* taken = TakeClassInfo(classInfo);
    if (!held->HasFlag(TQXMClassInfo::cfShared))
        delete held;
    FClassInfo.store(taken, std::memory_order_release);
}

void IQXMClass::SetClassID(const TQXMClassID* classID, const TQXMVarParam& params)
{
    TQXMClassInfo* held = GetClassInfo();
    held->SetClassID(classID);
    held->GetParams() = params;
}

IQXMClass& IQXMClass::AssignClassInfo(const IQXMClass& other)
{
    TQXMClassInfo* held = RawClassInfo();
    TQXMClassInfo* source = other.RawClassInfo();
    if (held == source)
        return *this;
    // A plain record stands for an owned class info of its class id, without parameters.
    if (IsPlain(source))
        *GetClassInfo() = TQXMClassInfo(source->GetClassID(), TQXMVarParam(), 0);
    else
        *GetClassInfo() = *source;
    return *this;
}

}  // namespace Bo_ns
