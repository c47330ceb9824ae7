#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UID.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <map>
#include <typeinfo>
#include <vector>

namespace Bo_ns {

using Platform::UString;
using Qxminfo_ns::LogMessage;

namespace {

UString UIDText(const IUID* uid)
{
    return uid ? uid->DumpText() : UString(u"<NO UID>");
}

// The highest id a binary format can store is never handed out.
std::uint32_t IDLimitOfFormat(std::uint8_t format)
{
    switch (format) {
    case 0:
        return 0xFF;
    case 1:
        return 0xFFFF;
    default:
        return 0xFFFFFFFF;
    }
}

}  // namespace

bool TBlockObject::GetUID(IUID& uid) const
{
    uid.Clear();
    if (FParent)
        FParent->GetUID(uid);
    uid.InsertID(END, GetID());
    return true;
}

bool TBlockObject::GetUID(TUID& uid) const
{
    return GetUID(static_cast<IUID&>(uid));
}

IBlockObject* TBlockObject::GetByUID(const IUID* uid)
{
    try {
        if (!uid || uid->Size() == 0 || uid->GetIDAt(0) != GetID())
            return nullptr;
        IBlockObject* result = this;
        for (std::uint32_t i = 1; i < uid->Size() && result; ++i)
            result = result->GetChildByID(uid->GetIDAt(i));
        return result;
    } catch (...) {
        LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                   u"TBlockObject::GetByUID failed: Object with UID %s not found!", UIDText(uid));
        return nullptr;
    }
}

IBlockObject* IBlockObject::GetObjectByUID(const IUID* uid)
{
    const TUID* path = TUID::Cast(uid);
    if (!path || path->Size() == 0)
        return nullptr;
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app)
        return nullptr;
    TUIDRequest request;
    request.UID = const_cast<TUID*>(path);
    if (Platform::SendMessage(app->GetHandle(), Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID,
                              reinterpret_cast<Platform::WPARAM>(&request), 0)
        != 0)
        return request.Result;
    LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
               u"IBlockObject::GetObjectByUID failed: Object with UID %s not found in Application!",
               path->DumpText());
    return nullptr;
}

IBlockObject* TBlockObject::AddByUID(const IUID* uid)
{
    if (auto* vector = dynamic_cast<TBOBaseVector*>(GetByUID(uid)))
        return AddByParent(vector);
    LogMessage(
        Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
        u"TBlockObject::AddByUID failed: Object with UID %s not found or not an TBOBaseVector",
        UIDText(uid));
    return nullptr;
}

IBlockObject* TBlockObject::AddByParent(TBOBaseVector* vector)
{
    if (!vector)
        return nullptr;
    IBlockObject* element = vector->Insert(END);
    if (!element)
        return nullptr;
    const std::uint32_t limit = IDLimitOfFormat(element->GetBinaryFormat());
    std::uint32_t id = vector->GetHighestUniqueID(1, limit);
    // The id space answers the limit itself when the highest id in use is just below it, and
    // gaps below are free all the same. The lowest free id wraps to 0 when none is left.
    if (id >= limit)
        id = vector->GetLowestUniqueID(1);
    if (id != 0 && id < limit) {
        element->SetID(id, 0);
        element->OnAddedByParent();
        return element;
    }
    vector->Delete(END);
    LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
               u"TBlockObject::AddByParent failed: Tried to insert more objects than IDs are "
               u"available. (Parent ID %d, Class: %s)",
               vector->GetID(), vector->GetClassName());
    return nullptr;
}

IBlockObject*
TBlockObject::LoadByUID(IUID* uid, Platform::TStream& stream, const TBlockFilterVersion* version)
{
    IBlockObject* object = GetByUID(uid);
    IBlockObject* created = nullptr;
    TBOBaseVector* createdIn = nullptr;
    if (!object && uid && uid->Size() > 0) {
        const std::uint32_t last = uid->GetIDAt(uid->Size() - 1);
        uid->DeleteID(END);
        if (auto* vector = dynamic_cast<TBOBaseVector*>(GetByUID(uid))) {
            created = vector->Insert(END);
            createdIn = vector;
            object = created;
        }
        uid->InsertID(END, last);
    }
    if (!object)
        return nullptr;
    IBlockObject* parent = object->GetParent();
    const bool notify = object->IsNotifyEnabled() && parent;
    if (notify)
        parent->NotifyChanging(object);
    if (!object->FromBinaryStream(stream, false, version, 0)) {
        // An element made only to be read into holds nothing valid.
        if (created)
            createdIn->DeleteElem(created);
        // Whoever heard of the coming change hears that it is over.
        if (notify)
            parent->NotifyChanged(created ? parent : object);
        LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                   u"TBlockObject::LoadByUID failed: Object with UID %s could not be read",
                   UIDText(uid));
        return nullptr;
    }
    if (notify)
        parent->NotifyChanged(object);
    return object;
}

IBlockObject* TBlockObject::UpdateOrAdd(IBlockObject* source, const TBlockFilterVersion* version)
{
    if (!source)
        return nullptr;
    TUID uid;
    uid.InsertID(END, GetID());
    Platform::TMemoryStream stream;
    if (!source->ToBinaryStream(stream, false, nullptr))
        return nullptr;
    const bool sameObject = source->GetID() == GetID() && typeid(*source) == typeid(*this);
    if (!sameObject) {
        if (!dynamic_cast<TBOBaseVector*>(this)) {
            LogMessage(
                Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                u"Failed to update or add object(%s) with uid(%s) from object(%s) with id(%u)",
                GetClassName(), uid.DumpText(), source->GetClassName(), source->GetID());
            return nullptr;
        }
        uid.InsertID(END, source->GetID());
    }
    return LoadByUID(&uid, stream, version);
}

bool TBlockObject::DeleteByUID(IUID* uid)
{
    if (!uid || uid->Size() == 0) {
        LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                   u"TBlockObject::DeleteByUID failed: UID %s too short", UIDText(uid));
        return false;
    }
    const std::uint32_t last = uid->GetIDAt(uid->Size() - 1);
    uid->DeleteID(END);
    bool deleted = false;
    auto* vector = dynamic_cast<TBOBaseVector*>(GetByUID(uid));
    if (!vector) {
        LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                   u"TBlockObject::DeleteByUID failed: Parent of object (UID %s) not found or not "
                   u"a TBOBaseVector",
                   uid->DumpText());
    } else if (IBlockObject* element = vector->GetByID(last); !element || !IsBlockObject(element)) {
        LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                   u"TBlockObject::DeleteByUID failed: Object with ID %d not found in "
                   u"TBOBaseVector with UID %s",
                   last, uid->DumpText());
    } else {
        element->OnDeletingByUID();
        IBlockObject* parent = element->GetParent();
        if (parent)
            parent->NotifyChanging(parent);
        vector->DeleteElem(element);
        if (parent)
            parent->NotifyChanged(parent);
        deleted = true;
    }
    uid->InsertID(END, last);
    return deleted;
}

bool TBlockObject::ValidateChildIDs()
{
    // Held across both walks, so the report and the descent see the same children.
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    std::map<std::uint32_t, std::vector<IBlockObject*>> groups;
    std::uint32_t count = 0;
    ForEachChild([&groups, &count](IBlockObject* child) {
        groups[child->GetID()].push_back(child);
        ++count;
        return true;
    });
    bool valid = true;
    const bool duplicate = std::any_of(groups.begin(), groups.end(), [](const auto& group) {
        return group.first != 0 && group.second.size() > 1;
    });
    if (duplicate) {
        UString report;
        std::int32_t reported = 0;
        for (const auto& [id, children] : groups) {
            if (children.size() < 2)
                continue;
            ++reported;
            report += Platform::Format(u"\nchild-id(%u) exist %u times for objects:", id,
                                       static_cast<std::uint32_t>(children.size()));
            for (IBlockObject* child : children) {
                TUID uid;
                child->GetUID(uid);
                report += Platform::Format(u"\n%s, uid%s", child->GetClassName(), uid.DumpText());
            }
        }
        LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                   u"TBlockObject::ValidateChildIDs: Object of class %s (ID %d) contains "
                   u"childs(sum %u) with *%i* none unique ids:%s",
                   GetClassName(), GetID(), count, reported, report);
        valid = false;
    }
    // Every child is checked, also after a failure, so that one run reports everything.
    ForEachChild([&valid](IBlockObject* child) {
        valid = child->ValidateChildIDs() && valid;
        return true;
    });
    return valid;
}

}  // namespace Bo_ns
