/*
 * Checks the catalogue of id schemes both as data and in use: the entries' ranges, texts and
 * converters against a table, the two generators, the view text that depends on its owner, and the
 * counted building and freeing of the list. The tests on IDSchemesTest find the schemes ready
 * through their fixture and look them up by number with GetIDScheme. The generator tests first put
 * used ids in place, in the project's register or in a palette, and then ask for the next one. The
 * lifetime test starts without users and calls InitIDSchemes and DeinitIDSchemes itself.
 */
#include "ConverterOwnersFixture.h"

#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/IdTypes/GetViewText.h>
#include <QXMQVData/IdTypes/IDGenColors.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/IdTypes/OldDataConverters.h>
#include <QXMQVData/IdTypes/SubscriberIDGen.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::TObjectIDSchema;
using Platform::UString;

// Adds used subscriber ids to the project of the base fixture, for the tests that ask the
// generator for a new one.
class IDSchemesTest : public Testing::ConverterOwnersFixture
{
protected:
    /// Registers a subscriber provider of each id in the project's register.
    void UseSubscribers(const std::vector<std::uint32_t>& ids)
    {
        // The ids count as used only while Subscribers holds their providers, so a test that wants
        // another set clears the vector first.
        for (const std::uint32_t id : ids)
            Subscribers.push_back(
                std::make_unique<Bo_ns::TItemIDProvider>(id, &Register, GetIDScheme(75)));
    }

    // As a member of the derived class this is destroyed before the base fixture, so the providers
    // go while the Register they were given still exists.
    std::vector<std::unique_ptr<Bo_ns::TItemIDProvider>> Subscribers;
};

// Compares table and catalogue by position, so a scheme moved to another place fails even when its
// own values are unchanged.
TEST_F(IDSchemesTest, CatalogueInItsOrder)
{
    // The expected values of one scheme. DefaultID need not lie between Minimum and Maximum:
    // Device runs from 64 to 126 and has the default 0.
    struct TRow
    {
        const char16_t* Name;
        std::uint32_t Number;
        std::uint32_t Minimum;
        std::uint32_t Maximum;
        std::uint32_t DefaultID;
        // Compared with the scheme's NoneID. It can coincide with an id of the range: LV Mode has
        // 3 here and also 3 as its maximum.
        std::uint32_t InvalidID;
        std::int32_t Kind;
        const char16_t* DefaultText;
        // The size the converter must report, which also picks the plain converter. It does not
        // follow from Maximum: Protocol ends at 250 and takes 4, while DSP_MENU_BITFIELD ends at
        // 0xFFFFFFFF and takes 1.
        std::uint32_t Bytes;
        /// The converter of older data; null for the plain one of the width.
        const char* Converter;
    };
    // The order is part of the expectation. The first five rows share the number 0, so no lookup
    // by number reaches them, and the fifth is the one GetNoneIDScheme must return.
    const TRow rows[] = {
        {u"BYTE", 0, 0, 255, 0, 0, 0, u"(None)", 1, nullptr},
        {u"WORD", 0, 0, 65535, 0, 0, 0, u"(None)", 2, nullptr},
        {u"UINT", 0, 0, 0xFFFFFFFF, 0, 0, 0, u"(None)", 4, nullptr},
        {u"BF8", 0, 0, 255, 0, 0, 0, u"(None)", 1, nullptr},
        {u"NONE", 0, 0, 0, 0, 0, 0, u"(None)", 1, nullptr},
        {u"ONOFF", 1, 0, 1, 0, 255, 0, u"", 1, nullptr},
        {u"Dim level", 2, 0, 3, 0, 255, 0, u"", 1, nullptr},
        {u"Dim level (Default)", 3, 1, 3, 2, 255, 0, u"", 1, "DefaultDimLevel"},
        {u"Dimming start delay", 4, 0, 250, 0, 255, 0, u"", 1, nullptr},
        {u"Dimming delay", 5, 0, 250, 0, 255, 0, u"", 1, nullptr},
        {u"Device", 6, 64, 126, 0, 127, 4, u"(None)", 1, "DeviceIDToByte"},
        {u"Fader Channel", 7, 1, 250, 0, 255, 4, u"(None)", 2, "FaderChToWord"},
        {u"Selector", 8, 1, 300, 0, 65535, 4, u"(None)", 2, "SelectorToWord"},
        {u"Level Detect", 9, 1, 250, 0, 255, 3, u"(None)", 2, "LevelDetectToWord"},
        {u"LV Mode", 10, 0, 3, 0, 3, 0, u"", 1, nullptr},
        {u"Potentiometer Type", 11, 1, 255, 0, 65535, 0, u"", 1, nullptr},
        {u"Fader encoder", 13, 0, 15, 65535, 65534, 0, u"(Touch)", 2, nullptr},
        {u"Main Encoder Fct", 14, 1, 254, 0, 255, 0, u"(None)", 1, nullptr},
        {u"Fader Encoder Fct", 15, 0, 255, 0, 255, 0, u"(None)", 1, nullptr},
        {u"Blend mode", 16, 0, 16, 0, 254, 0, u"", 1, nullptr},
        {u"Audio Format", 17, 0, 3, 0, 255, 0, u"", 1, nullptr},
        {u"Access Group", 18, 0, 3, 0, 255, 0, u"", 1, nullptr},
        {u"Bus signal type", 19, 0, 10, 0, 255, 0, u"", 1, nullptr},
        {u"Bus type", 20, 0, 10, 0, 255, 0, u"", 1, nullptr},
        {u"Bus Number", 21, 0, 64, 0, 255, 0, u"", 1, "BusNumberToByte"},
        {u"Talk Member", 22, 1, 254, 0, 255, 2, u"(None)", 1, "TalkMemberToByte"},
        {u"TFT Preview Type", 23, 1, 4, 0, 254, 0, u"", 1, nullptr},
        {u"TFT View Type", 24, 0, 3, 255, 254, 0, u"", 1, nullptr},
        {u"TFT View Group", 25, 0, 255, 0, 255, 0, u"", 1, "TFTViewGroupsToByte"},
        {u"TFT View", 26, 1, 254, 0, 255, 4, u"(None)", 2, "ViewToWord"},
        {u"TFT View", 27, 1, 254, 0, 255, 4, u"(None)", 2, nullptr},
        {u"TFT Element Type", 28, 0, 255, 0, 255, 0, u"(None)", 2, nullptr},
        {u"TFT Font Size", 29, 0, 5, 0, 255, 0, u"(Default)", 1, nullptr},
        {u"Timer", 30, 0, 5, 0, 255, 0, u"", 1, "TimerToByte"},
        {u"Mute Logic", 31, 0, 7, 255, 254, 2, u"(none)", 1, nullptr},
        {u"Combined Logic", 32, 0, 7, 255, 254, 2, u"(None)", 1, nullptr},
        {u"Combined Logic Number", 33, 0, 7, 255, 254, 0, u"(All)", 1, nullptr},
        {u"Color Code", 34, 1, 63, 0, 255, 5, u"(Off)", 1, nullptr},
        {u"Color Palette", 35, 0, 5, 255, 254, 4, u"(Don't Change)", 1, nullptr},
        {u"Font Type", 36, 1, 250, 0, 255, 4, u"(Default)", 1, "FontOptions"},
        {u"PPM Scale", 37, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"PPM LU Scale", 38, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"PPM Ch Select", 39, 0, 1, 0, 255, 0, u"", 1, nullptr},
        {u"PPM LU Fct Main", 40, 0, 10, 0, 255, 0, u"", 1, nullptr},
        {u"PPM LU Fct Triangle", 41, 0, 10, 0, 255, 0, u"", 1, nullptr},
        {u"Display Fct", 42, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"Button List Mode", 43, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"Button List Control", 44, 0, 255, 0, 254, 0, u"", 1, nullptr},
        {u"TFT Elements", 45, 1, 65534, 0, 65535, 3, u"(None)", 2, nullptr},
        {u"DSP_MENU", 46, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"Meter point", 47, 0, 255, 0, 255, 0, u"", 1, "MeterPointsToByte"},
        {u"DSP_MENU_NONE", 48, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_EQ", 49, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_SUBS", 50, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_LIM", 51, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_NGATE", 52, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_COMP", 53, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_LCOMP", 54, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_EXP", 55, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_DEES", 56, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_DEES2", 57, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_AGC", 58, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_VARLPHP", 59, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_GAIN", 60, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_PANBAL", 61, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_DELAY", 62, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_SWC", 63, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_R128AGC", 64, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_AUTOMIX", 65, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_PANBAL51", 66, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_SURROUND51", 67, 2, 255, 2, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_MISC51", 68, 3, 255, 3, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_CFOUT", 69, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_AUX", 70, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"Key type", 71, 0, 250, 0, 255, 0, u"(None)", 1, nullptr},
        {u"Key Function", 72, 0, 65535, 0, 65535, 0, u"(None)", 2, "KeyFunctions"},
        {u"Key Function Group", 73, 0, 65535, 0, 65535, 0, u"(None)", 2, nullptr},
        {u"Resource", 74, 1, 200, 0, 255, 4, u"(None)", 2, "ResourceToWord"},
        {u"Subscriber", 75, 1, 250, 0, 255, 5, u"(None)", 2, "SubscriberToWord"},
        {u"Selector Source List", 76, 1, 20, 0, 255, 4, u"(None)", 1, "SelSrcListOffset"},
        {u"Mixer", 77, 0, 3, 255, 254, 2, u"(none)", 1, nullptr},
        {u"Pool", 78, 1, 15, 0, 255, 2, u"(No Pool)", 1, nullptr},
        {u"PGMRouting", 79, 1, 20, 0, 255, 4, u"(None)", 1, nullptr},
        {u"AutomixGrp", 80, 0, 2, 3, 255, 4, u"", 1, "InitAutomixGroup"},
        {u"AutomixGrpDummy", 81, 0, 2, 3, 255, 0, u"", 1, nullptr},
        {u"Ch Snapshot type", 82, 1, 20, 0, 255, 4, u"(none)", 1, nullptr},
        {u"Key Toggle mode", 83, 0, 3, 0, 255, 0, u"", 1, nullptr},
        {u"PFader", 84, 0, 250, 255, 253, 2, u"(None)", 1, nullptr},
        {u"Protocol", 85, 0, 250, 0, 255, 0, u"", 4, nullptr},
        {u"Layer", 86, 0, 3, 6, 7, 0, u"(None)", 1, nullptr},
        {u"User", 87, 32769, 33024, 0, 65535, 4, u"(none)", 2, nullptr},
        {u"Auth group", 88, 0, 7, 255, 254, 2, u"Anyone", 1, nullptr},
        {u"AutoLockTime", 89, 0, 6, 0, 255, 0, u"", 1, nullptr},
        {u"TFT Keyboard Mode", 92, 0, 255, 0, 255, 0, u"", 1, "KbModeToByte"},
        {u"TFT Keyboard Layout", 93, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"TFT Fader Knob Tap Mode", 94, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"TFT Fader Scale Tap Mode", 95, 0, 255, 0, 255, 0, u"", 1, nullptr},
        {u"DSP_MENU_BITFIELD", 96, 0, 0xFFFFFFFF, 0, 0, 0, u"", 1, nullptr},
        {u"Layer Select", 97, 0, 4, 0, 255, 0, u"", 1, "LayerSelect"},
        {u"Location", 98, 1, 65533, 0, 65534, 4, u"(unassigned)", 2, nullptr},
        {u"AUTHGROUPANY", 99, 15, 15, 255, 254, 0, u"Anyone", 1, nullptr},
        {u"PFADER_MODE", 100, 0, 3, 0, 255, 0, u"(AsFader)", 1, nullptr},
        {u"PFaderRange", 101, 0, 63, 255, 254, 0, u"(None)", 1, "PFaderRange"},
        {u"DSP_DEVICE_NR", 102, 0, 3, 255, 254, 0, u"All", 1, "DSPDeviceNr"},
        {u"VCA Fader Number", 103, 0, 7, 0, 255, 0, u"", 1, "ConvertVCAFaderNr"},
        {u"Switchable Inserts", 104, 0, 15, 0, 255, 0, u"", 1, nullptr},
        {u"Fixed Processing", 105, 0, 199, 65535, 65534, 4, u"(None)", 2, "ConvertFixedProc"},
        {u"Global Label ID", 106, 0, 100, 0, 65535, 0, u"(None)", 2, nullptr},
        {u"Flexible Key Position", 107, 0, 254, 65535, 65535, 0, u"None", 2, nullptr},
        {u"FileItem", 109, 1, 65520, 0, 65534, 4, u"(None)", 2, nullptr},
        {u"RessourceFileType", 110, 1, 100, 0, 65535, 0, u"(None)", 2, nullptr},
        {u"Remote Routing List Addr", 111, 1, 100, 0, 65535, 0, u"(None)", 2, nullptr},
        {u"Wizard Part Types", 112, 0, 0xFFFFFFFF, 0, 0, 0, u"(None)", 4, nullptr},
        {u"Wizard Fader Numbers", 113, 0, 0xFFFFFFFF, 0, 0, 0, u"(None)", 1, nullptr},
        {u"Picture vertical position", 115, 0, 3, 0, 255, 0, u"", 1, nullptr},
        {u"Picture horizontal position", 116, 0, 3, 0, 255, 0, u"", 1, nullptr},
        {u"ThirdPartyUnit", 117, 1, 65520, 0, 65534, 4, u"(None)", 2, nullptr},
        {u"FaderTFTSplit", 118, 1, 10, 4, 255, 0, u"", 1, nullptr},
        {u"RessourceFileType", 119, 1, 16, 0, 65535, 4, u"(None)", 2, nullptr},
        {u"Mixer Timer Mode", 120, 0, 5, 7, 6, 0, u"(none)", 4, nullptr},
        {u"Wizard ZAZ CUMode", 121, 0, 65534, 0, 65535, 0, u"", 2, nullptr},
        {u"PFADER_EXT_SUBMODE", 122, 0, 2, 0, 255, 0, u"", 1, nullptr},
    };
    // Five rows with the number 0 and 117 with the numbers 1 to 122, less 12, 90, 91, 108 and 114,
    // make 122. Number 108 is checked after the loop.
    ASSERT_EQ(std::size(rows), 122u);
    const std::vector<const TObjectIDSchema*>& schemes = ListIDSchemes();
    // One more than the rows, for the last entry, which has no row. A mismatch must end the test
    // here, because the loop indexes the catalogue by the row's position.
    ASSERT_EQ(schemes.size(), std::size(rows) + 1);
    const auto converters = Testing::OldDataConvertersByName();
    // Indexed by a row's Bytes, so a width of 2 picks WordConverter. The slots 0 and 3 only fill
    // the gaps between the widths 1, 2 and 4.
    const Bo_ns::IItemIDConverter* plain[] = {
        nullptr, Bo_ns::ByteConverter(), Bo_ns::WordConverter(), nullptr, Bo_ns::UIntConverter()};
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const TRow& row = rows[index];
        const TObjectIDSchema& scheme = *schemes[index];
        // The index is traced along with the number because the number 0 stands for five different
        // rows.
        SCOPED_TRACE(testing::Message() << index << " " << row.Number);
        EXPECT_EQ(UString(scheme.Name), row.Name);
        EXPECT_EQ(scheme.Number, row.Number);
        EXPECT_EQ(scheme.Minimum, row.Minimum);
        EXPECT_EQ(scheme.Maximum, row.Maximum);
        EXPECT_EQ(scheme.DefaultID, row.DefaultID);
        EXPECT_EQ(scheme.NoneID, row.InvalidID);
        EXPECT_EQ(scheme.Kind, row.Kind);
        // Fatal, since the next line calls through the pointer.
        ASSERT_NE(scheme.TextGetter, nullptr);
        // Asked without an owner, so this is the text that holds when no object can change it. The
        // default id has a text even outside the range, as 65535 gives "(Touch)" for Fader encoder
        // with its maximum of 15.
        EXPECT_EQ(scheme.TextGetter->GetText(scheme.DefaultID, nullptr), row.DefaultText);
        // A name in the table that the map lacks makes at() throw, which fails the test instead of
        // comparing with a null pointer.
        const Bo_ns::IItemIDConverter* converter =
            row.Converter ? converters.at(row.Converter) : plain[row.Bytes];
        // Compares addresses, so another converter of the same width does not pass.
        EXPECT_EQ(scheme.Converter, converter);
        EXPECT_EQ(scheme.Converter->GetSize(nullptr, nullptr), row.Bytes);
        // Only the TFT views' scheme shares its getter.
        EXPECT_EQ(scheme.OwnsTextGetter, row.Number == 26 ? 0 : 1);
        // The number 0 is ambiguous and GetIDScheme answers null for it, as checked below, so the
        // first five rows skip the lookup.
        if (row.Number != 0) {
            EXPECT_EQ(GetIDScheme(row.Number), &scheme);
        }
    }
    // This entry stands last in the list although its number 108 falls between 107 and 109, so the
    // list is not sorted by number.
    const TObjectIDSchema& fileDatabase = *schemes.back();
    EXPECT_EQ(UString(fileDatabase.Name), u"FileDB");
    EXPECT_EQ(GetIDScheme(108), &fileDatabase);
    // The number 0, the gaps in the numbering and 123, the first number past the last one, have to
    // give null and not a neighbouring scheme.
    for (const std::uint32_t missing : {0u, 12u, 90u, 91u, 114u, 123u})
        EXPECT_EQ(GetIDScheme(missing), nullptr) << missing;
    // Index 4 is the row named NONE. Its number is 0, so it can only be identified by its
    // position.
    EXPECT_EQ(GetNoneIDScheme(), schemes[4]);
}

TEST_F(IDSchemesTest, GeneratorsAndTheSharedViewText)
{
    for (const TObjectIDSchema* scheme : ListIDSchemes()) {
        SCOPED_TRACE(scheme->Number);
        // These are the two rows of kind 5 in the table. A generator and the kind oikGenerated
        // must go together, so a scheme with just one of them fails.
        const bool generated = scheme->Number == 34 || scheme->Number == 75;
        EXPECT_EQ(scheme->Generator != nullptr, generated);
        EXPECT_EQ(scheme->Kind == Bo_ns::oikGenerated, generated);
    }
    // The casts check which generator belongs to which number; the loop would still pass if the
    // two were swapped.
    EXPECT_NE(dynamic_cast<TSubscriberIDGen*>(GetIDScheme(75)->Generator), nullptr);
    EXPECT_NE(dynamic_cast<TIDGenColors*>(GetIDScheme(34)->Generator), nullptr);
    EXPECT_NE(dynamic_cast<const TGetViewText*>(GetIDScheme(26)->TextGetter), nullptr);
    // The other "TFT View" has a plain getter of its own.
    EXPECT_EQ(dynamic_cast<const TGetViewText*>(GetIDScheme(27)->TextGetter), nullptr);
    // The getter of 26 is shared and must not be marked as owned, while 27 owns its getter
    // although both schemes have the same name.
    EXPECT_EQ(GetIDScheme(27)->OwnsTextGetter, 1);
}

// The text of id 0 depends on the function of the key that owns it, so the same getter is asked
// with different owners.
TEST_F(IDSchemesTest, ViewTextOfKeysThatShowTheDefaultView)
{
    const Bo_ns::TGetObjectIDText& text = *GetIDScheme(26)->TextGetter;
    for (const std::uint32_t function : {0xA001u, 0xA003u, 0xA005u, 0xA007u}) {
        SCOPED_TRACE(function);
        Bo_ns::IBlockObject* key = MakeKey(1, function);
        EXPECT_EQ(text.GetText(0, key), u"(Default)");
        // Only id 0 turns into "(Default)" on such a key; an id for which no view is found remains
        // "(None)".
        EXPECT_EQ(text.GetText(3, key), u"(None)");
    }
    // 0xA002 lies between two of the functions above, so a getter that tested for the range 0xA001
    // to 0xA007 would fail here.
    EXPECT_EQ(text.GetText(0, MakeKey(1, 0xA002)), u"(None)");
    EXPECT_EQ(text.GetText(0, MakeKey(1, 0)), u"(None)");
    // An owner that is not a key, and no owner at all, must take the ordinary text too.
    EXPECT_EQ(text.GetText(0, MakeOwner(Testing::TOwner::Button)), u"(None)");
    EXPECT_EQ(text.GetText(0, nullptr), u"(None)");
}

TEST_F(IDSchemesTest, SubscriberIDs)
{
    // The ids in use, the id expected next and the flag expected with it, where 0 means that no id
    // was left.
    struct TCase
    {
        std::vector<std::uint32_t> Used;
        std::uint32_t Expected;
        std::uint8_t Valid;
    };
    // Fills the whole range of the subscriber scheme, 1 to 250, so that no free id remains.
    std::vector<std::uint32_t> all;
    for (std::uint32_t id = 1; id <= 250; ++id)
        all.push_back(id);
    // The expected id follows the highest one in use: {4, 2} gives 5 and not the gap at 1. For {1,
    // 2, 250} that would be 251, above the maximum, so the lowest gap 3 is expected. With all 250
    // in use the result is 251 and the flag 0.
    const TCase cases[] = {
        {{1, 2, 250}, 3, 1}, {{1, 2, 3, 4}, 5, 1}, {{}, 1, 1}, {{4, 2}, 5, 1}, {all, 251, 0},
    };
    Bo_ns::IObjectIDGenerator& generator = *GetIDScheme(75)->Generator;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Used));
        UseSubscribers(c.Used);
        // The owner is a child of Project, which leads the generator to the ids registered there.
        TQVObject owner(&Project, 0, false, 0);
        // Starts at neither 0 nor 1, so a generator that leaves the flag unwritten is noticed.
        std::uint8_t valid = 7;
        EXPECT_EQ(generator.Generate(&owner, &valid), c.Expected);
        EXPECT_EQ(valid, c.Valid);
        // Takes the ids out again before the next case. Without this the empty case would still
        // see those of the cases before it and could not give 1.
        Subscribers.clear();
    }
}

TEST_F(IDSchemesTest, SubscriberIDOfAnOwnerOutsideTheProject)
{
    // With 1 and 2 in use, a generator that did reach the project would answer 3, so the 0
    // expected below shows that it did not.
    UseSubscribers({1, 2});
    Bo_ns::IObjectIDGenerator& generator = *GetIDScheme(75)->Generator;
    // A vector of project objects is a block object but no project object.
    TQVObjectVec plain(nullptr, &Project, 5, u"Items", 0);
    std::uint8_t valid = 7;
    EXPECT_EQ(generator.Generate(&plain, &valid), 0u);
    EXPECT_EQ(generator.Generate(nullptr, &valid), 0u);
    // The flag still has its starting value, so a caller has to recognise this outcome by the id
    // 0, which lies below the scheme's minimum of 1.
    EXPECT_EQ(valid, 7);
}

/// A palette whose colour codes have the ids given.
class TPalette : public TQVObject, public IColorPalette
{
public:
    explicit TPalette(const std::vector<std::uint32_t>& ids)
        : TQVObject(nullptr, 1, false, 0)
    {
        // Inserting at the current size appends, so the codes keep the order of the ids. Codes is
        // already built at this point, because member initializers run before the constructor's
        // body.
        for (const std::uint32_t id : ids)
            Codes.InsertElem(Codes.Size(), new TQVObject(&Codes, id, false, 0), true);
    }
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return nullptr; }
    Bo_ns::IBOBaseVector* GetColors() override { return &Codes; }
    const Bo_ns::IBOBaseVector* GetColors() const override { return &Codes; }
    // From here on the answers are constants that ignore Codes: this one is false even for the ids
    // 1 to 10, which the test below counts as built in. A test that depends on them needs its own
    // answers.
    bool IsBuiltInColorID(std::uint32_t /*id*/) const override { return false; }
    bool HasUserColors() const override { return false; }
    std::uint32_t CountUserColors() const override { return 0; }
    std::uint32_t GetFreeUserColorCount() const override { return 0; }
    std::uint32_t GetExportHash() override { return 0; }
    bool SetColor(std::uint32_t /*id*/, std::uint32_t /*argb*/) override { return false; }
    std::uint32_t GetColor(std::uint32_t /*id*/) const override { return 0; }
    bool MergeColors(IColorPalette& /*source*/, ITFTImportExportControl& /*control*/) override
    {
        return false;
    }

    // Has the palette as its parent, so a code placed under Codes can be followed up to the
    // palette.
    TQVObjectVec Codes{nullptr, this, 2, u"ColorCode", 0};
};

TEST_F(IDSchemesTest, ColorCodesFromThePalette)
{
    // Three fillings of a palette: the ids 1 to 10 alone, these with 32 to 39, and these with 32
    // to 63, where 63 is the scheme's maximum.
    std::vector<std::uint32_t> builtIn;
    for (std::uint32_t id = 1; id <= 10; ++id)
        builtIn.push_back(id);
    std::vector<std::uint32_t> full = builtIn;
    for (std::uint32_t id = 32; id <= 63; ++id)
        full.push_back(id);
    std::vector<std::uint32_t> some = builtIn;
    for (std::uint32_t id = 32; id <= 39; ++id)
        some.push_back(id);
    struct TCase
    {
        std::vector<std::uint32_t> Used;
        std::uint32_t Expected;
        std::uint8_t Valid;
    };
    // Whatever the palette answers is taken, in the range or not.
    const TCase cases[] = {{builtIn, 32, 1}, {some, 40, 1}, {full, 64, 0}};
    Bo_ns::IObjectIDGenerator& generator = *GetIDScheme(34)->Generator;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        // Declared before the code because the code points to palette.Codes as its parent; locals
        // are destroyed in reverse order, so the parent outlives it.
        TPalette palette(c.Used);
        // The new code is not inserted into Codes, so its own id 0 does not count among the ids in
        // use.
        TQVObject code(&palette.Codes, 0, false, 0);
        std::uint8_t valid = 7;
        EXPECT_EQ(generator.Generate(&code, &valid), c.Expected);
        EXPECT_EQ(valid, c.Valid);
    }

    // Outside a palette the scheme's minimum, and the flag stays.
    TPalette palette({});
    std::uint8_t valid = 7;
    // The palette itself has no parent and so counts as outside a palette. The answer 1 differs
    // from the subscriber generator, which gives 0 in the like case.
    EXPECT_EQ(generator.Generate(&palette, &valid), 1u);
    EXPECT_EQ(generator.Generate(nullptr, &valid), 1u);
    EXPECT_EQ(valid, 7);
}

// Uses the plain data fixture, because the test has to begin while nobody uses the schemes.
class IDSchemesLifeTest : public Testing::TQXMDataTest
{};

TEST_F(IDSchemesLifeTest, BuiltOnceAndFreedWithTheLastUser)
{
    // Fatal, since with another user the null results and counts below could not hold.
    ASSERT_EQ(IDSchemeUsers(), 0);
    // Remembered and not assumed to be 0, so the last comparison shows only that the schemes gave
    // back what they took.
    const int itemIDUsers = Bo_ns::ItemIDUsers();
    EXPECT_EQ(GetIDScheme(6), nullptr);
    EXPECT_TRUE(ListIDSchemes().empty());

    InitIDSchemes();
    const TObjectIDSchema* device = GetIDScheme(6);
    const TOldDataConverters* converters = GetOldDataConverters();
    ASSERT_NE(device, nullptr);
    ASSERT_NE(converters, nullptr);
    // Compared as bare addresses, which works only while the converter interface lies at the start
    // of the DeviceIDToByte object.
    EXPECT_EQ(device->Converter, static_cast<const void*>(&converters->DeviceIDToByte));
    // The second call must only raise the count. Rebuilding would change the addresses and leave
    // earlier users with stale pointers.
    InitIDSchemes();
    EXPECT_EQ(IDSchemeUsers(), 2);
    EXPECT_EQ(GetIDScheme(6), device);
    EXPECT_EQ(GetOldDataConverters(), converters);

    // One user remains, so the schemes have to stay at the same address.
    DeinitIDSchemes();
    EXPECT_EQ(GetIDScheme(6), device);
    // The last user frees the schemes, so from here device and converters must not be
    // dereferenced; the checks below only make new lookups.
    DeinitIDSchemes();
    EXPECT_EQ(IDSchemeUsers(), 0);
    EXPECT_EQ(GetIDScheme(6), nullptr);
    EXPECT_EQ(GetOldDataConverters(), nullptr);
    EXPECT_TRUE(ListIDSchemes().empty());
    EXPECT_EQ(Bo_ns::ItemIDUsers(), itemIDUsers);
    // A call without users changes nothing.
    DeinitIDSchemes();
    // The count stays at 0 and does not go negative, so a later InitIDSchemes would again be the
    // first.
    EXPECT_EQ(IDSchemeUsers(), 0);
}

TEST_F(IDSchemesTest, EdgesOfTheCatalogue)
{
    const TObjectIDSchema& anyGroup = *GetIDScheme(99);
    EXPECT_EQ(UString(anyGroup.Name), u"AUTHGROUPANY");
    EXPECT_EQ(anyGroup.Minimum, 15u);
    EXPECT_EQ(anyGroup.Maximum, 15u);
    const TObjectIDSchema& none = *GetNoneIDScheme();
    EXPECT_EQ(UString(none.Name), u"NONE");
    EXPECT_EQ(none.Minimum, 0u);
    EXPECT_EQ(none.Maximum, 0u);
    // Defaults above the range mean "none" without being an id of it.
    for (const std::uint32_t number : {13u, 86u, 105u}) {
        const TObjectIDSchema& scheme = *GetIDScheme(number);
        // The pairs of default and maximum are 65535 and 15 for 13, 6 and 3 for 86, and 65535 and
        // 199 for 105. A plain range check would therefore refuse these defaults.
        EXPECT_GT(scheme.DefaultID, scheme.Maximum) << number;
    }
    // Here the default 6 and NoneID 7 are two separate values, both above the maximum of 3.
    EXPECT_EQ(GetIDScheme(86)->NoneID, 7u);
    // Names are not unique, so only the number can serve as the key of a scheme.
    EXPECT_EQ(UString(GetIDScheme(26)->Name), UString(GetIDScheme(27)->Name));
    EXPECT_EQ(UString(GetIDScheme(110)->Name), UString(GetIDScheme(119)->Name));
    EXPECT_EQ(GetIDScheme(110)->Maximum, 100u);
    EXPECT_EQ(GetIDScheme(119)->Maximum, 16u);
}

}  // namespace
