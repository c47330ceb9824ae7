/*
 * Checks one I/O unit through creation and deletion in a device, properties read as text, the
 * written record, names and mode bits. The fixture puts two small parts into two data sets of the
 * hardware database, adds a device with id 64 to a new project and records the project's change
 * notices. Tests make typed units with NewUnit, while BlankUnit gives a target to read a record
 * into. The helpers for stored entries run DoIOObject on a tape that keeps names, kinds and
 * numbers, so order, width and values can be compared without looking at bytes.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Base/VarType.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Qvd_ns;

constexpr std::uint32_t UnitTestFaderType = 21;
constexpr std::uint32_t UnitTestPlainType = 11;
// The fixture adds no part with this number, so inserting a unit of it must fail and leave the
// device's list as it was.
constexpr std::uint32_t UnitTestMissingType = 99;

class IOUnitTest : public Testing::ProjectFixture
{
protected:
    IOUnitTest()
    {
        // Both data sets get the same parts, so a test that wants a part gone must delete it from
        // both, as ReadingCorrectsModeBitsAndRefusesAMissingPart does.
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            if (!dataSet)
                throw std::runtime_error("no data set");
            Hwinfo_ns::THWPartInfo& fader = AddPart(*dataSet, UnitTestFaderType, u"TestFader");
            fader.SetClass(1);
            fader.SetStripCount(8);
            fader.SetMetaCounts(3, 1, 2);
            // Block 0 carries the constants that HasFader and HasGaps are read from. HASGAPS is
            // set to 0 explicitly, and that matters: a constant that is missing reads as empty and
            // not as 0.
            Hwinfo_ns::THWFctBlock* block = fader.GetDefaultFctBlock(0);
            (void)block->SetConstValue(u"RESOURCE.HASFADER", 1);
            (void)block->SetConstValue(u"RESOURCE.HASGAPS", 0);
            // With block 0 these make three function blocks, so mode bits 0 to 2 are valid and the
            // largest mode is 0x7.
            for (const std::uint32_t id : {1u, 2u})
                fader.GetFctBlocks().Insert(Bo_ns::END)->SetID(id, 0);
            (void)AddPart(*dataSet, UnitTestPlainType, u"TestIO").GetDefaultFctBlock(0);
        }
        auto* device = dynamic_cast<IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!device)
            throw std::runtime_error("no family device");
        (void)device->AsQVO()->AsBO()->SetID(64, 0);
        Device = device;
        // The notices are kept in the order they arrive and as plain numbers. Deleting a unit with
        // id 5, for example, appends (23, 64, 2, 5), where 64 is the device id set above.
        Project->SetChangeObserver(
            [this](std::int32_t kind, std::uint32_t number, std::int32_t action,
                   std::uintptr_t value) { Notices.emplace_back(kind, number, action, value); });
    }

    static Hwinfo_ns::THWPartInfo&
    AddPart(Hwinfo_ns::THWInfoRoot& dataSet, std::uint32_t typeID, const char16_t* name)
    {
        auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
        if (!part)
            throw std::runtime_error("no part");
        (void)part->SetID(typeID, 0);
        part->SetTypeID(typeID);
        part->SetName(name);
        return *part;
    }

    TIOUnit& NewUnit(std::uint32_t type = UnitTestFaderType)
    {
        IIOUnit* unit = Device->InsertIOUnit(type, 0, 0, 0);
        if (!unit || !unit->AsIOUnitObject())
            throw std::runtime_error("no unit");
        return *unit->AsIOUnitObject();
    }

    /// A unit of no type in the device, to read into.
    TIOUnit& BlankUnit()
    {
        auto* unit = dynamic_cast<TIOUnit*>(Device->GetIOUnits().Insert(Bo_ns::END));
        if (!unit)
            throw std::runtime_error("no blank unit");
        return *unit;
    }

    // Writes the unit to a tape under the given flags and returns the entry names in the order
    // they were written. They are put in upper case, so comparisons do not depend on how a name is
    // spelt in the record.
    static std::vector<std::u16string> StoredNames(TIOUnit& unit, std::uint16_t flags)
    {
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        tape.SetFlags(flags);
        Bo_ns::TBlockFilter* filter = &tape;
        unit.DoIOObject(filter);
        std::vector<std::u16string> names;
        for (const Testing::TTapeEntry& entry : tape.Tape)
            names.push_back(Platform::UpperCase(entry.Name));
        return names;
    }

    // Returns the number of the first entry with exactly this name, upper and lower case included.
    // -1 means no entry matches, so a result of 0 shows that the entry was written with the value
    // 0.
    static std::int64_t StoredNumber(TIOUnit& unit, std::uint16_t flags, const char16_t* name)
    {
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        tape.SetFlags(flags);
        Bo_ns::TBlockFilter* filter = &tape;
        unit.DoIOObject(filter);
        for (const Testing::TTapeEntry& entry : tape.Tape) {
            if (entry.Name == name)
                return entry.Number;
        }
        return -1;
    }

    static std::u16string Text(TIOUnit& unit, const char16_t* name)
    {
        return unit.GetPropertyText(name, nullptr, u"");
    }

    std::unique_ptr<TQVProject> Project = NewProject();
    IBaseDevice* Device = nullptr;
    std::vector<std::tuple<std::int32_t, std::uint32_t, std::int32_t, std::uintptr_t>> Notices;
};

TEST_F(IOUnitTest, ANewUnitTakesItsPartAndItsIdentity)
{
    TIOUnit& unit = NewUnit();
    EXPECT_EQ(unit.GetTypeID(), UnitTestFaderType);
    EXPECT_EQ(unit.GetModeBits(), 1u);
    EXPECT_EQ(Platform::UpperCase(unit.GetXMLClassName()), u"PARTTYPE.21");
    EXPECT_EQ(unit.AsPortManager()->GetTypeID(), UnitTestFaderType);
    EXPECT_EQ(unit.GetIOUnit(), static_cast<IIOUnit*>(&unit));
    EXPECT_EQ(unit.GetGPIs()->AsVector()->GetID(), TIOUnit::GPIsID);
    EXPECT_EQ(unit.GetChannels()->AsVector()->GetID(), TIOUnit::ChannelsID);
    const std::uint32_t units = Device->GetIOUnits().Size();
    EXPECT_EQ(Device->InsertIOUnit(UnitTestMissingType, 0, 0, 0), nullptr);
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
    // The DSP fitting reaches the unit through its module part, which knows the unit's id.
    TDSPModule* module = static_cast<IIOUnit&>(unit).AsDSPModule();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetModuleID(), unit.GetID());
    EXPECT_EQ(module->GetBlockID(), unit.GetID());
    EXPECT_EQ(module->GetDSPCount(), 0);
}

// The description is the part's, unless the function blocks of the unit's current mode give
// a text of their own.
TEST_F(IOUnitTest, TheDescriptionIsThatOfThePartInTheUnitsMode)
{
    TIOUnit& unit = NewUnit();
    auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(unit.GetPartInfo());
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(unit.GetPartDescription().empty());
    (void)part->SetPropValue(u"Description", Platform::UString(u"Eight faders"));
    EXPECT_EQ(unit.GetPartDescription(), u"Eight faders");
    // The part's default mode is the unit's; its function block gives a text of its own.
    ASSERT_NE(unit.GetMode(), nullptr);
    (void)part->GetDefaultFctBlock(0)->SetPropValue(u"altdescription",
                                                    Platform::UString(u"Faders with meters"));
    EXPECT_EQ(unit.GetPartDescription(), u"Faders with meters");
}

TEST_F(IOUnitTest, PropertiesComputedAndStored)
{
    TIOUnit& unit = NewUnit();
    (void)unit.SetPropValue(u"MaxLevelIn", static_cast<char>(-9));
    (void)unit.SetPropValue(u"MaxLevelOut", static_cast<char>(-9));
    // The two levels share one word, the input level in the low byte and the output level in the
    // high byte. -9 is 0xF7 in eight bits, so both together give 0xF7F7; setting the output to 3
    // changes the high byte alone and gives 0x03F7. Read as a property the byte is signed again,
    // hence the text -9.
    EXPECT_EQ(unit.GetMaxLevels(), 0xF7F7u);
    (void)unit.SetPropValue(u"MaxLevelOut", static_cast<char>(3));
    EXPECT_EQ(unit.GetMaxLevels(), 0x03F7u);
    EXPECT_EQ(Text(unit, u"MaxLevelIn"), u"-9");

    // A unit that is no sub-unit reports its own type as MetaTypeID, so 21 appears twice. For a
    // sub-unit the property gives the master's type, as NamesOfSubUnits shows.
    const struct
    {
        const char16_t* Name;
        const char16_t* Expected;
    } rows[] = {
        {u"EncPerStrip", u"2"},  {u"TypeID", u"21"},         {u"ModeBits", u"1"},
        {u"HasFader", u"1"},     {u"HasGaps", u"0"},         {u"InvertFader", u"0"},
        {u"FaderSpeed", u"0"},   {u"AudioRangeInput", u"0"}, {u"AudioBaseOutput", u"0"},
        {u"Type", u"TestFader"}, {u"MetaTypeID", u"21"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Text(unit, row.Name), row.Expected) << Platform::UStringToUtf8(row.Name);
    (void)unit.SetID(7, 0);
    EXPECT_EQ(Text(unit, u"UnitID"), u"ModID 007");
    // Without a mixer the mixer's settings cannot be written.
    EXPECT_LE(unit.SetPropValue(u"InvertFader", static_cast<unsigned char>(1)), 0);
    EXPECT_EQ(Text(unit, u"InvertFader"), u"0");

    TIOUnit& plain = NewUnit(UnitTestPlainType);
    Bo_ns::TQXMPropertyData value;
    (void)plain.GetPropertyValue(u"HasFader", value);
    // The plain part defines no HASFADER constant, so the value is empty. That differs from
    // HasGaps on the fader part, which is defined as 0 and reads as 0.
    EXPECT_EQ(value.GetVarType(), Platform::VT_EMPTY);
    TIOUnit& blank = BlankUnit();
    EXPECT_EQ(Text(blank, u"Type"), u"(unknown");
}

TEST_F(IOUnitTest, AudioBasesFollowTheProviders)
{
    TIOUnit& unit = NewUnit();
    // Here 8 is the size of the range, and the last argument tells input (false) from output
    // (true), as the ranges 8 and 4 below show.
    const TAudioIDCreationInfo input(1, 0, 8, false);
    unit.GetProviderList().Update(std::span(&input, 1), Device);
    EXPECT_EQ(Text(unit, u"AudioBaseOutput"), u"0");
    EXPECT_EQ(Text(unit, u"AudioRangeInput"), u"8");
    const TAudioIDCreationInfo both[] = {input, TAudioIDCreationInfo(1, 0, 4, true)};
    unit.GetProviderList().Update(both, Device);
    ASSERT_EQ(unit.GetProviderCount(), 2u);
    // Index 1 is the output provider, following the order of the array. The output base is its
    // first address plus 0x8000; a first address of 0x10 would give 0x8010.
    EXPECT_EQ(unit.GetPropValue<std::uint32_t>(u"AudioBaseOutput", false),
              unit.GetProvider(1)->GetFirstAddress() + 0x8000u);
    EXPECT_EQ(Text(unit, u"AudioRangeOutput"), u"4");
}

TEST_F(IOUnitTest, TheRecordWritesItsNamesInOrder)
{
    TIOUnit& unit = NewUnit();
    const std::vector<std::u16string> names = StoredNames(unit, 0);
    const std::vector<std::u16string> expected = {u"TYPEID",
                                                  u"MODEBITS",
                                                  u"CHILDID",
                                                  u"LABEL",
                                                  u"LOCATION",
                                                  u"MIXERID",
                                                  u"DEFAULTUNITID",
                                                  u"PFADEROFFSET",
                                                  u"ACCESSGROUP",
                                                  u"METAUNITID",
                                                  u"KEYSPROVIDERID",
                                                  u"ENCODERSPROVIDERID",
                                                  u"KEYSPERSTRIP",
                                                  u"DISPLAYSPERSTRIP",
                                                  u"ENCODERSPERSTRIP",
                                                  u"METAKEYOFFSET",
                                                  u"METADISPLAYOFFSET",
                                                  u"METAENCODEROFFSET",
                                                  u"FEBINTERNAL",
                                                  u"FMAXLEVELS",
                                                  u"COMPONENTID",
                                                  u"PACKAGEID",
                                                  u"OPTIONS",
                                                  u"TFTGROUP",
                                                  u"ACCESSVIEW",
                                                  u"DEFAULTVIEW",
                                                  u"LOCATIONID",
                                                  u"&APIDS",
                                                  u"&CHANNELS",
                                                  u"&SUBUNITS",
                                                  u"&CONNECTS",
                                                  u"&KEYS",
                                                  u"&ROUTINGS",
                                                  u"&ROUTINGADDRS",
                                                  u"&DISPLAYS",
                                                  u"&FADERENCODERS",
                                                  u"&GPIS",
                                                  u"&GPOS",
                                                  u"&INTERFACENAMES",
                                                  u"&PROPERTYDATA",
                                                  u"&COMPONENTS"};
    // Only the beginning of the record is compared, so entries after &COMPONENTS are allowed. The
    // length is asserted first because names.begin() + expected.size() must not pass the end.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::u16string>(names.begin(), names.begin() + expected.size()),
              expected);

    // The widths of the plain values: I 32 bits, S 16 bits, C 8 bits.
    Testing::TTapeFilter tape(Bo_ns::ioWrite);
    Bo_ns::TBlockFilter* filter = &tape;
    unit.DoIOObject(filter);
    std::string kinds;
    // Entries of other kinds are left out, so the letters close up: LABEL and LOCATION stand
    // between ChildId and MixerID in the record, yet S is followed directly by C. In the expected
    // text IISCSC runs to PFaderOffset, seven S cover MetaUnitId, three counts and three offsets,
    // and CSSSC the rest, 18 letters together.
    for (const Testing::TTapeEntry& entry : tape.Tape) {
        if (entry.Kind == 'I' || entry.Kind == 'S' || entry.Kind == 'C')
            kinds += entry.Kind;
    }
    // TypeID ModeBits ChildId, MixerID, DefaultUnitId PFaderOffset, MetaUnitId, the per-strip
    // counts, the meta offsets, FEBInternal, FMaxLevels ComponentID PackageID, Options.
    EXPECT_EQ(kinds.substr(0, 18), "IISCSCSSSSSSSCSSSC");

    EXPECT_EQ(StoredNumber(unit, 0, u"KeysPerStrip"), 3);
    EXPECT_EQ(StoredNumber(unit, 0, u"EncodersPerStrip"), 2);
    // With flag 0x400 the entry is still written, but with 0 instead of the part's 3; a missing
    // entry would give -1. Flag 0x800 does the same to this number and also leaves out &CHANNELS.
    EXPECT_EQ(StoredNumber(unit, 0x400, u"KeysPerStrip"), 0);
    const std::vector<std::u16string> valuesOnly = StoredNames(unit, 0x800);
    EXPECT_EQ(std::count(valuesOnly.begin(), valuesOnly.end(), u"&CHANNELS"), 0);
    EXPECT_EQ(StoredNumber(unit, 0x800, u"KeysPerStrip"), 0);
}

TEST_F(IOUnitTest, TheRecordReadsBackEqual)
{
    TIOUnit& unit = NewUnit();
    (void)unit.SetLabel(u"Frame");
    (void)unit.SetPropValue(u"ChildId", static_cast<unsigned short>(0xFFFF));
    (void)unit.SetPropValue(u"PFader", static_cast<unsigned char>(254));
    const Testing::TBytes bytes = Write(unit);
    // The copy lives in the same device as the original and is given the original's id before
    // IsEqual, so that the id cannot be what differs.
    TIOUnit& copy = BlankUnit();
    EXPECT_EQ(Read(bytes, copy), Bo_ns::frOk);
    (void)copy.SetID(unit.GetID(), 0);
    EXPECT_TRUE(copy.IsEqual(&unit, nullptr));
    EXPECT_EQ(copy.GetUnitName(false), u"Frame");
    // 0xFFFF and 254 use the top bit of their 16 and 8 bits, so a signed conversion on the way
    // would bring them back as -1 and -2.
    EXPECT_EQ(copy.GetChildID(), 0xFFFFu);
    EXPECT_EQ(copy.GetPFader(), 254u);
}

TEST_F(IOUnitTest, ReadingCorrectsModeBitsAndRefusesAMissingPart)
{
    TIOUnit& unit = NewUnit();
    (void)unit.SetModeBits(0, 0xFFFFFFFF);
    // A mode of 0 can be held in memory; it is the reading that turns it back into 1, the mode of
    // a new unit. The ASSERT makes sure that 0 is what gets written.
    ASSERT_EQ(unit.GetModeBits(), 0u);
    const Testing::TBytes bytes = Write(unit);
    TIOUnit& copy = BlankUnit();
    EXPECT_EQ(Read(bytes, copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetModeBits(), 1u);

    for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
        dataSet->GetParts().DeleteElem(dataSet->GetParts().GetByID(UnitTestFaderType));
    }
    TIOUnit& orphan = BlankUnit();
    const Bo_ns::TFilterResult result = Read(bytes, orphan);
    // The refusal has its own result number, 1010. The type number has been read by then and stays
    // in the unit, but the unit has no channels.
    EXPECT_EQ(static_cast<int>(result), 1010);
    EXPECT_EQ(orphan.GetTypeID(), UnitTestFaderType);
    EXPECT_EQ(orphan.GetChannels()->AsVector()->Size(), 0u);
}

TEST_F(IOUnitTest, OlderFilesQueueTheDefaultLabel)
{
    TIOUnit& unit = NewUnit();
    // The two versions lie on either side of the limit: a file older than DefaultLabelVersion
    // queues the work, one of exactly that version does not.
    for (const auto& [version, queued] :
         {std::pair{0x08000900u, true}, std::pair{TIOUnit::DefaultLabelVersion, false}}) {
        // The map belongs to the project and outlives a single read, so without clearing, the
        // second pass could find the entry queued by the first.
        Project->GetAfterLoadProcs().clear();
        const Testing::TBytes bytes = Write(unit, 0, version);
        TIOUnit& copy = BlankUnit();
        (void)Read(bytes, copy);
        EXPECT_EQ(Project->GetAfterLoadProcs().count(TIOUnit::DefaultLabelVersion) != 0, queued)
            << std::hex << version;
    }
}

TEST_F(IOUnitTest, NamesOfSubUnits)
{
    TIOUnit& master = NewUnit();
    (void)master.SetLabel(u"Desk");
    // The relation is set up from both sides, the sub-unit's id in the master's list and its own
    // child number. GetUnitName(true) then puts the master's name and a dot in front.
    TIOUnit& sub = NewUnit(UnitTestPlainType);
    (void)master.GetSubunits()->Insert(0, sub.GetID());
    // A sub-unit has its child number, as a file gives it.
    (void)sub.SetPropValue(u"ChildId", static_cast<unsigned short>(1));
    // A new unit takes its part's name; without a label the type and number stand in.
    EXPECT_EQ(sub.GetUnitName(true), u"Desk.TestIO");
    (void)sub.SetLabel(u"");
    // An empty label falls back to type and id: a sub-unit with id 2 would be called Desk.11-2.
    EXPECT_EQ(sub.GetUnitName(true),
              u"Desk.11-" + Platform::Utf8ToUString(std::to_string(sub.GetID())));
    (void)sub.SetLabel(u"Strip");
    EXPECT_EQ(sub.GetUnitName(true), u"Desk.Strip");
    EXPECT_EQ(sub.GetUnitName(false), u"Strip");
    EXPECT_EQ(Text(sub, u"MetaTypeID"), u"21");
    // A sub-unit id whose master is gone names the unit alone.
    TIOUnit& lone = NewUnit(UnitTestPlainType);
    (void)lone.SetLabel(u"Lone");
    EXPECT_EQ(lone.GetUnitName(true), u"Lone");
}

TEST_F(IOUnitTest, DeletingAUnitRunsItsStepsFirst)
{
    TIOUnit& unit = NewUnit();
    const std::uint32_t id = unit.GetID();
    Notices.clear();
    Log.Clear();
    ASSERT_TRUE(Device->DeleteIOUnit(id));
    const std::u16string line = u"IOUnit::BefDelete  - unit-id("
                                + Platform::Utf8ToUString(std::to_string(id)) + u") unit-type(21)";
    EXPECT_EQ(Log.LinesWith(line).size(), 1u);
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0], std::make_tuple(23, 64u, 2, static_cast<std::uintptr_t>(id)));
    EXPECT_EQ(Device->GetIOUnit(id), nullptr);

    TIOUnit& other = NewUnit();
    (void)other.GetGPIs()->AsVector()->Insert(Bo_ns::END);
    (void)other.GetGPOs()->AsVector()->Insert(Bo_ns::END);
    // BeforeDelete is called by itself here: the unit remains, so its emptied GPI and GPO lists
    // can still be looked at.
    other.BeforeDelete();
    EXPECT_EQ(other.GetGPIs()->AsVector()->Size(), 0u);
    EXPECT_EQ(other.GetGPOs()->AsVector()->Size(), 0u);
}

TEST_F(IOUnitTest, TheDeviceHearsOfEachUnitOnceBeforeItGoes)
{
    std::vector<std::pair<std::uint32_t, std::size_t>> heard;
    int owner = 0;
    Device->SetUnitRemovalNotice(&owner, [&](std::uint32_t unit) {
        // A deleted unit is still in the device, with its connections, when it is told.
        heard.emplace_back(unit, Device->GetIOUnit(unit) ? 1u : 0u);
    });
    TIOUnit& deleted = NewUnit(UnitTestPlainType);
    const std::uint32_t first = deleted.GetID();
    ASSERT_TRUE(Device->DeleteIOUnit(first));
    // Freed without a deletion, as an undo step frees the unit it made: told before the
    // object goes, out of the list already.
    TIOUnit& freed = NewUnit(UnitTestPlainType);
    const std::uint32_t second = freed.GetID();
    // Removing the element from the list goes round DeleteIOUnit. The notice still comes once, but
    // GetIOUnit no longer finds the unit, so the second pair holds 0 where the first holds 1.
    Device->GetIOUnits().DeleteElem(static_cast<Bo_ns::IBlockObject*>(&freed));
    EXPECT_EQ(heard,
              (std::vector<std::pair<std::uint32_t, std::size_t>>{{first, 1u}, {second, 0u}}));
    // A forgotten notice hears nothing.
    Device->SetUnitRemovalNotice(&owner, {});
    ASSERT_TRUE(Device->DeleteIOUnit(NewUnit(UnitTestPlainType).GetID()));
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(IOUnitTest, ChangesAreToldUnlessUpdatingAndModeBitsFollowTheirCommand)
{
    TIOUnit& unit = NewUnit();
    Notices.clear();
    unit.NotifyUnitChanged(5);
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0], std::make_tuple(23, 64u, 1, std::uintptr_t{5}));

    // A property over bits 1 and 2 of a word, as a database class defines a mode switch.
    std::uint32_t word = 0;
    // A value of 3 fills both bits of the property. Placed at bit 1 it is 0x6, which joined with
    // the mode 0x1 gives the 0x7 expected below.
    Bo_ns::TQXMPropertyInfoTypesEx info(u"Switch", Bo_ns::ttypUInt32(), Bo_ns::tstor(&word, 1, 2),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    Bo_ns::IQXMProperty* property = static_cast<Bo_ns::TQXMPropertyManager&>(unit).AddProperty(
        info, Bo_ns::TQXMPropertyManager::FixedGroupName);
    ASSERT_NE(property, nullptr);
    const Bo_ns::TQXMPropertyData none;
    Bo_ns::TQXMPropertyData three;
    three.Assign(3);
    // The part has function blocks 0 to 2: every bit the script sets is valid.
    const struct
    {
        std::int32_t Kind;
        const char16_t* Text;
        bool Handled;
    } cases[] = {
        {1, u"MODEBITSCHANGE", false},
        {3, u"MODEBITSCHANGE", false},
        {2, u"OTHER", false},
        {2, u"", false},
        {2, u"x MODEBITSCHANGE y", true},
        {2, u"MODEBITSCHANGE", true},
        {4, u"MODEBITSCHANGE", false},
    };
    // The command is taken just for kind 2 with a text that contains MODEBITSCHANGE, other words
    // around it allowed. The mode is put back to 0x1 for each row, so a refused row must leave 0x1
    // and a handled one cannot pass on the result of an earlier row.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
        (void)unit.SetModeBits(0x1, 0x7);
        EXPECT_EQ(unit.OnModeBitsChange(property, c.Kind, c.Text, none, three), c.Handled);
        EXPECT_EQ(unit.GetModeBits(), c.Handled ? 0x7u : 0x1u);
    }
    // The framework's hook is the same answer.
    (void)unit.SetModeBits(0x1, 0x7);
    EXPECT_TRUE(unit.OnPropertyEvent(property, 2, u"MODEBITSCHANGE", none, three));
    EXPECT_FALSE(unit.OnModeBitsChange(nullptr, 2, u"MODEBITSCHANGE", none, three));
    EXPECT_EQ(unit.GetModeBits(), 0x7u);
    EXPECT_FALSE(unit.SetModeBits(0x7, 0x7));
    // Bits of blocks the part does not have are dropped.
    EXPECT_TRUE(unit.SetModeBits(0x9, 0x9));
    // 0x9 asks for bits 0 and 3. Bit 3 has no function block, bit 0 is set already, and the mask
    // leaves bits 1 and 2 alone, so 0x7 remains.
    EXPECT_EQ(unit.GetModeBits(), 0x7u);
}

}  // namespace
