/*
 * Keeps the project-wide talkback settings and ties the matrix's members to the device the matrix
 * runs on. A change of that device first passes MatrixDeviceChanging, which either puts the old
 * value back or trims the member list and takes the members off their signals; once the value is
 * stored, MatrixDeviceChanged attaches them to the new device. After a load Reinit does the
 * attaching, with the signals the members already have. Both routes go through AttachMembers,
 * which walks the vector of FMatrix. The key colours are independent of this and are looked up
 * among the properties of FKeyColors.
 */
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/TalkbackMember.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MatrixDeviceName[] = u"MatrixDeviceID";
constexpr char16_t ColorIndexName[] = u"__color_idx";
constexpr char16_t FlashName[] = u"flash";
constexpr std::uint8_t ColorCodeMask = 0x7F;
constexpr std::uint8_t FlashBit = 0x80;
// Each name has room for 31 characters and the terminator; the longest here has 25, and one beyond
// 31 does not compile. "Colors" is absent because DoIOObject streams the key colours as an object
// of their own.
constexpr char16_t StoredNames[][32] = {u"MatrixDeviceID", u"LimiterOn",
                                        u"IncomingIndicationTimeout", u"Threshold", u"Release"};

std::int32_t Show(std::uint32_t id, std::uint32_t limit)
{
    // The acquire load keeps the use of the formatter behind the check of its flag. Until it is
    // ready no question is shown, and 0 comes back in place of an answer.
    if (!Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        return 0;
    return Qxminfo_ns::InfoFormatter->ShowMessageByID(id, u"OC", static_cast<int>(limit));
}

void Tell(std::uint32_t id)
{
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(id, u"OC");
}

}  // namespace

TTalkbackSystem::TTalkbackSystem(IBlockObject* parent, std::uint32_t id)
    : TQVXMLObject(parent, id, false, 0, u"TTalkbackSystem")
    , FMatrix(this, MatrixID)
    , FKeyColors(this, KeyColorsID, false, 0, u"TBSystemKeyColors")
{
    SetClassID(&ClassID_TTalkbackSystem, TQXMVarParam());
    SetElemName(u"TBS");
    AddFixedProperties();
}

TTalkbackSystem::~TTalkbackSystem() = default;

std::unique_ptr<IQXMClass> TTalkbackSystem::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TTalkbackSystem>(parent, 0);
}

void TTalkbackSystem::AddFixedProperties()
{
    // Without the project's value types (a system used alone) the device is left out.
    const ttyp deviceType(u"QV5_DEVICES_TALKBACK_CAPABLE", static_cast<TQVObject*>(this),
                          static_cast<IQXMPropertyManager*>(nullptr));
    if (deviceType.GetTypeCode() != Platform::VT_EMPTY) {
        // The callbacks are static and get the object back as a number. It must be made from a
        // TTalkbackSystem pointer, the type both of them cast it to: with several base classes, a
        // pointer to another base can hold a different address.
        const auto self = reinterpret_cast<std::uintptr_t>(this);
        TQXMPropertyInfoTypesEx info(MatrixDeviceName, deviceType, tstorProperty(),
                                     tacc(&MatrixDeviceChanging, self, &MatrixDeviceChanged, self),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    const ttyp timeoutType(Platform::VT_UI1, static_cast<unsigned char>(10),
                           static_cast<unsigned char>(0), static_cast<unsigned char>(255));
    const ttyp levelType(Platform::VT_I1, static_cast<char>(0), static_cast<char>(-128),
                         static_cast<char>(127));
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
    };
    // A row refers to its type instead of holding it, so timeoutType and levelType have to live
    // until the loop is done. LimiterOn is bit 0 of FOptions; the other three have no field of
    // this class behind them, and their starting values are set by name once they are registered.
    const TRow rows[] = {
        {u"LimiterOn", ttypUInt8(), tstor(&FOptions, 0, 1)},
        {u"IncomingIndicationTimeout", timeoutType, tstorProperty()},
        {u"Threshold", levelType, tstorProperty()},
        {u"Release", levelType, tstorProperty()},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    TQXMPropertyInfoTypesEx colors(u"Colors", ttypEditObjectDummy(),
                                   tstor(static_cast<IQXMClass*>(&FKeyColors)), taccReadWrite(),
                                   tpresDefault());
    (void)TQXMPropertyManager::AddProperty(colors, FixedGroupName);
    (void)SetPropValue(u"IncomingIndicationTimeout", static_cast<unsigned char>(10));
    (void)SetPropValue(u"Threshold", static_cast<char>(0));
    (void)SetPropValue(u"Release", static_cast<char>(3));
}

void TTalkbackSystem::DoIOObject(TBlockFilter*& filter)
{
    {
        // The braces close the values element before the colours and the matrix are streamed. A
        // property that was not registered, such as the device without its value type, is passed
        // over.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        for (const auto& name : StoredNames) {
            if (IQXMProperty* property = FindProperty(name, false))
                (void)filter->DoIOProperty(*property);
        }
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* colors = &FKeyColors;
    (void)filter->DoIONamedBO(u"&KeyColors", colors, 0);
    IBlockObject* matrix = &FMatrix;
    (void)filter->DoIONamedBO(u"&Matrix", matrix, 0);
}

IBaseDevice* TTalkbackSystem::DeviceByID(std::uint32_t id) const
{
    IQVProject* project = GetProject();
    return project && id != 0 ? project->GetDevice(id) : nullptr;
}

IBaseDevice* TTalkbackSystem::GetMatrixDevice()
{
    return DeviceByID(GetItemIDValue(MatrixDeviceName));
}

void TTalkbackSystem::AttachMembers(bool fresh, IBaseDevice* device)
{
    TBOBaseVector& members = *FMatrix.Members().AsVector();
    for (std::uint32_t index = 0; index < members.Size(); ++index) {
        if (auto* member = dynamic_cast<TTalkbackMember*>(members.GetByIndex(index)))
            member->AttachToDevice(fresh, device);
    }
}

void TTalkbackSystem::MatrixDeviceChanging(std::uintptr_t self,
                                           IQXMProperty* /*property*/,
                                           const TQXMPropertyData& oldValue,
                                           const TQXMPropertyData& newValue,
                                           std::int32_t phase)
{
    // Phase 1 comes before the value is stored. Equal ids end it here, so choosing the same device
    // again costs no member its signals.
    if (phase != 1 || oldValue.AsUInt() == newValue.AsUInt())
        return;
    auto* system = reinterpret_cast<TTalkbackSystem*>(self);
    // The setter compares its own copy of the new value with the old one afterwards: given
    // the old value back, it stores nothing and tells nobody.
    auto& value = const_cast<TQXMPropertyData&>(newValue);
    TBOBaseVector& members = *system->FMatrix.Members().AsVector();
    IBaseDevice* device = system->DeviceByID(newValue.AsUInt());
    IAllocProvider* allocation = device ? device->AsAllocProvider() : nullptr;
    // Each member needs two ranges, destination and source: 12 members ask for 24. Without a
    // device, or with one that has no allocation provider, there is no such check.
    if (allocation && !allocation->CanAllocateLogicRanges(1, 2 * members.Size())) {
        Tell(QV_MSG_NO_LOGIC_ADDRESSES);
        value = oldValue;
        return;
    }
    // The device the members are to move to sets their limit.
    const std::uint32_t limit = MaxMembersOf(device);
    // With 45 members and a limit of 40 the question names 40, and agreeing deletes the last five,
    // from the end so that the remaining indices hold still. Any other answer restores the old id
    // before a member is touched.
    if (members.Size() > limit) {
        if (Show(QV_MSG_TALKBACK_MEMBERS_REDUCED, limit) != Platform::Ui::MessageAnswerOK) {
            value = oldValue;
            return;
        }
        while (members.Size() > limit)
            members.Delete(members.Size() - 1);
    }
    // The property still holds the old device here, so the signals are given back now; attaching
    // waits for MatrixDeviceChanged, when GetMatrixDevice finds the new one.
    system->AttachMembers(true, nullptr);
}

void TTalkbackSystem::MatrixDeviceChanged(std::uintptr_t self,
                                          IQXMProperty* /*property*/,
                                          const TQXMPropertyData& /*oldValue*/,
                                          const TQXMPropertyData& /*newValue*/,
                                          std::int32_t phase)
{
    if (phase != 2)
        return;
    auto* system = reinterpret_cast<TTalkbackSystem*>(self);
    system->AttachMembers(true, system->GetMatrixDevice());
}

IBaseDevice* TTalkbackSystem::GetDevice() const
{
    return const_cast<TTalkbackSystem*>(this)->GetMatrixDevice();
}

IQXMPropertyManager* TTalkbackSystem::KeyColorEntry(std::uint32_t index)
{
    TObjectsList list;
    FKeyColors.ListProperties(list, false, u"");
    list.Sort();
    // The number is matched with the entry's id, not its place in the list. A match whose value
    // cannot be read or is no property manager gives null, like no match at all.
    for (const TListObject& entry : list) {
        if (entry.GetID() != static_cast<std::int32_t>(index))
            continue;
        TQXMPropertyData value;
        if (!FKeyColors.GetPropertyValue(entry.GetCaption(), value))
            return nullptr;
        return dynamic_cast<IQXMPropertyManager*>(value.AsObject());
    }
    return nullptr;
}

std::uint8_t TTalkbackSystem::GetKeyColor(std::uint32_t index)
{
    IQXMPropertyManager* entry = KeyColorEntry(index);
    TQXMPropertyData code;
    if (!entry || !entry->GetPropertyValue(ColorIndexName, code))
        return 0;
    TQXMPropertyData flash;
    const bool flashing = entry->GetPropertyValue(FlashName, flash) && flash.AsUInt() != 0;
    // Code 5 with flashing on gives 0x85, which SetKeyColor splits into 5 and 1 again. A missing
    // flash property counts as off, while a missing code makes the whole colour 0.
    return static_cast<std::uint8_t>((code.AsUInt() & ColorCodeMask) | (flashing ? FlashBit : 0));
}

void TTalkbackSystem::SetKeyColor(std::uint32_t index, std::uint8_t color)
{
    IQXMPropertyManager* entry = KeyColorEntry(index);
    if (!entry)
        return;
    (void)entry->SetPropValue(ColorIndexName, static_cast<unsigned int>(color & ColorCodeMask));
    (void)entry->SetPropValue(FlashName, static_cast<unsigned int>((color & FlashBit) != 0));
}

std::uint32_t TTalkbackSystem::ImportMembers(ITalkbackSystem* other, Platform::UString& messages)
{
    return other ? FMatrix.ImportMembers(other->GetMatrix(), messages) : 0;
}

std::uint32_t TTalkbackSystem::GetMaxMembers()
{
    return MaxMembersOf(GetMatrixDevice());
}

std::uint32_t TTalkbackSystem::MaxMembersOf(IBaseDevice* device)
{
    IQVObject* object = device ? device->AsQVO() : nullptr;
    const std::int32_t limit =
        object ? object->GetConst(u"RESOURCE.MAX_TALKBACK_SIZE", nullptr, DefaultMaxMembers) : 0;
    // No device gives 0 and so ends in the default as well. The limit is tested before the cast
    // because a constant of -1 would otherwise turn into 4294967295 members; here it yields 40.
    return limit > 0 ? static_cast<std::uint32_t>(limit) : DefaultMaxMembers;
}

void TTalkbackSystem::Reinit()
{
    // The devices may have been read or renumbered after the reference was: its cached
    // links are dropped so that the register finds the device anew.
    TQXMPropertyData value;
    if (GetPropertyValue(MatrixDeviceName, value)) {
        if (auto* reference = dynamic_cast<IItemIDRefBase*>(value.AsObject()))
            reference->NotifyRegister(irnChanging);
    }
    IBaseDevice* device = GetMatrixDevice();
    IQVObject* object = device ? device->AsQVO() : nullptr;
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                           u"%s : TBD = %s", u"TTalkbackSystem::Reinit",
                           object ? object->AsEditObject()->GetLabel()
                                  : Platform::UString(u"(NONE)"));
    // With fresh false the members bring their own signals along, unlike in MatrixDeviceChanged;
    // passing true would replace the ones just loaded.
    AttachMembers(false, device);
}

}  // namespace Qvd_ns
