/*
 * Checks a chain of fixed DSP functions: how a function's type decides its parameter words and
 * displayed name, and how the chain handles signal ranges, source, copying and storage. A test
 * appends a chain to an audio object, inserts functions at its end and sets their type, the step
 * after which the words are there to compare. Typing a function depends on the device's fitter, so
 * the fixture puts a test fitter in place first. The table of function descriptions is static, so
 * it is loaded and cleared around each test.
 */
#include "../Dsp/DSPTestFitter.h"
#include "AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Audio/FixedProcFct.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;
using TWords = std::vector<std::uint32_t>;
using TIDs = std::vector<std::uint32_t>;

using TFixedProcTestFitter = Testing::TTestDSPFitter;

class FixedProcTest : public AudioFixture
{
protected:
    // The base fixture is built first, so Audio and its device already exist when this constructor
    // and the Fitter member use them.
    FixedProcTest()
    {
        Dspfunctions_ns::TDSPFunctionsInfo::ReadIniFile();
        // The device's own fitter steps aside for the stand-in.
        (void)Device().GetDSPFitter()->SetID(0xFFFF, 0);
    }
    // A test may add entries to the static table; without the clearing they would still be there
    // for the next test in the same process.
    ~FixedProcTest() override { Dspfunctions_ns::TDSPFunctionsInfo::Clear(); }

    IBaseDevice& Device() { return *Audio.GetDevice(); }

    TFixedProc& NewChain(TAudio& audio)
    {
        // The cast also yields null when the appended object has another type, so a wrong list
        // ends in an exception here and not in a bad reference later.
        auto* chain = dynamic_cast<TFixedProc*>(&Append(*audio.GetFixedProcs()));
        if (!chain)
            throw std::runtime_error("no fixed processing");
        return *chain;
    }

    // The type is set only after the insertion, because a function outside a device keeps empty
    // words when it is typed.
    static TFixedProcFct& AddFunction(TFixedProc& chain, unsigned char type)
    {
        auto* function =
            dynamic_cast<TFixedProcFct*>(chain.GetFcts()->AsVector()->Insert(Bo_ns::END));
        if (!function)
            throw std::runtime_error("no chain function");
        (void)function->SetPropertyValue(TFixedProcFct::TypeName, Bo_ns::TQXMPropertyData(type));
        return *function;
    }

    // Returns a copy, so a result taken earlier does not follow a later change of the function's
    // type.
    static TWords WordsOf(TFixedProcFct& function)
    {
        TWords words;
        for (std::uint32_t index = 0; index < function.GetParams()->Size(); ++index)
            words.push_back((*function.GetParams())[index]);
        return words;
    }

    // Member initialisers run before the constructor body, so this fitter is already built on the
    // device when the body renumbers the device's own one. Tests can change its Mask to alter what
    // it knows.
    TFixedProcTestFitter Fitter{Device().AsQVO()->AsBO(), 4};
};

TEST_F(FixedProcTest, EachInstanceOfATypeTakesItsOwnDefaults)
{
    TFixedProc& chain = NewChain(Audio);
    TFixedProcFct& first = AddFunction(chain, 10);
    // The function of another type in between shows that the instance index counts per type: the
    // third function gets 1, not 2.
    TFixedProcFct& limiter = AddFunction(chain, 12);
    TFixedProcFct& second = AddFunction(chain, 10);
    EXPECT_EQ(first.GetInstanceIndex(), 0u);
    EXPECT_EQ(limiter.GetInstanceIndex(), 0u);
    EXPECT_EQ(second.GetInstanceIndex(), 1u);
    EXPECT_EQ(WordsOf(first), TWords{0x100500FA});
    EXPECT_EQ(WordsOf(limiter), TWords{0x00000614});
    // The two words of type 10 differ only in their low 16 bits, 0x00FA against 0x01F4, so the
    // second instance cannot simply have repeated the defaults of the first.
    EXPECT_EQ(WordsOf(second), TWords{0x100501F4});
    EXPECT_EQ(chain.CountFunctionsOfType(10), 2);
    EXPECT_EQ(chain.CountFunctionsOfType(12), 1);
    EXPECT_EQ(chain.GetProcType(), 10u);
    // Shown by the label of the device's own DSP kind, which the program constants give as 1.
    EXPECT_EQ(second.GetPropertyText(TFixedProcFct::TypeName, nullptr, u""), u"(unknown)");
    // The table entry is added after the function got its type. The function itself is not touched
    // again, so the changed text shows that the label is looked up when the text is asked for.
    Dspfunctions_ns::TDSPFunction studio;
    studio.FunctionID = 10;
    studio.DSPMask = 1;
    studio.Label.SetText(u"Studio EQ");
    Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(studio);
    EXPECT_EQ(second.GetPropertyText(TFixedProcFct::TypeName, nullptr, u""), u"Studio EQ");
    EXPECT_EQ(chain.GetFirstElementName(true, false), u"Studio EQ");
}

TEST_F(FixedProcTest, TheLoudnessAGCTakesTheDevicesLevel)
{
    auto* device = dynamic_cast<TQVObject*>(&Device());
    ASSERT_NE(device, nullptr);
    // The level has to be on the device before the function is typed, since the words are filled
    // at that moment.
    ASSERT_GE(
        device->SetPropertyValue(u"LevelR128", Bo_ns::TQXMPropertyData(static_cast<char>(0x3F))),
        0);
    TFixedProcFct& agc = AddFunction(NewChain(Audio), 47);
    const TWords words = WordsOf(agc);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0] & 0x003F0000u, 0x003F0000u);
    // The level replaces six bits and leaves the rest. The default 0x10F7E9CB holds 0x37 in bits
    // 16 to 21; with 0x3F there the whole word becomes 0x10FFE9CB.
    EXPECT_EQ(words[0] & ~0x003F0000u, 0x10F7E9CBu & ~0x003F0000u);
}

TEST_F(FixedProcTest, ATypeWithoutFunctionEmptiesTheWords)
{
    TFixedProcFct& function = AddFunction(NewChain(Audio), 10);
    // Starting with one word makes the later emptiness a result of the type change and not of a
    // function that never had words.
    ASSERT_EQ(WordsOf(function).size(), 1u);
    (void)function.SetPropertyValue(TFixedProcFct::TypeName,
                                    Bo_ns::TQXMPropertyData(static_cast<unsigned char>(255)));
    EXPECT_TRUE(WordsOf(function).empty());
    EXPECT_EQ(function.GetPropertyText(TFixedProcFct::TypeName, nullptr, u""), u"(unknown)");

    // Outside a device only the property changes.
    TFixedProcFct loose(nullptr, 0);
    (void)loose.SetPropertyValue(TFixedProcFct::TypeName,
                                 Bo_ns::TQXMPropertyData(static_cast<unsigned char>(10)));
    EXPECT_EQ(loose.GetType(), 10);
    EXPECT_TRUE(WordsOf(loose).empty());
    EXPECT_EQ(loose.GetInstanceIndex(), 0u);

    // A fitter that knows no DSP type leaves the words empty.
    Fitter.Mask = 0;
    (void)function.SetPropertyValue(TFixedProcFct::TypeName,
                                    Bo_ns::TQXMPropertyData(static_cast<unsigned char>(10)));
    EXPECT_TRUE(WordsOf(function).empty());
}

TEST_F(FixedProcTest, ANewChainIsAStereoPairInAndOut)
{
    TFixedProc& chain = NewChain(Audio);
    EXPECT_EQ(chain.GetTypeText(), u"FP");
    EXPECT_TRUE(chain.IsStereo());
    ASSERT_EQ(chain.GetProviderCount(), 2u);
    // Provider 0 is the input range and provider 1 the output range; other tests rely on this
    // order when they take provider 1 as a source.
    for (std::uint32_t index = 0; index < 2; ++index) {
        const IAudioIDProvider* range = chain.GetProvider(index);
        EXPECT_EQ(range->GetKind(), 13u);
        EXPECT_EQ(range->GetFormat(), 1u);
        EXPECT_EQ(range->GetCount(), 2u);
        EXPECT_EQ(range->IsOutput(), index == 1);
    }
    // Turning stereo off keeps both ranges but changes their format from 1 to 0. The providers are
    // asked for again afterwards, so the test holds no pointer across the change.
    ASSERT_GE(
        chain.SetPropertyValue(u"Stereo", Bo_ns::TQXMPropertyData(static_cast<unsigned char>(0))),
        0);
    EXPECT_FALSE(chain.IsStereo());
    ASSERT_EQ(chain.GetProviderCount(), 2u);
    EXPECT_EQ(chain.GetProvider(0)->GetFormat(), 0u);
    EXPECT_EQ(chain.GetProvider(1)->GetFormat(), 0u);
    chain.Reset();
    EXPECT_EQ(chain.GetProviderCount(), 0u);
}

TEST_F(FixedProcTest, AStereoSourceFeedsFromItsFirstSignal)
{
    TFixedProc& feeding = NewChain(Audio);
    TFixedProc& chain = NewChain(Audio);
    // This is the second signal of the feeding chain's output pair. If the pair starts at address
    // A, the source is set to A + 1, yet the chain must end up on subchannel 0, the signal at A.
    const std::uint32_t second = feeding.GetProvider(1)->GetDataAddr() + 1;
    ASSERT_GE(chain.SetPropertyValue(u"Source",
                                     Bo_ns::TQXMPropertyData(static_cast<unsigned int>(second))),
              0);
    ASSERT_NE(chain.GetSource(), nullptr);
    EXPECT_EQ(chain.GetSource()->GetSubChannel(), 0u);
}

TEST_F(FixedProcTest, AssignCopiesTheSourceOnlyWithinOneDevice)
{
    TFixedProc& from = NewChain(Audio);
    AddFunction(from, 10);
    AddFunction(from, 12);
    (void)from.SetLabel(u"Voice");
    (void)from.SetPropertyValue(u"Save", Bo_ns::TQXMPropertyData(static_cast<unsigned char>(1)));
    // The source is the output of a further chain on the same audio object, so its address has a
    // meaning only within that device.
    const std::uint32_t source = NewChain(Audio).GetProvider(1)->GetDataAddr();
    ASSERT_GE(from.SetPropertyValue(u"Source",
                                    Bo_ns::TQXMPropertyData(static_cast<unsigned int>(source))),
              0);

    TFixedProc& same = NewChain(Audio);
    ASSERT_TRUE(same.Assign(from));
    EXPECT_EQ(same.GetPropertyText(u"Source", nullptr, u""),
              from.GetPropertyText(u"Source", nullptr, u""));

    TFixedProc& other = NewChain(Target);
    // Taken before the assignment, because the expected result is that the target's source text
    // stays as it was.
    const Platform::UString before = other.GetPropertyText(u"Source", nullptr, u"");
    ASSERT_TRUE(other.Assign(from));
    EXPECT_EQ(other.GetPropertyText(u"Source", nullptr, u""), before);
    EXPECT_EQ(other.GetLabelValue()->GetText(), u"Voice");
    EXPECT_EQ(other.GetPropertyText(u"Save", nullptr, u""), u"1");
    ASSERT_EQ(other.GetFcts()->AsVector()->Size(), 2u);
    // Index 1 is the second function, so this also checks that the order of the functions survives
    // the copy.
    auto* copied = dynamic_cast<TFixedProcFct*>(other.GetFcts()->AsVector()->GetByIndex(1));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetType(), 12);
    EXPECT_EQ(WordsOf(*copied), TWords{0x00000614});
    // A list is not a chain, and the assignment reports that with false.
    EXPECT_FALSE(other.Assign(*Audio.GetFixedProcs()->AsVector()));
}

}  // namespace

namespace {

TEST_F(FixedProcTest, TheChainWritesWhatItHolds)
{
    TFixedProc& chain = NewChain(Audio);
    // Block 2 holds the chain's functions and appears only when there is one. Block 128 is dropped
    // when only values are written, which the next check shows.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(chain, Bo_ns::bffNoHeader)), (TIDs{1, 128}))
        << "an empty chain leaves its functions out";
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(chain, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TIDs{1}));
    TFixedProcFct& function = AddFunction(chain, 10);
    (void)function.SetPropertyValue(TFixedProcFct::TypeName,
                                    Bo_ns::TQXMPropertyData(static_cast<unsigned char>(255)));
    // A function without words is the case of interest here: unlike the empty chain, it still
    // writes its block 2.
    ASSERT_TRUE(WordsOf(function).empty());
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(function, Bo_ns::bffNoHeader)), (TIDs{1, 2}))
        << "the words are written also when there are none";
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(chain, Bo_ns::bffNoHeader)), (TIDs{1, 2, 128}));

    (void)function.SetPropertyValue(TFixedProcFct::TypeName,
                                    Bo_ns::TQXMPropertyData(static_cast<unsigned char>(12)));
    // The function was given type 12 again just before, so the image carries a word that can be
    // compared after reading. It goes to a chain of the other audio object.
    const Testing::TBytes bytes = Write(chain);
    TFixedProc& read = NewChain(Target);
    ASSERT_TRUE(Bo_ns::IsFilterSuccess(Read(bytes, read)));
    ASSERT_EQ(read.GetFcts()->AsVector()->Size(), 1u);
    auto* copy = dynamic_cast<TFixedProcFct*>(read.GetFcts()->AsVector()->GetByIndex(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), 12);
    EXPECT_EQ(WordsOf(*copy), TWords{0x00000614});
}

}  // namespace
