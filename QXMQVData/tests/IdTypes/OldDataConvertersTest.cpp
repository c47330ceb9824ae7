/*
 * Checks the converters for item ids of older data: how many bytes a value takes, how its number
 * is translated, how a raster position is scaled on an upgrade and how the rules are described. A
 * test walks a table of cases, picks the converter by name and builds an owner object of the
 * wanted kind. GetSize() and ConvertID() get a block filter that carries the data version and the
 * direction; data being written keeps the current width and value whatever that version says.
 * ConvertHook() works differently: it gets an upgrade step and changes a property in place.
 */
#include "ConverterOwnersFixture.h"

#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/DataUpgradeInfo.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/NullProperty.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/IdTypes/OldDataConverters.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::IItemIDConverter;
using Testing::TOwner;

constexpr std::uint32_t OldData = 0x07000000;
constexpr std::uint32_t CurrentData = 0x08010000;

// Adds the converters, found by name, to the owners and filters of the base fixture, so a table
// row needs just a string to pick its converter.
class OldDataConvertersTest : public Testing::ConverterOwnersFixture
{
protected:
    OldDataConvertersTest()
        : Converters(Testing::OldDataConvertersByName())
    {}

    // Returns a reference in any case: an unknown name fails the test and hands back the byte
    // converter, so the caller can go on with a valid object.
    const IItemIDConverter& Converter(const std::string& name)
    {
        // The index operator enters a null pointer for a name the map lacks. The method can't be
        // const for that reason, and a wrong name makes Converters one larger.
        const IItemIDConverter* found = Converters[name];
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : *Bo_ns::ByteConverter();
    }

    std::map<std::string, const IItemIDConverter*> Converters;
};

// Runs each converter against each owner kind, so owners that a row does not name are checked too:
// they have to get the current width. Only the filter that reads OldData may give another one,
// apart from the keys of the first 7.99 data.
TEST_F(OldDataConvertersTest, WidthsByOwnerAndDataVersion)
{
    // The width table: current width, the width older data used for every owner (when the
    // rule names no owner), and the owners older data stored with their own widths.
    struct TRow
    {
        const char* Name;
        std::uint32_t Current;
        // Left empty where the old width depends on the owner. A set value wins over Old, as with
        // PFaderRange, where all owners read 4 bytes of old data.
        std::optional<std::uint32_t> Every;
        std::map<TOwner, std::uint32_t> Old;
    };
    const std::map<TOwner, std::uint32_t> keys4 = {
        {TOwner::Key, 4}, {TOwner::ResourceKey, 4}, {TOwner::KeyOnFader, 4}};
    const std::map<TOwner, std::uint32_t> tftControls2 = {
        {TOwner::Button, 2}, {TOwner::Meter, 2},      {TOwner::DisplayAuto, 2},
        {TOwner::UpDown, 2}, {TOwner::ButtonList, 2}, {TOwner::MeterLU, 2},
        {TOwner::Meter51, 2}};
    // Both tables are taken by value, so keys4 and tftControls2 stay as they are. map::insert
    // keeps an entry that is already there: on a duplicate owner the width from the first table
    // wins, and the second can't override it.
    const auto with = [](std::map<TOwner, std::uint32_t> rows,
                         std::map<TOwner, std::uint32_t> more) {
        rows.insert(more.begin(), more.end());
        return rows;
    };
    // LevelDetectToWord as an example: with OldData a Key takes 4 bytes, a Meter 1 and a Plain
    // owner, which has no entry, the current 2. REMOVE_BYTE has a current width of 0: old data
    // holds one byte for it, current data nothing. Entries equal to the current width, such as
    // Encoder with 2 in SelectorToWord, change no result.
    const TRow rows[] = {
        {"REMOVE_BYTE", 0, 1, {}},
        {"REMOVE_WORD", 0, 2, {}},
        {"FaderChToWord", 2, {}, with(keys4, {{TOwner::DisplayAuto, 1}})},
        {"ResourceToWord", 2, {}, {{TOwner::ResourceKey, 4}}},
        {"SubscriberToWord", 2, {}, {{TOwner::ResourceKey, 4}, {TOwner::GlobalResource, 1}}},
        {"SelectorToWord",
         2,
         {},
         with(keys4, {{TOwner::DisplayAuto, 1},
                      {TOwner::ButtonList, 2},
                      {TOwner::UpDown, 1},
                      {TOwner::Encoder, 2}})},
        {"DeviceIDToByte", 1, {}, {{TOwner::Talkback, 2}}},
        {"TalkMemberToByte", 1, {}, with(keys4, {{TOwner::UpDown, 2}, {TOwner::Encoder, 2}})},
        {"SelSrcListOffset", 1, {}, {}},
        {"ViewToWord", 2, {}, with(keys4, {{TOwner::IOUnit, 1}, {TOwner::FaderCh, 1}})},
        {"LevelDetectToWord",
         2,
         {},
         with(keys4, {{TOwner::Meter, 1},
                      {TOwner::Meter51, 1},
                      {TOwner::MeterLU, 1},
                      {TOwner::DisplayAuto, 1}})},
        {"AnyOld2Word", 2, {}, keys4},
        {"TimerToByte", 1, {}, keys4},
        {"MeterTypeToByte", 1, {}, keys4},
        {"ConvertPotID", 4, {}, with(tftControls2, {{TOwner::Pot, 2}})},
        {"DefaultDimLevel", 1, {}, {}},
        {"FontOptions", 1, {}, {}},
        {"KeyFunctions", 2, {}, {}},
        {"TFTViewGroupsToByte", 1, {}, keys4},
        {"PFaderRange", 1, 4, {}},
        {"LayerSelect", 1, {}, keys4},
        {"TFTRasterX", 1, {}, {}},
        {"TFTRasterY", 1, {}, {}},
        {"KbModeToByte", 1, 4, {}},
        {"BusNumberToByte", 1, {}, keys4},
        {"DSPDeviceNr", 1, {}, keys4},
        {"MeterPointsToByte", 1, {}, keys4},
        {"ConvertFixedProc",
         2,
         {},
         with(keys4, {{TOwner::Button, 1},
                      {TOwner::Meter, 1},
                      {TOwner::DisplayAuto, 1},
                      {TOwner::UpDown, 1},
                      {TOwner::ButtonList, 1},
                      {TOwner::MeterLU, 1},
                      {TOwner::Meter51, 1}})},
        {"ConvertVCAFaderNr", 1, 4, {}},
        {"InitAutomixGroup", 1, {}, {}},
    };
    // Stops the test when a converter has no row. The count is compared before the first call of
    // Converter(), which could enlarge the map.
    ASSERT_EQ(std::size(rows), Converters.size());

    // The filters stay in use side by side through the loops, so Reading() has to hand out a
    // separate one per version here.
    Bo_ns::TBlockFilter& old = Reading(OldData);
    // Bit 0x40 is a marker that every version test ignores: this is 7.99.0.0.
    Bo_ns::TBlockFilter& marked = Reading(0x07630040);
    Bo_ns::TBlockFilter& first799 = Reading(0x07630000);
    Bo_ns::TBlockFilter& second799 = Reading(0x07630100);
    Bo_ns::TBlockFilter& current = Reading(CurrentData);
    // 0 is the smallest version number, yet it must not count as old: data without a version gets
    // the current widths.
    Bo_ns::TBlockFilter& unversioned = Reading(0);
    Bo_ns::TBlockFilter& writing = Writing();
    // With an old read version in the writing filter, a converter that looked at the version alone
    // would answer with the old width, for example 4 instead of 1 for TimerToByte with a Key.
    writing.GetVersion().Values[Bo_ns::bfvFileVersionRead] = OldData;
    for (const TRow& row : rows) {
        const IItemIDConverter& converter = Converter(row.Name);
        for (const TOwner kind : Testing::AllOwners()) {
            SCOPED_TRACE(std::string(row.Name) + " / " + Testing::NameOf(kind));
            const Bo_ns::IBlockObject* owner = MakeOwner(kind);
            const auto named = row.Old.find(kind);
            // Every comes first, then the owner's own entry, then the current width. For
            // ConvertPotID this gives 2 for Pot and 4 for Plain; for KbModeToByte it gives 4 for
            // both.
            const std::uint32_t oldWidth = row.Every                ? *row.Every
                                           : named != row.Old.end() ? named->second
                                                                    : row.Current;
            EXPECT_EQ(converter.GetSize(&old, owner), oldWidth);
            EXPECT_EQ(converter.GetSize(&writing, owner), row.Current);
            EXPECT_EQ(converter.GetSize(&second799, owner), row.Current);
            EXPECT_EQ(converter.GetSize(&current, owner), row.Current);
            EXPECT_EQ(converter.GetSize(&unversioned, owner), row.Current);
            EXPECT_EQ(converter.GetSize(nullptr, owner), row.Current);
            // Keys of the first 7.99 data still had one-byte level detectors.
            const bool firstKeys =
                std::string(row.Name) == "LevelDetectToWord" && Testing::IsKeyOwner(kind);
            EXPECT_EQ(converter.GetSize(&first799, owner), firstKeys ? 1u : row.Current);
            EXPECT_EQ(converter.GetSize(&marked, owner), firstKeys ? 1u : row.Current);
        }
    }
}

TEST_F(OldDataConvertersTest, ValuesOfOlderData)
{
    // The owner can decide as much as the version does. The table therefore sets a hit beside a
    // miss: SelSrcListOffset turns 4 into 5 for a Selector and leaves 4 alone for Plain.
    struct TCase
    {
        const char* Converter;
        TOwner Owner;
        std::uint32_t DataVersion;
        std::uint32_t Value;
        std::uint32_t Expected;
    };
    // Pot ids hold the device in the top byte: 0x00 becomes 0x42, 0xFF becomes 0x00, 0x07 stays,
    // and a value that is 0 as a whole is left alone. Numbers that count from 1 lose one, and
    // their 0 becomes the highest number of the current width: 255 for ConvertVCAFaderNr, 65535
    // for ConvertFixedProc. SelSrcListOffset adds one instead and wraps 255 to 0. InitAutomixGroup
    // has a border of its own: 0x08000041 is still converted, 0x08000042 is not.
    const TCase cases[] = {
        {"ConvertPotID", TOwner::Plain, OldData, 0x00000005, 0x42000005},
        {"ConvertPotID", TOwner::Plain, OldData, 0xFF000005, 0x00000005},
        {"ConvertPotID", TOwner::Plain, OldData, 0x07000005, 0x07000005},
        {"ConvertPotID", TOwner::Plain, OldData, 0, 0},
        {"ConvertPotID", TOwner::Plain, CurrentData, 0x00000005, 0x00000005},
        {"ConvertPotID", TOwner::None, OldData, 0x00000005, 0x00000005},
        {"PFaderRange", TOwner::Plain, OldData, 0, 255},
        {"PFaderRange", TOwner::Plain, OldData, 5, 4},
        {"DSPDeviceNr", TOwner::Plain, OldData, 0, 255},
        {"DSPDeviceNr", TOwner::Plain, OldData, 3, 2},
        {"ConvertVCAFaderNr", TOwner::Key, OldData, 0, 255},
        {"ConvertVCAFaderNr", TOwner::Key, OldData, 3, 2},
        {"KeyFunctions", TOwner::Plain, OldData, 0x9700, 0x9808},
        {"KeyFunctions", TOwner::Key, OldData, 0x8F00, 0x9806},
        {"KeyFunctions", TOwner::Plain, OldData, 0x9000, 0x9817},
        {"KeyFunctions", TOwner::Plain, OldData, 0x8E00, 0x9807},
        {"KeyFunctions", TOwner::KeyOnFader, OldData, 0xA001, 0xA007},
        {"KeyFunctions", TOwner::KeyOnFader, OldData, 0xA200, 0xA201},
        {"KeyFunctions", TOwner::Key, OldData, 0xA001, 0xA001},
        {"KeyFunctions", TOwner::Plain, OldData, 0xA200, 0xA200},
        {"KeyFunctions", TOwner::KeyOnFader, CurrentData, 0xA001, 0xA001},
        {"SelSrcListOffset", TOwner::Selector, OldData, 255, 0},
        {"SelSrcListOffset", TOwner::Selector, OldData, 4, 5},
        {"SelSrcListOffset", TOwner::Plain, OldData, 4, 4},
        {"ConvertFixedProc", TOwner::Key, OldData, 0, 65535},
        {"ConvertFixedProc", TOwner::Key, OldData, 5, 4},
        {"ConvertFixedProc", TOwner::Button, OldData, 0, 65535},
        {"ConvertFixedProc", TOwner::Encoder, OldData, 3, 2},
        {"ConvertFixedProc", TOwner::Plain, OldData, 5, 5},
        {"InitAutomixGroup", TOwner::Plain, OldData, 1, 3},
        {"InitAutomixGroup", TOwner::Plain, 0x08000041, 1, 3},
        {"InitAutomixGroup", TOwner::Plain, 0x08000042, 1, 1},
        {"InitAutomixGroup", TOwner::Plain, CurrentData, 1, 1},
        {"TimerToByte", TOwner::Key, OldData, 3, 2},
        {"TimerToByte", TOwner::Plain, OldData, 3, 3},
        {"BusNumberToByte", TOwner::Key, OldData, 0, 255},
        {"BusNumberToByte", TOwner::Key, OldData, 4, 3},
        {"BusNumberToByte", TOwner::Plain, OldData, 4, 4},
        {"DefaultDimLevel", TOwner::Plain, OldData, 0, 2},
        {"DefaultDimLevel", TOwner::Plain, OldData, 1, 1},
        {"FontOptions", TOwner::Button, OldData, 4, 5},
        {"FontOptions", TOwner::Plain, OldData, 4, 4},
        {"SubscriberToWord", TOwner::ResourceKey, OldData, 5, 5},
        {"LevelDetectToWord", TOwner::Key, OldData, 5, 5},
    };
    // A project object outside every device keeps the pot ids of its own device as read.
    TQVObject loose(&Project, 1, false, 0);
    const std::uint32_t ownDevice = 0x00000005;
    // The top byte is 0 as in the first case of the table, but no device stands above this object
    // to supply a number, so 5 comes back and not 0x42000005.
    EXPECT_EQ(Converter("ConvertPotID").ConvertID(&Reading(OldData), &loose, &ownDevice),
              ownDevice);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Converter) + " / " + Testing::NameOf(c.Owner) + " / "
                     + std::to_string(c.Value));
        const Bo_ns::IBlockObject* owner = MakeOwner(c.Owner);
        EXPECT_EQ(Converter(c.Converter).ConvertID(&Reading(c.DataVersion), owner, &c.Value),
                  c.Expected);
        // Written values are never converted.
        EXPECT_EQ(Converter(c.Converter).ConvertID(&Writing(), owner, &c.Value), c.Value);
    }
}

// The converter goes from the key's type number to the name listed for it in the data set and
// picks the font by that name. The value read is 4 throughout, so the result shows which rule was
// applied.
TEST_F(OldDataConvertersTest, FontOptionsOfKeysByTheirListedType)
{
    // Has to be in place before the keys are converted. 40 is listed under another list's name and
    // 12 not at all, which gives two ways for a key type to be unknown.
    ASSERT_NE(AddDataSet(0x08000000, {{u"QXM_HW_KEYTYPE.PKT86SMALL", 1},
                                      {u"QXM_HW_KEYTYPE.PKTK7FADER", 7},
                                      {u"QXM_HW_KEYTYPE.PKTTFTBUTTON", 8},
                                      {u"QXM_HW_KEYTYPE.PKTK7SMALL", 9},
                                      {u"QXM_HW_KEYTYPE.PKTK7BIG", 3},
                                      {u"OTHER_LIST.UNLISTED", 40}}),
              nullptr);
    struct TCase
    {
        std::uint32_t KeyType;
        std::uint32_t Expected;
    };
    // 1 and 9 are the small keys and get 9, 7 is the fader key and gets 11, 8 is the TFT button
    // and gets 4 + 1 = 5, and 3 is listed without a rule of its own and gets 10. For 40 and 12 no
    // key type is found and the 4 stays.
    const TCase cases[] = {{1, 9}, {9, 9}, {7, 11}, {8, 5}, {3, 10}, {40, 4}, {12, 4}};
    const IItemIDConverter& fonts = Converter("FontOptions");
    const std::uint32_t value = 4;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.KeyType);
        const Bo_ns::IBlockObject* key = MakeKey(c.KeyType, 0x0100);
        EXPECT_EQ(fonts.ConvertID(&Reading(OldData), key, &value), c.Expected);
        EXPECT_EQ(fonts.ConvertID(&Reading(CurrentData), key, &value), value);
    }
}

/// A project object with a byte property "Pos", as the raster positions of a TFT control.
class TPlaced : public TQVObject
{
public:
    // Gives the property the address of Position as its storage, so a write through Property shows
    // up in the member, where the tests read the result. As this address lies inside the object, a
    // TPlaced must not be copied or moved once built.
    TPlaced(Bo_ns::IBlockObject* parent, std::uint8_t position)
        : TQVObject(parent, 3, false, 0)
    {
        SetGroupIndex(u"Main", 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Pos", Bo_ns::ttypUInt8(),
                                            Bo_ns::tstor(&Position, 0, 8), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        Property = AddProperty(info, u"Main");
        EXPECT_NE(Property, nullptr);
        // A new property starts its member at the type's default.
        Position = position;
    }

    std::uint8_t Position = 0;
    Bo_ns::IQXMProperty* Property = nullptr;
};

// Crossing to the finer raster multiplies a position: X by 5, Y by 5 or, on a wide device, by 4.
// The result is limited to 250.
TEST_F(OldDataConvertersTest, RasterPositionsAcrossTheFinerRaster)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    // This step ends exactly at 0x073F0000, and reaching that version is enough to trigger the
    // scaling.
    const Bo_ns::TDataUpgradeInfo crossing(Bo_ns::TDataUpgradeInfo::ukVersion, 0x07300000,
                                           0x073F0000);
    struct TCase
    {
        const char* Converter;
        bool Wide;
        std::uint8_t Position = 0;
        std::uint8_t Expected;
    };
    // Y gives 50 x 4 = 200 on a wide device and 50 x 5 = 250 on a normal one. X takes 5 on both:
    // 50 becomes 250 on the wide one and 10 becomes 50 on the normal one.
    const TCase cases[] = {
        {"TFTRasterY", true, 50, 200}, {"TFTRasterY", false, 50, 250},
        {"TFTRasterX", true, 50, 250}, {"TFTRasterX", false, 10, 50},
        {"TFTRasterY", true, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Converter) + " " + std::to_string(c.Position));
        // Set before the conversion, because the factor for Y is chosen by the device the control
        // belongs to.
        Device.Wide = c.Wide;
        TPlaced placed(&Device, c.Position);
        Converter(c.Converter).ConvertHook(crossing, placed.Property);
        EXPECT_EQ(placed.Position, c.Expected);
    }
    // 250 is the last position allowed, so the cases that reach it exactly leave no message.
    EXPECT_TRUE(log.LinesWith(u"TFT raster").empty());

    // 60 x 5 would wrap to 44 and move the element to the other side: it stays at the edge.
    TPlaced far(&Device, 60);
    Converter("TFTRasterX").ConvertHook(crossing, far.Property);
    EXPECT_EQ(far.Position, 250);
    const auto lines = log.LinesWith(u"TFT raster X");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(u": 60 scaled beyond the raster, set to 250"), Platform::UString::npos);
    EXPECT_NE(lines[0].find(far.GetInfoText()), Platform::UString::npos);
}

/// A raster position that records what is written to it, flags included.
class TWatchedPosition : public Testing::TNullProperty
{
public:
    explicit TWatchedPosition(Bo_ns::IQXMPropertyManager* owner)
        : Owner(owner)
    {}
    Bo_ns::IQXMPropertyManager* GetManager() const override { return Owner; }
    // Reports 30 whatever has been written, so the expected result is fixed: with factor 5 the
    // converter has to write 150.
    bool GetValue(Bo_ns::TQXMPropertyData& value) override
    {
        value.Assign(static_cast<unsigned char>(30));
        return true;
    }
    // Keeps the whole property data, since the tests check its type and flags along with the
    // number. It reports a change, but GetValue() goes on returning 30.
    std::int32_t SetValue(const Bo_ns::TQXMPropertyData& value) override
    {
        Written.push_back(value);
        return Bo_ns::prChanged;
    }

    Bo_ns::IQXMPropertyManager* Owner;
    std::vector<Bo_ns::TQXMPropertyData> Written;
};

TEST_F(OldDataConvertersTest, RasterPositionsWrittenQuietly)
{
    // The position is set quietly: the upgrade is no edit of the user's.
    TPlaced placed(&Device, 0);
    TWatchedPosition position(&placed);
    Converter("TFTRasterY")
        .ConvertHook(
            Bo_ns::TDataUpgradeInfo(Bo_ns::TDataUpgradeInfo::ukVersion, 0x07000000, 0x08000000),
            &position);
    ASSERT_EQ(position.Written.size(), 1u);
    EXPECT_EQ(position.Written[0].AsUChar(), 150);
    // The value goes back as an unsigned byte, the type it was read in, and not as the wider
    // integer of the multiplication.
    EXPECT_EQ(position.Written[0].GetVarType(), Platform::VT_UI1);
    EXPECT_NE(position.Written[0].GetFlags() & Bo_ns::pdfQuiet, 0);
}

TEST_F(OldDataConvertersTest, RasterPositionsStayOutsideTheCrossing)
{
    // Three steps that must not scale: a kind other than ukVersion, even though its range spans
    // the border; a step that ends just short of it at 0x073E0000; and one that starts at
    // 0x073F0000, where positions are in the finer raster already and a second scaling would
    // enlarge them again.
    const Bo_ns::TDataUpgradeInfo cases[] = {
        {Bo_ns::TDataUpgradeInfo::ukRead, 0x07300000, 0x08000000},
        {Bo_ns::TDataUpgradeInfo::ukVersion, 0x07300000, 0x073E0000},
        {Bo_ns::TDataUpgradeInfo::ukVersion, 0x073F0000, 0x08000000},
    };
    for (const Bo_ns::TDataUpgradeInfo& info : cases) {
        SCOPED_TRACE(info.GetKind());
        TPlaced placed(&Device, 20);
        Converter("TFTRasterX").ConvertHook(info, placed.Property);
        Converter("TFTRasterY").ConvertHook(info, placed.Property);
        // A single scaling would have made 80 or 100 of the 20, so a wrong conversion by either
        // converter shows.
        EXPECT_EQ(placed.Position, 20);
    }
}

// The texts are compared character by character, with their tabs, double blanks and line break
// marks, so a change of spacing in a converter's description has to be repeated here.
TEST_F(OldDataConvertersTest, DescriptionsOfEveryConverter)
{
    struct TRow
    {
        const char* Name;
        // Indexed by aspect, 0 to 3. A dash is an expected text like the others and differs from
        // the empty string, which is the answer for an aspect outside this range.
        const char16_t* Texts[4];
    };
    const TRow rows[] = {
        {"REMOVE_BYTE", {u"DataVer < 8.0.0.0 ? 1 Byte : 0 Byte", u"0 Byte", u"-", u"-"}},
        {"REMOVE_WORD", {u"DataVer < 8.0.0.0 ? 2 Byte : 0 Byte", u"0 Byte", u"-", u"-"}},
        {"FaderChToWord",
         {u"(TFTControl == DisplayAuto && DataVer < 8.0.0.0) ? 1 Byte : 2 Byte", u"2 Byte", u"-",
          u"-"}},
        {"ResourceToWord",
         {u"Default: 2 Byte<br>DataVer < 8.0.0.0:<br> * IsKey && Function == 0x0E00: 4 Byte",
          u"2 Byte", u"-", u"-"}},
        {"SubscriberToWord",
         {u"Default: 2 Byte<br>DataVer < 8.0.0.0:<br> * IsKey && Function == 0x0E00: 4 Byte<br> * "
          u"IsGlobalResource : 1 Byte",
          u"2 Byte",
          u"Default: Value<br>DataVer < 8.0.0.0:<br> * IsKey && Function == 0x0E00: Value + 1<br>",
          u"-"}},
        {"SelectorToWord",
         {u"Default: 2 Byte<br>DataVer < 8.0.0.0:<br> * IsTFTControl DisplayAuto: 1 Byte<br> * "
          u"IsTFTControl ButtonList:  2 Byte<br> * IsTFTControl UpDown:      1 Byte<br> * "
          u"IsEncoder:\t\t\t\t   2 Byte<br> * IsKey\t:\t\t\t\t   4 Byte",
          u"2 Byte", u"-", u"-"}},
        {"DeviceIDToByte",
         {u"Default: 1 Byte<br>DataVer < 8.0.0.0:<br> * IsTalkbackSystem: 2 Byte<br>", u"1 Byte",
          u"-", u"-"}},
        {"TalkMemberToByte",
         {u"Default: 1 Byte<br>DataVer < 8.0.0.0:<br> * IsTftControl UpDown: 2 Byte<br> * "
          u"IsEncoder \t\t\t  2 Byte<br> * IsKey \t\t\t  \t  4 Byte<br>",
          u"1 Byte", u"-", u"-"}},
        {"SelSrcListOffset",
         {u"1 Byte<br>", u"1 Byte",
          u"Default: Value<br>DataVer < 8.0.0.0:<br> * IsSelector : 0xFF -> 0; Value + 1<br>",
          u"-"}},
        {"ViewToWord",
         {u"Default : 2 Byte<br>DataVer < 8.0.0.0:<br> * IsIOUnit : \t\t1 Byte<br> * IsFaderCh : "
          u"\t\t1 Byte<br> * IsKey : \t\t\t4 Byte",
          u"2 Byte", u"-", u"-"}},
        {"LevelDetectToWord",
         {u"Default : 2 Byte<br>DataVer < 8.0.0.0:<br> * IsTFTControl PPM, PPMLU, PPM51: 1 "
          u"Byte<br> * IsTFTControl DisplayAuto\t\t 1 Byte<br> * IsKey : \t\t\t\t\t\t 4 "
          u"Byte<br>DataVer < 8.0.1.0:<br> * IsKey : \t\t\t\t\t\t 1 Byte",
          u"2 Byte", u"-", u"-"}},
        {"AnyOld2Word",
         {u"Default : 1 Word<br>DataVer < 8.0.0.0:<br> * IsKey : \t\t\t\t\t\t 4 Byte<br>",
          u"1 Worde<br>", u"-", u"-"}},
        {"TimerToByte",
         {u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey : \t\t\t\t\t\t 4 Byte<br>",
          u"Default : Value<br>DataVer < 8.0.0.0:<br> * IsKey :  Value - 1", u"-", u"-"}},
        {"MeterTypeToByte",
         {u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey : \t\t\t\t\t\t 4 Byte<br>",
          u"1 Byte<br>", u"-", u"-"}},
        {"ConvertPotID",
         {u"Default : 4 Byte<br>DataVer < 8.0.0.0:<br> * IsTFTControl : \t\t\t\t\t\t 2 Byte<br> * "
          u"IsEncoder\t\t: \t\t\t\t\t\t 2 Byte",
          u"4 Byte<br>",
          u"Value == 0 ? Value<br>DataVer < 8.0.0.0:<br> * DevID == 0xFF ? DevID -> 0x00<br> * "
          u"DevID == 0x00 ? DevID -> n (ID of providing device)<br> * DevID == n    ? Value<br>",
          u"-"}},
        {"DefaultDimLevel",
         {u"1 Byte<br>", u"1 Byte<br>",
          u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value == 0 ? Value -> "
          u"IDSchemeDimLevelDefault.Default<br>",
          u"-"}},
        {"FontOptions",
         {u"1 Byte", u"1 Byte",
          u"Default : Value<br>DataVer < 8.0.0.0:<br> * IsKey && KeyType == pkt86Small : Value = "
          u"9<br> * IsKey && KeyType == pktK7Small : Value = 9<br> * IsKey && KeyType == "
          u"pktK7Fader : Value = 11<br> * IsKey && KeyType == pktTFTButton : Value += 1<br> * "
          u"IsKey (all others): Value = 10<br> * IsTFTControl: Value += 1",
          u"-"}},
        {"KeyFunctions",
         {u"2 Byte", u"2 Byte",
          u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value 0x9700 -> 0x9808<br> * Value 0x8F00 "
          u"-> 0x9806<br> * Value 0x9000 -> 0x9817<br> * Value 0x8E00 -> 0x9807<br> * "
          u"IsKeyOnFader: Value 0xA001 -> 0xA007<br> * IsKeyOnFader: Value 0xA200 -> 0xA201",
          u"-"}},
        {"TFTViewGroupsToByte",
         {u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey : \t\t\t\t\t\t 4 Byte<br>",
          u"1 Byte<br>", u"-", u"-"}},
        {"PFaderRange",
         {u"1 Byte", u"1 Byte", u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value -= 1", u"-"}},
        {"LayerSelect",
         {u"1 Byte", u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey : 4 Byte", u"-", u"-"}},
        {"TFTRaster",
         {u"1 Byte", u"1 Byte", u"-",
          u"Default: Value<br>Data HWInfoVersion < hwv_8_0_0_0:<br> * X-Axis: Value *= "
          u"TFTGRID_FACTOR<br> * Y-Axis: Value *= TFTGRID_FACTOR<br> * Y-Axis with "
          u"WideScreenPresent: Value *= TFTGRID_FACTOR_WIDE<br>"}},
        {"KbModeToByte",
         {u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * 4 Byte", u"1 Byte", u"-", u"-"}},
        {"BusNumberToByte",
         {u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey: 4 Byte", u"1 Byte",
          u"Default : Value<br>DataVer < 8.0.0.0:<br> * IsKey: Value -= 1", u"-"}},
        {"DSPDeviceNr",
         {u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey: 4 Byte", u"1 Byte",
          u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value == 0 : Value = 0xFF<br> * Value > 0  "
          u": Value -= 1",
          u"-"}},
        {"MeterPointsToByte",
         {u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey: 4 Byte", u"1 Byte", u"-", u"-"}},
        {"ConvertFixedProc",
         {u"Default : 2 Byte<br>DataVer < 8.0.0.0:<br> * IsKey: \t   4 Byte<br> * IsTFTControl: 1 "
          u"Byte",
          u"2 Byte",
          u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value > 0 : Value -= 1 * IsKey:\t\t\tValue "
          u"== 0: Value -> IDSchemeFixedProc.Default<br> * IsTFTControl:\tValue == 0: Value -> "
          u"IDSchemeFixedProc.Default<br> * IsEncoder:\t\tValue == 0: Value -> "
          u"IDSchemeFixedProc.Default",
          u"-"}},
        {"ConvertVCAFaderNr",
         {u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey: 4 Byte", u"1 Byte",
          u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value > 0 : Value -= 1 * Value == 0: Value "
          u"-> 0xFF",
          u"-"}},
        {"InitAutomixGroup",
         {u"1 Byte<br>", u"1 Byte",
          u"Default : Value<br>DataVer < qvv800R19:<br> * Value = IDSchemeAMXGroup.Default", u"-"}},
    };
    // The two raster converters share the row TFTRaster, so the table has one row fewer than the
    // map has entries: 29 against 30.
    ASSERT_EQ(std::size(rows) + 1, Converters.size());
    for (const TRow& row : rows) {
        std::vector<const IItemIDConverter*> named;
        // TFTRaster is a name of this table alone and must not reach Converter(), which would
        // report it as missing.
        if (std::string(row.Name) == "TFTRaster")
            named = {&Converter("TFTRasterX"), &Converter("TFTRasterY")};
        else
            named = {&Converter(row.Name)};
        for (const IItemIDConverter* converter : named) {
            for (std::int32_t aspect = 0; aspect < 4; ++aspect) {
                SCOPED_TRACE(std::string(row.Name) + " " + std::to_string(aspect));
                EXPECT_EQ(converter->GetText(aspect), row.Texts[aspect]);
            }
            EXPECT_EQ(converter->GetText(4), u"");
            EXPECT_EQ(converter->GetText(-1), u"");
        }
    }
}

}  // namespace
