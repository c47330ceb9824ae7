/*
 * Exercises TPotID, a 32-bit value with the device number in its top byte and the pot's address in
 * its low 16 bits: 0x03000001 is address 1 of device 3, and device byte 0 stands for the project.
 * The tests create TPotProviderID ranges, which take the first free addresses of their device or
 * project, and then point pot ids at those addresses by number. The order in which the ranges are
 * declared therefore decides the expected values. Small fake mixers, channels and units own the
 * ranges whose texts are checked, and a holder block carries an id through the binary filter.
 */
#include "PotFixture.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/NullProperty.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using PotTesting::PotFixture;
using testing::ElementsAre;
using testing::StartsWith;

// Turns a list of pot kinds into the mask of accepted kinds, one bit per kind: {0, 6} gives 0x41.
// A kind must stay below 32, the width of the mask. Kind 0 stands for no pot, so a mask with bit 0
// takes an empty id.
std::uint32_t KindBits(std::initializer_list<std::uint32_t> kinds)
{
    std::uint32_t bits = 0;
    for (const std::uint32_t kind : kinds)
        bits |= 1u << kind;
    return bits;
}

// The value types of the pot-id properties, as the value-type registry defines them.
const TQXMPotIDDef Blendable(KindBits({0, 3, 4, 5, 6, 24, 25}), nullptr);
const TQXMPotIDDef SoftPot(KindBits({0, 6}), nullptr);
// Adds kinds 1 and 2 and the balances 16 to 19 to what Blendable takes. The repair and paste tests
// use it so that a balance pot is not refused for its kind.
const TQXMPotIDDef Potentiometer(KindBits({0, 1, 2, 3, 4, 5, 6, 16, 17, 18, 19, 24, 25}), nullptr);

// Adds device 4 beside the fixture's device 3, so that ids can name a pot of a foreign device.
// Both devices get a label because texts and log lines show it: "Studio.Gain" for a pot of device
// 3, "Truck" for device 4.
class PotIDTest : public PotFixture
{
protected:
    PotIDTest()
    {
        (void)OtherDevice.SetParent(&Project);
        Project.Devices[4] = &OtherDevice;
        OtherDevice.AllocProvider = &OtherDevice;
        (void)GetLabelValue(Device)->SetText(u"Studio");
        (void)GetLabelValue(OtherDevice)->SetText(u"Truck");
    }

    static Bo_ns::TBBaseStringIntf* GetLabelValue(TQVObject& object)
    {
        return object.GetLabelValue();
    }

    /// A pot-id property of the owner, made as the class registry makes it.
    std::unique_ptr<TPotID>
    Property(Bo_ns::IBlockObject* owner, const TQXMPotIDDef& type, const char16_t* name = u"Pot")
    {
        // The parameters count by position: the project's value register, the property's name,
        // then the data of the value type with its kind mask. The info is not deleted here, since
        // the object made from it adopts it. The type is passed by address, so it must outlive the
        // property; the definitions above are constants of the file.
        auto* info = new Bo_ns::TQXMClassInfo(
            &ClassID_TPotID,
            Bo_ns::TQXMVarParam(
                Bo_ns::TQXMPropertyData(static_cast<const void*>(Project.GetRegisteredValues(3))),
                Bo_ns::TQXMPropertyData(UString(name)),
                Bo_ns::TQXMPropertyData(static_cast<const void*>(&type.GetData()))),
            0);
        return std::make_unique<TPotID>(owner, info);
    }

    Testing::TTestDevice OtherDevice{4};
    TQVObject OtherHolder{&OtherDevice, 20, false, 0};
};

// Values.

TEST_F(PotIDTest, AddressAndDeviceChangeOnlyTheirBits)
{
    const auto id = Property(&Holder, Blendable);
    EXPECT_EQ(id->GetName(), u"Pot");
    // The middle byte AB belongs to neither part and must survive both setters: SetAddress(7)
    // turns 05AB0003 into 05AB0007, and SetDeviceID(2) turns that into 02AB0007.
    EXPECT_TRUE(id->SetValue(0x05AB0003));
    EXPECT_TRUE(id->SetAddress(7));
    EXPECT_EQ(id->GetValue(), 0x05AB0007u);
    EXPECT_TRUE(id->SetDeviceID(2));
    EXPECT_EQ(id->GetValue(), 0x02AB0007u);
    EXPECT_EQ(id->GetDeviceID(), 2u);
    EXPECT_EQ(id->GetAddress(), 7);
    EXPECT_TRUE(id->IsAssigned());

    // The same value again changes nothing and records nothing.
    EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_FALSE(id->SetAddress(7)); }).empty());
    // The record is taken before the update, so its label shows the old value 02AB0007 and not the
    // new 03000001.
    EXPECT_THAT(UndoLabelsOf([&] { (void)id->SetValue(0x03000001); }),
                ElementsAre("PotID BeforeUpdate '" + Platform::UStringToUtf8(Holder.GetLabel())
                            + "'.'Pot'='02AB0007'"));
    id->Clear();
    // Clearing sets the whole value to 0, the middle byte included. The next check shows that a
    // value can differ from 0 and still be unassigned: 00010000 has an address word of 0.
    EXPECT_EQ(id->GetValue(), 0u);
    EXPECT_FALSE(TPotID(0x00010000).IsAssigned());
}

TEST_F(PotIDTest, ChangesAreLoggedAtLevelFive)
{
    const auto id = Property(&Holder, Blendable);
    // The capture begins after the property has been made, so the list compared below holds just
    // the line of the one change. No range exists at 09000001, hence the "(none)" in brackets.
    TCapturedFormatter log{u"-debug:0x20000005"};
    (void)id->SetValue(0x09000001);
    EXPECT_THAT(log.TailsFrom("PotID"),
                ElementsAre("PotID '" + Platform::UStringToUtf8(Holder.GetName())
                            + ".Pot' changed to 09000001 ((none))"));
    // A value without an owner has neither an object name nor a property name: "(TEMPVALUE)" takes
    // the place of the first, and nothing follows the dot.
    TPotID free;
    (void)free.SetValue(2);
    EXPECT_THAT(log.TailsFrom("PotID '(TEMPVALUE)"),
                ElementsAre("PotID '(TEMPVALUE).' changed to 00000002 ((none))"));
}

TEST_F(PotIDTest, ProvidersAreFoundInTheDeviceOrTheProject)
{
    // Both ranges start at address 1, because the device and the project number their pots
    // separately. The device byte alone decides which one an id finds: 03000001 leads to the
    // channel, 00000001 to the global pot.
    TPotProviderID channel(&Holder, 3, 1, true, nullptr);
    TPotProviderID global(&ProjectHolder, 5, 1, true, nullptr);
    const auto id = Property(&Holder, Blendable);
    (void)id->SetValue(0x03000001);
    EXPECT_EQ(id->FindProvider(), &channel);
    EXPECT_EQ(id->GetProviderKind(), 3u);
    EXPECT_EQ(id->GetProviderOwner(), &Holder);
    EXPECT_EQ(id->GetDevice(), &Device);
    EXPECT_EQ(id->GetOwnerDevice(), &Device);
    EXPECT_TRUE(id->IsSourceKind());
    (void)id->SetValue(0x00000001);
    EXPECT_EQ(id->FindProvider(), &global);
    (void)id->SetValue(0x03000002);
    // The device exists but nothing covers its address 2. The kind then falls back to 0, the same
    // as for an id with no pot.
    EXPECT_FALSE(id->HasProvider());
    EXPECT_EQ(id->GetProviderKind(), 0u);
    (void)id->SetValue(0x03010000);
    // Address word 0 names no pot, even with a device byte of 3 and a bit set in between.
    EXPECT_EQ(id->FindProvider(), nullptr);
}

TEST_F(PotIDTest, AnAttachedPropertyTakesTheChangesInsteadOfTheUndo)
{
    const auto id = Property(&Holder, Blendable);
    Testing::TCountingProperty property;
    id->SetPropertyCache(&property);
    // Attaching the property already counts as one change, so the counter stands at 1 before any
    // value is set and at 2 after SetValue.
    EXPECT_EQ(property.Changed, 1);
    EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_TRUE(id->SetValue(0x03000001)); }).empty());
    EXPECT_EQ(property.Recorded, 1);
    EXPECT_EQ(property.Changed, 2);
    // Detaches before the end of the test: property is declared after id and is destroyed first,
    // so id would otherwise keep a pointer to a dead object.
    id->SetPropertyCache(nullptr);
}

TEST_F(PotIDTest, CloneIsMadeThroughTheRegistry)
{
    // Clone builds its result through the registry of classes, so the types have to be registered
    // before it is called. They are taken out again at the end, so that other tests do not find
    // them.
    RegisterQVTypes();
    const auto id = Property(&Holder, Blendable);
    (void)id->SetValue(0x03000007);
    const std::unique_ptr<Bo_ns::IQXMClass> clone = id->Clone();
    const auto* copy = dynamic_cast<const TPotID*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetValue(), 0x03000007u);
    // The copy belongs to the same owner and has the same name as its source; it is not a free
    // value, although the caller holds it in a unique_ptr.
    EXPECT_EQ(copy->GetOwner(), &Holder);
    EXPECT_EQ(copy->GetName(), u"Pot");
    UnregisterQVTypes();
}

// Acceptance.

TEST_F(PotIDTest, AcceptedSources)
{
    TPotProviderID channel(&Holder, 3, 1, true, nullptr);
    TPotProviderID otherChannel(&OtherHolder, 3, 1, true, nullptr);
    TPotProviderID global(&ProjectHolder, 5, 1, true, nullptr);
    // These three ids carry numbers and are never offered themselves. The ids offered below are
    // owned by ProjectHolder, which gives them a project in which the ranges can be looked up.
    const TPotID ownChannelPot(0x03000001);
    const TPotID otherDevicePot(0x04000001);
    const TPotID globalPot(0x00000001);
    const TPotID empty;
    // Free values have no project: give them one through an owner of the project.
    TPotID ownChannel(&ProjectHolder, static_cast<Bo_ns::TValueRegister*>(nullptr));
    TPotID otherDevice(&ProjectHolder, static_cast<Bo_ns::TValueRegister*>(nullptr));
    TPotID globalOne(&ProjectHolder, static_cast<Bo_ns::TValueRegister*>(nullptr));
    ownChannel.Clear();
    (void)ownChannel.SetValue(ownChannelPot.GetValue());
    (void)otherDevice.SetValue(otherDevicePot.GetValue());
    (void)globalOne.SetValue(globalPot.GetValue());

    const auto blendable = Property(&Holder, Blendable);
    const auto soft = Property(&Holder, SoftPot);
    // Two conditions decide. The kind must be in the mask: the global pot has kind 5, which
    // Blendable has and SoftPot lacks. The device must fit too: a channel pot of kind 3 is taken
    // from device 3 but refused from device 4. The empty id has kind 0, which SoftPot includes.
    EXPECT_TRUE(blendable->IsAccepted(globalOne));
    EXPECT_FALSE(soft->IsAccepted(globalOne));
    EXPECT_TRUE(blendable->IsAccepted(ownChannel));
    EXPECT_FALSE(blendable->IsAccepted(otherDevice));
    EXPECT_TRUE(soft->IsAccepted(empty));

    // An owner outside any device takes pots of devices that send logic control.
    const auto outside = Property(&ProjectHolder, Blendable);
    // The same pot is offered twice to the same property; just the setting of the device that
    // provides it changes in between.
    EXPECT_FALSE(outside->IsAccepted(otherDevice));
    (void)OtherDevice.SetPropValue(u"SendLogicControl", true);
    EXPECT_TRUE(outside->IsAccepted(otherDevice));

    // Assign takes only what is accepted.
    EXPECT_FALSE(blendable->Assign(otherDevice));
    // A refused Assign leaves the old value in place, here the 0 of a new property, and reports
    // false.
    EXPECT_EQ(blendable->GetValue(), 0u);
    EXPECT_TRUE(blendable->Assign(ownChannel));
    EXPECT_EQ(blendable->GetValue(), 0x03000001u);
}

TEST_F(PotIDTest, TheClipboardTakesEveryPot)
{
    // Device 4 has not been set to send logic control, and AcceptedSources shows that an ordinary
    // owner outside any device refuses its pots in that state. The element of the clipboard's list
    // takes the pot all the same.
    TPotProviderID otherChannel(&OtherHolder, 3, 1, true, nullptr);
    TClipboard clipboard(&Project, 40);
    TPotIDs& ids = clipboard.GetPotIDs();
    TPotID* held = ids.Insert(Bo_ns::END, ids.NewElement());
    ASSERT_NE(held, nullptr);
    TPotID offered(&ProjectHolder, static_cast<Bo_ns::TValueRegister*>(nullptr));
    (void)offered.SetValue(0x04000001);
    EXPECT_TRUE(held->Assign(offered));
    EXPECT_EQ(held->GetValue(), 0x04000001u);
}

// Texts.

TEST_F(PotIDTest, DisplayNamesOfTheBalances)
{
    struct TCase
    {
        std::uint32_t Kind;
        const char16_t* Plain;
        const char16_t* Flagged;
    };
    // Kinds 16 and 18 share the plain name "Balance 1", as 17 and 19 share "Balance 2". The side
    // appears when the argument is 1: L for 16 and 17, R for 18 and 19.
    const TCase cases[] = {{16, u"Balance 1", u"Balance 1 L"},
                           {17, u"Balance 2", u"Balance 2 L"},
                           {18, u"Balance 1", u"Balance 1 R"},
                           {19, u"Balance 2", u"Balance 2 R"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        // The range lives for one pass and gives its address back, so the next kind starts from
        // the same state. Id and range must agree on the name.
        TPotProviderID balance(&Holder, c.Kind, 1, true, nullptr);
        const TPotID id = balance.GetPotID();
        EXPECT_EQ(id.GetDisplayName(0), c.Plain);
        EXPECT_EQ(id.GetDisplayName(1), c.Flagged);
        EXPECT_EQ(balance.GetDisplayName(1), c.Flagged);
    }
}

TEST_F(PotIDTest, APotOnlyDisplaysWhenItsProvidingObjectSaysSo)
{
    // Two soft pot ranges of one device differ in their owner: plain takes address 1 and shown
    // address 2, so the value set first is 03000002.
    TQVObject shows(&Device, 22, false, 0);
    TPotProviderID plain(&Holder, 6, 1, true, nullptr);
    TPotProviderID shown(&shows, 6, 1, true, nullptr);
    const auto id = Property(&ProjectHolder, Potentiometer);
    EXPECT_FALSE(id->IsDisplayOnly());
    (void)id->SetValue((DeviceNumber << 24) | shown.GetEncoderAddr());
    // Without the flag the pot is an ordinary one.
    EXPECT_FALSE(id->IsDisplayOnly());
    Bo_ns::TQXMPropertyInfoTypesEx flag(u"displayonly", Bo_ns::ttypBool(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    (void)shows.SetGroupIndex(u"Main", 1);
    // The flag is a property added at run time to the object that owns the range. The id keeps its
    // value while the answer changes from false to true, so the flag is looked up through the
    // provider at each call. The group has to be named before the property can join it.
    ASSERT_NE(shows.AddProperty(flag, u"Main"), nullptr);
    ASSERT_GE(shows.SetPropValue(u"displayonly", true), 0);
    EXPECT_TRUE(id->IsDisplayOnly());
    (void)id->SetValue((DeviceNumber << 24) | plain.GetEncoderAddr());
    EXPECT_FALSE(id->IsDisplayOnly());
}

TEST_F(PotIDTest, TextsOfPots)
{
    // The global range is owned by an encoder, which is why its text is "Master" straight away.
    // The soft pot belongs to a plain object and has no text until an encoder is created for it.
    PotTesting::TFakeEncoder globalPot(&ProjectHolder, 7);
    globalPot.Label = u"Master";
    TPotProviderID global(&globalPot, 5, 1, true, nullptr);
    TPotProviderID soft(&Holder, 6, 1, true, nullptr);
    TPotProviderID upDown(&Holder, 23, 1, true, nullptr);
    TPotProviderID other(&Holder, 22, 1, true, nullptr);

    EXPECT_EQ(TPotID().GetText(0, true), u"(none)");
    const TPotID globalID = global.GetPotID();
    EXPECT_EQ(globalID.GetValue(), 1u);
    EXPECT_EQ(globalID.GetDisplayName(0), u"Global Pot. 1");
    EXPECT_EQ(globalID.GetText(0, true), u"Master");
    EXPECT_EQ(globalID.GetSourceText(), u"Internal");

    const TPotID softID = soft.GetPotID();
    EXPECT_EQ(softID.GetDisplayName(0), u"Soft Pot.");
    // A pot of a device is named by its encoder, "(unknown)" until it has one.
    EXPECT_EQ(softID.GetText(0, false), u"(unknown)");
    (void)soft.GetOrCreateEncoder(u"Gain", false);
    EXPECT_EQ(softID.GetText(0, false), u"Gain");
    // The second argument puts the device's label and a dot in front. The global pot above is
    // asked with the same argument but has no device, so it shows its label alone.
    EXPECT_EQ(softID.GetText(0, true), u"Studio.Gain");
    EXPECT_EQ(soft.GetText(0, true), u"Studio.Gain");
    EXPECT_EQ(upDown.GetPotID().GetDisplayName(0), u"TFT Up down");
    // Kind 22 has no display name and answers "(none)", although the range exists and has an
    // address.
    EXPECT_EQ(other.GetPotID().GetDisplayName(0), u"(none)");
}

// The owners of the pots that have names of their own.
class TTextMixer : public TQVObject, public IVirtualMixer
{
public:
    // Stores the label as the object's own label text. It becomes the prefix of channel and clean
    // feed names, as in "Main.Ch Pot. Vox".
    TTextMixer(Bo_ns::IBlockObject* parent, Platform::UStringView label)
        : TQVObject(parent, 1, false, 0)
    {
        (void)GetLabelValue()->SetText(label);
    }

    Bo_ns::IBlockObject* AsBO() override { return this; }
};

// Keeps its label in a field instead of the stored label text, so that it can be truly empty and
// the fallback on the number can be tested.
class TTextChannel : public TQVObject, public IFaderCh
{
public:
    TTextChannel(Bo_ns::IBlockObject* parent, std::uint32_t id, Platform::UStringView label)
        : TQVObject(parent, id, false, 0)
        , Label(label)
    {}

    // The object's id doubles as the channel number, so the unlabelled channel made with id 5 is
    // shown as "Ch Pot. 5".
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint8_t GetMixerNumber() const override { return 0; }
    UString GetLabel() const override { return Label; }
    TLogicID* GetReadySignal() override { return nullptr; }
    TAudioID* GetSource() override { return nullptr; }
    IQVObject* AsQVO() override { return this; }
    ILogicProviderID* GetLogicProvider(std::uint32_t /*index*/, bool /*base*/) override
    {
        return nullptr;
    }

    UString Label;
};

// Refers to its source channel without owning it, so the channel must be declared first and
// outlive it. The source text of a clean feed pot is the label of that channel.
class TTextCleanFeed : public TQVObject, public ICleanFeedBus
{
public:
    TTextCleanFeed(Bo_ns::IBlockObject* parent, IFaderCh* source)
        : TQVObject(parent, 9, false, 0)
        , Source(source)
    {
        (void)GetLabelValue()->SetText(u"CF 1");
    }

    IQVObject* AsQVO() override { return this; }
    IFaderCh* GetCFSource() override { return Source; }

    IFaderCh* Source;
};

// Names its pots itself: the label is formed from the address it is asked for, so address 4 reads
// "Gain 4". This makes the expected text depend on where the range was placed.
class TTextUnit : public Testing::TTestIOUnit<>, public IUnitPots
{
public:
    explicit TTextUnit(Bo_ns::IBlockObject* parent)
        : TTestIOUnit(parent, 5, false, 0)
    {
        (void)GetLabelValue()->SetText(u"Rack");
    }

    std::int32_t GetUnitKind() const override { return 1; }
    UString GetPotFixLabel(std::uint16_t address) override
    {
        return Platform::Format(u"Gain %d", static_cast<int>(address));
    }
    UString GetPotSourceText() override { return u"Mic In"; }
};

TEST_F(PotIDTest, TextsOfChannelCleanFeedAndUnitPots)
{
    TTextMixer mixer(&Device, u"Main");
    TTextChannel channel(&mixer, 4, u"Vox");
    TTextChannel unlabelled(&mixer, 5, u"");
    TTextCleanFeed cleanFeed(&mixer, &channel);
    TTextUnit unit(&Device);
    // The five ranges share device 3 and take one address each in this order: 1 for the channel, 2
    // for the unlabelled one, 3 for the clean feed, 4 and 5 for the unit. "Gain 4" and "Gain 5"
    // below follow from that, so a range added or moved here changes them.
    TPotProviderID channelPot(&channel, 3, 1, true, nullptr);
    TPotProviderID unlabelledPot(&unlabelled, 3, 1, true, nullptr);
    TPotProviderID cleanFeedPot(&cleanFeed, 4, 1, true, nullptr);
    TPotProviderID unitPot(&unit, 1, 1, true, nullptr);
    TPotProviderID aciPot(&unit, 2, 1, true, nullptr);
    struct TCase
    {
        // A reference, so that the table looks at the registered range itself and not at a copy.
        const TPotProviderID& Range;
        const char16_t* Display;
        const char16_t* Text;
        const char16_t* Source;
    };
    // The two ranges of the unit differ by kind: kind 1 puts the unit's label into the text and
    // takes its source from the unit, while kind 2 leaves the label out of the text and gives it
    // as the source.
    const TCase cases[] = {
        {channelPot, u"Main.Ch Pot. Vox", u"(unknown)", u"Vox"},
        {unlabelledPot, u"Main.Ch Pot. 5", u"(unknown)", u""},
        {cleanFeedPot, u"Main.CF Pot. CF 1", u"(unknown)", u"Vox"},
        {unitPot, u"Gain 4", u"Rack (unknown)", u"Mic In"},
        {aciPot, u"Gain 5", u"(unknown)", u"Rack"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Display));
        EXPECT_EQ(c.Range.GetDisplayName(0), c.Display);
        EXPECT_EQ(c.Range.GetText(0, false), c.Text);
        EXPECT_EQ(c.Range.GetSourceText(), c.Source);
    }
    // A unit pot names its unit and its encoder; withDevice puts the device's label first.
    (void)unitPot.GetOrCreateEncoder(u"Trim", false);
    EXPECT_EQ(unitPot.GetText(0, true), u"Studio.Rack Trim");
}

TEST_F(PotIDTest, LevelsWithPots)
{
    TPotProviderID soft(&Holder, 6, 1, true, nullptr);
    (void)soft.GetOrCreateEncoder(u"Gain", false);
    // 0x9B is -101 as a signed byte, and that level reads "Off" instead of a number of decibels.
    EXPECT_EQ(FormatLevelWithPot(static_cast<std::int8_t>(0x9B), TPotID()), u"Off");
    EXPECT_EQ(FormatLevelWithPot(-6, TPotID()), u"-6 dB");
    // The pot's text is appended without its device, "Gain" and not "Studio.Gain"; an unassigned
    // pot adds nothing, not even "(none)".
    EXPECT_EQ(FormatLevelWithPot(-6, soft.GetPotID()), u"-6 dB + Gain");
}

// Validation, repair, localisation.

TEST_F(PotIDTest, ValidationAndRepair)
{
    // The channel sits at 03000001 and the balance at 03000002, so address 5 of device 3 is empty
    // and device 9 does not exist. Validate answers 1 for a valid id, -4 for the unknown device
    // and -2 for the missing address. Fix answers 0 when it leaves the value alone and 1 when it
    // clears it.
    TPotProviderID channel(&Holder, 3, 1, true, nullptr);
    TPotProviderID balance(&Holder, 16, 1, true, nullptr);
    struct TCase
    {
        std::uint32_t Value;
        std::int32_t Code;
        std::int32_t Fixed;
        const char* Message;
    };
    // An address of device 0 that no pot of the project has is no device question: valid.
    const TCase cases[] = {
        {0, 1, 0, nullptr},
        {0x03000001, 1, 0, nullptr},
        {0x03000002, 1, 0, nullptr},
        {0x09000001, -4, 1,
         "PotID (none) (09000001) refers to an unknown device with ID 9 (Cleared)"},
        {0x03000005, -2, 1, "PotID (none) (03000005) does not exist (Cleared)"},
        {0x00000005, 1, 0, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        // Each case gets a property of its own, because Fix may clear the value.
        const auto id = Property(&Holder, Potentiometer);
        id->Clear();
        (void)id->SetValue(c.Value);
        EXPECT_EQ(id->Validate(), c.Code);
        // Opened after SetValue, whose own log line also starts with "PotID"; the first line found
        // below is therefore the one from the repair.
        TCapturedFormatter log{u"-debug:0x2002"};
        Bo_ns::TQXMResultInfo result(nullptr);
        EXPECT_EQ(id->Fix(result, 0), c.Fixed);
        if (!c.Message)
            continue;
        EXPECT_EQ(result.GetSeverity(), 3);
        EXPECT_EQ(id->GetValue(), 0u);
        EXPECT_EQ(log.TailsFrom("PotID").front(), c.Message);
    }

    // A balance pot is not a soft pot: refused here.
    const auto soft = Property(&Holder, SoftPot);
    (void)soft->SetValue(balance.GetPotID().GetValue());
    EXPECT_EQ(soft->Validate(), -3);
    Bo_ns::TQXMResultInfo refused(nullptr);
    TCapturedFormatter log{u"-debug:0x2002"};
    EXPECT_EQ(soft->Fix(refused, 0), 1);
    EXPECT_EQ(log.TailsFrom("PotID").front(),
              "PotID (unknown) (03000002) is not accepted here (Cleared)");
    EXPECT_EQ(soft->GetValue(), 0u);
}

TEST_F(PotIDTest, PotsOfUnsupportedDevicesAreClearedWithoutAResult)
{
    // The device is still there, but its kind makes its pots unusable. This has its own pair of
    // answers: -1 from Validate, and 2 from Fix, which clears the value yet leaves the result's
    // severity at 0.
    OtherDevice.Kind = IBaseDevice::KindUnsupported;
    const auto id = Property(&Holder, Potentiometer);
    (void)id->SetValue(0x04000001);
    EXPECT_EQ(id->Validate(), -1);
    TCapturedFormatter log{u"-debug:0x2002"};
    Bo_ns::TQXMResultInfo result(nullptr);
    EXPECT_EQ(id->Fix(result, 0), 2);
    EXPECT_EQ(result.GetSeverity(), 0);
    EXPECT_EQ(id->GetValue(), 0u);
    EXPECT_THAT(log.TailsFrom("PotID"),
                ElementsAre("PotID (none) (04000001) was provided by Truck and is not longer "
                            "valid (Cleared)"));
}

TEST_F(PotIDTest, BalancePotsFollowTheDeviceTheyArePastedInto)
{
    // Addresses follow from the order: the balance of device 4 gets 1, its channel 2, and the
    // balance of device 3 gets 1 in its own device.
    TPotProviderID balance(&OtherHolder, 17, 1, true, nullptr);
    TPotProviderID channel(&OtherHolder, 3, 1, true, nullptr);
    TPotProviderID ownBalance(&Holder, 17, 1, true, nullptr);
    const auto target = Property(&Holder, Potentiometer);
    TPotID copied(&OtherHolder, static_cast<Bo_ns::TValueRegister*>(nullptr));
    (void)copied.SetValue(balance.GetPotID().GetValue());
    ASSERT_EQ(copied.GetValue(), 0x04000001u);
    // Pasting 04000001 yields 03000001: the balance of kind 17 in the other device is exchanged
    // for the one of the same kind in the target's device. Accepting it unchanged would leave the
    // property tied to device 4.
    EXPECT_TRUE(target->PasteFrom(copied));
    EXPECT_EQ(target->GetValue(), 0x03000001u);
    EXPECT_EQ(target->FindProvider(), &ownBalance);

    // A channel pot keeps its device, and another device's channel is refused.
    (void)copied.SetValue(channel.GetPotID().GetValue());
    EXPECT_FALSE(copied.LocalizeIDs());
    EXPECT_FALSE(target->PasteFrom(copied));
    // The refused paste leaves the balance from the first paste in place.
    EXPECT_EQ(target->GetValue(), 0x03000001u);
}

// The stored form: the 32-bit value, or the converter's width.

class TPotIDHolder : public TQVObject
{
public:
    // Holds a reference to an id made by the test, so the same id can be filled before writing and
    // inspected after reading. The id must outlive the holder.
    TPotIDHolder(Bo_ns::IBlockObject* parent, TPotID& id)
        : TQVObject(parent, 22, false, 0)
        , ID(id)
    {}

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // The scope opens the inner block and has to live until the value has passed through the
        // filter, so that the value lands inside "Values". One method serves both directions; the
        // filter decides whether it reads or writes.
        const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
        (void)filter->DoIO(u"Pot", static_cast<Bo_ns::IBlockValue&>(ID), nullptr);
    }

    TPotID& ID;
};

TEST_F(PotIDTest, StoredValue)
{
    const auto maker = [](Platform::TStream& stream) {
        // Without a file header the image starts directly with the holder's block, so the bytes
        // can be compared in full.
        return std::make_unique<Bo_ns::TBinaryFilter32>(&stream, Bo_ns::bffNoHeader, nullptr);
    };
    TPotID id(0x0300ABCD);
    TPotIDHolder holder(&Device, id);
    // The holder's block (ID 22, option 0, Size 16) and its "Values" block (ID 1, option 0,
    // Size 4) with the value.
    const Testing::TBytes four = {0x00, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x04, 0x03, 0x00, 0xAB, 0xCD};
    EXPECT_EQ(Testing::WriteBytes(holder, maker), four);
    // Cleared first, so that the value checked after reading can come from the bytes alone.
    id.Clear();
    ASSERT_EQ(Testing::ReadBytes(four, holder, maker), Bo_ns::frOk);
    EXPECT_EQ(id.GetValue(), 0x0300ABCDu);

    // A converter of two bytes: the low word only.
    const Bo_ns::TItemIDConverter word(Bo_ns::icmWord);
    const TQXMPotIDDef older(KindBits({0, 23}), &word);
    const auto converted = Property(&Holder, older);
    converted->Clear();
    (void)converted->SetValue(0x0300ABCD);
    TPotIDHolder oldHolder(&Device, *converted);
    // The outer size is now 14, 12 for the inner header and 2 for the value. Of 0300ABCD just AB
    // CD is written; the device byte 03 is lost.
    const Testing::TBytes two = {0x00, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xAB, 0xCD};
    EXPECT_EQ(Testing::WriteBytes(oldHolder, maker), two);
}

}  // namespace
