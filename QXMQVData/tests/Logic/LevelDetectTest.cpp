/*
 * Exercises the level detector: its defaults, its sources, its texts, its stored form, copying and
 * deletion. The tests make their detectors mostly through NewDetector, in the logic of a TAudio,
 * change them by property name and read them back with small static helpers. The source list and
 * the numbered source properties are two views of the same data, so several tests compare both
 * after a format change. Mode, format and correlation depend on each other: mode 2 has to be set
 * before a multichannel format, and leaving it resets the other two.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LevelDetect.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TCaptions = std::vector<std::u16string>;

// A detector as files older than the values block wrote it: the values bare.
class TOldDetector : public TLevelDetect
{
public:
    using TLevelDetect::TLevelDetect;

    // Emits the values one after the other in the fixed order of the list, then the sources as a
    // block of their own. The order matches the names that TheStoredFormAndOlderData expects from
    // a full write.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        for (const char16_t* name :
             {u"Label", u"BaseLogicProviderID", u"OldSource", u"Level", u"OldStereo", u"Hold",
              u"Correlation", u"Attack", u"Release"}) {
            // The base provider goes out as its plain hex number, taken from the provider itself;
            // the other names go through the property found under them.
            if (Platform::UStringView(name) == u"BaseLogicProviderID")
                (void)filter->DoIO(name, GetLogicProvider(0, true)->AsHexNum(), nullptr);
            else
                (void)filter->DoIOProperty(*FindProperty(name, false));
        }
        Bo_ns::IBlockObject* sources = GetMCSources();
        (void)filter->DoIONamedBO(u"&MCSources", sources, MCSourcesID);
    }
};

// The helpers take the detector as an argument, so that one test can hold several of them side by
// side, in Audio and in Target.
class LevelDetectTest : public Testing::LogicObjectsFixture
{
protected:
    // The audio passed in decides the device: Audio is the usual home, Target stands for another
    // one.
    static TLevelDetect& NewDetector(TAudio& audio)
    {
        return Add<TLevelDetect>(LogicOf(audio).GetLevelDetects());
    }

    // Gives the data names in list order. A detector without sources gives an empty vector, which
    // is what format 3 expects.
    static TCaptions Captions(TLevelDetect& detector)
    {
        TCaptions captions;
        for (std::uint32_t index = 0; index < detector.GetMCSources()->Size(); ++index)
            captions.push_back((*detector.GetMCSources())[index].GetDataName());
        return captions;
    }

    /// How many "MCSOURCE_n" properties the detector has, counted from 0 on.
    static std::uint32_t SourceProperties(TLevelDetect& detector)
    {
        std::uint32_t count = 0;
        // Counting stops at the first number that is not found, so a gap shows up as a lower
        // count: with MCSOURCE_0 and MCSOURCE_2 alone the result would be 1.
        while (detector.FindProperty(u"MCSOURCE_" + Platform::Utf8ToUString(std::to_string(count)),
                                     false))
            ++count;
        return count;
    }

    static std::int32_t Number(TLevelDetect& detector, const char16_t* name)
    {
        return detector.GetPropValue<std::int32_t>(name, false);
    }

    // Reads the value as a char, the type in which the mode tests write it, and widens it so that
    // it compares with plain integers.
    static std::int32_t Correlation(TLevelDetect& detector)
    {
        return detector.GetPropValue<char>(u"Correlation", false);
    }
};

TEST_F(LevelDetectTest, ANewDetectorIsStereoWithItsLogicsAndItem)
{
    DefineClass(u"TLEVELDETECT", u"EBUMETER");
    TLevelDetect& detector = NewDetector(Audio);
    EXPECT_EQ(detector.GetFormat(), 1u);
    EXPECT_EQ(Number(detector, u"Release"), 70);
    EXPECT_EQ(Captions(detector), (TCaptions{u"Left", u"Right"}));
    EXPECT_NE(detector.GetItemIDProvider()->GetIDValue(), 0u);
    EXPECT_EQ(detector.GetTypeText(), u"LV");
    EXPECT_EQ(detector.GetLogicProviderCount(true), 1);
    EXPECT_EQ(detector.GetLogicProviderCount(false), 2);
    // With true as the second argument the index does not select anything: the count is 1, yet
    // index 5 still gives the base provider. With false the index counts, and 2 is already past
    // the end.
    ILogicProviderID* base = detector.GetLogicProvider(5, true);
    ILogicProviderID* level = detector.GetLogicProvider(0, false);
    ILogicProviderID* correlation = detector.GetLogicProvider(1, false);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetCount(), 2u);
    EXPECT_EQ(level->GetKind(), 13u);
    EXPECT_EQ(correlation->GetKind(), 11u);
    // The base provider covers two neighbouring addresses. With a base of 100, the level signal
    // would sit at 100 and the correlation signal at 101.
    EXPECT_EQ(level->GetLogicAddr(), base->GetBaseAddr());
    EXPECT_EQ(correlation->GetLogicAddr(), base->GetBaseAddr() + 1);
    EXPECT_EQ(detector.GetLogicProvider(2, false), nullptr);
    for (const char16_t* name :
         {u"LevelProviderID", u"CorrelDetectProviderID", u"BaseLogicProviderID", u"EBUMETER"})
        EXPECT_NE(detector.FindProperty(name, false), nullptr) << Platform::UStringToUtf8(name);
    Bo_ns::TObjectsList list;
    EXPECT_TRUE(detector.GetSearchProperties(list));
    // An assertion that ends the test, since the next line reads entry 3 of the list.
    ASSERT_EQ(list.Count(), 8u);
    EXPECT_EQ(list[3].GetCaption(), u"EBUMeter");
    ILogic* logic = Device().GetLogic();
    Bo_ns::TObjectsList detectors;
    EXPECT_EQ(logic->ListLevelDetectors(detectors), 1);
}

TEST_F(LevelDetectTest, TheSourcesFollowTheFormat)
{
    struct TCase
    {
        std::uint32_t Format;
        TCaptions Captions;
    };
    // Each row gives a format and the sources it must produce: one, two, six and none.
    const TCase cases[] = {
        {0, {u"Mono Source"}},
        {1, {u"Left", u"Right"}},
        {2, {u"Left", u"Right", u"Center", u"LFE", u"Left Surround", u"Right Surround"}},
        {3, {}},
    };
    for (const TCase& test : cases) {
        TLevelDetect& detector = NewDetector(Audio);
        // Formats 2 and 3 are refused outside mode 2, so the mode is set first for every row.
        ASSERT_GE(detector.SetPropValue(u"Mode", static_cast<unsigned char>(2)), 0);
        (void)detector.SetFormatNumber(test.Format);
        EXPECT_EQ(detector.GetFormat(), test.Format);
        EXPECT_EQ(Captions(detector), test.Captions) << test.Format;
        EXPECT_EQ(SourceProperties(detector), test.Captions.size()) << test.Format;
        for (std::uint32_t index = 0; index < detector.GetMCSources()->Size(); ++index) {
            // Each source prefers the sub-channel of its own position: in format 2, LFE stands at
            // index 3 and prefers sub-channel 3. The single mono source prefers 0.
            const std::uint8_t channel = test.Format == 0 ? 0 : static_cast<std::uint8_t>(index);
            EXPECT_EQ((*detector.GetMCSources())[index].GetPreferredSubChannel(), channel);
        }
    }
}

TEST_F(LevelDetectTest, MultichannelFormatsNeedTheLoudnessMode)
{
    TLevelDetect& detector = NewDetector(Audio);
    // A refused format must leave the detector as it was, so the default stereo format is checked
    // after each attempt.
    for (const std::uint32_t format : {2u, 3u}) {
        EXPECT_FALSE(detector.SetFormatNumber(format));
        EXPECT_EQ(detector.GetFormat(), 1u) << format;
    }
    // Mono needs no particular mode: it is accepted while the detector still has its default one.
    EXPECT_TRUE(detector.SetFormatNumber(0));
    EXPECT_EQ(Captions(detector), TCaptions{u"Mono Source"});
    EXPECT_FALSE(detector.SetFormatNumber(4));

    ASSERT_GE(detector.SetPropValue(u"Mode", static_cast<unsigned char>(2)), 0);
    ASSERT_TRUE(detector.SetFormatNumber(2));
    // A value other than 0 makes the reset visible. Leaving mode 2 must take the correlation from
    // 12 to 0 and the source list from six entries to two.
    ASSERT_GE(detector.SetPropValue(u"Correlation", static_cast<char>(12)), 0);
    // Leaving the loudness mode falls back to stereo.
    ASSERT_GE(detector.SetPropValue(u"Mode", static_cast<unsigned char>(1)), 0);
    EXPECT_EQ(detector.GetFormat(), 1u);
    EXPECT_EQ(Correlation(detector), 0);
    EXPECT_EQ(detector.GetMCSources()->Size(), 2u);
}

TEST_F(LevelDetectTest, TheLoudnessModeTakesTheLevelOfAFamilyDevice)
{
    auto* device = dynamic_cast<TQVObject*>(&Device());
    // The device level is set before the detector enters mode 2, because entering that mode is
    // what copies it: the correlation becomes -23.
    ASSERT_GE(device->SetPropValue(u"LevelR128", static_cast<char>(-23)), 0);
    TLevelDetect& detector = NewDetector(Audio);
    ASSERT_GE(detector.SetPropValue(u"Mode", static_cast<unsigned char>(2)), 0);
    EXPECT_EQ(Correlation(detector), -23);

    // The counterpart: a detector made directly on this second device keeps its own value when it
    // enters mode 2. Its 5 differs from the device's -18, so a level taken over by mistake would
    // show.
    Testing::TConstantsDevice other{Project.get(), 66};
    other.Kind = 1;
    ASSERT_GE(other.SetPropValue(u"LevelR128", static_cast<char>(-18)), 0);
    TLevelDetect loose(&other);
    ASSERT_GE(loose.SetPropValue(u"Correlation", static_cast<char>(5)), 0);
    ASSERT_GE(loose.SetPropValue(u"Mode", static_cast<unsigned char>(2)), 0);
    EXPECT_EQ(Correlation(loose), 5);
}

TEST_F(LevelDetectTest, TheDeviceAndTheFittingReadTheDetectorsByTheirNumbers)
{
    // Two detectors on the same device, one in mode 2 and one in the default mode, show which of
    // them follows a later change of the device level.
    TLevelDetect& loud = NewDetector(Audio);
    TLevelDetect& plain = NewDetector(Audio);
    ASSERT_GE(loud.SetPropValue(u"Mode", static_cast<unsigned char>(2)), 0);
    ASSERT_TRUE(loud.SetFormatNumber(2));
    ASSERT_GE(plain.SetPropValue(u"Correlation", static_cast<char>(4)), 0);
    // Format and mode are item references: their numbers are what readers get.
    Bo_ns::TQXMPropertyData format;
    ASSERT_TRUE(loud.GetPropertyValue(u"Format", format));
    EXPECT_EQ(format.AsInt(), 2);

    auto* device = dynamic_cast<TQVObject*>(&Device());
    // Here the level changes after the detectors were set up. The one in mode 2 follows to -16,
    // while the plain one keeps the 4 written to it.
    ASSERT_GE(device->SetPropValue(u"LevelR128", static_cast<char>(-16)), 0);
    EXPECT_EQ(Correlation(loud), -16);
    EXPECT_EQ(Correlation(plain), 4);
}

TEST_F(LevelDetectTest, ThePresentations)
{
    TLevelDetect& detector = NewDetector(Audio);
    struct TCase
    {
        const char16_t* Name;
        std::int32_t Value;
        const char16_t* Text;
    };
    // Stored numbers are scaled for display: a hold of 25 reads as 2.5 s, a correlation of -5 as
    // -0.5 and a release of 70 as 0.70 s. The attack text is padded, so 10 has a leading space.
    const TCase cases[] = {
        {u"Level", 0, u"-40 dB int"}, {u"Hold", 25, u"2.5 s"},     {u"Correlation", -5, u"-0.5"},
        {u"Attack", 10, u" 10 ms"},   {u"Release", 70, u"0.70 s"},
    };
    for (const TCase& test : cases) {
        ASSERT_GE(detector.SetPropValue(test.Name, test.Value), 0)
            << Platform::UStringToUtf8(test.Name);
        EXPECT_EQ(detector.GetPropertyText(test.Name, nullptr, u""), test.Text);
    }
    ASSERT_GE(detector.SetPropValue(u"Mode", static_cast<unsigned char>(2)), 0);
    // The same stored 0 as in the first row now reads in LU and without the suffix, so the text of
    // the level depends on the mode. It is written again to give the check a known value after the
    // mode change.
    ASSERT_GE(detector.SetPropValue(u"Level", 0), 0);
    EXPECT_EQ(detector.GetPropertyText(u"Level", nullptr, u""), u"-40 LU");
}

TEST_F(LevelDetectTest, TheSignalTextsNameThePositionAndLabel)
{
    (void)NewDetector(Audio);
    (void)NewDetector(Audio);
    // Two detectors stand before this one, which gives it the number 3 in both signal texts.
    TLevelDetect& third = NewDetector(Audio);
    // A lambda, so that the texts are built anew after each label change. Index 0 is the level
    // signal, shown as LV, and index 1 the correlation signal, shown as LC.
    const auto texts = [&third] {
        return std::vector<std::u16string>{
            third.GetLogicSourceText(*third.GetLogicProvider(0, false)),
            third.GetLogicSourceText(*third.GetLogicProvider(1, false))};
    };
    (void)third.SetLabel(u"");
    // An empty label leaves out the colon as well, not just the name after it.
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"LV 3", u"LC 3"}));
    (void)third.SetLabel(u"Studio");
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"LV 3: Studio", u"LC 3: Studio"}));
}

TEST_F(LevelDetectTest, TheStoredFormAndOlderData)
{
    TLevelDetect& detector = NewDetector(Audio);
    // Mode 2 and format 0 both differ from what a new detector has, so the copies below can show
    // them only if they were really read.
    ASSERT_GE(detector.SetPropValue(u"Mode", static_cast<unsigned char>(2)), 0);
    ASSERT_TRUE(detector.SetFormatNumber(0));
    ASSERT_GE(detector.SetPropValue(u"Hold", 30), 0);
    // Neither the format nor the mode appears under a name of its own here, yet both must come
    // back when the data is read.
    const std::vector<std::u16string> values = {
        u"LABEL", u"BASELOGICPROVIDERID", u"OLDSOURCE", u"LEVEL",  u"OLDSTEREO",
        u"HOLD",  u"CORRELATION",         u"ATTACK",    u"RELEASE"};
    std::vector<std::u16string> full = values;
    full.emplace_back(u"&MCSources");
    // A full write adds the source block after the values; a write of values only leaves it out.
    EXPECT_EQ(StoredNames(detector, 0), full);
    EXPECT_EQ(StoredNames(detector, Bo_ns::bffValuesOnly), values);

    for (const std::uint32_t version : {0x08020000u, 0x07030000u}) {
        TOldDetector old(LogicOf(Audio).GetLevelDetects()->GetTBlockObject());
        // The limit 0x07040000 picks the writer: 0x08020000 is written by the detector itself,
        // 0x07030000 by the old layout. The reading side is the same for both.
        TLevelDetect& written = version < 0x07040000 ? old : detector;
        if (&written == &old) {
            // The old writer starts with defaults and takes over the detector's settings here;
            // otherwise the comparison below would have nothing to find.
            ASSERT_TRUE(old.Assign(detector));
        }
        TLevelDetect& copy = NewDetector(Target);
        ASSERT_EQ(Read(Write(written, 0, version), copy), Bo_ns::frOk) << version;
        EXPECT_EQ(copy.GetFormat(), 0u) << version;
        EXPECT_EQ(copy.GetMode(), 2u) << version;
        EXPECT_EQ(Number(copy, u"Hold"), 30) << version;
        EXPECT_EQ(Captions(copy), TCaptions{u"Mono Source"}) << version;
        // The new detector started with two stereo sources. Reading must leave one, in the list
        // and among the numbered properties alike.
        EXPECT_EQ(SourceProperties(copy), 1u) << version;
    }
}

TEST_F(LevelDetectTest, AssignFromAnotherDeviceCountsTheSourcesButLeavesTheirSignals)
{
    TLevelDetect& from = NewDetector(Audio);
    ASSERT_GE(from.SetPropValue(u"Mode", static_cast<unsigned char>(2)), 0);
    ASSERT_TRUE(from.SetFormatNumber(2));
    (void)(*from.GetMCSources())[0].SetValue(0x40000010);
    ASSERT_GE(from.SetPropValue(u"Attack", 12), 0);
    (void)from.SetLabel(u"Loud");

    // Within one device a signal number keeps its meaning, so the copy takes it over.
    TLevelDetect& same = NewDetector(Audio);
    ASSERT_TRUE(same.Assign(from));
    EXPECT_EQ((*same.GetMCSources())[0].GetValue(), 0x40000010u);

    TLevelDetect& other = NewDetector(Target);
    // The address is noted before the assignment, because the copy must keep its own and not take
    // that of the original.
    const std::uint16_t address = other.GetLogicProvider(0, true)->GetBaseAddr();
    ASSERT_TRUE(other.Assign(from));
    EXPECT_EQ(other.GetFormat(), 2u);
    EXPECT_EQ(other.GetMode(), 2u);
    EXPECT_EQ(Number(other, u"Attack"), 12);
    EXPECT_EQ(other.GetLabelValue()->GetText(), u"Loud");
    EXPECT_EQ(Captions(other).size(), 6u);
    EXPECT_EQ(SourceProperties(other), 6u);
    // All six sources arrive on the other device, but the first one is unassigned although the
    // original holds 0x40000010.
    EXPECT_EQ((*other.GetMCSources())[0].GetValue(), 0u);
    EXPECT_EQ(other.GetLogicProvider(0, true)->GetBaseAddr(), address);
    // An object of another class is refused.
    EXPECT_FALSE(other.Assign(Audio));
}

TEST_F(LevelDetectTest, DeletingItUnassignsTheIDsOfBothSignals)
{
    TLogic& logic = LogicOf(Audio);
    TLevelDetect& detector = NewDetector(Audio);
    // A logic function serves as the user: its two sources refer to the level signal and the
    // correlation signal of the detector.
    auto& user = Add<TLogicFct>(logic.GetLogicFcts());
    for (const std::int32_t index : {0, 1}) {
        dynamic_cast<TLogicID*>(user.Sources().InsertNew(Bo_ns::END))
            ->ReInit(detector.GetLogicProvider(index, false)->GetLogicID());
    }
    const std::uint32_t item = detector.GetItemIDProvider()->GetIDValue();
    ASSERT_NE(item, 0u);

    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    undo.BeginEditOperation();
    // The detector is the first and only entry, hence index 0. It is not used after this line.
    logic.GetLevelDetects()->Delete(0);
    undo.EndEditOperation(u"Test");
    EXPECT_EQ(user.Sources()[0].GetValue(), 0u);
    EXPECT_EQ(user.Sources()[1].GetValue(), 0u);
    // One label for each source that was unassigned.
    EXPECT_EQ(Testing::LastUndoLabels(undo).size(), 2u);
}

}  // namespace
