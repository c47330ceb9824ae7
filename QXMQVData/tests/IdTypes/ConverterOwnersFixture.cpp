/*
 * Provides the objects that the old-data converters are tested on, together with the converters by
 * name and the filters that carry the data version. A converter may look at the object that owns
 * an id, so there is a small class for each interface, which answers with fixed or empty values.
 * MakeOwner turns a TOwner value into such an object on the fixture's device, and the fixture
 * keeps it until it is destroyed. The table of owner names drives AllOwners and NameOf, so the
 * table, the enumeration and the switch in MakeOwner have to be kept in step.
 */
#include "ConverterOwnersFixture.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/IdTypes/OldDataConverters.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/Pot.h>
#include <QXMQVData/Mixers/Selector.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/Tft/TFTControl.h>

#include <gtest/gtest.h>

namespace Testing {

using Platform::UString;
using namespace Qvd_ns;

namespace {

// A key carrier that differs from another one just by its logic mode, which is what distinguishes
// the two carriers below.
class TCarrier : public IKeyCarrier
{
public:
    explicit TCarrier(std::int32_t editKind)
        : EditKind(editKind)
    {}
    UString GetKeyName(IKey& /*key*/, std::int32_t /*layer*/) override { return {}; }
    std::int32_t GetKeyLogicMode() override { return EditKind; }

    std::int32_t EditKind;
};

// The keys store plain pointers to these two carriers and do not own them. As globals they outlive
// the fixtures and are shared by all tests, so a test must not change them.
TCarrier Panel{1};
TCarrier FaderModule{2};

// A key whose type, function and carrier are chosen by the caller. The function can also be
// reached as the property "FunctionID", as code that knows the key just as a block object would
// read it.
class TOwnerKey : public TQVObject, public IKey
{
public:
    TOwnerKey(Bo_ns::IBlockObject* parent,
              std::uint32_t keyType,
              std::uint32_t function,
              IKeyCarrier* carrier)
        : TQVObject(parent, 1, false, 0)
        , KeyType(keyType)
        , Carrier(carrier)
    {
        SetGroupIndex(u"Main", 1);
        // The property stores the address of the member Function, so the key must stay where it
        // was built. It is therefore created on the heap and never copied.
        Bo_ns::TQXMPropertyInfoTypesEx info(u"FunctionID", Bo_ns::ttypUInt32(),
                                            Bo_ns::tstor(&Function, 0, 32), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        // The group "Main" is set up first because the property is added to it by name.
        EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        // A new property starts its member at the type's default.
        Function = function;
    }
    bool IsFunctionClass(Platform::UStringView /*function*/) const override { return false; }
    std::uint32_t GetNumber() const override { return 1; }
    std::uint32_t GetKeyType() const override { return KeyType; }
    Platform::UString GetXMLClassName() const override { return {}; }
    UString GetKeyLabelText() const override { return TQVObject::GetLabel(); }
    IKeyCarrier* GetKeyCarrier() override { return Carrier; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return false; }

    std::uint32_t Function = 0;
    // These two are set in the initializer list, unlike Function, which AddProperty would
    // overwrite and which is therefore set last.
    std::uint32_t KeyType;
    IKeyCarrier* Carrier;
};

// One class serves all the on-screen controls: buttons, meters and lists differ here just in the
// number that GetElemType returns.
class TOwnerControl : public TQVObject, public ITFTControl
{
public:
    TOwnerControl(Bo_ns::IBlockObject* parent, std::uint32_t type)
        : TQVObject(parent, 1, false, 0)
        , Type(type)
    {}
    ITFTView* GetView() override { return nullptr; }
    bool HasKeyList() const override { return false; }
    bool GetKeyListEntry(std::uint32_t, std::uint32_t&) const override { return false; }
    IKey* GetShownKey() override { return nullptr; }
    std::uint32_t GetElemType() const override { return Type; }

    std::uint32_t Type;
};

// An encoder without provider, unit or label. It is recognised by its interface, and AsQVO leads
// back to the object itself.
class TOwnerEncoder : public TQVObject, public IEncoder
{
public:
    using TQVObject::TQVObject;
    UString GetEncoderLabel(bool /*withSide*/) const override { return {}; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    IQVObject* AsQVO() override { return this; }
    std::uint16_t GetProviderOffset() const override { return 0; }
    std::uint32_t GetLocalNumber(std::uint32_t /*encoderType*/) override { return 0; }
    Bo_ns::IBlockObject* GetOwnerUnit(bool /*resolveHost*/) override { return nullptr; }
    IPotProviderID* GetPotProvider() override { return nullptr; }
    std::uint32_t GetEncoderType() const override { return 0; }
};

// Adds nothing to a plain object but the interface, so a converter can tell the two apart by a
// cast alone.
class TOwnerPot : public TQVObject, public IPot
{
public:
    using TQVObject::TQVObject;
};

// A talkback system without a matrix device, so code that asks for one gets null.
class TOwnerTalkback : public TQVObject, public ITalkbackSystem
{
public:
    using TQVObject::TQVObject;
    IQVObject* AsQVO() override { return this; }
    IBaseDevice* GetMatrixDevice() override { return nullptr; }
    void Reinit() override {}
};

// A global resource without subscribers: the list and the lookup both give null, and state texts
// are refused.
class TOwnerResource : public TQVObject, public IGlobalResource
{
public:
    using TQVObject::TQVObject;
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IBOBaseVector* GetSubscribers() override { return nullptr; }
    IBaseDevice* GetMasterDevice() override { return nullptr; }
    ISubscriber* GetSubscriber(std::uint32_t /*id*/) override { return nullptr; }
    bool SetStateText(std::uint32_t /*index*/, Platform::UStringView /*text*/) override
    {
        return false;
    }
    UString GetStateText(std::uint32_t /*index*/) const override { return {}; }
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return nullptr; }
};

class TOwnerSelector : public TQVObject, public ISelector
{
public:
    using TQVObject::TQVObject;
};

// Built on the shared test unit instead of a bare object, since that class already implements the
// unit interface.
class TOwnerUnit : public Testing::TTestIOUnit<>
{
public:
    using TTestIOUnit::TTestIOUnit;
};

// A fader channel with number 1, the same as the object id that MakeOwner gives it, on mixer 0 and
// without source or signals.
class TOwnerFaderCh : public TQVObject, public IFaderCh
{
public:
    using TQVObject::TQVObject;
    std::uint32_t GetNumber() const override { return 1; }
    std::uint8_t GetMixerNumber() const override { return 0; }
    // The label comes from the object's own implementation, named explicitly because the interface
    // declares a GetLabel too.
    UString GetLabel() const override { return TQVObject::GetLabel(); }
    TLogicID* GetReadySignal() override { return nullptr; }
    TAudioID* GetSource() override { return nullptr; }
    IQVObject* AsQVO() override { return this; }
    ILogicProviderID* GetLogicProvider(std::uint32_t /*index*/, bool /*base*/) override
    {
        return nullptr;
    }
};

struct TOwnerName
{
    TOwner Owner;
    const char* Name;
};

// A kind that is missing here is skipped by every loop over AllOwners, without an error, and
// NameOf gives "?" for it.
constexpr TOwnerName OwnerNames[] = {
    {TOwner::None, "None"},
    {TOwner::Plain, "Plain"},
    {TOwner::Key, "Key"},
    {TOwner::ResourceKey, "ResourceKey"},
    {TOwner::KeyOnFader, "KeyOnFader"},
    {TOwner::Button, "Button"},
    {TOwner::Meter, "Meter"},
    {TOwner::DisplayAuto, "DisplayAuto"},
    {TOwner::UpDown, "UpDown"},
    {TOwner::ButtonList, "ButtonList"},
    {TOwner::MeterLU, "MeterLU"},
    {TOwner::Meter51, "Meter51"},
    {TOwner::Encoder, "Encoder"},
    {TOwner::Pot, "Pot"},
    {TOwner::Talkback, "Talkback"},
    {TOwner::GlobalResource, "GlobalResource"},
    {TOwner::Selector, "Selector"},
    {TOwner::IOUnit, "IOUnit"},
    {TOwner::FaderCh, "FaderCh"},
};

}  // namespace

// The list follows the order of the table and starts with None, so a loop over it also covers the
// case without an owner.
std::vector<TOwner> AllOwners()
{
    std::vector<TOwner> owners;
    for (const TOwnerName& entry : OwnerNames)
        owners.push_back(entry.Owner);
    return owners;
}

// True for the three kinds that MakeOwner builds as TOwnerKey. Controls such as Button are no
// keys, although they may look like one.
bool IsKeyOwner(TOwner owner)
{
    return owner == TOwner::Key || owner == TOwner::ResourceKey || owner == TOwner::KeyOnFader;
}

std::map<std::string, const Bo_ns::IItemIDConverter*> OldDataConvertersByName()
{
    const TOldDataConverters* all = GetOldDataConverters();
    // Without registered converters the map is empty, so a loop over it runs no checks at all and
    // a test should make sure that it has entries.
    if (!all)
        return {};
    // The map holds addresses inside the shared converter set and owns nothing, so it must not be
    // used after the set is gone. Apart from the two REMOVE names, the names are those of the
    // members.
    return {
        {"REMOVE_BYTE", &all->RemoveByte},
        {"REMOVE_WORD", &all->RemoveWord},
        {"DeviceIDToByte", &all->DeviceIDToByte},
        {"FaderChToWord", &all->FaderChToWord},
        {"SelectorToWord", &all->SelectorToWord},
        {"SubscriberToWord", &all->SubscriberToWord},
        {"ResourceToWord", &all->ResourceToWord},
        {"TalkMemberToByte", &all->TalkMemberToByte},
        {"SelSrcListOffset", &all->SelSrcListOffset},
        {"ViewToWord", &all->ViewToWord},
        {"LevelDetectToWord", &all->LevelDetectToWord},
        {"TimerToByte", &all->TimerToByte},
        {"MeterTypeToByte", &all->MeterTypeToByte},
        {"ConvertPotID", &all->ConvertPotID},
        {"DefaultDimLevel", &all->DefaultDimLevel},
        {"FontOptions", &all->FontOptions},
        {"KeyFunctions", &all->KeyFunctions},
        {"TFTViewGroupsToByte", &all->TFTViewGroupsToByte},
        {"PFaderRange", &all->PFaderRange},
        {"LayerSelect", &all->LayerSelect},
        {"TFTRasterX", &all->TFTRasterX},
        {"TFTRasterY", &all->TFTRasterY},
        {"KbModeToByte", &all->KbModeToByte},
        {"BusNumberToByte", &all->BusNumberToByte},
        {"DSPDeviceNr", &all->DSPDeviceNr},
        {"MeterPointsToByte", &all->MeterPointsToByte},
        {"ConvertFixedProc", &all->ConvertFixedProc},
        {"ConvertVCAFaderNr", &all->ConvertVCAFaderNr},
        {"InitAutomixGroup", &all->InitAutomixGroup},
        {"AnyOld2Word", &all->AnyOld2Word},
    };
}

const char* NameOf(TOwner owner)
{
    for (const TOwnerName& entry : OwnerNames) {
        if (entry.Owner == owner)
            return entry.Name;
    }
    return "?";
}

ConverterOwnersFixture::ConverterOwnersFixture() = default;

ConverterOwnersFixture::~ConverterOwnersFixture()
{
    // The owners go before the device they sit on.
    FOwners.clear();
}

// Builds the owner as a child of the fixture's device and returns a borrowed pointer, which is
// valid until the fixture is destroyed. Calling it twice with the same kind gives two separate
// objects, both with the id 1.
Bo_ns::IBlockObject* ConverterOwnersFixture::MakeOwner(TOwner kind)
{
    std::unique_ptr<TQVObject> owner;
    switch (kind) {
    case TOwner::None:
        // None stands for an id without an owner, so null is the wanted result and nothing is
        // stored.
        return nullptr;
    case TOwner::Plain:
        owner = std::make_unique<TQVObject>(&Device, 1, false, 0);
        break;
    case TOwner::Key:
        // The three key kinds vary one thing at a time: ResourceKey differs from Key in the
        // function, 0x0E00 instead of 0x0100, and KeyOnFader differs in the carrier. A different
        // conversion can thus be traced to one cause.
        owner = std::make_unique<TOwnerKey>(&Device, 1, 0x0100, &Panel);
        break;
    case TOwner::ResourceKey:
        owner = std::make_unique<TOwnerKey>(&Device, 1, 0x0E00, &Panel);
        break;
    case TOwner::KeyOnFader:
        owner = std::make_unique<TOwnerKey>(&Device, 1, 0x0100, &FaderModule);
        break;
    case TOwner::Button:
        // From here to Meter51 the second argument is the element type that the control reports.
        owner = std::make_unique<TOwnerControl>(&Device, 2);
        break;
    case TOwner::Meter:
        owner = std::make_unique<TOwnerControl>(&Device, 4);
        break;
    case TOwner::DisplayAuto:
        owner = std::make_unique<TOwnerControl>(&Device, 7);
        break;
    case TOwner::UpDown:
        owner = std::make_unique<TOwnerControl>(&Device, 14);
        break;
    case TOwner::ButtonList:
        owner = std::make_unique<TOwnerControl>(&Device, 19);
        break;
    case TOwner::MeterLU:
        owner = std::make_unique<TOwnerControl>(&Device, 22);
        break;
    case TOwner::Meter51:
        owner = std::make_unique<TOwnerControl>(&Device, 23);
        break;
    case TOwner::Encoder:
        owner = std::make_unique<TOwnerEncoder>(&Device, 1, false, 0);
        break;
    case TOwner::Pot:
        owner = std::make_unique<TOwnerPot>(&Device, 1, false, 0);
        break;
    case TOwner::Talkback:
        owner = std::make_unique<TOwnerTalkback>(&Device, 1, false, 0);
        break;
    case TOwner::GlobalResource:
        owner = std::make_unique<TOwnerResource>(&Device, 1, false, 0);
        break;
    case TOwner::Selector:
        owner = std::make_unique<TOwnerSelector>(&Device, 1, false, 0);
        break;
    case TOwner::IOUnit:
        owner = std::make_unique<TOwnerUnit>(&Device, 1, false, 0);
        break;
    case TOwner::FaderCh:
        owner = std::make_unique<TOwnerFaderCh>(&Device, 1, false, 0);
        break;
    }
    // The vector may grow with later owners without harm to earlier pointers, because the objects
    // stay in place. A kind without a case above would arrive here as null, so a new one needs its
    // own case.
    FOwners.push_back(std::move(owner));
    return FOwners.back().get();
}

// For tests that need a key type or function beyond the fixed ones of MakeOwner. The carrier is
// the panel in each case, and ownership is the same as there.
Bo_ns::IBlockObject* ConverterOwnersFixture::MakeKey(std::uint32_t keyType, std::uint32_t function)
{
    FOwners.push_back(std::make_unique<TOwnerKey>(&Device, keyType, function, &Panel));
    return FOwners.back().get();
}

// Gives a filter in the reading state that reports the given version as that of the data, so a
// converter behaves as if it met a file of that age. The reference stays valid when more filters
// are made.
TStateFilter& ConverterOwnersFixture::Reading(std::uint32_t dataVersion)
{
    FFilters.push_back(std::make_unique<TStateFilter>(FStream, 0));
    FFilters.back()->SetIOState(Bo_ns::ioRead);
    // The version is entered by hand because no file header is read here that would supply it.
    FFilters.back()->GetVersion().Values[Bo_ns::bfvFileVersionRead] = dataVersion;
    return *FFilters.back();
}

// The counterpart for writing, without a data version. It works on the same stream as the reading
// filters, so the fixture's filters are not independent of each other.
TStateFilter& ConverterOwnersFixture::Writing()
{
    FFilters.push_back(std::make_unique<TStateFilter>(FStream, 0));
    FFilters.back()->SetIOState(Bo_ns::ioWrite);
    return *FFilters.back();
}

}  // namespace Testing
