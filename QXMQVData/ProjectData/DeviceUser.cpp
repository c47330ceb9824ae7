/*
 * Represents one entry of a user list, with four properties and an id that other objects can refer
 * to. The constructor builds an id provider from the parent list and the project, and the id
 * methods hand their work to it. Ids carry bit 15: reading older data adds it, and the displayed
 * name takes it off again.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/DeviceUser.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t UserSchemeNumber = 87;
constexpr std::uint32_t UserIDBit = 0x8000;
// Must agree with DisplayUserNameBit: 1 shifted left by 7 is 0x80.
constexpr std::int16_t DisplayUserNameShift = 7;
constexpr char16_t SearchPropertyNames[] = u"AuthGroup, DisplayUserName";

}  // namespace

TDeviceUser::TDeviceUser(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TDeviceUser, TQXMVarParam());
    IQVProject* project = GetProject();
    // Outside a project the provider gets no register, and a parent that is no id space gives it a
    // null one.
    FUserIDProvider = std::make_unique<TItemIDProvider>(
        this, nullptr, project ? project->AsIR() : nullptr, GetIDScheme(UserSchemeNumber),
        dynamic_cast<IIDSpace*>(parent));
    AddFixedProperties();
}

// The header only declares TItemIDProvider, so the destructor has to be defined here, where the
// full type is known.
TDeviceUser::~TDeviceUser()
{
    FUserIDProvider.reset();
}

std::unique_ptr<IQXMClass> TDeviceUser::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TDeviceUser>(parent);
}

void TDeviceUser::AddFixedProperties()
{
    IQXMPropertyManager* source = nullptr;
    const ttyp authType(u"QV5_AUTHBITS", this, source);
    const ttyp lockType(u"QV5_AUTOLOCK_TIME", this, source);
    // The devices compare the PIN as stored, so it is kept as it is; the trace never shows it.
    ttyp pinType(ttypUInt16());
    pinType.SetSecret(true);
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
    };
    // Only "DisplayUserName" is backed by a member, bit 7 of FFlags; the other three have no field
    // in this class, so GetFlags tells nothing about them.
    const TRow rows[] = {
        {u"PIN", pinType, tstorProperty()},
        {u"AuthGroup", authType, tstorProperty()},
        {u"AutoLock", lockType, tstorProperty()},
        {u"DisplayUserName", ttypUInt8(), tstor(&FFlags, DisplayUserNameShift, 1)},
    };
    for (const TRow& row : rows) {
        // A named type that could not be resolved drops its property silently, so "AuthGroup" and
        // "AutoLock" may be absent.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }
}

void TDeviceUser::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        // A label that is not a block value is left out of the stream.
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
        (void)filter->DoIOPropertyList(*this);
    }
    // Setting the bit with OR leaves an id that already has it unchanged: 3 becomes 0x8003, and
    // 0x8003 stays. Writing never alters the id.
    if (filter->GetIOState() == ioRead && filter->IsFileVersionLess(UserIDVersion))
        (void)FUserIDProvider->SetID(GetID() | UserIDBit);
}

Platform::UString TDeviceUser::GetName() const
{
    // The mask clears bit 15 alone, so higher bits would still show: 0x18003 gives 65539.
    return Platform::Format(u"(%s %d)", GetTypeText(),
                            static_cast<std::int32_t>(GetID() & 0xFFFF7FFF));
}

bool TDeviceUser::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(SearchPropertyNames);
    return true;
}

void TDeviceUser::AssignNewItemID()
{
    FUserIDProvider->AllocateID();
}

void TDeviceUser::ClearItemIDReferences()
{
    FUserIDProvider->Release();
}

IItemIDProvider* TDeviceUser::GetItemIDProvider()
{
    // The user keeps ownership; the pointer is valid only as long as the user lives.
    return FUserIDProvider.get();
}

}  // namespace Qvd_ns
