#include "ResultInfo.h"

#include <Platform/Base/Exception.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BlockContainer.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BaseTypes.h>

namespace Bo_ns {

const TQXMClassID ClassID_TQXMResultInfo{
    0x885DBAE8, 0x8A24, 0x4FDB, {0x88, 0x49, 0xCD, 0xAE, 0x08, 0x0C, 0x2F, 0xEF}};

namespace {

std::uint32_t ResultStampNow()
{
    return static_cast<std::uint32_t>(Platform::WallClockUs() / 1000000);
}

Platform::UString NameOf(const IBlockObject& object)
{
    if (const auto* edit = dynamic_cast<const IQXMEditObject*>(&object))
        return edit->GetLabel();
    return object.GetClassName();
}

bool KeepsValueInProperty(const TQXMPropertyInfoTypesEx& info)
{
    const tstor* storage = info.GetStorage();
    return !storage || storage->Kind == tskNone || storage->Kind == tskProperty;
}

}  // namespace

TQXMResultInfo::TQXMResultInfo(IBlockObject* parent)
    : IQXMClass(&ClassID_TQXMResultInfo)
    , TBlockObject(parent, 0, false, 0)
    , TQXMPropertyManager(parent)
    , FReference(this, 2)
    , FPropertyName(this, MaxPropertyNameLength, InitialPropertyName, 0, nullptr)
    , FMessage(this, MaxMessageLength, InitialMessage, vsoBigSize, nullptr)
    , FTimeStamp(ResultStampNow())
{}

TQXMResultInfo::~TQXMResultInfo() = default;

std::unique_ptr<IQXMClass> TQXMResultInfo::Create(IBlockObject* parent,
                                                  TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TQXMResultInfo>(parent);
}

Platform::UString TQXMResultInfo::GetFullText(IQXMResultInfo& result)
{
    IUIDAuto* reference = result.GetReference();
    IBlockObject* object = reference ? reference->GetObject() : nullptr;
    Platform::UString name = NoObjectName;
    if (object) {
        name = NameOf(*object);
        // A container is a part of its parent: the parent is what the user knows.
        IBlockObject* parent = object->GetParent();
        if (parent && dynamic_cast<const TBBaseContainer*>(object))
            name = NameOf(*parent);
    }
    return Platform::Format(u"%s.%s - %s", name, result.GetPropertyName(),
                            result.GetMessageText(nullptr));
}

bool TQXMResultInfo::Assign(const IQXMClass& source)
{
    // The other is read through its image and its property listing, neither of which is
    // const; it is left as it was.
    auto* other = dynamic_cast<TQXMResultInfo*>(const_cast<IQXMClass*>(&source));
    if (!other)
        return false;
    FMessageTextCache.clear();
    if (other == this)
        return true;
    CopyFrom(other, nullptr);
    FPropertyIndex = other->FPropertyIndex;
    AddPropertiesOf(*other);
    (void)AssignValues(other);
    if (other->FReference.GetObject())
        FReference.Resolve();
    return true;
}

void TQXMResultInfo::AddPropertiesOf(TQXMResultInfo& other)
{
    // Only the other's own properties: the recursive listing would add those of the objects
    // its object values reference, which the other does not have.
    TObjectsList list(u"ResultInfoProps", nullptr);
    other.ListProperties(list, false, u"");
    for (const TListObject& element : list) {
        const IQXMProperty* property = element.GetObject<IQXMProperty>();
        if (!property)
            continue;
        const TQXMPropertyInfoTypesEx& info = property->GetInfo();
        if (KeepsValueInProperty(info)) {
            TQXMPropertyInfoTypesEx copy(info);
            (void)AddProperty(copy, FixedGroupName);
            continue;
        }
        // A value in the other's members or value objects would be reached through the
        // other's addresses: this result keeps its own in the property instead.
        if (!info.GetType() || !info.GetAccess() || !info.GetPresentation())
            continue;
        TQXMPropertyInfoTypesEx own(info.GetName(), *info.GetType(), tstorProperty(),
                                    *info.GetAccess(), *info.GetPresentation());
        (void)AddProperty(own, FixedGroupName);
    }
}

std::unique_ptr<IQXMClass> TQXMResultInfo::Clone() const
{
    std::unique_ptr<IQXMClass> clone;
    try {
        clone = TQXMClassBroker::GetInstance().CreateObject(GetClassInfo()->GetClassID(), nullptr,
                                                            nullptr);
    } catch (const Platform::Exception&) {
        // No broker, or the class is not registered: there is no copy to answer.
        return nullptr;
    }
    if (!clone)
        return nullptr;
    clone->AssignClassInfo(*this);
    if (!clone->Assign(*this))
        return nullptr;
    return clone;
}

Platform::UString TQXMResultInfo::GetLabel() const
{
    return Platform::Format(u"ResultInfo(0x%08x) %s",
                            static_cast<const void*>(static_cast<const IQXMEditObject*>(this)),
                            FMessage.GetText());
}

void TQXMResultInfo::AssignEditObject(const IQXMEditObject& source)
{
    if (const auto* object = dynamic_cast<const IQXMClass*>(&source))
        (void)Assign(*object);
}

void TQXMResultInfo::DoIOObject(TBlockFilter*& filter)
{
    BeginIO(filter, GetValuesElemName(), 1, 0, -1, false);
    (void)filter->DoIO(u"DataOpType", FDataOpType);
    (void)filter->DoIO(u"Message", static_cast<IBlockValue&>(FMessage), nullptr);
    (void)filter->DoIO(u"PropertyName", static_cast<IBlockValue&>(FPropertyName), nullptr);
    (void)filter->DoIO(u"TimeStamp", FTimeStamp);
    int severity = FSeverity;
    (void)filter->DoIO(u"Severity", severity);
    FSeverity = static_cast<std::uint8_t>(severity);
    EndIO(filter);
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    // A path read over a resolved one would leave the reference holding the objects of the
    // old path.
    if (filter->GetIOState() == ioRead)
        FReference.Unregister();
    IBlockObject* reference = &FReference;
    (void)filter->DoIONamedBO(u"&UID", reference, 0);
}

bool TQXMResultInfo::SetUID(IUID* uid)
{
    (void)FReference.SetUID(uid);
    return true;
}

bool TQXMResultInfo::SetDataOpType(std::int32_t type)
{
    if (type == FDataOpType)
        return false;
    FDataOpType = type;
    return true;
}

bool TQXMResultInfo::SetResult(std::int32_t severity, Platform::UStringView message)
{
    FSeverity = static_cast<std::uint8_t>(severity & 0xFF);
    (void)FMessage.SetText(message);
    return true;
}

Platform::UString TQXMResultInfo::GetMessageText(const TResultTextFunction& textFunction)
{
    if (!textFunction)
        return FMessage.GetText();
    if (FMessageTextCache.empty()) {
        Platform::UString text;
        textFunction(text, *this);
        FMessageTextCache = std::move(text);
    }
    return FMessageTextCache;
}

bool TQXMResultInfo::SetPropertyName(Platform::UStringView name, std::int32_t index)
{
    const bool moved = FPropertyIndex != index;
    FPropertyIndex = index;
    return FPropertyName.SetText(name) || moved;
}

bool TQXMResultInfo::IsPropertyName(Platform::UStringView name) const
{
    return FPropertyName.GetText() == name;
}

}  // namespace Bo_ns
