#include "DataObjects.h"

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/SpinLock.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMUtil/App/QXMApp.h>

#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace Bo_ns {

struct TQXMDataObjectsProvider::TData
{
    std::map<IBlockObject*, std::set<IUIDAuto*>> References;
    std::map<std::uint32_t, IBlockObject*> Roots;
};

namespace {

Platform::TSpinLock& InstanceLock()
{
    static Platform::TSpinLock lock;
    return lock;
}

TQXMDataObjectsProvider* Instance = nullptr;

bool HasOption(const IBlockObject* object, std::uint8_t option)
{
    return (object->GetOptions() & option) != 0;
}

void SetOption(IBlockObject* object, std::uint8_t option, bool on)
{
    const std::uint8_t options = object->GetOptions();
    object->SetOptions(static_cast<std::uint8_t>(on ? options | option : options & ~option));
}

}  // namespace

TQXMDataObjectsProvider* TQXMDataObjectsProvider::GetInstance()
{
    const Platform::TSpinLockScope scope(InstanceLock());
    if (!Instance) {
        try {
            Instance = new TQXMDataObjectsProvider();
        } catch (...) {
            Instance = nullptr;  // a provider that cannot be made is none
        }
    }
    return Instance;
}

void TQXMDataObjectsProvider::ReleaseInstance()
{
    const Platform::TSpinLockScope scope(InstanceLock());
    delete Instance;
    Instance = nullptr;
}

TQXMDataObjectsProvider::TQXMDataObjectsProvider()
    : FData(std::make_unique<TData>())
    , FWindow(std::make_unique<Platform::TMessageWindow>(
          [this](Platform::TMessage& message) { ResolveUID(message); }))
{
    SetDispatching(true);
}

TQXMDataObjectsProvider::~TQXMDataObjectsProvider()
{
    SetDispatching(false);
}

std::uint32_t TQXMDataObjectsProvider::GetWindow() const
{
    return FWindow ? FWindow->Handle() : 0;
}

void TQXMDataObjectsProvider::SetDispatching(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    const Platform::HWND window = GetWindow();
    if (!app || window == 0)
        return;
    Qxmutil_ns::TQXMDispatchRequest request;
    request.Window = window;
    request.MsgID = Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID;
    request.On = on ? 1 : 0;
    request.AddToHandled = 1;
    Platform::SendMessage(app->GetHandle(), Qxmutil_ns::QXM_WM_DISPATCH_REQUEST,
                          reinterpret_cast<Platform::WPARAM>(&request), 0);
}

bool TQXMDataObjectsProvider::RegisterReferences(IUIDAuto* reference, bool add)
{
    if (!reference || !reference->GetObjects())
        return false;
    bool result = false;
    for (const TListObject& element : *reference->GetObjects()) {
        IBlockObject* object = element.GetObject<IBlockObject>();
        if (!object)
            continue;
        if (add) {
            result = FData->References[object].insert(reference).second || result;
            SetOption(object, booUIDTracked, true);
            continue;
        }
        const auto entry = FData->References.find(object);
        if (entry == FData->References.end() || entry->second.erase(reference) == 0)
            continue;
        if (entry->second.empty()) {
            FData->References.erase(entry);
            result = true;
        }
    }
    return result;
}

bool TQXMDataObjectsProvider::NotifyReferences(IBlockObject* object)
{
    const auto entry = FData->References.find(object);
    if (entry == FData->References.end())
        return false;
    // Each Clear unregisters its reference and so changes the set.
    const std::vector<IUIDAuto*> references(entry->second.begin(), entry->second.end());
    for (IUIDAuto* reference : references) {
        const auto current = FData->References.find(object);
        if (current == FData->References.end() || current->second.count(reference) == 0)
            continue;  // cleared meanwhile by another reference's clearing
        reference->Clear();
    }
    // A reference that did not leave through its list leaves now, so no entry outlives the
    // object.
    FData->References.erase(object);
    SetOption(object, booUIDTracked, false);
    return true;
}

bool TQXMDataObjectsProvider::ObjectDestroyed(IBlockObject* object)
{
    if (!object)
        return false;
    ++FDeleted;
    const std::uint8_t options = object->GetOptions();
    bool result = false;
    if ((options & booUIDTracked) != 0)
        result = NotifyReferences(object);
    if ((options & booRootByID) != 0)
        RegisterRoot(object, false);
    return result;
}

bool TQXMDataObjectsProvider::ObjectReset(IBlockObject* object)
{
    if (!object || !HasOption(object, booUIDTracked))
        return false;
    return NotifyReferences(object);
}

bool TQXMDataObjectsProvider::ObjectCreated(bool count)
{
    if (count)
        ++FCreated;
    return true;
}

bool TQXMDataObjectsProvider::ObjectIDChanged(IBlockObject* object,
                                              std::uint32_t oldID,
                                              std::uint32_t /*newID*/)
{
    if (!object || !HasOption(object, booRootByID))
        return false;
    const auto entry = FData->Roots.find(oldID);
    if (entry != FData->Roots.end() && entry->second == object)
        FData->Roots.erase(entry);
    FData->Roots[object->GetID()] = object;
    return false;
}

std::uint32_t TQXMDataObjectsProvider::GetReferencedCount() const
{
    return static_cast<std::uint32_t>(FData->References.size());
}

bool TQXMDataObjectsProvider::RegisterRoot(IBlockObject* object, bool add)
{
    if (!object)
        return false;
    const std::uint32_t id = object->GetID();
    if (add) {
        FData->Roots[id] = object;
        SetOption(object, booRootByID, true);
        return true;
    }
    const auto entry = FData->Roots.find(id);
    if (entry == FData->Roots.end() || entry->second != object)
        return false;
    FData->Roots.erase(entry);
    SetOption(object, booRootByID, false);
    return true;
}

Platform::UString TQXMDataObjectsProvider::GetStatistics() const
{
    return Platform::Format(u"\nRoots-NOW: %u\nReferenced-NOW: %u\nCreated: %lli\nDeleted: %lli",
                            static_cast<unsigned>(FData->Roots.size()),
                            static_cast<unsigned>(FData->References.size()),
                            static_cast<long long>(FCreated), static_cast<long long>(FDeleted));
}

bool TQXMDataObjectsProvider::FindInPath(const TQXMClassID* classID,
                                         IDataID* object,
                                         IBlockObject*& found,
                                         std::int32_t id)
{
    if (!object || !classID || classID == &EmptyClassID)
        return false;
    TUIDAuto path(object, nullptr, 0);
    path.Resolve();
    for (const TListObject& element : *path.GetObjects()) {
        IBlockObject* candidate = element.GetObject<IBlockObject>();
        const auto* identity = dynamic_cast<const IQXMClass*>(candidate);
        if (!identity)
            continue;
        const TQXMClassID* candidateID = identity->GetClassInfo()->GetClassID();
        if (!candidateID || std::memcmp(candidateID, classID, sizeof(TQXMClassID)) != 0)
            continue;
        if (id != -1 && candidate->GetID() != static_cast<std::uint32_t>(id))
            continue;
        found = candidate;
        return true;
    }
    return false;
}

void TQXMDataObjectsProvider::ResolveUID(Platform::TMessage& message)
{
    if (message.Msg != Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID) {
        Platform::DefWindowProc(message);
        return;
    }
    auto* request = reinterpret_cast<TUIDRequest*>(message.WParam);
    if (FData->Roots.empty() || !request || !request->UID || request->UID->Size() == 0)
        return;
    const auto root = FData->Roots.find(request->UID->GetIDAt(0));
    if (root == FData->Roots.end())
        return;
    request->Result = root->second->GetByUID(request->UID);
    message.Result = 1;
}

bool InitQXMDataObjects()
{
    if (!QXMDataObjects)
        QXMDataObjects = TQXMDataObjectsProvider::GetInstance();
    return QXMDataObjects != nullptr;
}

bool DeinitQXMDataObjects()
{
    if (QXMDataObjects) {
        QXMDataObjects = nullptr;
        TQXMDataObjectsProvider::ReleaseInstance();
    }
    return QXMDataObjects == nullptr;
}

}  // namespace Bo_ns
