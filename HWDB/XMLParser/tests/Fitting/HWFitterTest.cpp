/*
 * Drives THWFitter against the fixture's database and fake units and compares its answers, mostly
 * as short texts. The query test puts parts and connections in first, runs DoFit and then asks.
 * The message tests fill in results themselves and hand them to CreateMessages, so no fit has to
 * fail to produce them. The command line is process-wide state that a fitter takes its filters
 * from, so it is set before a fitter is built and emptied after each test of the fixture.
 */
#include "FitTestSupport.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Core/ObjectsList.h>
#include <Testing/CommaLocale.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What a fitter takes from the command line and the database, what it answers about its
// parts and how it words its results.

namespace {

using FitTesting::TFakeUnit;
using Hwinfo_ns::THWFitter;
using Hwinfo_ns::TIOUnitFitResult;

// Part types of the units in the query test; the message fixture uses the card type as well.
constexpr std::uint32_t QueryFrameType = 50;
constexpr std::uint32_t QuerySupplyType = 51;
constexpr std::uint32_t QueryCardType = 52;

// Keeps the order of the list, so comparing with an expected vector checks the order as well as
// the content.
std::vector<std::int32_t> Ids(const Bo_ns::TObjectsList& list)
{
    std::vector<std::int32_t> ids;
    for (const Bo_ns::TListObject& element : list)
        ids.push_back(element.GetID());
    return ids;
}

// List ids are signed, so a CRC with its top bit set has to become a negative number here to
// compare equal.
std::int32_t Hash(const char16_t* text)
{
    return static_cast<std::int32_t>(Platform::Crc32Utf16Le(text));
}

class HWFitterTest : public FitTesting::THWFitTest
{
protected:
    HWFitterTest()
        : THWFitTest(1u << Hwinfo_ns::hsrcCompiledIn)
    {}
    // Tests of this class overwrite the process-wide command line. Without the reset, filters left
    // over from one test could reach the fitters of the next.
    ~HWFitterTest() override { Platform::SetCommandLine(std::vector<Platform::UString>{}); }

    // Built before a test body can change the command line, and destroyed before the members of
    // the base fixture because it belongs to the derived class.
    std::unique_ptr<THWFitter> Fitter = std::make_unique<THWFitter>(nullptr);
};

// Switch names match in either case: -unitfilter and -UNITFILTER both fill the part list.
TEST_F(HWFitterTest, TheCommandLineGivesTraceFiltersAndTheAnimation)
{
    struct TCase
    {
        std::vector<Platform::UString> Arguments;
        std::vector<std::int32_t> Parts;
        std::vector<std::int32_t> Resources;
        bool Animate;
    };
    const TCase cases[] = {
        {{u"-unitfilter=3,7"}, {3, 7}, {}, false},
        // Upper-cased before the hash, so it meets the database's id.
        {{u"-RESFILTER=resource.x"}, {}, {Hash(u"RESOURCE.X")}, false},
        // The later list replaces the earlier; a token that is no number has no id.
        {{u"-UNITFILTER=1", u"-UNITFILTER=2,x"}, {2, 0x7FFFFFFA}, {}, false},
        {{u"-ANIMATEFIT", u"-other"}, {}, {}, true},
        {{}, {}, {}, false},
    };
    for (const TCase& c : cases) {
        // Every line begins with an element that is no switch, so the case without arguments still
        // has a line of one element.
        std::vector<Platform::UString> line = {u"quorvel"};
        line.insert(line.end(), c.Arguments.begin(), c.Arguments.end());
        Platform::SetCommandLine(line);
        // Each case needs a new fitter, since the lists and the flag must come from this line
        // alone.
        THWFitter fitter(nullptr);
        // The case without arguments has no element 0 to name a failure by.
        const std::string shown =
            c.Arguments.empty() ? "" : Platform::UStringToUtf8(c.Arguments[0]);
        EXPECT_EQ(Ids(fitter.GetTracedParts()), c.Parts) << shown;
        EXPECT_EQ(Ids(fitter.GetTracedResources()), c.Resources) << shown;
        EXPECT_EQ(fitter.GetAnimateFit(), c.Animate) << shown;
    }
    // With 3 and 7 in the filter, part 3 is traced and part 5 is not; the line says nothing about
    // resources.
    Platform::SetCommandLine({u"quorvel", u"-unitfilter=3,7"});
    THWFitter fitter(nullptr);
    EXPECT_TRUE(fitter.IsPartTraced(3));
    EXPECT_FALSE(fitter.IsPartTraced(5));
    // An empty filter traces everything.
    EXPECT_TRUE(fitter.IsResourceTraced(12345));
}

// Unlike -RESFILTER, these captions are hashed without upper-casing them or dropping a leading $.
// The id of resource.fitslots is therefore not that of RESOURCE.FITSLOTS, and $RESOURCE.FITHEAT is
// hashed with its $, so just the first of the three ids matches.
TEST_F(HWFitterTest, ResourcesAreIgnoredByTheHashOfTheirCaptionAsItStands)
{
    Bo_ns::TObjectsList ignored;
    for (const char16_t* caption :
         {u"RESOURCE.FITPOWER", u"resource.fitslots", u"$RESOURCE.FITHEAT"})
        ignored.Add(Bo_ns::TListObject(caption));
    Fitter->SetIgnoredResources(&ignored);
    EXPECT_TRUE(Fitter->IsResourceIgnored(Id(u"RESOURCE.FITPOWER")));
    EXPECT_FALSE(Fitter->IsResourceIgnored(Id(u"RESOURCE.FITSLOTS")));
    EXPECT_FALSE(Fitter->IsResourceIgnored(Id(u"RESOURCE.FITHEAT")));
    // Null takes the list away again, and the resource that was ignored a moment ago no longer is.
    Fitter->SetIgnoredResources(nullptr);
    EXPECT_FALSE(Fitter->IsResourceIgnored(Id(u"RESOURCE.FITPOWER")));

    // A resource list replaces the traced resources; no part list keeps the traced parts.
    Bo_ns::TObjectsList parts;
    // This element gets its id 4 directly instead of from a caption.
    parts.Add(Bo_ns::TListObject(4, u"", 0));
    Fitter->SetTraceFilters(&ignored, &parts);
    Fitter->SetTraceFilters(nullptr, nullptr);
    EXPECT_TRUE(Fitter->GetTracedResources().Empty());
    EXPECT_EQ(Ids(Fitter->GetTracedParts()), std::vector<std::int32_t>{4});
}

// The rank is the zero-based position in the keyword, and a category it does not name, such as 6,
// gets -1.
TEST_F(HWFitterTest, CategoriesAreRankedByTheDatabasesKeyword)
{
    // "FIT_ERROR_RANK" names the cards (2) first and then the frames (1).
    EXPECT_EQ(Fitter->GetCategoryRank(2), 0);
    EXPECT_EQ(Fitter->GetCategoryRank(1), 1);
    EXPECT_EQ(Fitter->GetCategoryRank(6), -1);
}

// References 1 and 2 are parts of the fitter, 3 exists just as a unit, and 9 exists nowhere.
// Queries for 9 must answer undefined or false.
TEST_F(HWFitterTest, QueriesAnswerForExistingPartsAndNothingForOthers)
{
    TFakeUnit& frame = AddUnit(1, QueryFrameType, u"Frame");
    TFakeUnit& supply = AddUnit(2, QuerySupplyType, u"Supply");
    supply.Mode = 2;
    supply.Distance = 1;
    // Never passed to AddPart, so FindFitPart has to answer null for it below.
    TFakeUnit& loose = AddUnit(3, QueryCardType, u"Card");
    Fitter->AddPart(&frame);
    Fitter->AddPart(&supply);
    Fitter->AddPart(nullptr);
    // Joins port 1 of the supply to port 1 of the frame. The reversed record below names the same
    // two ends and so counts as a duplicate.
    const Hwinfo_ns::THWConfigConnect feed(&supply, &frame, 1, 1);
    Fitter->AddConnection(&feed);
    // The same connection seen from the other side, and no record, add nothing.
    const Hwinfo_ns::THWConfigConnect back(&frame, &supply, 1, 1);
    Fitter->AddConnection(&back);
    Fitter->AddConnection(nullptr);
    ASSERT_EQ(Fitter->GetParts().Size(), 2u);
    // ASSERT ends the test here on a wrong count, because GetByIndex(0) needs a connection to
    // exist.
    ASSERT_EQ(Fitter->GetConnections().Size(), 1u);
    EXPECT_EQ(Fitter->GetConnections().GetByIndex(0)->GetID(), 1u);
    (void)Fitter->DoFit(false);

    // DoFit has run by now; its own result is dropped, since the answers about the parts are what
    // counts here.
    EXPECT_NE(Fitter->FindFitPart(&frame), nullptr);
    EXPECT_EQ(Fitter->FindFitPart(&loose), nullptr);
    EXPECT_EQ(FitTesting::Show(Fitter->GetPartValue(1, u"RESOURCE.FITMODEL", 0)), "7 define");
    EXPECT_EQ(FitTesting::Show(Fitter->GetPartValue(9, u"RESOURCE.FITMODEL", 0)), "UNDEF none");
    // Takes the part reference and then the interface number. Interface 1 of the frame has a
    // capacity of 16, while interface 3 and the absent part 9 have none.
    EXPECT_EQ(FitTesting::Show(Fitter->GetInterfaceCapacity(1, 1, u"RESOURCE.FITPOWER")),
              "16 capacity");
    EXPECT_EQ(FitTesting::Show(Fitter->GetInterfaceCapacity(1, 3, u"RESOURCE.FITPOWER")),
              "UNDEF none");
    EXPECT_EQ(FitTesting::Show(Fitter->GetInterfaceCapacity(9, 1, u"RESOURCE.FITPOWER")),
              "UNDEF none");
    EXPECT_TRUE(Fitter->ProvidesResource(2, u"RESOURCE.FITPOWER"));
    EXPECT_FALSE(Fitter->ProvidesResource(1, u"RESOURCE.FITPOWER"));
    EXPECT_FALSE(Fitter->ProvidesResource(9, u"RESOURCE.FITPOWER"));
    EXPECT_TRUE(Fitter->HasUnconnectedResource(1, u"RESOURCE.FITSLOTS"));
    EXPECT_FALSE(Fitter->HasUnconnectedResource(1, u"RESOURCE.FITNOMIX"));
    EXPECT_FALSE(Fitter->HasUnconnectedResource(9, u"RESOURCE.FITSLOTS"));
    // Asks by resource id and not by part: although the supply provides power, there is no define
    // for it.
    EXPECT_EQ(FitTesting::Show(Fitter->GetDefine(Id(u"RESOURCE.FITPOWER"))), "UNDEF none");
}

// The name serves as the label too, but SetLabel refuses: it returns false and leaves the name as
// it was.
TEST_F(HWFitterTest, TheNameIsTheCaptionAndCannotBeChangedThere)
{
    Fitter->SetName(u"HWFtr_Desk");
    EXPECT_EQ(Fitter->GetName(), u"HWFtr_Desk");
    EXPECT_EQ(Fitter->GetLabel(), u"HWFtr_Desk");
    EXPECT_FALSE(Fitter->SetLabel(u"Other"));
    EXPECT_EQ(Fitter->GetName(), u"HWFtr_Desk");
    // With several base classes an interface may lie at another address than the object itself, so
    // the expected pointer is converted to the same interface before comparing.
    EXPECT_EQ(Fitter->AsEditObject(), static_cast<Bo_ns::IQXMEditObject*>(Fitter.get()));
    EXPECT_EQ(Fitter->AsHWInfo(), static_cast<Bo_ns::IHWInfo*>(Fitter.get()));
    const Hwinfo_ns::THWFittingCallback callback{
        [](void*, Hwinfo_ns::IHWFitter*, std::int32_t, std::int32_t) {}, nullptr};
    // The first call accepts the callback; setting the same one again answers false.
    EXPECT_TRUE(Fitter->SetCallback(callback));
    EXPECT_FALSE(Fitter->SetCallback(callback));
}

// Adds one part with reference 3, so results naming 3 read IO-1 and results naming 9 read
// (unknown).
class HWFitterMessagesTest : public HWFitterTest
{
protected:
    HWFitterMessagesTest()
    {
        TFakeUnit& unit = AddUnit(3, QueryCardType, u"IO-1");
        Fitter->AddPart(&unit);
    }
    // Leaves SecondReference at its default; the connection case sets it afterwards.
    TIOUnitFitResult Result(std::int32_t kind,
                            std::uint32_t first,
                            const char16_t* resource,
                            std::int32_t value,
                            const char16_t* text = u"")
    {
        TIOUnitFitResult result;
        result.Kind = kind;
        result.FirstReference = first;
        result.Resource = Id(resource);
        result.Value = value;
        result.Text = text;
        return result;
    }
};

// The code is the kind in four hexadecimal digits: 10 gives E000A and 15 gives E000F, while kind 1
// has a W in front. Kinds 0, 14 and -1 carry no code, so both of their texts are equal.
TEST_F(HWFitterMessagesTest, EachKindHasItsText)
{
    struct TCase
    {
        TIOUnitFitResult Result;
        // Expected when the second argument of CreateMessages is true; Without is the text for
        // false.
        const char* WithCode;
        const char* Without;
    };
    // A connection packs the part reference into the upper 16 bits and the port into the lower
    // ones: (3 << 16) + 1 = 196609 is port 1 of part 3. The second end names part 9, which the
    // fitter lacks, so its part and port both read (unknown).
    TIOUnitFitResult connection = Result(15, (3 << 16) + 1, u"RESOURCE.FITPOWER", -4);
    // The second part is gone.
    connection.SecondReference = (9 << 16) + 2;
    // Shortages lose their sign: -125 of RESOURCE.FITPOWER reads 12.5 W and -3 of
    // RESOURCE.FITSLOTS reads 3 slots. References are printed as signed numbers, so 0xFFFFFFFF
    // reads -1.
    const TCase cases[] = {
        {Result(0, 3, u"RESOURCE.FITPOWER", 0, u"t"), "OK", "OK"},
        {Result(1, 0, u"", 0, u"Heading"), "W0001 Heading", "Heading"},
        {Result(10, 3, u"", 0, u"Too much"), "E000A Module IO-1 : Too much",
         "Module IO-1 : Too much"},
        {Result(11, 9, u"", 0, u"rule"), "E000B Module (unknown) : rule",
         "Module (unknown) : rule"},
        {Result(12, 3, u"RESOURCE.FITSLOTS", -3), "E000C Module IO-1 : shortage in Slots (3 slots)",
         "Module IO-1 : shortage in Slots (3 slots)"},
        // Without a name or units the shortage still reads.
        {Result(12, 3, u"RESOURCE.FITMODEL", 5), "E000C Module IO-1 : shortage in  (5 )",
         "Module IO-1 : shortage in  (5 )"},
        {Result(12, 3, u"RESOURCE.FITPOWER", -125), "E000C Module IO-1 : 12.5 W",
         "Module IO-1 : 12.5 W"},
        // A format of other conversions gets no value, and a factor that is no number is 1.
        {Result(12, 3, u"RESOURCE.FITLINK", -5), "E000C Module IO-1 : <?> <?>",
         "Module IO-1 : <?> <?>"},
        {Result(12, 3, u"RESOURCE.FITSPEED", -5), "E000C Module IO-1 : inf Gb",
         "Module IO-1 : inf Gb"},
        {Result(13, 3, u"RESOURCE.FITPOWER", 1), "E000D Module IO-1 : RESOURCE.FITPOWER",
         "Module IO-1 : RESOURCE.FITPOWER"},
        {Result(14, 3, u"RESOURCE.FITPOWER", -5, u"t"),
         "Reference 3 Resource RESOURCE.FITPOWER Value -5 (Text: t)",
         "Reference 3 Resource RESOURCE.FITPOWER Value -5 (Text: t)"},
        {connection,
         "E000F Connection IO-1.Port1 <-> (unknown).(unknown) does not provide enough Power",
         "Connection IO-1.Port1 <-> (unknown).(unknown) does not provide enough Power"},
        {Result(-1, 0xFFFFFFFF, u"RESOURCE.FITPOWER", 2, u"x"),
         "Reference -1 Resource RESOURCE.FITPOWER Value 2 (Text: x)",
         "Reference -1 Resource RESOURCE.FITPOWER Value 2 (Text: x)"},
    };
    // Five cases share kind 12, so on a failure the compared texts, rather than the printed kind,
    // tell which one it was.
    for (const TCase& c : cases) {
        EXPECT_EQ(Platform::UStringToUtf8(Fitter->CreateMessages(c.Result, true)), c.WithCode)
            << c.Result.Kind;
        EXPECT_EQ(Platform::UStringToUtf8(Fitter->CreateMessages(c.Result, false)), c.Without)
            << c.Result.Kind;
    }
}

TEST_F(HWFitterMessagesTest, AmountsKeepTheirPointUnderACommaLocale)
{
    // Declared outside the inner block because the text is checked after the locale object is
    // gone.
    Platform::UString text;
    {
        // Lives just for the inner block. A conversion that followed such a locale would write
        // 12,5 in place of 12.5.
        const Testing::TCommaLocale commaLocale;
        text = Fitter->CreateMessages(Result(12, 3, u"RESOURCE.FITPOWER", -125), false);
    }
    EXPECT_EQ(Platform::UStringToUtf8(text), "Module IO-1 : 12.5 W");
}

// Uses plain TEST, without the fixture that brings a database. Kind 12 would otherwise be worded
// as a shortage; here the fixed text comes back, with no code in front although true is passed.
TEST(HWFitterMessagesWithoutDatabaseTest, EveryTextAsksForARestart)
{
    // Checks the precondition, since a database still alive from an earlier test would change the
    // text.
    ASSERT_EQ(Hwinfo_ns::GlobalHWInfoDB(), nullptr);
    THWFitter fitter(nullptr);
    TIOUnitFitResult result;
    result.Kind = 12;
    result.Value = -1;
    EXPECT_EQ(Platform::UStringToUtf8(fitter.CreateMessages(result, true)),
              "Error in database. Please restart application!");
}

}  // namespace
