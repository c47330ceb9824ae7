/*
 * Holds the sync and power supply settings of a device's DSP frame and lists the sync sources that
 * can be chosen for it. The constructor registers the sync settings as properties that read and
 * write the member fields directly, then clears the values and sets the power supply. Storing
 * bypasses the properties and writes the fields themselves. The source list is put together on
 * request from the hardware database, starting at the controller unit, with the frame's own
 * constants turning option names into values.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>

#include <cstring>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// What GetConst answers for a name it does not know, and the value of a source that is
// offered but never a real reference.
constexpr std::uint32_t ConstNotFound = 0x7ffffffa;
constexpr std::int32_t NoSource = 0x7fffffff;

// The id of the unit from which ListSyncSources starts its search for connected resources.
constexpr std::uint32_t ControllerUnit = 1;

}  // namespace

TDSPFrame::TDSPFrame(Bo_ns::IBlockObject* parent)
    : TQVObject(parent, ChildID, false, 0)
{
    SetClassID(&ClassID_TDSPFrame, Bo_ns::TQXMVarParam());
    SetElemName(u"DSPFrame");
    AddFixedProperties();
    // Clearing comes before the power supply nibble is set, so it cannot undo it. A lower nibble
    // of 3, for example, ends as 0x13.
    ClearValues();
    // The power supply's upper nibble is 1 on every new frame; the lower one is kept.
    FPowerSupply = static_cast<std::uint8_t>((FPowerSupply & 0x0F) | 0x10);
}

TDSPFrame::~TDSPFrame() = default;

std::unique_ptr<Bo_ns::IQXMClass> TDSPFrame::Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TDSPFrame>(parent);
}

void TDSPFrame::AddFixedProperties()
{
    const tpres& plain = tpresDefault();
    // A sync source is signed; its storage is the field's four bytes as they stand.
    static_assert(sizeof(FSyncSource1) == sizeof(std::uint32_t));
    // The storage descriptor is given an unsigned pointer, so the signed field is passed as its
    // raw 32 bits. A negative source keeps its bit pattern; the signed type in the row gives it
    // back its meaning.
    const auto sourceBits = [](std::int32_t& field) {
        return tstor(reinterpret_cast<std::uint32_t*>(&field), 0, 32);
    };
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tpres& Presentation;
    };
    // The last eight rows share the one byte FSyncOptions, a bit each. With "VariSpeed" (bit 4)
    // and "Sync44kHz" (bit 7) set and the rest clear, the byte is 0x90. A new row must not reuse a
    // bit that is taken.
    const TRow rows[] = {
        {u"SyncSlot1", ttypUInt8(), tstor(&FSyncSlot1, 0, 8), plain},
        {u"SyncSource1", ttypInt32(), sourceBits(FSyncSource1),
         QVPresentationOrDefault(TQVPresentation::PresSyncSource0)},
        {u"SyncSlot2", ttypUInt8(), tstor(&FSyncSlot2, 0, 8), plain},
        {u"SyncSource2", ttypInt32(), sourceBits(FSyncSource2),
         QVPresentationOrDefault(TQVPresentation::PresSyncSource1)},
        {u"BNC1_WC_Phase0", ttypUInt8(), tstor(&FSyncOptions, 0, 1), plain},
        {u"BNC2_WC_Phase0", ttypUInt8(), tstor(&FSyncOptions, 1, 1), plain},
        {u"BNC1_WC_Termination", ttypUInt8(), tstor(&FSyncOptions, 2, 1), plain},
        {u"BNC2_WC_Termination", ttypUInt8(), tstor(&FSyncOptions, 3, 1), plain},
        {u"VariSpeed", ttypUInt8(), tstor(&FSyncOptions, 4, 1), plain},
        {u"DisableVCXO", ttypUInt8(), tstor(&FSyncOptions, 5, 1), plain},
        {u"Slot10Out", ttypUInt8(), tstor(&FSyncOptions, 6, 1), plain},
        {u"Sync44kHz", ttypUInt8(), tstor(&FSyncOptions, 7, 1),
         QVPresentationOrDefault(TQVPresentation::PresSyncFreq)},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     row.Presentation);
        (void)AddProperty(info, FixedGroupName);
    }
}

// The sync options are stored as one whole byte, so moving a bit in the property rows changes what
// existing stored values mean. The frame type, the power supply bytes and the second options byte
// are stored here but have no row among the fixed properties.
void TDSPFrame::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
    (void)filter->DoIO(u"DSPFrameType", FFrameType);
    (void)filter->DoIO(u"SyncOptions.Value", FSyncOptions);
    (void)filter->DoIO(u"SyncSlot1", FSyncSlot1);
    (void)filter->DoIO(u"SyncSource1", FSyncSource1);
    (void)filter->DoIO(u"SyncSlot2", FSyncSlot2);
    (void)filter->DoIO(u"SyncSource2", FSyncSource2);
    (void)filter->DoIO(u"PowerSupply.Value", FPowerSupply);
    (void)filter->DoIO(u"PowerSupplyExtra.Value", FPowerSupplyExtra);
    (void)filter->DoIO(u"SyncOptions2.Value", FSyncOptions2);
}

Platform::UString TDSPFrame::GetCaption(std::int32_t /*level*/) const
{
    return u"DSP Frame I/O";
}

bool TDSPFrame::GetSearchProperties(Bo_ns::TObjectsList& list)
{
    // These names repeat the spelling used in the property rows and have to change along with
    // them.
    list.SetCommaText(u"SyncSource1, SyncSource2, Sync44kHz");
    return false;
}

bool TDSPFrame::ListSyncSources(Platform::UStringView optionListName, Bo_ns::TObjectsList& list)
{
    // Without a device, or when the search finds no unit in the controller domain, the answer is
    // false and the caller's list stays untouched.
    IBaseDevice* device = GetDevice();
    TObjectsList cloud;
    if (!device
        || device->BuildResourceCloud(ControllerUnit, cloud, u"RESOURCE.CONTROLLER_DOMAIN", false)
               <= 0)
        return false;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    TObjectsList names;
    // The options of all units found are gathered in one list. An entry whose unit or part cannot
    // be resolved adds nothing but does not stop the others.
    for (const TListObject& entry : cloud) {
        IIOUnit* unit = device->GetIOUnit(static_cast<std::uint32_t>(entry.GetID()));
        Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
        if (database && part)
            (void)database->GetPartOptions(part, unit->GetModeBits(), optionListName, names);
    }
    for (const TListObject& name : names) {
        const Platform::UString& option = name.GetCaption();
        // The constant is looked up by the raw option name; translation comes only after that, for
        // the caption. An option whose constant is 5 becomes an entry with id 5 and the translated
        // name, while unknown names and the "no source" value are dropped.
        const std::int32_t value = GetConst(option, nullptr, ConstNotFound);
        if (value == static_cast<std::int32_t>(ConstNotFound) || value == NoSource)
            continue;
        list.Add(TListObject(value, database ? database->Translate(option) : option, 0));
    }
    // True means that the search ran, even if every option was dropped and nothing was added.
    return true;
}

}  // namespace Qvd_ns
