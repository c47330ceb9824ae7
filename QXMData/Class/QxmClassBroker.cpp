/*
 * Maps class ids to create functions and upper-cased type names to data type definitions, and
 * builds objects from them. Changes come from the main thread and take no lock, while lookups may
 * come from other threads. Class lookups go through a small cache per thread, which a global
 * generation counter makes stale whenever the set of classes or the broker itself changes. The
 * single broker is made and destroyed explicitly; using it in between is the caller's duty.
 */
#include "QxmClassBroker.h"

#include <Platform/Base/Exception.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/FibonacciSlot.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMUtil/Diag/Assert.h>

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Bo_ns {

using Platform::UString;
using Platform::UStringView;

// The broker takes no lock: registrations happen on the main thread before and after other
// threads create objects.
#define QXM_ASSERT_MAIN_THREAD()                                                                   \
    assert(Platform::IsMainThread() && "the class broker is changed on the main thread only")

using TQXMClassesMap = std::map<const TQXMClassID*, TQXMClassRegister, TPred_OrderByGUID>;
using TDataDefReplacementTypeMap = std::map<UString, UString>;

namespace {

// Raised by every change of the registered classes and by the making and deleting of a
// broker: an entry remembered under an older value may be gone.
std::atomic<std::uint64_t> ClassesGeneration{1};

// Must follow every change to FClasses, or threads keep using remembered pointers into erased
// entries. The relaxed order makes only the count atomic; it does not publish the map's contents
// to other threads.
void ClassesChanged()
{
    ClassesGeneration.fetch_add(1, std::memory_order_relaxed);
}

// The entries a thread found last, by the Data1 that orders the map: a tree is built from a
// handful of classes, each thousands of times, so the map is searched once per class and
// registration, not once per element.
struct TFoundClass
{
    std::uint32_t Data1 = 0;
    // Starts at 0 while the global counter starts at 1, so a fresh slot never looks current.
    std::uint64_t Generation = 0;
    // Points into a map node. Inserting other classes does not move it; erasing the class or
    // deleting the broker leaves it dangling, which the generation check catches.
    const TQXMClassRegister* Entry = nullptr;
};

constexpr std::size_t FoundClassSlots = 32;

// Different ids can fall on the same slot; the later one simply replaces the earlier, so a clash
// costs a map search and not a wrong answer.
TFoundClass& FoundClassSlot(std::uint32_t data1)
{
    thread_local TFoundClass found[FoundClassSlots];
    return found[FibonacciSlot(data1, FibonacciShift(FoundClassSlots))];
}

}  // namespace

class TQXMClassBrokerImpl
{
public:
    /// First, so that it is freed after the definitions that point into it.
    std::vector<std::shared_ptr<const void>> FKept;
    TQXMClassesMap FClasses;
    TDataDefList FDataDefs;
    TDataDefReplacementTypeMap FAliases;

    // Returns null for a null or unregistered id. Misses are not remembered, so asking for an
    // unknown class searches the map each time.
    const TQXMClassRegister* Find(const TQXMClassID* classID) const
    {
        if (!classID)
            return nullptr;
        TFoundClass& slot = FoundClassSlot(classID->Data1);
        const std::uint64_t generation = ClassesGeneration.load(std::memory_order_relaxed);
        // Comparing Data1 alone is enough because the map orders by it alone: two ids with equal
        // Data1 are one key here, whatever their other bytes.
        if (slot.Entry && slot.Data1 == classID->Data1 && slot.Generation == generation)
            return slot.Entry;
        const auto found = FClasses.find(classID);
        if (found == FClasses.end())
            return nullptr;
        slot = {classID->Data1, generation, &found->second};
        return slot.Entry;
    }

    // For callers that cannot go on without the class: raises with the id in the text, or "(null)"
    // for a null pointer.
    const TQXMClassRegister& Registered(const TQXMClassID* classID) const
    {
        const TQXMClassRegister* entry = Find(classID);
        if (entry)
            return *entry;
        const UString idText = classID ? Platform::GuidToString(*classID) : UString(u"(null)");
        throw Platform::Exception(
            Platform::Format(u"\n\nQXMClass type '%s' was never registered!\n\n", idText));
    }
};

namespace {

TQXMClassBroker* Instance = nullptr;

}  // namespace

TQXMClassBroker::TQXMClassBroker()
    : FImpl(std::make_unique<TQXMClassBrokerImpl>())
{}

TQXMClassBroker::~TQXMClassBroker() = default;

TQXMClassBroker& TQXMClassBroker::GetInstance()
{
    // The broker never starts the framework behind the program's back: the program starts it
    // explicitly, and a use before that is a fault of the caller, not a reason to start.
    if (!Instance) {
        constexpr char16_t text[] = u"the class broker is used before the framework started";
        // The assertion handler may return, so the exception below ends the call in any case.
        Qxmutil_ns::AssertionFailed(__FILE__, __func__, __LINE__,
                                    "TQXMClassBroker::InstanceExists()", text,
                                    Qxmutil_ns::AssertBreakOrRaise);
        throw Platform::Exception(text);
    }
    return *Instance;
}

// Does nothing when a broker exists, so its registrations stay.
void TQXMClassBroker::CreateInstance()
{
    QXM_ASSERT_MAIN_THREAD();
    if (!Instance) {
        Instance = new TQXMClassBroker();
        ClassesChanged();
    }
}

// Also allowed without a broker. The generation rises so that a later broker, perhaps at the same
// address, is never answered from entries of this one.
void TQXMClassBroker::DestroyInstance()
{
    QXM_ASSERT_MAIN_THREAD();
    delete Instance;
    Instance = nullptr;
    ClassesChanged();
}

bool TQXMClassBroker::InstanceExists()
{
    return Instance != nullptr;
}

// Nothing is stored until all checks pass, so a refused registration leaves the broker unchanged.
// The class name pointer is kept and not copied, so the text must outlive the registration, as a
// literal does.
void TQXMClassBroker::RegisterClass(const TQXMClassID* classID,
                                    TQXMCreateFunction create,
                                    const char* className,
                                    TQXMClassFunction classFunction)
{
    QXM_ASSERT_MAIN_THREAD();
    // A null id gets past this check, since Find answers null for it, and is refused further down.
    // An id that shares only Data1 with a registered one counts as a duplicate.
    if (IsClassRegistered(classID)) {
        throw Platform::Exception(Platform::Format(
            u"\n\nQXMClass '%S' (or class with same GUID) is already registered!\n\n", className));
    }
    if (classID == &EmptyClassID) {
        throw Platform::Exception(Platform::Format(
            u"\n\nQXMClass '%S' is registered with EMPTY-classID!\n\n", className));
    }
    if (!create) {
        throw Platform::Exception(
            Platform::Format(u"\n\nQXMClass '%S' provides no Create() function!\n\n", className));
    }
    // A null id is never a key; such a registration could never be found again.
    if (!classID) {
        throw Platform::Exception(Platform::Format(
            u"\n\nQXMClass '%S' is registered with EMPTY-classID!\n\n", className));
    }
    // The key is the pointer itself, so the id must stay alive and unchanged while the class is
    // registered.
    FImpl->FClasses.emplace(classID, TQXMClassRegister{create, classFunction, className});
    ClassesChanged();
}

// False when the id is null or unknown; the generation then stays, and remembered entries remain
// usable.
bool TQXMClassBroker::UnregisterClass(const TQXMClassID* classID)
{
    QXM_ASSERT_MAIN_THREAD();
    if (classID == nullptr || FImpl->FClasses.erase(classID) == 0)
        return false;
    ClassesChanged();
    return true;
}

bool TQXMClassBroker::IsClassRegistered(const TQXMClassID* classID) const
{
    return FImpl->Find(classID) != nullptr;
}

const char* TQXMClassBroker::GetClassName(const TQXMClassID* classID) const
{
    const TQXMClassRegister* entry = FImpl->Find(classID);
    return entry ? entry->Name : nullptr;
}

TQXMCreateFunction TQXMClassBroker::GetCreateFunction(const TQXMClassID* classID) const
{
    const TQXMClassRegister* entry = FImpl->Find(classID);
    return entry ? entry->Create : nullptr;
}

// Raises for an unregistered class. The result is whatever the create function returns.
std::unique_ptr<IQXMClass> TQXMClassBroker::CreateObject(const TQXMClassID* classID,
                                                         IBlockObject* parent,
                                                         TQXMClassInfo** classInfo,
                                                         bool shared) const
{
    const TQXMClassRegister& entry = FImpl->Registered(classID);
    // Set before the create function runs, because IQXMClass decides from this flag whether to
    // refer to the class info or to adopt it. The flag stays on the caller's record afterwards.
    if (shared && classInfo && *classInfo)
        (*classInfo)->SetFlag(TQXMClassInfo::cfShared, true);
    return entry.Create(parent, classInfo);
}

bool TQXMClassBroker::CallClassFunction(const TBaseQXMDataTypeDef& definition,
                                        IQXMClass* owner,
                                        IQXMPropertyManager* attributes,
                                        TQXMClassInfo* classInfo) const
{
    // The class must be registered even if it has no class function; only then does a missing
    // function count as success.
    const TQXMClassRegister& entry = FImpl->Registered(definition.GetClassID());
    if (!entry.ClassFunction)
        return true;
    return entry.ClassFunction(&definition, owner, attributes, classInfo);
}

bool TQXMClassBroker::RegisterDataTypeDef(UStringView name,
                                          std::unique_ptr<TBaseQXMDataTypeDef> definition)
{
    QXM_ASSERT_MAIN_THREAD();
    if (!definition)
        return false;
    // A name already taken keeps its first definition: the result is false and the new one is
    // freed on return. Names differing only in case collide.
    return FImpl->FDataDefs.try_emplace(Platform::UpperCase(name), std::move(definition)).second;
}

bool TQXMClassBroker::UnregisterDataTypeDef(UStringView name, const TBaseQXMDataTypeDef* definition)
{
    QXM_ASSERT_MAIN_THREAD();
    const auto found = FImpl->FDataDefs.find(Platform::UpperCase(name));
    // The pointer must match too, so a caller whose own registration was refused cannot remove the
    // definition that holds the name.
    if (found == FImpl->FDataDefs.end() || found->second.get() != definition)
        return false;
    FImpl->FDataDefs.erase(found);
    return true;
}

// A definition under the name itself wins over an alias. Otherwise the aliases are followed until
// a definition turns up or the chain ends, which gives null.
const TBaseQXMDataTypeDef* TQXMClassBroker::GetDataTypeDef(UStringView name) const
{
    UString key = Platform::UpperCase(name);
    // Each step follows one alias entry, so a chain longer than the alias map loops.
    for (std::size_t step = 0; step <= FImpl->FAliases.size(); ++step) {
        if (const auto found = FImpl->FDataDefs.find(key); found != FImpl->FDataDefs.end())
            return found->second.get();
        const auto alias = FImpl->FAliases.find(key);
        if (alias == FImpl->FAliases.end())
            return nullptr;
        // With aliases A to B and B to A the map has two entries, so the loop tries A, B and A
        // again, then gives up with null.
        key = alias->second;
    }
    return nullptr;
}

void TQXMClassBroker::RegisterDataTypeAlias(UStringView name, UStringView fallback)
{
    QXM_ASSERT_MAIN_THREAD();
    // A second alias for the same name replaces the first. The fallback need not exist yet, since
    // it is looked up only when asked for.
    FImpl->FAliases[Platform::UpperCase(name)] = Platform::UpperCase(fallback);
}

// The broker's own list, not a copy: later registrations show in it, and the reference ends with
// the broker.
const TDataDefList& TQXMClassBroker::GetDataTypeDefs() const
{
    return FImpl->FDataDefs;
}

// Held until the broker is destroyed, even if the definitions that use the object are unregistered
// earlier. Null is ignored.
void TQXMClassBroker::KeepWhileDefinitionsLive(std::shared_ptr<const void> object)
{
    QXM_ASSERT_MAIN_THREAD();
    if (object)
        FImpl->FKept.push_back(std::move(object));
}

std::unique_ptr<IBlockObject>
CreateBlockObject(const TQXMClassID& classID, IBlockObject* parent, std::uint32_t id)
{
    // Without a broker the answer is null, where GetInstance would raise; an unregistered class
    // still raises below.
    if (!TQXMClassBroker::InstanceExists())
        return nullptr;
    std::unique_ptr<IQXMClass> created =
        TQXMClassBroker::GetInstance().CreateObject(&classID, parent, nullptr);
    // Ownership moves only after the cast succeeds. If the class is no block object, the first
    // pointer still owns it and frees it on return.
    auto* object = dynamic_cast<IBlockObject*>(created.get());
    if (!object)
        return nullptr;
    (void)created.release();
    std::unique_ptr<IBlockObject> block(object);
    (void)block->SetID(id, sidQuiet);
    return block;
}

}  // namespace Bo_ns
