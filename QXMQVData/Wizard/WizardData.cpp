/*
 * Holds a device's wizard answers as properties, together with pointers to the units they concern.
 * The answers are copied by property name and the units member by member, and "WizType" is not
 * kept here but shared with the owning device. Undo images take the normal block path, with a flag
 * that makes DoIOObject add the answers. A mask of busy bits lets callers mark work in progress.
 */
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t InitialPGMMode = 2;
constexpr std::uint32_t AssignLogLevel = 0x2006;
constexpr char16_t AssignFailedText[] = u"Wizard: copy stopped at \"%s\".";
constexpr char16_t OnAirColor[] = u"TX_TFTOnAirColor";
constexpr char16_t OffAirColor[] = u"TX_TFTOffAirColor";
constexpr char16_t OnAirColorIndex[] = u"TX_TFTOnAirColor.__color_idx";
constexpr char16_t OffAirColorIndex[] = u"TX_TFTOffAirColor.__color_idx";

}  // namespace

TWizardData::TWizardData(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, ClassName)
{
    ClearMembers();
    DeclareProperties();
}

TWizardData::TWizardData(const TWizardData& other)
    : TQVXMLObject(other.GetParent(), 0, false, 0, ClassName)
    , IWizardData()
{
    // The base class got the source's parent, so the copy finds the same owning device, and Reset
    // can fetch its "WizType" before Assign reads and writes by name.
    ClearMembers();
    Reset();
    DeclareProperties();
    // The copy is a saved state: its answers are the source's, and its handlers do not turn
    // them into configuration changes.
    FSnapshot = true;
    (void)Assign(other);
    FSnapshot = false;
}

TWizardData::~TWizardData() = default;

// Sets the unit pointers to null without deleting the units. The declared properties stay, and so
// does FBusyMask.
void TWizardData::ClearMembers()
{
    FWizMode = 0;
    FModeBits = InitialPGMMode << PGMModeShift;
    FOptionBits = 1;
    FCoreUnit = FDSPUnit = FTFTUnit = FCentralModule = FDanteUltimoUnit = FDeskUnit = nullptr;
    FMADIModule = FGigabitModule = FDanteModule = FAES67Module = FUSB16Module = nullptr;
    FConsoleUnits.clear();
    FPowerModules.clear();
    FFaderModules.clear();
    FMultiIOUnits.clear();
    F19IFrmInfos.Clear();
    FInterlinkPorts.clear();
    FMainViewTerms.Clear();
    FCoreTypeModes.Clear();
    FCueSplitPot = nullptr;
    FOnAirElement = FOffAirElement = nullptr;
    FOnAirLeft = FOnAirRight = nullptr;
    FResolved = false;
}

void TWizardData::Reset()
{
    const std::uint32_t busy = FBusyMask;
    ClearMembers();
    IBaseDevice* device = OwningDevice();
    // Puts the device's own property object into the fixed group, so GetWizType and SetWizType
    // work on the device's value. The look-up first keeps a second Reset from adding it again.
    // Without a device, or when the device has no such property, nothing is added.
    if (!FindProperty(u"WizType", false) && device && device->AsQVO()) {
        IQXMProperty* wizType =
            device->AsQVO()->AsPropertyManager()->FindProperty(u"WizType", false);
        if (wizType)
            (void)AddPropertyToGroup(FixedGroupIndex, wizType);
    }
    FBusyMask = busy;
}

// Copies in three steps: the properties by name, the two colour indexes, then the unit pointers.
// The first property that fails ends it with false; those before it are already copied, while the
// colours and units are still the old ones.
bool TWizardData::Assign(const TWizardData& other)
{
    auto& source = const_cast<TWizardData&>(other);
    TObjectsList names;
    // The names come from this object, so a property that only the source has is passed over.
    ListProperties(names, false, u"");
    for (std::uint32_t i = 0; i < names.Count(); ++i) {
        const Platform::UString name = names[i].GetCaption();
        // The two colours are not copied by value; the loop after this one carries their indexes
        // over instead.
        if (Platform::UpperCase(name) == Platform::UpperCase(OnAirColor)
            || Platform::UpperCase(name) == Platform::UpperCase(OffAirColor))
            continue;
        IQXMProperty* property = FindProperty(name, false);
        const tacc* access = property ? property->GetInfo().GetAccess() : nullptr;
        // A property without a write path (the availability and label texts) has nothing to
        // copy; it is no failure.
        if (access && access->GetWriteKind() == takNone)
            continue;
        TQXMPropertyData value;
        bool copied = source.GetPropertyValue(name, value);
        if (copied) {
            TQXMPropertyData own;
            // An accessor answers false for a write that changes nothing: equal values are
            // not written.
            if (GetPropertyValue(name, own) && own == value)
                continue;
            const std::int32_t result = SetPropertyValue(name, value);
            // A negative result is a failure. So is "unchanged" from a write accessor, because
            // equal values were sorted out above: the accessor was given a different value and did
            // not take it. For other kinds of write, "unchanged" passes.
            copied = result >= 0
                     && !(result == prUnchanged && access && access->GetWriteKind() == takFunction);
        }
        if (!copied) {
            Qxminfo_ns::LogMessage(AssignLogLevel, AssignFailedText, name.c_str());
            return false;
        }
    }
    // An index the source cannot supply is skipped, and a failed write here does not change the
    // answer of Assign.
    for (const char16_t* index : {OnAirColorIndex, OffAirColorIndex}) {
        TQXMPropertyData value;
        if (source.GetPropertyValue(index, value))
            (void)SetPropertyValue(index, value);
    }
    // Pointers are copied, not units: afterwards both objects refer to the same ones. This follows
    // the property writes, so the source's units stand whatever a write did to these members.
    FCoreUnit = other.FCoreUnit;
    FTFTUnit = other.FTFTUnit;
    FCentralModule = other.FCentralModule;
    FDanteUltimoUnit = other.FDanteUltimoUnit;
    FDSPUnit = other.FDSPUnit;
    FDeskUnit = other.FDeskUnit;
    FConsoleUnits = other.FConsoleUnits;
    FPowerModules = other.FPowerModules;
    FFaderModules = other.FFaderModules;
    FMultiIOUnits = other.FMultiIOUnits;
    F19IFrmInfos = other.F19IFrmInfos;
    FMADIModule = other.FMADIModule;
    FGigabitModule = other.FGigabitModule;
    FDanteModule = other.FDanteModule;
    FAES67Module = other.FAES67Module;
    FUSB16Module = other.FUSB16Module;
    FInterlinkPorts = other.FInterlinkPorts;
    return true;
}

void TWizardData::DoIOObject(TBlockFilter*& filter)
{
    TQVXMLObject::DoIOObject(filter);
    // An ordinary read or write ends with the base class part; the answers join only while
    // WriteUndoImage or ReadUndoImage is running.
    if (FUndoImage)
        DoIOAnswers(filter);
}

void TWizardData::DoIOAnswers(TBlockFilter*& filter)
{
    const int state = filter ? filter->GetIOState() : 0;
    if (state != ioRead && state != ioWrite)
        return;
    // An image without this block leaves the present answers untouched.
    if (state == ioRead && !filter->SeekToBlock(FixedGroupIndex))
        return;
    IQXMProperty* wizType = nullptr;
    if (IBaseDevice* device = OwningDevice(); device && device->AsQVO())
        wizType = device->AsQVO()->AsPropertyManager()->FindProperty(u"WizType", false);
    // The filter works on this object only inside the block. The former object is set back before
    // EndIO, so that the block closes under the object it was opened with, and again after it, so
    // that the caller gets it back in any case.
    IBlockObject* saved = filter->GetCurrentObject();
    BeginIO(filter, FixedGroupName, FixedGroupIndex, 0, -1, false);
    filter->SetCurrentObject(this);
    for (std::int32_t position = 0;; ++position) {
        // Positions count from 0 without gaps, so the first empty one ends the walk.
        IQXMProperty* property = GetPropertyAt(position, FixedGroupIndex);
        if (!property)
            break;
        // Only what is kept here: the accessors' values belong to the device, and "WizType"
        // is the device's own property.
        const tacc* access = property->GetInfo().GetAccess();
        if (property == wizType || !access || access->GetReadKind() != takDirect)
            continue;
        (void)filter->DoIOProperty(*property);
    }
    filter->SetCurrentObject(saved);
    EndIO(filter);
    filter->SetCurrentObject(saved);
    if (state == ioRead)
        RefreshValues();
}

bool TWizardData::WriteUndoImage(Platform::TMemoryStream& image)
{
    // The flag has to be up during the whole call, since DoIOObject looks at it, and comes down
    // whether or not the write succeeded, so that later saves leave the answers out.
    FUndoImage = true;
    const bool written = WriteBlockImage(this, image, nullptr, true);
    FUndoImage = false;
    return written;
}

bool TWizardData::ReadUndoImage(Platform::TMemoryStream& image)
{
    // Needs the same flag as the writing side, or the answers in the image would be passed over.
    FUndoImage = true;
    const bool read = ReadBlockImage(this, image, nullptr, true);
    FUndoImage = false;
    return read;
}

std::uint8_t TWizardData::GetWizType()
{
    return GetPropValue<std::uint8_t>(u"WizType", false);
}

void TWizardData::SetWizType(std::uint8_t type)
{
    (void)SetPropValue(u"WizType", type);
}

// Setting fails when even one of the bits is up already, clearing only when none is. With mask 1,
// setting 3 answers false and leaves 1, while clearing 3 answers true and leaves 0. A true answer
// to setting means the caller raised the bits itself and is the one to clear them.
bool TWizardData::ChangeBusyFlags(std::uint32_t bits, bool set)
{
    if (set) {
        if ((FBusyMask & bits) != 0)
            return false;
        FBusyMask |= bits;
        return true;
    }
    if ((FBusyMask & bits) == 0)
        return false;
    FBusyMask &= ~bits;
    return true;
}

// An echo is a write of the very object already held, compared by pointer. Two values without an
// object are no echo, even when they are equal.
bool TWizardData::IsEcho(const TQXMPropertyData& oldValue, const TQXMPropertyData& newValue)
{
    return oldValue.AsObject() != nullptr && oldValue.AsObject() == newValue.AsObject();
}

IIOUnit* TWizardData::GetFirstFaderModule() const
{
    return FFaderModules.empty() ? nullptr : FFaderModules.front();
}

IBaseDevice* TWizardData::OwningDevice() const
{
    return GetDevice();
}

}  // namespace Qvd_ns
