#include "PropertyInfo.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>

namespace Bo_ns {

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(Platform::UStringView name,
                                                 ttyp* type,
                                                 tstor* storage,
                                                 tacc* access,
                                                 tpres* presentation,
                                                 std::uint8_t owned)
    : FName(std::make_shared<const Platform::UString>(Platform::UpperCase(name)))
    , FType(type)
    , FStorage(storage)
    , FAccess(access)
    , FPresentation(presentation)
    , FOwned(owned)
{
    if ((owned & pioType) == 0 && FType)
        FType->SetPrivateClassInfo(false);
}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(Platform::UStringView name,
                                                 const ttyp& type,
                                                 const tstor& storage,
                                                 const tacc& access,
                                                 const tpres& presentation)
    : TQXMPropertyInfoTypesEx(
        name, new ttyp(type), new tstor(storage), new tacc(access), new tpres(presentation), pioAll)
{}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(Platform::UStringView name,
                                                 const ttyp& type,
                                                 const tstor& storage,
                                                 const tacc& access,
                                                 tpres* presentation)
    : TQXMPropertyInfoTypesEx(name,
                              new ttyp(type),
                              new tstor(storage),
                              new tacc(access),
                              presentation,
                              pioType | pioStorage | pioAccess)
{}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(Platform::UStringView name,
                                                 const ttyp& type,
                                                 const tstor& storage,
                                                 tacc* access,
                                                 tpres* presentation)
    : TQXMPropertyInfoTypesEx(
        name, new ttyp(type), new tstor(storage), access, presentation, pioType | pioStorage)
{}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(Platform::UStringView name,
                                                 const ttyp& type,
                                                 tstor* storage,
                                                 const tacc& access,
                                                 tpres* presentation)
    : TQXMPropertyInfoTypesEx(
        name, new ttyp(type), storage, new tacc(access), presentation, pioType | pioAccess)
{}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(
    Platform::UStringView name, const ttyp& type, tstor* storage, tacc* access, tpres* presentation)
    : TQXMPropertyInfoTypesEx(name, new ttyp(type), storage, access, presentation, pioType)
{}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(Platform::UStringView name,
                                                 ttyp* type,
                                                 const tstor& storage,
                                                 const tacc& access,
                                                 tpres* presentation)
    : TQXMPropertyInfoTypesEx(
        name, type, new tstor(storage), new tacc(access), presentation, pioStorage | pioAccess)
{}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(
    Platform::UStringView name, ttyp* type, const tstor& storage, tacc* access, tpres* presentation)
    : TQXMPropertyInfoTypesEx(name, type, new tstor(storage), access, presentation, pioStorage)
{}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(
    Platform::UStringView name, ttyp* type, tstor* storage, const tacc& access, tpres* presentation)
    : TQXMPropertyInfoTypesEx(name, type, storage, new tacc(access), presentation, pioAccess)
{}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(
    Platform::UStringView name, ttyp* type, tstor* storage, tacc* access, tpres* presentation)
    : TQXMPropertyInfoTypesEx(name, type, storage, access, presentation, 0)
{}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(TQXMPropertyInfoTypesEx&& source) noexcept
    : FName(source.FName)
    , FType(source.FType)
    , FStorage(source.FStorage)
    , FAccess(source.FAccess)
    , FPresentation(source.FPresentation)
    , FOwned(source.FOwned)
{
    source.ReleaseOwnedParts();
}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(const TQXMPropertyInfoTypesEx& source)
    : FName(source.FName)
    , FType(source.FType)
    , FStorage(source.FStorage)
    , FAccess(source.FAccess)
    , FPresentation(source.FPresentation)
    , FOwned(0)
{
    if (source.FOwned == 0) {
        if (FType)
            FType->SetPrivateClassInfo(false);
        return;
    }
    FType = source.FType ? new ttyp(*source.FType) : nullptr;
    FStorage = source.FStorage ? new tstor(*source.FStorage) : nullptr;
    FAccess = source.FAccess ? new tacc(*source.FAccess) : nullptr;
    FPresentation = source.FPresentation ? new tpres(*source.FPresentation) : nullptr;
    FOwned = pioAll;
}

TQXMPropertyInfoTypesEx::TQXMPropertyInfoTypesEx(const TQXMPropertyInfoTypesEx& shape,
                                                 tstor* storage)
    : FName(shape.FName)
    , FType(shape.FType)
    , FStorage(storage)
    , FAccess(shape.FAccess)
    , FPresentation(shape.FPresentation)
    , FOwned(0)
{
    if (FType)
        FType->SetPrivateClassInfo(false);
}

TQXMPropertyInfoTypesEx::~TQXMPropertyInfoTypesEx()
{
    DeleteOwnedParts();
}

void TQXMPropertyInfoTypesEx::DeleteOwnedParts()
{
    if ((FOwned & pioType) != 0)
        delete FType;
    if ((FOwned & pioStorage) != 0)
        delete FStorage;
    if ((FOwned & pioAccess) != 0)
        delete FAccess;
    if ((FOwned & pioPresentation) != 0)
        delete FPresentation;
    ReleaseOwnedParts();
}

void TQXMPropertyInfoTypesEx::ReleaseOwnedParts()
{
    if ((FOwned & pioType) != 0)
        FType = nullptr;
    if ((FOwned & pioStorage) != 0)
        FStorage = nullptr;
    if ((FOwned & pioAccess) != 0)
        FAccess = nullptr;
    if ((FOwned & pioPresentation) != 0)
        FPresentation = nullptr;
    FOwned = 0;
}

bool TQXMPropertyInfoTypesEx::operator==(const TQXMPropertyInfoTypesEx& other) const
{
    if (&other == this)
        return true;
    if (!FType || !other.FType || !FStorage || !other.FStorage || !FAccess || !other.FAccess)
        return false;
    const ttyp& a = *FType;
    const ttyp& b = *other.FType;
    if (a.GetTypeCode() != b.GetTypeCode())
        return false;
    if (a.GetTypeCode() == Platform::VT_USERDEFINED) {
        if (!a.GetClassInfo() || !b.GetClassInfo() || !a.GetClassInfo()->IsEqual(*b.GetClassInfo()))
            return false;
    } else if (a.GetRangeFlag() != b.GetRangeFlag() || a.GetMinimum() != b.GetMinimum()
               || a.GetMaximum() != b.GetMaximum()) {
        return false;
    }
    const tstor& s = *FStorage;
    const tstor& t = *other.FStorage;
    if (s.Kind != t.Kind || s.Mask != t.Mask || s.Shift != t.Shift || s.Width != t.Width)
        return false;
    return *FAccess == *other.FAccess;
}

bool TQXMPropertyInfoTypesEx::BindObject(IQXMClass* object)
{
    if (!FStorage || FStorage->Kind != tskObject)
        return true;
    if (FStorage->GetAddress() == static_cast<void*>(object))
        return false;
    const TQXMClassID* classID =
        object && object->GetClassInfo() ? object->GetClassInfo()->GetClassID() : nullptr;
    auto* type = new ttyp(classID, TQXMVarParam());
    auto* storage = new tstor(object);
    if ((FOwned & pioType) != 0)
        delete FType;
    if ((FOwned & pioStorage) != 0)
        delete FStorage;
    FType = type;
    FStorage = storage;
    FOwned |= pioType | pioStorage;
    return true;
}

}  // namespace Bo_ns
