/*
 * Pins down the table of DSP functions that TDSPFunctionsInfo builds from its built-in records,
 * and the single TDSPFunction record apart from it. The table is static, so the fixture reads it
 * before each of its tests and clears it afterwards, and what one test reads does not stay for the
 * next. Records are found by a key made of mask and id, by name, or by position within a group.
 * The last two tests use no fixture: they work on a local record and on the key arithmetic,
 * neither of which needs a table that has been read.
 */
#include <Platform/Diag/DebugOutput.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using Dspfunctions_ns::TDSPFunction;
using Dspfunctions_ns::TDSPFunctionsInfo;

class DSPFunctionsBuiltInTest : public testing::Test
{
protected:
    DSPFunctionsBuiltInTest() { TDSPFunctionsInfo::ReadIniFile(); }
    ~DSPFunctionsBuiltInTest() override { TDSPFunctionsInfo::Clear(); }

    // A miss is recorded as a failed expectation and a static empty record is returned, so the
    // caller can go on reading fields without a null pointer. The mask defaults to 4 because 50 of
    // the 52 records are filed under it.
    static const TDSPFunction& Function(std::uint32_t id, std::uint32_t mask = 4)
    {
        const TDSPFunction* found = TDSPFunctionsInfo::GetFunctionPtr(id, mask);
        static const TDSPFunction none;
        EXPECT_NE(found, nullptr) << id;
        return found ? *found : none;
    }

    // DefaultProcs is longer than its used part, so the copy stops after DefaultProcCount entries;
    // comparing the whole container would bring the unused entries into the result.
    static std::vector<std::int32_t> DefaultProcsOf(const TDSPFunction& function)
    {
        return {function.DefaultProcs.begin(),
                function.DefaultProcs.begin() + function.DefaultProcCount};
    }
};

TEST_F(DSPFunctionsBuiltInTest, FiftyTwoRecordsUnderTheirMasks)
{
    EXPECT_TRUE(TDSPFunctionsInfo::IsRead());
    std::map<std::int32_t, int> byMask;
    for (const auto& [key, function] : TDSPFunctionsInfo::GetFunctions()) {
        // The map key has to agree with the id and mask stored inside the record, since a lookup
        // builds its key from those two numbers and would otherwise miss the record.
        EXPECT_EQ(key, TDSPFunctionsInfo::KeyOf(static_cast<std::uint32_t>(function.FunctionID),
                                                static_cast<std::uint32_t>(function.DSPMask)));
        ++byMask[function.DSPMask];
    }
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 52u);
    // The three masks account for the whole table: 1 + 50 + 1 = 52. A record added to or dropped
    // from the built-in data changes both this map and the count above.
    EXPECT_EQ(byMask, (std::map<std::int32_t, int>{{0x01, 1}, {0x04, 50}, {0x0F, 1}}));
    EXPECT_EQ(Function(0x1213, 0x01).Name, u"TalkbackLineNet");
    EXPECT_EQ(Function(0x1211, 0x0F).Name, u"ProcRootNet");
    // The soft clipper stands commented out.
    EXPECT_EQ(TDSPFunctionsInfo::GetFunctionPtr(42, 4), nullptr);
}

TEST_F(DSPFunctionsBuiltInTest, RecordsKeepTheirValues)
{
    const TDSPFunction& delay = Function(22);
    EXPECT_EQ(delay.Name, u"Delay1sNet");
    EXPECT_EQ(delay.GetLabel(), u"Delay 1s");
    EXPECT_EQ(delay.PluginGroup, u"DelayPlugins");
    EXPECT_EQ(delay.Resource.GetTraceText(),
              u"#  1 MCPI:    0 MDPI:   16 MPlug:96002 Ticks:   28(0) CIn:  0 COut:  0");
    EXPECT_EQ(delay.MaxPerDSP, 48);
    EXPECT_EQ(delay.MaxPerDevice, 192);
    EXPECT_EQ(delay.Icon, 16);
    EXPECT_EQ(delay.GroupID, 0x0E);
    EXPECT_EQ(delay.GetDefaultParamWord(0, 0), 0x100003E8u);
    const TDSPFunction& level = Function(41);
    EXPECT_EQ(level.Icon, -1);
    EXPECT_EQ(level.MaxPerProc, 99);
    EXPECT_EQ(Function(16).PluginID, 14);
    // 0x1215 is a record with no resource entries at all, which has to be accepted in the same way
    // as one with a filled resource line.
    EXPECT_EQ(Function(0x1215).Resource.GetCount(), 0);
    EXPECT_EQ(Function(0x1209).Resource.GetChIn(), 64);
    EXPECT_EQ(Function(40).GetLabel(), u"90\u00B0 Filter");
}

TEST_F(DSPFunctionsBuiltInTest, CompositeFunctionsNameTheirParts)
{
    EXPECT_EQ(DefaultProcsOf(Function(0x1200)), (std::vector<std::int32_t>{0x2201, 0x2202}));
    EXPECT_EQ(Function(0x1200).DefaultProcCount, 2);
    // Repeated ids are kept and so is their order, because each entry stands for one sub-process:
    // this function asks for three of 0x2200 followed by three of 0x2202.
    EXPECT_EQ(DefaultProcsOf(Function(0x1219)),
              (std::vector<std::int32_t>{0x2200, 0x2200, 0x2200, 0x2202, 0x2202, 0x2202}));
    EXPECT_EQ(DefaultProcsOf(Function(0x1218)), (std::vector<std::int32_t>{0x2201, 52}));
    EXPECT_TRUE(DefaultProcsOf(Function(0x1214)).empty()) << "a DefaultProc without a number";
}

TEST_F(DSPFunctionsBuiltInTest, TheEQHasAWordPerInstance)
{
    const TDSPFunction& eq = Function(10);
    // The first index of GetDefaultParamWord selects the instance and the second the word. Four
    // instances have a value of their own, and the fifth has none, so it reads as 0.
    const std::uint32_t words[] = {0x100500FA, 0x100501F4, 0x100503E8, 0x100509C4, 0};
    for (std::uint32_t instance = 0; instance < 5; ++instance)
        EXPECT_EQ(eq.GetDefaultParamWord(instance, 0), words[instance]) << instance;
    EXPECT_EQ(Function(47).GetDefaultParamWord(0, 0), 0x10F7E9CBu);
    EXPECT_EQ(Function(0x2200).GetDefaultParamWord(0, 0), 0u);
}

TEST_F(DSPFunctionsBuiltInTest, LookUpsByKeyLabelNameAndGroup)
{
    TDSPFunction copy;
    // The mask is part of the key and is not tested bit by bit: 0x1211 is filed under 0x0F, so
    // asking with 4 fails although 0x0F contains that bit.
    EXPECT_FALSE(TDSPFunctionsInfo::FindFunction(0x1211, 4, copy));
    // The label lookup takes no mask from its caller. For a record it does not find it returns a
    // placeholder text and not an empty string, so callers can show the result directly.
    EXPECT_EQ(TDSPFunctionsInfo::GetFunctionLabel(0x1211), u"(unknown)");
    EXPECT_TRUE(TDSPFunctionsInfo::FindFunction(12, 4, copy));
    EXPECT_EQ(copy.GetLabel(), u"Limiter");
    EXPECT_EQ(copy.GetDefaultParamWord(0, 0), 0x00000614u);
    EXPECT_EQ(TDSPFunctionsInfo::GetFunctionLabel(0x1213), u"Talkback Line");
    EXPECT_EQ(TDSPFunctionsInfo::GetFunctionLabel(10), u"EQ");

    EXPECT_EQ(TDSPFunctionsInfo::FindFunctionID(u"readnet", 4), 0x2201);
    // Names are compared without regard to case, but the mask must match exactly: 5 contains the
    // bit 4 and still finds nothing. The id 0 is the answer for "not found".
    EXPECT_EQ(TDSPFunctionsInfo::FindFunctionID(u"readnet", 5), 0);
    EXPECT_EQ(TDSPFunctionsInfo::FindFunctionID(u"PROCROOTNET", 0x0F), 0x1211);

    // The order matters here: GetFunctionByIndex counts through the members of a group, so an
    // index is meaningful only as long as the records keep this sequence.
    const char16_t* standardSet[] = {u"EQNet",        u"SubSonicNet", u"LimNet",
                                     u"NGateNet",     u"CompNet",     u"ExpNet",
                                     u"DeesNet",      u"Dees2Net",    u"AGCNet",
                                     u"TLimNet",      u"LPHPNet",     u"Delay1sNet",
                                     u"Delay10sNet",  u"SineNet",     u"EnhancerNet",
                                     u"HinzNet",      u"Filter90Net", u"DelayProfanityNet",
                                     u"PinkNoiseNet", u"DGAINNet",    u"DelayProfanity2Net"};
    // The loop relies on this count, so a wrong one ends the test here. The valid indexes are 0 to
    // 20, and both neighbours, -1 and 21, give null.
    ASSERT_EQ(TDSPFunctionsInfo::CountFunctions(0x02, 4), 21);
    for (std::int32_t index = 0; index < 21; ++index) {
        const TDSPFunction* function = TDSPFunctionsInfo::GetFunctionByIndex(0x02, index, 4);
        ASSERT_NE(function, nullptr) << index;
        EXPECT_EQ(function->Name, standardSet[index]) << index;
    }
    EXPECT_EQ(TDSPFunctionsInfo::GetFunctionByIndex(0x02, 21, 4), nullptr);
    EXPECT_EQ(TDSPFunctionsInfo::GetFunctionByIndex(0x02, -1, 4), nullptr);
}

TEST_F(DSPFunctionsBuiltInTest, EachSectionTracesItsLine)
{
    TCapturedFormatter log{u"-debug:0x2006"};
    // The fixture's constructor has already read the table, before the log was being captured. The
    // second read is what produces the lines, and it traces 52 of them, one for each record.
    TDSPFunctionsInfo::ReadIniFile();
    const std::vector<std::string> lines = log.TailsFrom("DSPFct:ReadIni");
    ASSERT_EQ(lines.size(), 52u);
    // The id is traced in decimal and the masks in hexadecimal: 8704 is 0x2200.
    EXPECT_EQ(lines[0], "DSPFct:ReadIni index(0) name(iMatNet) id(8704) dspmask(0x00000004) "
                        "groupmask(0x00000001)");
}

TEST(DSPFunctionTest, DefaultWordsInsideTheirBounds)
{
    TDSPFunction function;
    function.Name = u"EQNet";
    Platform::TDebugOutputCapture capture;
    // Instances run from 0 to 255 and words from 0 to 9. The two calls outside these ranges are
    // ignored and trace nothing, so four calls leave two lines, each with the record's name and
    // the instance joined without a space.
    function.SetDefaultParamWord(3, 2, 0xAB);
    function.SetDefaultParamWord(256, 0, 1);
    function.SetDefaultParamWord(0, 10, 1);
    function.SetDefaultParamWord(255, 9, 0x1234);
    EXPECT_EQ(capture.Lines(),
              (std::vector<Platform::UString>{u"Plugin EQNet3 PARAM2 = 000000AB",
                                              u"Plugin EQNet255 PARAM9 = 00001234"}));
    EXPECT_EQ(function.GetDefaultParamWord(3, 2), 0xABu);
    EXPECT_EQ(function.GetDefaultParamWord(255, 9), 0x1234u);
    EXPECT_EQ(function.GetDefaultParamWord(256, 0), 0u);
    EXPECT_EQ(function.GetDefaultParamWord(0, 10), 0u);
    // A word inside the bounds that was never set reads as 0, the same answer as for a word
    // outside them.
    EXPECT_EQ(function.GetDefaultParamWord(2, 3), 0u);
    function.SetDefaultParamWord(3, 2, 0xCD);
    EXPECT_EQ(function.GetDefaultParamWord(3, 2), 0xCDu);

    // The table's records are read-only for editors.
    function.Label.SetText(u"EQ");
    // Setting the text through the Label member works, while SetLabel refuses and leaves the text
    // as it was.
    EXPECT_FALSE(function.SetLabel(u"Other"));
    EXPECT_EQ(function.GetLabel(), u"EQ");
    const TDSPFunction copy = function;
    EXPECT_EQ(copy.GetDefaultParamWord(3, 2), 0xCDu);
    EXPECT_EQ(copy.GetLabel(), u"EQ");
    function.Clear();
    EXPECT_EQ(function.GetDefaultParamWord(3, 2), 0u);
    EXPECT_EQ(function.GetLabel(), u"");
    EXPECT_TRUE(function.Name.empty());
}

TEST(DSPFunctionTest, TheKeyTakesThirtyTwoBits)
{
    // The mask fills the upper 16 bits and the id is added below it: mask 2 and id 3 give 2 *
    // 65536 + 3 = 131075.
    EXPECT_EQ(TDSPFunctionsInfo::KeyOf(3, 2), 2u * 65536u + 3u);
    // The product 0x10000 * 65536 is 2^32, which wraps to 0 in 32 bits, so just the id is left.
    EXPECT_EQ(TDSPFunctionsInfo::KeyOf(1, 0x10000), 1u);
    // An id wider than 16 bits runs into the mask's half: id 0x10001 with mask 0 has the same key
    // as id 1 with mask 1.
    EXPECT_EQ(TDSPFunctionsInfo::KeyOf(0x10001, 0), 0x10001u);
}

}  // namespace
