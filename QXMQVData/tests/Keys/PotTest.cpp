/*
 * Tests pots, soft pots, the extra pot information and pot controls against fake address ranges
 * entered in a device. A pot finds the range at its id and takes its type, offset and owner from
 * there, so the tests enter a range before they set the id that depends on it. PotTest hangs its
 * own pot list on the device; a soft pot inserts its pot into that list, where the tests look for
 * the result. The later fixtures check what is answered without a range and which blocks the
 * filter writes.
 */
#include "../Ids/FakeRanges.h"
#include "KeysFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Keys/ExtPotInfo.h>
#include <QXMQVData/Keys/Pot.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/Keys/SoftPot.h>
#include <Testing/CommaLocale.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using Qvd_ns::TPot;
using Testing::TFakePotRange;

/// The device's pot list: real pots by their ids.
class TPotList : public Qvd_ns::TQVObject, public Qvd_ns::IEncoderList
{
public:
    explicit TPotList(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 30, false, 0)
    {}
    Bo_ns::IBlockObject* AsBO() override { return this; }
    Qvd_ns::IEncoder* GetByID(std::uint32_t id) override
    {
        const auto found = Pots.find(id);
        return found != Pots.end() ? found->second.get() : nullptr;
    }
    Qvd_ns::IEncoder* Add(std::uint32_t id) override
    {
        // Adding an id that is already there replaces the old pot, and references to that pot
        // become invalid.
        auto& pot = Pots[id];
        pot = std::make_unique<TPot>(this, 0);
        (void)pot->SetID(id, 0);
        return pot.get();
    }
    std::int32_t DeleteByID(std::uint32_t id) override
    {
        // Erasing by key yields 1 for a pot that was there and 0 otherwise, which serves as the
        // count deleted.
        return static_cast<std::int32_t>(Pots.erase(id));
    }
    // Callers make sure that a pot of this id exists, as a null from GetByID would be
    // dereferenced.
    TPot& At(std::uint32_t id) { return *dynamic_cast<TPot*>(GetByID(id)); }

    std::map<std::uint32_t, std::unique_ptr<TPot>> Pots;
};

class PotTest : public Testing::KeysFixture
{
protected:
    PotTest()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        // The database in use so far is released first and replaced by one made from the
        // compiled-in source. The source argument is a bit mask, hence the shift.
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        EXPECT_NE(Database, nullptr);
        // From here on the device's encoder list is this one, so a pot that a soft pot inserts
        // through the device can be found in Pots.
        Device.Encoders = &Pots;
    }
    // Members are destroyed in reverse order of declaration, which would take Ranges before Pots.
    // Clearing the list here destroys the pots while their ranges and the device still exist.
    ~PotTest() override { Pots.Pots.clear(); }

    /// A range of the kind at the address, entered in the device.
    TFakePotRange& Range(std::uint16_t address, std::uint32_t kind, const char16_t* text = u"")
    {
        // Each range is allocated on its own, so the returned reference stays valid when the
        // vector grows.
        auto& range = *Ranges.emplace_back(std::make_unique<TFakePotRange>(address, 1, kind));
        range.Text = text;
        range.AllocateIn(Device);
        return range;
    }
    static std::int32_t Number(TPot& pot, const char16_t* name)
    {
        // The int8 is widened to int32, so a failing check prints a number and not a character.
        return pot.GetPropValue<std::int8_t>(name, false);
    }
    static void SetRange(TPot& pot, char low, char high, char level)
    {
        (void)pot.SetPropValue(u"Min", low);
        (void)pot.SetPropValue(u"Max", high);
        (void)pot.SetPropValue(u"Default", level);
    }
    // The filter type is a parameter here. The name hides the Write of KeysFixture, which derived
    // tests therefore call by its qualified name.
    static Testing::TBytes Write(TPot& pot, Bo_ns::TFilterType type, std::uint16_t flags)
    {
        Platform::TMemoryStream stream;
        Bo_ns::TBlockFilterVersion version;
        version.Values[Bo_ns::bfvDataVersion] = 0x08020000;
        auto filter = Bo_ns::CreateBlockFilter(type, stream, flags | Bo_ns::bffNoHeader, &version);
        EXPECT_NE(filter, nullptr);
        if (!filter)
            return {};
        EXPECT_EQ(filter->Write(u"POT", &pot), Bo_ns::frOk);
        filter.reset();
        const auto bytes = stream.Bytes();
        return Testing::TBytes(bytes.begin(), bytes.end());
    }

    TPotList Pots{&Device};
    std::vector<std::unique_ptr<TFakePotRange>> Ranges;
};

TEST_F(PotTest, ApplyingATypeSetsTheLevelRangeOfTheLevelPots)
{
    struct TCase
    {
        std::uint32_t Type;
        std::int32_t Min, Max, Default;
    };
    // 5, 6 and 7 stand for a range the type leaves as it is.
    const TCase cases[] = {{1, -101, 0, 0}, {3, -101, 0, 0},  {4, -30, 10, 0},
                           {6, -101, 0, 0}, {25, -101, 0, 0}, {16, 5, 6, 7},
                           {18, 5, 6, 7},   {20, 5, 6, 7},    {0, 5, 6, 7}};
    for (const TCase& c : cases) {
        TPot& pot = dynamic_cast<TPot&>(*Pots.Add(0x100 + c.Type));
        // The first call gives the pot its type. The range is then set to 5, 6 and 7 and the same
        // type applied again, which must write the level range even though the type does not
        // change: type 4 turns 5, 6, 7 into -30, 10, 0, while type 16 leaves them.
        pot.ApplyEncoderType(c.Type);
        EXPECT_EQ(pot.GetItemIDValue(u"Type"), c.Type);
        SetRange(pot, 5, 6, 7);
        pot.ApplyEncoderType(c.Type);
        EXPECT_EQ(Number(pot, u"Min"), c.Min) << c.Type;
        EXPECT_EQ(Number(pot, u"Max"), c.Max) << c.Type;
        EXPECT_EQ(Number(pot, u"Default"), c.Default) << c.Type;
    }
}

TEST_F(PotTest, TheTypeSelectsTheClassAndAnUndefinedTypeHasNone)
{
    TPot& pot = dynamic_cast<TPot&>(*Pots.Add(0x200));
    EXPECT_EQ(pot.GetXMLClassName(), u"ENCODERTYPE.ETNONE");
    pot.ApplyEncoderType(3);
    EXPECT_EQ(pot.GetXMLClassName(), u"ENCODERTYPE.ETCHANNEL");
    EXPECT_TRUE(pot.HasProperty(u"Min", false));
    // Values 7 to 15 name no encoder type.
    pot.ApplyEncoderType(9);
    EXPECT_EQ(pot.GetXMLClassName(), u"ID_UNDEFINED");
    EXPECT_FALSE(pot.HasProperty(u"Min", false));
    // No range is entered for id 0x200, and a pot without a range answers type 0 whatever type was
    // applied to it.
    EXPECT_EQ(pot.GetEncoderType(), 0u);
}

TEST_F(PotTest, ANewIDTakesTheTypeOfItsRange)
{
    // The range has to be in the device before the pot gets its id, because setting the id is what
    // looks up the range and applies its type. Kind 4 then brings the level range -30 to 10.
    TFakePotRange& range = Range(0x40, 4, u"CF");
    TPot pot(&Pots, 0);
    (void)pot.SetID(0x40, 0);
    EXPECT_EQ(pot.GetPotProvider(), &range);
    EXPECT_EQ(pot.GetEncoderType(), 4u);
    EXPECT_EQ(pot.GetXMLClassName(), u"ENCODERTYPE.ETCLEANFEED");
    EXPECT_EQ(Number(pot, u"Min"), -30);
    EXPECT_EQ(Number(pot, u"Max"), 10);
}

TEST_F(PotTest, APotWithoutRangeAnswersNothing)
{
    TPot pot(&Pots, 0);
    (void)pot.SetID(0x77, 0);
    // Without a range, pointers come back null and numbers come back 0, so callers have to check
    // the provider and the unit before use.
    EXPECT_EQ(pot.GetPotProvider(), nullptr);
    EXPECT_EQ(pot.GetEncoderType(), 0u);
    EXPECT_EQ(pot.GetProviderOffset(), 0u);
    EXPECT_EQ(pot.GetOwnerUnit(true), nullptr);
    EXPECT_EQ(pot.GetLocalNumber(1), 0u);
    EXPECT_EQ(pot.GetLocalNumber(0), 0u);
    EXPECT_EQ(pot.GetXMLClassName(), u"ENCODERTYPE.ETNONE");
}

TEST_F(PotTest, LabelsTakeTheRangeTextAndTheSideOfABalancePot)
{
    struct TCase
    {
        std::uint32_t Kind;
        const char16_t* Label;
        const char16_t* WithSide;
        const char16_t* Plain;
    };
    // The pot's own label goes before the range text, and the side is added to whichever is used.
    // Kind 18 with no label and the text "Bal" gives "BalR"; with the label "Pan" it gives "PanR".
    // Kinds 16 and 17 add "L", and kind 1 adds no side even when asked.
    const TCase cases[] = {
        {16, u"", u"BalL", u"Bal"},    {17, u"", u"BalL", u"Bal"},    {18, u"", u"BalR", u"Bal"},
        {18, u"Pan", u"PanR", u"Pan"}, {16, u"Pan", u"PanL", u"Pan"}, {1, u"", u"Bal", u"Bal"},
    };
    std::uint16_t address = 0x300;
    for (const TCase& c : cases) {
        (void)Range(address, c.Kind, u"Bal");
        // The address moves on after use, so the cases take 0x300 to 0x305 and no range or pot is
        // shared between them.
        TPot& pot = dynamic_cast<TPot&>(*Pots.Add(address++));
        if (*c.Label)
            (void)pot.SetPropValue(u"Label", Platform::UString(c.Label));
        EXPECT_EQ(pot.GetEncoderLabel(true), c.WithSide) << c.Kind;
        EXPECT_EQ(pot.GetEncoderLabel(false), c.Plain) << c.Kind;
        EXPECT_EQ(pot.GetLabelOrDefault(), c.Plain) << c.Kind;
    }
}

// Kind 16 at 0x500 and kind 18 at the next address 0x501 form the pair. The link works in one
// direction: a new label on the left pot is copied to the right one, while a new label on the
// right pot leaves the left one as it was.
TEST_F(PotTest, RenamingTheLeftPotOfABalancePairRenamesItsPartnerFirst)
{
    (void)Range(0x500, 16);
    (void)Range(0x501, 18);
    TPot& left = dynamic_cast<TPot&>(*Pots.Add(0x500));
    TPot& right = dynamic_cast<TPot&>(*Pots.Add(0x501));
    // The pair's rename records the steps of two single renames.
    const std::size_t pair = UndoLabelsOf([&] { EXPECT_TRUE(left.SetLabel(u"Pan")); }).size();
    EXPECT_EQ(left.GetPropertyText(u"Label", nullptr, u""), u"Pan");
    EXPECT_EQ(right.GetPropertyText(u"Label", nullptr, u""), u"Pan");
    const std::size_t single = UndoLabelsOf([&] { EXPECT_TRUE(right.SetLabel(u"Right")); }).size();
    // The count must not be 0, or the comparison with twice its value would also hold if neither
    // rename had recorded anything.
    EXPECT_GT(single, 0u);
    EXPECT_EQ(pair, 2 * single);
    EXPECT_EQ(right.GetPropertyText(u"Label", nullptr, u""), u"Right");
    EXPECT_EQ(left.GetPropertyText(u"Label", nullptr, u""), u"Pan");
}

/// A unit that hosts or owns others as the test sets, and numbers its pots by offset.
class TOwnerUnit : public Testing::TTestIOUnit<>
{
public:
    TOwnerUnit(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : TTestIOUnit(parent, id, false, 0)
    {}
    std::uint32_t GetHostUnitID() const override { return Host; }
    std::uint32_t GetComponentOwnerID() const override { return ComponentOwner; }
    std::uint32_t GetEncoderPotPosition(std::uint32_t offset, std::uint32_t kind) const override
    {
        // Kind 1 starts counting at 10, so offset 2 becomes position 12; other kinds have no
        // position and give 0.
        return kind == 1 ? offset + 10 : 0;
    }
    std::uint32_t Host = 0;
    std::uint32_t ComponentOwner = 0;
};

/// A range owned by an object.
class TOwnedRange : public TFakePotRange
{
public:
    using TFakePotRange::TFakePotRange;
    Qvd_ns::IQVObject* GetOwner() const override { return OwnerObject; }
    // Not owned; the test keeps the object alive for as long as the range is asked for it.
    Qvd_ns::IQVObject* OwnerObject = nullptr;
};

TEST_F(PotTest, TheOwnerUnitResolvesToItsHostOrOwnerAndNumbersThePot)
{
    TOwnerUnit first(&Device, 1);
    TOwnerUnit unit(&Device, 2);
    Device.FirstUnit = &first;
    TOwnedRange range(0x700, 1, 1);
    range.OwnerObject = &unit;
    range.Offset = 2;
    range.AllocateIn(Device);
    TPot& pot = dynamic_cast<TPot&>(*Pots.Add(0x702));
    struct TCase
    {
        std::uint32_t Host, ComponentOwner;
        Bo_ns::IBlockObject* Resolved;
    };
    // Unit 1 is the only one the device finds; unit 5 it does not.
    const TCase cases[] = {
        {0, 0, &unit}, {1, 0, &first}, {0, 1, &first}, {5, 1, &first}, {1, 5, &first}};
    // With false the range's own unit comes back whatever the ids say. With true the host is tried
    // and then the component owner: host 5 is not found, so owner 1 decides, and with host 1 the
    // unknown owner 5 does no harm. Two zeros leave the unit itself.
    for (const TCase& c : cases) {
        unit.Host = c.Host;
        unit.ComponentOwner = c.ComponentOwner;
        EXPECT_EQ(pot.GetOwnerUnit(false), &unit);
        EXPECT_EQ(pot.GetOwnerUnit(true), c.Resolved) << c.Host << " " << c.ComponentOwner;
    }
    EXPECT_EQ(pot.GetProviderOffset(), 2u);
    // The number is asked of the owner unit with the pot's offset: offset 2 and kind 1 give 2 + 10
    // = 12, and the unit answers 0 for kinds 0 and 3.
    EXPECT_EQ(pot.GetLocalNumber(1), 12u);
    EXPECT_EQ(pot.GetLocalNumber(0), 0u);
    EXPECT_EQ(pot.GetLocalNumber(3), 0u);
    // The unit is a local of this test and the device outlives it, so the pointer is taken back.
    Device.FirstUnit = nullptr;
}

TEST_F(PotTest, OnlyTheBigBinaryFilterWritingInFullRecomputesTheLocalNumber)
{
    struct TCase
    {
        Bo_ns::TFilterType Type;
        std::uint16_t Flags;
        std::int32_t LocalNumber;
    };
    // Without a unit the number computed is 0.
    const TCase cases[] = {{Bo_ns::TFilterType::ftBinary32, 0, 7},
                           {Bo_ns::TFilterType::ftXML, 0, 7},
                           {Bo_ns::TFilterType::ftBigBinary, 0x400, 7},
                           {Bo_ns::TFilterType::ftBigBinary, 0x800, 7},
                           {Bo_ns::TFilterType::ftBigBinary, 0, 0}};
    (void)Range(0x600, 1);
    TPot& pot = dynamic_cast<TPot&>(*Pots.Add(0x600));
    // Writing can change the pot itself, so 7 is put back before each case. Finding 7 afterwards
    // means the number was left alone, and finding 0 means it was computed anew.
    for (const TCase& c : cases) {
        (void)pot.SetPropValue(u"LocalNumber", static_cast<unsigned char>(7));
        EXPECT_FALSE(Write(pot, c.Type, c.Flags).empty());
        EXPECT_EQ(pot.GetPropValue<std::uint8_t>(u"LocalNumber", false), c.LocalNumber)
            << static_cast<int>(c.Type) << " " << c.Flags;
    }
}

using Qvd_ns::TSoftPot;

class SoftPotTest : public PotTest
{
protected:
    // Reads the address from the soft pot's own range, so it works before a pot exists there and
    // before the id is set. The provider must not be null.
    std::uint16_t AddressOf(TSoftPot& soft) { return soft.GetPotProvider()->GetEncoderAddr(); }
    Qvd_ns::TQVObject Holder{&Device, 21, false, 0};
};

TEST_F(SoftPotTest, ANewSoftPotTakesItsAddressAndShowsItsNewPot)
{
    TSoftPot soft(&Holder);
    const std::uint16_t address = AddressOf(soft);
    // The address is taken in the constructor already; the pot at that address comes later, with
    // SetDefaults.
    ASSERT_NE(address, 0u);
    EXPECT_EQ(soft.GetPotProvider()->GetKind(), 6u);
    EXPECT_EQ(soft.GetPotProvider()->GetCount(), 1u);
    EXPECT_FALSE(soft.HasProperty(u"Label", false)) << "no pot at the address yet";
    EXPECT_FALSE(soft.SetLabel(u"Nobody"));
    EXPECT_EQ(soft.GetLabelOrDefault(), u"");
    // SetDefaults inserts the pot and binds it, and both steps have to be recorded so that undo
    // can take them back.
    const std::vector<std::string> undo = UndoLabelsOf([&] { soft.SetDefaults(); });
    const auto recorded = [&](const std::string& label) {
        // Searching backwards from position 0 can match only at the start, so this asks whether a
        // record's text begins with the label, whatever follows it.
        return std::any_of(undo.begin(), undo.end(),
                           [&](const std::string& text) { return text.rfind(label, 0) == 0; });
    };
    EXPECT_TRUE(recorded("Insert Pot"));
    EXPECT_TRUE(recorded("Updt Encoder"));
    EXPECT_EQ(soft.GetID(), address);
    ASSERT_NE(Pots.GetByID(address), nullptr);
    TPot& pot = Pots.At(address);
    EXPECT_EQ(pot.GetLabel(), u"Soft Pot.");
    EXPECT_EQ(soft.GetLabelOrDefault(), u"Soft Pot.");
    EXPECT_EQ(soft.GetEncoderLabel(true), u"Soft Pot.");
    // Once the pot is bound, its label and level properties are found through the soft pot, next
    // to the soft pot's own such as "Store".
    for (const char16_t* name : {u"Label", u"Min", u"Max", u"Default", u"PotProviderID", u"Store"})
        EXPECT_TRUE(soft.HasProperty(name, false)) << Platform::UStringToUtf8(name);
    // The IEncoder answers of a pot outside every unit.
    EXPECT_EQ(soft.GetEncoderType(), 6u);
    EXPECT_EQ(soft.GetProviderOffset(), 0u);
    EXPECT_EQ(soft.GetLocalNumber(6), 0u);
    EXPECT_EQ(soft.GetOwnerUnit(true), nullptr);
    EXPECT_EQ(soft.GetPotProviderCount(0), 1u);
    EXPECT_EQ(soft.GetPotProvider(0, 0), soft.GetPotProvider());
    // The soft pot has a single provider, so index 1 is past the end and gives null.
    EXPECT_EQ(soft.GetPotProvider(1, 0), nullptr);
}

TEST_F(SoftPotTest, TheViewPropertiesEditThePotInPlace)
{
    TSoftPot soft(&Holder);
    soft.SetDefaults();
    TPot& pot = Pots.At(AddressOf(soft));
    SetRange(pot, -60, 6, -10);
    EXPECT_EQ(soft.GetPropValue<std::int8_t>(u"Min", false), -60);
    // Results from prUnchanged upwards count as accepted, so the check does not depend on which of
    // them the bound property reports.
    EXPECT_GE(soft.SetPropValue(u"Min", static_cast<char>(-40)), Bo_ns::prUnchanged);
    EXPECT_EQ(Number(pot, u"Min"), -40);
    // Setting the minimum through the soft pot must not touch the maximum, which keeps the 6 set
    // above.
    EXPECT_EQ(Number(pot, u"Max"), 6);
    EXPECT_TRUE(soft.SetLabel(u"Talk"));
    EXPECT_EQ(pot.GetLabel(), u"Talk");
    EXPECT_EQ(soft.GetPropertyText(u"Label", nullptr, u""), u"Talk");
    // A second bind replaces the first: one "Label", still the pot's.
    soft.BindEncoderProperties(&pot);
    soft.BindEncoderProperties(&pot);
    // The pointers are compared, not the values: the soft pot hands out the pot's own property
    // object, which is why an edit through either one shows in the other.
    EXPECT_EQ(soft.FindProperty(u"Label", false), pot.FindProperty(u"Label", false));
}

TEST_F(SoftPotTest, AReadBackSoftPotTakesItsRangesAddressAsID)
{
    TSoftPot soft(&Holder);
    soft.SetDefaults();
    const std::uint16_t address = AddressOf(soft);
    (void)soft.SetPropValue(u"Store", static_cast<unsigned char>(3));
    // An id other than the address is forced before writing, so that the read has a wrong stored
    // id to correct.
    ASSERT_TRUE(soft.SetID(77, 0));
    const Testing::TBytes bytes = KeysFixture::Write(soft, 0);
    TSoftPot copy(&Holder);
    // The first soft pot still holds its address, so the copy starts at another one; without this
    // difference, the equal addresses after the read would prove nothing.
    ASSERT_NE(AddressOf(copy), address);
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    EXPECT_EQ(AddressOf(copy), address);
    EXPECT_EQ(copy.GetID(), address) << "the stored id 77 gives way";
    EXPECT_EQ(copy.GetPropValue<std::uint8_t>(u"Store", false), 3u);
    // Bound or not after the read, the copy never shows another pot than the one at its
    // address.
    if (Qvd_ns::IEncoder* bound = copy.GetBoundEncoder()) {
        EXPECT_EQ(bound, Pots.GetByID(address));
    }
}

TEST_F(SoftPotTest, ResetUnbindsAndReleasesThePot)
{
    TSoftPot soft(&Holder);
    soft.SetDefaults();
    const std::uint16_t address = AddressOf(soft);
    // Makes sure that the properties were bound before the reset, so that their absence afterwards
    // is the work of Reset.
    ASSERT_TRUE(soft.HasProperty(u"Min", false));
    soft.Reset();
    EXPECT_FALSE(soft.HasProperty(u"Min", false));
    EXPECT_EQ(soft.GetBoundEncoder(), nullptr);
    // Reset gives up the pot as well as the binding: it is gone from the device's list, so a pot
    // pointer taken before Reset must not be used after it.
    EXPECT_EQ(Pots.GetByID(address), nullptr) << "the range's pot goes with its pot ids";
}

TEST_F(SoftPotTest, ADeletedPotLeavesTheSoftPotWithoutViewProperties)
{
    TSoftPot soft(&Holder);
    soft.SetDefaults();
    const std::uint16_t address = AddressOf(soft);
    ASSERT_NE(soft.GetBoundEncoder(), nullptr);
    // The pot is deleted in the list directly, without a call to the soft pot, which must still
    // stop showing it. References to the pot are invalid from here on.
    ASSERT_EQ(Pots.DeleteByID(address), 1);
    EXPECT_FALSE(soft.HasProperty(u"Label", false));
    // A property that is not there reads as 0x7FFFFFFF cut down to the asked type. For int8 the
    // low byte 0xFF remains, which is -1, so a caller cannot tell it from a real level of -1 by
    // the value alone.
    EXPECT_EQ(soft.GetPropValue<std::int8_t>(u"Min", false), static_cast<std::int8_t>(0x7FFFFFFF));
    EXPECT_EQ(soft.SetPropValue(u"Max", static_cast<char>(3)), Bo_ns::prNoSuchProperty);
    EXPECT_EQ(soft.SetPropValue(u"Label", u"Gone"), Bo_ns::prNoSuchProperty);
    EXPECT_EQ(soft.GetBoundEncoder(), nullptr);
    EXPECT_FALSE(soft.SetLabel(u"Gone"));
    EXPECT_EQ(soft.GetLabelOrDefault(), u"");
    // "Store" belongs to the soft pot itself and stays when the pot goes.
    EXPECT_TRUE(soft.HasProperty(u"Store", false));
}

}  // namespace

namespace {

using Qvd_ns::TExtPotInfo;

class ExtPotInfoTest : public Testing::KeysFixture
{
protected:
    /// A pot id of the device that names the address.
    std::unique_ptr<Qvd_ns::TPotID> PotID(std::uint16_t address)
    {
        // The value carries the device number in its top byte and the address below: device 66 is
        // 0x42, so address 0x10 becomes 0x42000010. The device has to be part of the project under
        // that number for the id to lead to it.
        auto id =
            std::make_unique<Qvd_ns::TPotID>(&Holder, static_cast<Bo_ns::TValueRegister*>(nullptr));
        (void)id->SetValue(DeviceNumber << 24 | address);
        return id;
    }
    TFakePotRange& Range(std::uint16_t address, std::uint32_t kind)
    {
        auto& range = *Ranges.emplace_back(std::make_unique<TFakePotRange>(address, 1, kind));
        range.AllocateIn(Device);
        return range;
    }

    Qvd_ns::TQVObject Holder{&Device, 20, false, 0};
    std::vector<std::unique_ptr<TFakePotRange>> Ranges;
};

TEST_F(ExtPotInfoTest, TheFieldsFollowThePotsRangeWithTheirFallBacks)
{
    struct TCase
    {
        std::uint16_t Address;
        std::uint32_t Kind;  // 0: no range at the address
        std::int32_t Type;
        std::uint16_t ChannelID, LFaderID;
        std::uint8_t MixerID;
    };
    // Ranges without owner: a layer-fader pot without layer has no channel and no mixer.
    const TCase cases[] = {{0x10, 3, 3, 0, 0, 0},
                           {0x11, 25, 25, 0, 0, TExtPotInfo::NoMixerID},
                           {0x12, 1, 1, 0, 0, 0},
                           {0x13, 0, 0, 0, 0, 0}};
    for (const TCase& c : cases) {
        // The last case enters no range, so its pot id points at an empty address and the fields
        // fall back to 0.
        if (c.Kind)
            (void)Range(c.Address, c.Kind);
        const auto id = PotID(c.Address);
        // The information gets a plain pointer to the pot id, so the id is kept in a local
        // declared before it and destroyed after it.
        TExtPotInfo info(&Holder, 2, id.get());
        EXPECT_EQ(info.GetID(), 2u);
        EXPECT_EQ(info.GetType(), c.Type) << c.Address;
        EXPECT_EQ(info.GetChannelID(), c.ChannelID) << c.Address;
        EXPECT_EQ(info.GetLFaderID(), c.LFaderID) << c.Address;
        EXPECT_EQ(info.GetMixerID(), c.MixerID) << c.Address;
        EXPECT_EQ(info.GetPropValue<std::uint8_t>(u"Type", false), c.Type) << c.Address;
    }
    // A missing pot id is allowed and counts as type 0, like an address without a range.
    TExtPotInfo none(&Holder, 2, nullptr);
    EXPECT_EQ(none.GetType(), 0);
}

TEST_F(ExtPotInfoTest, OnlyChannelAndLayerFaderPotsWriteValues)
{
    (void)Range(0x20, 3);
    (void)Range(0x21, 25);
    (void)Range(0x22, 1);
    const auto channel = PotID(0x20);
    const auto layerFader = PotID(0x21);
    const auto module = PotID(0x22);
    TExtPotInfo channelInfo(&Holder, 2, channel.get());
    TExtPotInfo layerInfo(&Holder, 2, layerFader.get());
    TExtPotInfo moduleInfo(&Holder, 2, module.get());
    const Testing::TBytes channelBytes = Write(channelInfo, 0);
    const Testing::TBytes layerBytes = Write(layerInfo, 0);
    // "Values": Type in 4 bytes and ChannelID in 2, or Type, LFaderID in 2 and MixerID.
    const auto channelBlocks = Testing::InnerBlocks(channelBytes);
    ASSERT_EQ(channelBlocks.size(), 1u);
    EXPECT_EQ(channelBlocks[0].ID, 1u);
    // The high byte comes first: type 3 is 00 00 00 03, followed by channel id 0 in two bytes.
    EXPECT_EQ(channelBlocks[0].Content, (Testing::TBytes{0x00, 0x00, 0x00, 0x03, 0x00, 0x00}));
    const auto layerBlocks = Testing::InnerBlocks(layerBytes);
    ASSERT_EQ(layerBlocks.size(), 1u);
    // Type 25 is 0x19 in the fourth byte, then come layer fader id 0 in two bytes and the mixer id
    // 0xFF, which is NoMixerID because the range has no layer.
    EXPECT_EQ(layerBlocks[0].Content, (Testing::TBytes{0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0xFF}));
    // A pot of kind 1 has neither channel nor layer fader, so no block is written for it at all.
    EXPECT_TRUE(Testing::InnerBlocks(Write(moduleInfo, 0)).empty());
    TExtPotInfo copy(&Holder, 2, layerFader.get());
    EXPECT_EQ(Read(layerBytes, copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetMixerID(), TExtPotInfo::NoMixerID);
}

}  // namespace

namespace {

using Qvd_ns::TPotControl;

class PotControlTest : public Testing::KeysFixture
{
protected:
    Qvd_ns::TQVObject Holder{&Device, 20, false, 0};
};

TEST_F(PotControlTest, ANewPotControlBlendsInFiveSecondsToZero)
{
    TPotControl control(&Holder);
    EXPECT_EQ(control.GetTypeText(), u"PC");
    EXPECT_EQ(control.GetEditFlags(), 1u);
    EXPECT_EQ(control.GetPropValue<std::uint16_t>(u"BlendTime", false), 50u);
    // The time is stored in tenths of a second, so 50 is shown as 5.0 s.
    EXPECT_EQ(control.GetPropertyText(u"BlendTime", nullptr, u""), u"5.0 s");
    EXPECT_EQ(control.GetPropValue<std::int8_t>(u"TargetLevel", false), 0);
    EXPECT_TRUE(control.HasProperty(u"Label", false));
}

TEST_F(PotControlTest, TheExtraPotInformationIsWrittenUnlessOnlyValuesAreAndNeverRead)
{
    TPotControl control(&Holder);
    (void)control.SetPropValue(u"BlendTime", static_cast<unsigned short>(70));
    const Testing::TBytes full = Write(control, 0);
    const Testing::TBytes valuesOnly = Write(control, 0x800);
    std::vector<std::uint32_t> ids;
    for (const Testing::TInnerBlock& block : Testing::InnerBlocks(full))
        ids.push_back(block.ID);
    // Block 1 holds the control's values and block 2 the extra pot information; with the flag
    // 0x800 block 1 is left alone. A reader must accept block 2 without taking anything from it.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2}));
    ASSERT_EQ(Testing::InnerBlocks(valuesOnly).size(), 1u);
    EXPECT_EQ(Testing::InnerBlocks(valuesOnly)[0].ID, 1u);
    TPotControl copy(&Holder);
    EXPECT_EQ(Read(full, copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetPropValue<std::uint16_t>(u"BlendTime", false), 70u);
    // The images with values only are compared, as they leave out the extra pot information, which
    // is derived from the pot and not restored by the read.
    EXPECT_EQ(Write(copy, 0x800), valuesOnly);
}

TEST_F(PotControlTest, AssignTakesAnotherPotControlOnly)
{
    TPotControl source(&Holder);
    (void)source.SetPropValue(u"BlendTime", static_cast<unsigned short>(12));
    (void)source.SetPropValue(u"TargetLevel", static_cast<char>(-20));
    (void)source.SetLabel(u"Fade");
    TPotControl target(&Holder);
    EXPECT_TRUE(target.Assign(source));
    EXPECT_EQ(target.GetPropValue<std::uint16_t>(u"BlendTime", false), 12u);
    EXPECT_EQ(target.GetPropValue<std::int8_t>(u"TargetLevel", false), -20);
    EXPECT_EQ(target.GetLabel(), u"Fade");
    Qvd_ns::TQVObject other(&Holder, 1, false, 0);
    // An object of another class is refused without an exception, and the target keeps what it
    // had: the blend time is still 12 from the assignment before.
    EXPECT_FALSE(target.Assign(other));
    EXPECT_EQ(target.GetPropValue<std::uint16_t>(u"BlendTime", false), 12u);
}

TEST_F(PotControlTest, TheBlendTimeKeepsItsPointUnderACommaLocale)
{
    Platform::UString shown;
    {
        // The text is formed while the comma locale is in force and compared after the scope has
        // ended, so the locale is no longer set when the check runs.
        const Testing::TCommaLocale commaLocale;
        TPotControl control(&Holder);
        shown = control.GetPropertyText(u"BlendTime", nullptr, u"");
    }
    EXPECT_EQ(shown, u"5.0 s");
}

TEST_F(PotControlTest, ThePropertiesTypesInsideAndOutsideAProject)
{
    struct TCase
    {
        const char16_t* Name;
        Platform::VARTYPE Code;  // VT_EMPTY: any type of the project
    };
    const TCase cases[] = {
        {u"Label", Platform::VT_EMPTY},     {u"LogicID", Platform::VT_EMPTY},
        {u"PotID", Platform::VT_EMPTY},     {u"BlendTime", Platform::VT_UI2},
        {u"BlendMode", Platform::VT_EMPTY}, {u"TargetLevel", Platform::VT_I1},
    };
    TPotControl inside(&Holder);
    TPotControl outside(nullptr);
    // The position moves on with each case, so the table also fixes the order of the properties: a
    // new one placed between them would shift those after it.
    std::int32_t position = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        Bo_ns::IQXMProperty* property = inside.GetPropertyAt(position++, u"__FIXED_PROP__");
        ASSERT_NE(property, nullptr);
        // Property names are kept in upper case, while the lookups by name in these tests use
        // mixed case.
        EXPECT_EQ(property->GetInfo().GetName(), Platform::UpperCase(c.Name));
        const Bo_ns::ttyp& type = *property->GetInfo().GetType();
        EXPECT_NE(type.GetTypeCode(), Platform::VT_EMPTY);
        if (c.Code != Platform::VT_EMPTY) {
            EXPECT_EQ(type.GetTypeCode(), c.Code);
        }
        // The value types are the process's: outside a project all six are there too.
        EXPECT_TRUE(outside.HasProperty(c.Name, false));
    }
    // The type allows the whole range of 16 bits, and its default of 50 is the 5.0 s that a new
    // control starts with.
    const Bo_ns::ttyp& time = *inside.FindProperty(u"BlendTime", false)->GetInfo().GetType();
    EXPECT_EQ(time.GetMinimum(), 0u);
    EXPECT_EQ(time.GetMaximum(), 65535u);
    EXPECT_EQ(time.GetDefault().AsUInt(), 50u);
    // The references take their items from the project's registers: none outside one.
    for (const char16_t* name : {u"LogicID", u"PotID"}) {
        SCOPED_TRACE(Platform::UStringToUtf8(name));
        // The register is the first parameter of the reference's class information and is compared
        // as an address. Null comes back for a missing class information, an empty parameter list
        // or a null register, so the type code is checked first to rule out a property of another
        // kind.
        const auto registerOf = [&](TPotControl& control) -> const void* {
            const Bo_ns::ttyp& type = *control.FindProperty(name, false)->GetInfo().GetType();
            EXPECT_EQ(type.GetTypeCode(), Platform::VT_USERDEFINED);
            const Bo_ns::TQXMClassInfo* info = type.GetClassInfo();
            return info && info->GetParamCount() > 0 ? info->GetParams()[0].AsPointer() : nullptr;
        };
        EXPECT_NE(registerOf(inside), nullptr);
        EXPECT_EQ(registerOf(outside), nullptr);
    }
    const Bo_ns::ttyp& logic = *inside.FindProperty(u"LogicID", false)->GetInfo().GetType();
    // The parameter at index 2 is read next, so there must be at least three, and ASSERT stops the
    // test before a read past the end.
    ASSERT_GE(logic.GetClassInfo()->GetParamCount(), 3);
    EXPECT_EQ(logic.GetClassInfo()->GetParams()[2].AsUInt(), 2u) << "the logic options";
    EXPECT_EQ(outside.GetPropValue<std::uint16_t>(u"BlendTime", false), 50u);
}

}  // namespace
