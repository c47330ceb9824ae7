/*
 * Implements a key whose behaviour depends largely on where it lies: on an I/O unit, on a virtual
 * keys carrier or in a TFT control. Its function is an XML-defined class with its own properties,
 * while a set of fixed properties is computed at each read from the carrier, the hardware database
 * and the device. The constructor ties the key to its carrier's address range and enters it in the
 * project's register, and the destructor undoes the registration. Id changes pass through two
 * handlers that keep the logic number in step with the id.
 */
#include "Key.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/HWInfo/HWConfigControlActionIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>

#include <array>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t NoFunctionClass[] = u"KeyFunction.NoFct";
constexpr char16_t FunctionIDName[] = u"FunctionID";
constexpr char16_t LabelProperty[] = u"Label";
// The logic kind of a key's address inside its carrier's range.
constexpr std::uint8_t KeyAddressKind = 1;
// Units from this id on are default units that stand in for a real unit.
constexpr std::uint32_t FirstDefaultUnitID = 0xFF00;
// The unit kind whose keys sit on a panel carrier.
constexpr std::int32_t PanelUnitKind = 2;
constexpr std::uint32_t KeyTypeTFT = IKey::KeyTypeListed;

// The position in this table is the key type minus FirstNamedKeyType, so entries must keep their
// order and new ones belong at the end.
constexpr std::array<const char16_t*, 18> KeyTypeNames = {
    u"pktLCD",     u"pktSelector",     u"pktK7Fader",         u"pktTFTSoftBtn", u"pktK7Small",
    u"pktK7BigSF", u"pktVirtual",      u"pktK7FaderSF",       u"pktK7QZSmall",  u"pktK7QZBig",
    u"pktK7PVBig", u"pktK7PVBigNoRed", u"pktK7PVBigFader",    u"pktGPI",        u"pktK7BigBF",
    u"pkt3924",    u"pktNKK_RdYe",     u"pktJWMotorFaderKnob"};
constexpr std::int32_t FirstNamedKeyType = 5;

// The fixed properties, computed when read.
constexpr char16_t FixedKeyProviderID[] = u"KeyProviderID";
constexpr char16_t FixedCarrierType[] = u"CarrierType";
constexpr char16_t FixedIsIndep[] = u"IsIndep";
constexpr char16_t FixedKeyType[] = u"KeyType";
constexpr char16_t FixedFunctionStr[] = u"FunctionStr";
constexpr char16_t FixedDefaultOnColor[] = u"DefaultOnColor";
constexpr char16_t FixedKeyID[] = u"KeyID";
constexpr char16_t FixedWizType[] = u"WizType";
constexpr char16_t FixedPanelType[] = u"PanelType";

bool SameName(Platform::UStringView a, Platform::UStringView b)
{
    // XML class and property names occur in differing case, so both sides are raised to upper case
    // before comparing.
    return Platform::UpperCase(a) == Platform::UpperCase(b);
}

}  // namespace

Platform::UString KeyTypeText(std::int32_t type)
{
    // Types 5 to 22 have names: 5 gives "pktLCD", 8 gives "pktTFTSoftBtn" and 22 the last entry.
    // Type 4 gives index -1 and type 23 gives 18, so both return an empty text.
    const std::int32_t index = type - FirstNamedKeyType;
    if (index < 0 || index >= static_cast<std::int32_t>(KeyTypeNames.size()))
        return {};
    return KeyTypeNames[static_cast<std::size_t>(index)];
}

TKey::TKey(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, OptionClassElemName, NoFunctionClass)
{
    // The base class has already stored the parent, which the carrier search depends on. A key
    // without a carrier, or whose carrier has no range, uses its own address word, so the provider
    // exists in either case.
    ILogicProviderID* range = nullptr;
    if (IKeyCarrier* carrier = GetKeyCarrier())
        range = carrier->GetKeysProviderID();
    std::uint16_t& word = range ? range->GetAddrRef() : FNoCarrierAddress;
    FLogicProvider =
        std::make_unique<TLogicProviderID>(this, KeyAddressKind, word, TLogicProviderID::NoOffset);
    SetClassID(&ClassID_TKey, TQXMVarParam());
    AddFixedProperties();
    SetElemName(u"KEY");
    // The logic provider has to be created before an id is set, because the id handlers use it
    // without a null check.
    if (dynamic_cast<TQXMXMLDefined*>(parent))
        (void)SetID(4, 0);
    // The project's key register lists every key of the project, whoever owns it; the
    // talkback matrix reads its keys from there.
    IQVProject* project = GetProject();
    // The destructor takes this entry out again; otherwise the register would go on listing a key
    // that no longer exists.
    if (IBOBaseVector* keys = project ? project->GetXMLDataVector() : nullptr)
        (void)keys->InsertElem(keys->Size(), this, false);
}

TKey::~TKey()
{
    if (IQVProject* project = GetProject()) {
        // Load procedures still waiting for this key must go, or they would run on a destroyed
        // object.
        project->RemoveAfterLoadProcs(this);
        if (IBOBaseVector* keys = project->GetXMLDataVector()) {
            const std::int32_t index = keys->GetIndexOf(this);
            // The index is looked up afresh because other keys may have come or gone since the
            // insertion; a negative one means that the key is not listed.
            if (index >= 0)
                keys->Remove(static_cast<std::uint32_t>(index));
        }
    }
    // Lets a bound action drop its link to the key while the key's members are still alive.
    ReleaseControlOwner();
}

std::unique_ptr<IQXMClass> TKey::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TKey>(parent);
}

void TKey::AddFixedProperties()
{
    struct TFixed
    {
        const char16_t* Name;
        ttyp& (*Type)();
    };
    // A name added here also needs a branch in ComputeFixedProperty that yields a value of the
    // same type, since these properties have no stored value to fall back on.
    const TFixed fixed[] = {{FixedKeyProviderID, ttypUInt16},  {FixedCarrierType, ttypUInt8},
                            {FixedIsIndep, ttypBool},          {FixedKeyType, ttypUInt32},
                            {FixedFunctionStr, ttypString127}, {FixedDefaultOnColor, ttypUInt32},
                            {FixedKeyID, ttypString127},       {FixedWizType, ttypUInt8},
                            {FixedPanelType, ttypUInt32}};
    for (const TFixed& entry : fixed) {
        TQXMPropertyInfoTypesEx info(entry.Name, entry.Type(), tstorProperty(), taccNone(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

bool TKey::GetPropertyValue(Platform::UStringView name, TQXMPropertyData& value)
{
    // The computed names are tried first; the base class sees only names that ComputeFixedProperty
    // does not know.
    if (ComputeFixedProperty(name, value))
        return true;
    return TQVXMLObject::GetPropertyValue(name, value);
}

Platform::UString TKey::GetPropertyText(Platform::UStringView name,
                                        const TQXMPropertyData* value,
                                        Platform::UStringView defaultText)
{
    TQXMPropertyData computed;
    // A value handed in by the caller is turned into text as it is. Only a null value makes the
    // key compute the current one, which the base class then formats.
    if (!value && ComputeFixedProperty(name, computed))
        return TQVXMLObject::GetPropertyText(name, &computed, defaultText);
    return TQVXMLObject::GetPropertyText(name, value, defaultText);
}

// Compares the name with the fixed ones regardless of case and fills in the value. For any other
// name it returns false and leaves the value untouched, which both callers take as the sign to ask
// the base class.
bool TKey::ComputeFixedProperty(Platform::UStringView name, TQXMPropertyData& value)
{
    if (SameName(name, FixedKeyProviderID)) {
        value = TQXMPropertyData(static_cast<unsigned short>(FLogicProvider->GetLogicAddr()));
    } else if (SameName(name, FixedCarrierType)) {
        value = TQXMPropertyData(static_cast<unsigned char>(GetCarrierType()));
    } else if (SameName(name, FixedIsIndep)) {
        IKeyCarrier* carrier = GetKeyCarrier();
        value = TQXMPropertyData(carrier ? carrier->IsIndependentKey(this) : false);
    } else if (SameName(name, FixedKeyType)) {
        value = TQXMPropertyData(static_cast<unsigned int>(GetKeyType()));
    } else if (SameName(name, FixedFunctionStr)) {
        value = TQXMPropertyData(GetFunctionText());
    } else if (SameName(name, FixedDefaultOnColor)) {
        // The colour belongs to the key type, not to the key. A type without a record, or a record
        // without this property, gives 0.
        IQXMPropertyManager* record = GetKeyTypeRecord();
        value =
            TQXMPropertyData(record && record->HasProperty(FixedDefaultOnColor, false)
                                 ? record->GetPropValue<unsigned int>(FixedDefaultOnColor, false)
                                 : 0u);
    } else if (SameName(name, FixedKeyID)) {
        Platform::UString text;
        // The name from the hardware database wins. Without one the text is "Key" and a number:
        // the carrier's id for TFT and virtual keys, the key's own id for others. A virtual key on
        // carrier 12 gives "Key 12" whatever its own id is.
        if (IHWInfo* hardware = GetHardwareKey())
            text = hardware->AsPropertyManager()->GetPropertyText(u"name", nullptr, u"");
        if (text.empty()) {
            const std::uint32_t type = GetKeyType();
            IKeyCarrier* carrier = GetKeyCarrier();
            const IQVObject* carrierObject = carrier ? carrier->AsQVO() : nullptr;
            const std::uint32_t id = (type == KeyTypeTFT || type == KeyTypeVirtual) && carrierObject
                                         ? carrierObject->AsBO()->GetID()
                                         : GetID();
            text = Platform::Format(u"Key %u", id);
        }
        value = TQXMPropertyData(text);
    } else if (SameName(name, FixedWizType)) {
        IBaseDevice* device = GetDevice();
        IQVObject* object = device ? device->AsQVO() : nullptr;
        value = TQXMPropertyData(
            object ? object->AsPropertyManager()->GetPropValue<unsigned char>(u"WizType", false)
                   : static_cast<unsigned char>(0));
    } else if (SameName(name, FixedPanelType)) {
        // Asks the carrier the key lies on, not the unit that GetKeyCarrier may put in its place.
        // A real unit chosen there has the same key id base, so the two agree in that case.
        IKeyCarrier* carrier = GetStructuralCarrier();
        value = TQXMPropertyData(static_cast<unsigned int>(carrier ? carrier->GetKeyIDBase() : 0));
    } else {
        return false;
    }
    return true;
}

std::uint32_t TKey::GetCarrierType() const
{
    // Yields 1 for a virtual keys carrier, 2 for a panel unit, 0 for another unit, 3 for a TFT
    // control in a view of type 0, and 4 for other TFT controls, including one without a view. A
    // key in none of these places gets 0 as well.
    const IBlockObject* carrier = GetCarrierObject();
    if (dynamic_cast<const IVirtualKeysCarrier*>(carrier))
        return 1;
    if (const auto* unit = dynamic_cast<const IIOUnit*>(carrier))
        return unit->GetUnitKind() == PanelUnitKind ? 2 : 0;
    // A TFT control is the key's direct parent, without a list in between, so GetCarrierObject
    // would look one level too high.
    if (auto* control = dynamic_cast<ITFTControl*>(const_cast<IBlockObject*>(GetParent()))) {
        ITFTView* view = control->GetView();
        return view && !view->GetViewType() ? 3 : 4;
    }
    return 0;
}

bool TKey::IsFunctionClass(Platform::UStringView function) const
{
    Platform::UString name(function);
    // Short and full names are both accepted: "NoFct" becomes "KEYFUNCTION.NoFct", which equals
    // "KeyFunction.NoFct" once case is ignored.
    if (Platform::UpperCase(name).find(u"KEYFUNCTION") == Platform::UString::npos)
        name = u"KEYFUNCTION." + name;
    return SameName(GetXMLClassName(), name);
}

std::uint16_t TKey::GetFunctionID() const
{
    auto& self = const_cast<TKey&>(*this);
    // 0xFFFF stands for a function class without an id. Ids are cut to 16 bits, so a stored
    // 0x10005 would come back as 5.
    if (!self.HasProperty(FunctionIDName, false))
        return 0xFFFF;
    return static_cast<std::uint16_t>(self.GetPropValue<std::uint32_t>(FunctionIDName, false));
}

std::uint32_t TKey::GetKeyType() const
{
    // On an I/O unit the hardware database decides, and a key it does not know has type 0.
    // Elsewhere the type follows from the place alone, so moving a key can change its type.
    const IBlockObject* carrier = GetCarrierObject();
    if (dynamic_cast<const IIOUnit*>(carrier)) {
        IHWInfo* hardware = GetHardwareKey();
        return hardware ? static_cast<std::uint32_t>(
                   hardware->AsPropertyManager()->GetPropValue<std::uint32_t>(u"Type", false))
                        : 0;
    }
    if (dynamic_cast<const ITFTView*>(carrier) || dynamic_cast<const ITFTControl*>(GetParent()))
        return KeyTypeTFT;
    if (dynamic_cast<const IVirtualKeysCarrier*>(carrier))
        return KeyTypeVirtual;
    return 0;
}

Platform::UString TKey::GetKeyTypeText() const
{
    return KeyTypeText(static_cast<std::int32_t>(GetKeyType()));
}

IHWInfo* TKey::GetHardwareKey() const
{
    // Keys outside an I/O unit have no hardware record. A unit without part information and a
    // missing database give null too, so callers must test the result.
    auto* unit = dynamic_cast<IIOUnit*>(const_cast<IBlockObject*>(GetCarrierObject()));
    Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!part || !database)
        return nullptr;
    // The key table is that of the unit's mode: an empty one would hold no key.
    Hwinfo_ns::IHWKey* key = database->GetKey(part, GetID(), unit->GetModeBits());
    return key ? key->AsHWInfo() : nullptr;
}

bool TKey::IsDisplayKey() const
{
    return GetKeyType() == KeyTypeLCD || IsTFTKey();
}

bool TKey::IsTFTKey() const
{
    return GetKeyType() == KeyTypeTFT;
}

IKeyCarrier* TKey::GetStructuralCarrier() const
{
    // The plain carrier by position, without the replacement of default units that GetKeyCarrier
    // makes. Null when the object two levels up carries no keys.
    return dynamic_cast<IKeyCarrier*>(const_cast<IBlockObject*>(GetCarrierObject()));
}

// Finds the carrier the key acts for, which need not be the one it lies on. A default unit's key
// is first matched to a real unit; then virtual carriers and TFT controls hand over their own
// carrier; the structural carrier is the last resort. Null remains possible.
IKeyCarrier* TKey::GetKeyCarrier()
{
    IKeyCarrier* structural = GetStructuralCarrier();
    auto* unit = dynamic_cast<IIOUnit*>(const_cast<IBlockObject*>(GetCarrierObject()));
    if (unit && structural && GetCarrierObject()->GetID() >= FirstDefaultUnitID) {
        // A default unit's key acts for the first real unit of its mixer and panel type
        // whose keys follow a fader.
        const auto* child = dynamic_cast<const IVirtualMixerVirtualChild*>(GetCarrierObject());
        // A default unit that belongs to no mixer gets NoMixer and so matches only units that
        // report NoMixer too.
        const std::uint8_t mixer = child ? child->GetMixerID() : NoMixer;
        IBaseDevice* device = GetDevice();
        const TQVObjectVec* units = device ? &device->GetIOUnits() : nullptr;
        for (std::uint32_t index = 0; units && index < units->Size(); ++index) {
            IBlockObject* object = units->GetByIndex(index);
            auto* candidate = dynamic_cast<IKeyCarrier*>(object);
            const auto* candidateChild = dynamic_cast<const IVirtualMixerVirtualChild*>(object);
            // The first match in the vector's order wins, so the order of the units matters. For a
            // default unit 0xFF01 of mixer 2, a candidate needs an id below 0xFF00, mixer 2, the
            // same key id base and logic mode 2. If none fits, the search falls through to the
            // cases below.
            if (candidate && candidateChild && object->GetID() < FirstDefaultUnitID
                && candidateChild->GetMixerID() == mixer
                && candidate->GetKeyIDBase() == structural->GetKeyIDBase()
                && candidate->GetKeyLogicMode() == 2)
                return candidate;
        }
    }
    if (auto* virtualCarrier =
            dynamic_cast<IVirtualKeysCarrier*>(const_cast<IBlockObject*>(GetCarrierObject())))
        return virtualCarrier->AsKeyCarrier();
    if (auto* control = dynamic_cast<ITFTControl*>(GetParent()))
        return control->AsKeyCarrier();
    return structural;
}

void TKey::SetLogicProviderNumber(std::uint32_t number)
{
    IKeyCarrier* carrier = GetKeyCarrier();
    // Only carriers in logic mode 1 give their keys a logic number, which is the carrier's base
    // plus the key's number, cut to 16 bits: base 100 and number 7 give offset 107. In other modes
    // the offset is reset, so that no earlier number survives.
    if (carrier && carrier->GetKeyLogicMode() == 1) {
        const std::int32_t base = carrier->GetKeyLogicBase(1);
        (void)FLogicProvider->SetOffset(
            static_cast<std::uint16_t>(base + static_cast<std::int32_t>(number)), false);
        return;
    }
    (void)FLogicProvider->SetOffset(TLogicProviderID::NoOffset, false);
}

bool TKey::ProvidesLogicIDs()
{
    IKeyCarrier* carrier = GetKeyCarrier();
    // Must test the same mode as SetLogicProviderNumber, or a provider without an offset would be
    // handed out.
    return carrier && carrier->GetKeyLogicMode() == 1;
}

ILogicProviderID* TKey::GetLogicProviderID()
{
    // The provider object exists for every key, but it is shown to callers only while the
    // carrier's mode allows it.
    return ProvidesLogicIDs() ? FLogicProvider.get() : nullptr;
}

std::int32_t TKey::GetLogicProviderCount(bool /*flag*/)
{
    return ProvidesLogicIDs() ? 1 : 0;
}

ILogicProviderID* TKey::GetLogicProvider(std::int32_t index, bool /*flag*/)
{
    // There is at most one provider, so an index other than 0 gives null, in line with
    // GetLogicProviderCount.
    return index == 0 ? GetLogicProviderID() : nullptr;
}

void TKey::OnIDChanging(std::uint32_t /*oldID*/, std::uint32_t& newID)
{
    // Sets the number for the id about to be taken; OnIDChanged sets it again from the id that was
    // finally reported.
    SetLogicProviderNumber(newID);
}

void TKey::OnIDChanged(std::uint32_t /*oldID*/, std::uint32_t newID)
{
    // Comes before the early return below, so that a key whose type has no default font still gets
    // its number.
    SetLogicProviderNumber(newID);
    // On a unit the key type is looked up by the key's id, so a new id can mean a new type. The
    // font options are therefore replaced by the default of the type that now applies, which
    // discards a font set earlier.
    IQXMPropertyManager* record = GetKeyTypeRecord();
    if (!record || !record->HasProperty(u"DefaultFont", false))
        return;
    TQXMPropertyData font;
    if (record->GetPropertyValue(u"DefaultFont", font) && font.AsObject())
        (void)SetPropValue(u"FontOptions", font.AsObject());
}

IQXMPropertyManager* TKey::GetKeyTypeRecord()
{
    TItemRegister* items = GetItemRegister();
    // The current key type serves as the id under which the record is looked up, so the result can
    // change with the key's id or place. Null without a register or a matching record.
    IItemIDProvider* record =
        items ? items->FindProviderByTypeName(u"QXM_HW_KEYTYPE", GetKeyType()) : nullptr;
    return record ? record->GetPropertyManager() : nullptr;
}

Platform::UString TKey::GetXMLClassName() const
{
    return TQXMXMLDefined::GetClassName(false);
}

std::uint8_t TKey::GetMixerID() const
{
    const auto* carrier = dynamic_cast<const IVirtualMixerVirtualChild*>(GetCarrierObject());
    // The mixer is that of the carrier the key lies on; a carrier that belongs to no mixer gives
    // NoMixer.
    return carrier ? carrier->GetMixerID() : NoMixer;
}

IVirtualMixer* TKey::GetVirtualMixer()
{
    IBaseDevice* device = GetDevice();
    return device ? device->GetVirtualMixer(GetMixerID()) : nullptr;
}

void TKey::SetControlOwner(IHWConfigControlAction* action)
{
    // Only the pointer is kept. Telling the action that the link has ended is left to
    // ReleaseControlOwner.
    FControlOwner = action;
}

void TKey::ReleaseControlOwner()
{
    if (!FControlOwner)
        return;
    IHWConfigControlAction* owner = FControlOwner;
    // Cleared before the call, so that an action which calls back into this method finds no owner
    // and the release does not run twice.
    FControlOwner = nullptr;
    owner->UnbindControl();
}

void TKey::RefreshFromAction()
{
    if (FControlOwner)
        FControlOwner->UpdateControl(this);
}

void TKey::SetListItems(const TObjectsList& list)
{
    FAllowedFunctions.Assign(list);
}

void TKey::SetActionLinkName(Platform::UStringView name)
{
    FActionLinkName = Platform::UString(name);
}

void TKey::SetActionProperty(Platform::UStringView name)
{
    FActionProperty = Platform::UString(name);
}

bool TKey::AssignFrom(const IQXMEditObject& source)
{
    auto* other = dynamic_cast<IQVObject*>(const_cast<IQXMEditObject*>(&source));
    // The source must be a key as well as a project object; anything else is refused before the
    // key is changed.
    if (!other || !dynamic_cast<const IKey*>(&source))
        return false;
    if (other == static_cast<IQVObject*>(this))
        return true;
    // The copy can bring the source's id along, but this key must keep its own place. If key 4
    // takes over key 9 and comes out with id 9, it is set back to 4.
    const std::uint32_t ownID = GetID();
    if (!IsFilterSuccess(CopyFrom(*other, nullptr)))
        return false;
    if (GetID() != ownID)
        (void)SetID(ownID, 0);
    // Runs once the key has its own id again, so that the id adjustments and the data repair after
    // it work with the final id.
    LocalizeIDs();
    (void)FixData(nullptr);
    return true;
}

bool TKey::SetLabel(Platform::UStringView label)
{
    // Function classes differ in whether they define a label property; without one the label of
    // the base object is used. GetLabelValue makes the same choice, so reading and writing stay
    // together.
    if (!HasProperty(LabelProperty, false))
        return TQVObject::SetLabel(label);
    // The undo step has to be saved before the value is set, while the old label is still there.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Label", label);
    return SetPropValue(LabelProperty, Platform::UString(label)) >= 0;
}

TBBaseStringIntf* TKey::GetLabelValue() const
{
    // With a label property the text is copied into a member and a pointer to that member is
    // returned. The next call overwrites it, so callers that need to keep the text must copy it.
    auto& self = const_cast<TKey&>(*this);
    if (!self.HasProperty(LabelProperty, false))
        return TQVObject::GetLabelValue();
    (void)FLabelText.SetText(self.GetPropertyText(LabelProperty, nullptr, u""));
    return &FLabelText;
}

bool TKey::HasNoFunction() const
{
    return SameName(GetXMLClassName(), NoFunctionClass);
}

bool TKey::IsBlank() const
{
    // A blank key has an empty label, the class without function and no authorisation groups; one
    // of these set is enough to make it not blank.
    auto& properties = const_cast<TKey&>(*this);
    // A key class without authorisation groups grants none.
    return GetLabelValue()->GetText().empty() && HasNoFunction()
           && (!properties.HasProperty(u"AuthGroups", false)
               || properties.GetPropValue<std::uint32_t>(u"AuthGroups", false) == 0);
}

std::uint32_t TKey::GetAuthGroups()
{
    return HasProperty(u"AuthGroups", false) ? GetPropValue<std::uint32_t>(u"AuthGroups", false)
                                             : 0;
}

Platform::UString TKey::GetTypeText() const
{
    return IsOnVirtualCarrier() ? u"VK" : u"Key";
}

Platform::UString TKey::GetName() const
{
    if (!IsOnVirtualCarrier())
        return TQVXMLObject::GetName();
    // The number is the carrier's id, not the key's: carrier 12 gives "(VK 12)". The carrier
    // cannot be null here, because the test above succeeded on it.
    return Platform::Format(u"(%s %d)", u"VK",
                            static_cast<std::int32_t>(GetCarrierObject()->GetID()));
}

Platform::UString TKey::GetInfoText() const
{
    return Platform::Format(u"%s %d %s", GetLabelValue()->GetText(),
                            static_cast<std::int32_t>(GetID()), GetTypeText());
}

Platform::UString TKey::GetLocationText(bool withLocation) const
{
    // The base class's text is used on purpose in place of this class's own GetInfoText, which
    // adds the label and the type.
    const Platform::UString own = TQVXMLObject::GetInfoText();
    if (!withLocation)
        return own;
    IBaseDevice* device = GetDevice();
    const IKeyCarrier* carrier = GetKeyCarrier();
    const IQVObject* carrierObject = carrier ? carrier->AsQVO() : nullptr;
    // When no key carrier with an object is found, the object two levels up is tried before the
    // placeholder text is used.
    if (!carrierObject)
        carrierObject = dynamic_cast<const IQVObject*>(GetCarrierObject());
    return Platform::Format(
        u"%s.%s.%s",
        device && device->AsQVO() ? device->AsQVO()->GetInfoText()
                                  : Platform::UString(u"<NO device>"),
        carrierObject ? carrierObject->GetInfoText() : Platform::UString(u"<NO Carrier>"), own);
}

bool TKey::IsOnVirtualCarrier() const
{
    return dynamic_cast<const IVirtualKeysCarrier*>(GetCarrierObject()) != nullptr;
}

// The key sits in its carrier's key list.
const IBlockObject* TKey::GetCarrierObject() const
{
    // Skips the list and returns what holds it. For a key directly in a TFT control this is the
    // control's parent, which is why other methods also test GetParent for a control. Null without
    // a parent.
    const IBlockObject* list = GetParent();
    return list ? list->GetParent() : nullptr;
}

}  // namespace Qvd_ns
