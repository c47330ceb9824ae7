/*
 * Fills the table of DSP functions from small DSPResource.ini texts and checks what the reader
 * makes of them. A test passes its text to Read, which writes the file, runs the reader and looks
 * up the function with id 5 and mask 1. The table is static and the file name fixed, so tests
 * share both and must not run side by side in one folder. The fixture's destructor therefore
 * empties the table and removes the file.
 */
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Dspfunctions_ns::TDSPFunction;
using Dspfunctions_ns::TDSPFunctionsInfo;

// Written into the test's own working folder, where the reader looks.
void WriteResourceFile(const std::string& text)
{
    // Binary mode keeps the \r\n pairs and non-ASCII bytes as the test spells them. The stream
    // closes on return, so the text is complete before the reader opens the file.
    std::ofstream file("DSPResource.ini", std::ios::binary | std::ios::trunc);
    file << text;
}

class DSPResourceFileTest : public testing::Test
{
protected:
    ~DSPResourceFileTest() override
    {
        TDSPFunctionsInfo::Clear();
        std::filesystem::remove_all("DSPResource.ini");
    }

    // Gives null when the text leaves no function with id 5 and mask 1. Tests about other keys
    // drop the result and ask the table themselves.
    static const TDSPFunction* Read(const std::string& text)
    {
        WriteResourceFile(text);
        TDSPFunctionsInfo::ReadIniFile();
        return TDSPFunctionsInfo::GetFunctionPtr(5, 1);
    }
};

TEST_F(DSPResourceFileTest, ParameterWordsByInstance)
{
    struct TCase
    {
        const char* What;
        const char* Keys;
        std::vector<std::uint32_t> Instances;
    };
    // With MaxPerProc=2, instance 0 ends with the common 0x11 although ParamWord0ID0 gives 0x22,
    // and instance 1 keeps its own 0x33. With MaxPerProc=1 the same keys leave 0x22 in instance 0,
    // and instance 1 reads 0.
    const TCase cases[] = {
        {"the common word comes last with two instances",
         "MaxPerProc=2\r\nParamWord0=0x11\r\nParamWord0ID0=0x22\r\nParamWord0ID1=0x33\r\n",
         {0x11, 0x33, 0}},
        {"the instance's own word with one instance",
         "MaxPerProc=1\r\nParamWord0=0x11\r\nParamWord0ID0=0x22\r\nParamWord0ID1=0x33\r\n",
         {0x22, 0, 0}},
        {"no instance stores nothing", "MaxPerProc=0\r\nParamWord0=0x11\r\n", {0, 0, 0}},
        {"a negative word count stores nothing",
         "MaxPerProc=2\r\nParamWord0=0x11\r\nParamWords=-1\r\n",
         {0, 0, 0}},
        {"a value that is no number gives the plain default",
         "MaxPerProc=1\r\nParamWord0=abc\r\n",
         {0, 0, 0}},
        {"decimal values", "MaxPerProc=3\r\nParamWord0ID2=42\r\n", {0, 0, 42}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // ParamWords=1 is supplied unless the case names that key itself, as the negative count
        // does. The search is for the plural, so ParamWord0 does not match it.
        const std::string section =
            std::string("[Plain]\r\nFunctionID=5\r\nDSPMask=1\r\n")
            + (std::string(c.Keys).find("ParamWords") == std::string::npos ? "ParamWords=1\r\n"
                                                                           : "")
            + c.Keys;
        const TDSPFunction* function = Read(section);
        ASSERT_NE(function, nullptr);
        for (std::uint32_t instance = 0; instance < c.Instances.size(); ++instance)
            EXPECT_EQ(function->GetDefaultParamWord(instance, 0), c.Instances[instance])
                << instance;
    }
}

// Both counts are the largest signed 32-bit value, far too many to store a word for each.
// MaxPerProc is still kept as read, and the words are found where their keys put them: word 9 in
// instance 0, word 1 in instance 255.
TEST_F(DSPResourceFileTest, AHugeInstanceCountIsBoundByTheStoredInstances)
{
    TCapturedFormatter log{u"-debug:0x2002"};
    const TDSPFunction* function =
        Read("[Huge]\r\nFunctionID=5\r\nDSPMask=1\r\nMaxPerProc=2147483647\r\nParamWords="
             "2147483647\r\nParamWord9=7\r\nParamWord1ID255=9\r\nParamWord10=1\r\n");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->MaxPerProc, 2147483647);
    EXPECT_EQ(function->GetDefaultParamWord(0, 9), 7u);
    EXPECT_EQ(function->GetDefaultParamWord(255, 1), 9u);
    EXPECT_EQ(function->GetDefaultParamWord(0, 1), 0u);
}

// Covers a comment line, blanks around the section name and the equals sign, keys in mixed case,
// hexadecimal values and an unknown key. If functionid or DSPMASK were not recognised, the lookup
// in Read would give null.
TEST_F(DSPResourceFileTest, KeysAndValuesAsTheReaderTakesThem)
{
    const TDSPFunction* function = Read("; a table of one\r\n"
                                        "  [ Mixed ]  \r\n"
                                        "PluginID = 0x1F\r\n"
                                        "functionid=5\r\n"
                                        "DSPMASK=0x01\r\n"
                                        "MemCode=abc\r\n"
                                        "MemData=-3\r\n"
                                        "HeapK=12\r\n"
                                        "Count=oops\r\n"
                                        "Unknown=9\r\n");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->Name, u"Mixed");
    EXPECT_EQ(function->PluginID, 0x1F);
    EXPECT_EQ(function->GetLabel(), u"(unknown)");
    EXPECT_EQ(function->Resource.GetMemCode(), 0);
    EXPECT_EQ(function->Resource.GetMemData(), 12) << "HeapK replaces MemData";
    EXPECT_EQ(function->Resource.GetCount(), 1) << "the key's default";
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 1u);

    // A section without keys still enters a function, under id 0 and mask 0, so the lookup inside
    // Read misses it.
    Read("[Empty]\r\n");
    const TDSPFunction* empty = TDSPFunctionsInfo::GetFunctionPtr(0, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetLabel(), u"(unknown)");
    EXPECT_EQ(empty->Resource.GetCount(), 1);
}

// Names match without regard to case, and a name that is unknown when its key is read leaves no
// gap. DefaultProc0 and DefaultProc3 thus land in places 0 and 1, both holding 1, the FunctionID
// given for First.
TEST_F(DSPResourceFileTest, CompositesNameOnlyEarlierSections)
{
    Read("[First]\r\nFunctionID=1\r\nDSPMask=1\r\n"
         "[Whole]\r\nFunctionID=5\r\nDSPMask=1\r\nDefaultProc0=first\r\nDefaultProc1=Later\r\n"
         "DefaultProc2=Nothing\r\nDefaultProc3=First\r\n"
         "[Later]\r\nFunctionID=2\r\nDSPMask=1\r\n");
    const TDSPFunction* whole = TDSPFunctionsInfo::GetFunctionPtr(5, 1);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->DefaultProcCount, 2);
    EXPECT_EQ(whole->DefaultProcs[0], 1);
    EXPECT_EQ(whole->DefaultProcs[1], 1);
}

// One and Two share id 5 and mask 1, so three sections leave two functions.
TEST_F(DSPResourceFileTest, TheLaterSectionOfOneKeyWins)
{
    TCapturedFormatter log{u"-debug:0x2006"};
    const TDSPFunction* function = Read("[One]\r\nFunctionID=5\r\nDSPMask=1\r\nLabel=First\r\n"
                                        "[Two]\r\nFunctionID=5\r\nDSPMask=1\r\nLabel=Second\r\n"
                                        "[Three]\r\nFunctionID=6\r\nDSPMask=1\r\n"
                                        "DefaultProc0=One\r\nDefaultProc1=Two\r\n");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->GetLabel(), u"Second");
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 2u);
    EXPECT_EQ(log.TailsFrom("DSPFct:ReadIni").size(), 3u);
    // The replaced record is no longer there to be named.
    const TDSPFunction* three = TDSPFunctionsInfo::GetFunctionPtr(6, 1);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->DefaultProcCount, 1);
}

TEST_F(DSPResourceFileTest, LabelsInEitherEncoding)
{
    // The first spelling is the lone byte 0xB0, which is not valid UTF-8, and the second is the
    // UTF-8 pair for the same character. The blank after the escape is needed in C++, where a
    // directly following F would count as another hex digit.
    const std::string encodings[] = {"Label= 90\xB0 Filter\r\n", "Label= 90\xC2\xB0 Filter\r\n"};
    for (const std::string& label : encodings) {
        const TDSPFunction* function = Read("[Filter]\r\nFunctionID=5\r\nDSPMask=1\r\n" + label);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->GetLabel(), u"90\u00B0 Filter");
    }
}

TEST_F(DSPResourceFileTest, AFileReplacesTheTableAndAFolderIsLogged)
{
    Read("[One]\r\nFunctionID=5\r\nDSPMask=1\r\n");
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 1u);
    Read("[A]\r\nFunctionID=7\r\nDSPMask=1\r\n[B]\r\nFunctionID=8\r\nDSPMask=1\r\n");
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 2u);
    EXPECT_EQ(TDSPFunctionsInfo::GetFunctionPtr(5, 1), nullptr);

    // The file has to go first, because a folder cannot be created under a name already in use.
    std::filesystem::remove("DSPResource.ini");
    std::filesystem::create_directory("DSPResource.ini");
    TCapturedFormatter log{u"-debug:0x2002"};
    TDSPFunctionsInfo::ReadIniFile();
    // A folder has no text to read, so these 52 functions come from elsewhere than the file.
    EXPECT_EQ(TDSPFunctionsInfo::GetCount(), 52u);
    EXPECT_EQ(log.LinesWith(u"DSPResource.ini").size(), 1u);
}

}  // namespace
