/*
 * Pins the text of the connection chart, the outside steps it asks for, and what those steps do on
 * the platform. A fixture adds fake units and their connections to a THWFitter, optionally runs
 * DoFit, then calls WriteDeviceTreeGraph with a switch for resource values and an index for the
 * picture name. In the first two fixtures a recorder registered through SetDeviceTreeChartOutput
 * takes the graph text and the steps; the last fixture unregisters it, so the real file, renderer,
 * wait and viewer run. Units, filters and command line must be in place before the call that reads
 * them, and the global output, command line and PATH are put back by destructors.
 */
#include "FitTestSupport.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Fitting/DeviceTreeGraph.h>
#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Shell.h>
#include <Platform/Threads/Event.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/RecordingLauncher.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The connection chart's graph text, compared with texts written out from its formats, and
// the steps it asks of its output.

namespace {

namespace fs = std::filesystem;

using FitTesting::TFakeUnit;
using Hwinfo_ns::THWFitter;
using Platform::UString;

// Part types of the compiled-in test data. The port numbers given to Link below belong to these
// types, for example port 3 of the frame is its first slot.
constexpr std::uint32_t FrameType = 50;
constexpr std::uint32_t SupplyType = 51;
constexpr std::uint32_t CardType = 52;

// Ends with a line break, so the further one that follows the nodes shows up as an empty line even
// when there are no nodes.
const std::string Header = "digraph { headlabel=\"Connection and resource distribution chart\"\n"
                           "remincross=\"true\"\n"
                           "ranksep=\"2.5\"\n";

// Records the chart's outside steps; the start answers as told.
class TRecordingChartOutput : public Hwinfo_ns::IDeviceTreeChartOutput
{
public:
    // The registration is global and holds this object's address, so the destructor has to take it
    // back before the address goes stale. Copying is deleted for the same reason: a copy would not
    // be the registered object, yet its destructor would still clear the registration.
    TRecordingChartOutput() { Hwinfo_ns::SetDeviceTreeChartOutput(this); }
    ~TRecordingChartOutput() override { Hwinfo_ns::SetDeviceTreeChartOutput(nullptr); }
    TRecordingChartOutput(const TRecordingChartOutput&) = delete;
    TRecordingChartOutput& operator=(const TRecordingChartOutput&) = delete;

    void WriteGraph(const UString& fileName, const UString& text) override
    {
        // Steps keeps the whole sequence across several charts, while Text holds just the latest
        // graph, since a second chart overwrites it.
        Steps.push_back("write " + Platform::UStringToUtf8(fileName));
        Text = Platform::UStringToUtf8(text);
    }
    std::intptr_t StartRenderer(const UString& parameters) override
    {
        // The answer decides how the chart goes on: with the default 42 it waits and opens the
        // picture, with 2 it reports a failure and stops.
        Steps.push_back("start " + Platform::UStringToUtf8(parameters));
        return StartAnswer;
    }
    // Returns at once, so a chart costs the test no real time; the 3000 ms asked for are checked
    // as text.
    void Wait(std::uint32_t ms) override { Steps.push_back("wait " + std::to_string(ms)); }
    void OpenPicture(const UString& fileName) override
    {
        Steps.push_back("open " + Platform::UStringToUtf8(fileName));
    }

    std::vector<std::string> Steps;
    std::string Text;
    std::intptr_t StartAnswer = 42;
};

// Devices of the fixture's fit parts: a frame (1) fed by both outputs of a supply (2), and a
// card (3) in the frame's first slot.
class DeviceTreeGraphTest : public FitTesting::THWFitTest
{
protected:
    // The shift turns the number of the source into a mask with that one bit set, so the database
    // is built from the compiled-in data alone.
    DeviceTreeGraphTest()
        : THWFitTest(1u << Hwinfo_ns::hsrcCompiledIn)
    {}
    // One test here sets -ANIMATEFIT. Without this reset the switch would still be on the command
    // line for fitters made by later tests.
    ~DeviceTreeGraphTest() override { Platform::SetCommandLine(std::vector<UString>{}); }

    TFakeUnit& Unit(std::uint32_t id, std::uint32_t type, const char16_t* name)
    {
        TFakeUnit& unit = AddUnit(id, type, name);
        // The distance appears in the node as D=0 for the frame and D=1 for the others. Mode 2 is
        // the one in which the supply has its two outputs, so it is set before the part goes to
        // the fitter.
        unit.Distance = type == FrameType ? 0 : 1;
        if (type == SupplyType)
            unit.Mode = 2;
        Fitter->AddPart(&unit);
        return unit;
    }
    void Link(TFakeUnit& a, std::uint32_t portA, TFakeUnit& b, std::uint32_t portB)
    {
        // The order of the ends shows in the graph: a becomes the tail and b the head.
        // Link(supply, 1, frame, 1) is thus written as 2 -> 1 with the supply's port text as
        // taillabel and the frame's as headlabel.
        const Hwinfo_ns::THWConfigConnect connect(&a, &b, portA, portB);
        Fitter->AddConnection(&connect);
    }
    void Device(const char16_t* cardName = u"Card")
    {
        // The units are added before the links that refer to them, and the order of the calls is
        // the order in which nodes and edges are expected in the text.
        TFakeUnit& frame = Unit(1, FrameType, u"Frame");
        TFakeUnit& supply = Unit(2, SupplyType, u"Supply");
        TFakeUnit& card = Unit(3, CardType, cardName);
        Link(supply, 1, frame, 1);
        Link(supply, 2, frame, 2);
        Link(card, 1, frame, 3);
    }

    // Only the part of the id is traced.
    void TraceOnly(std::int32_t partID)
    {
        Bo_ns::TObjectsList parts;
        parts.Add(Bo_ns::TListObject(partID, u"", 0));
        // The first list filters resources and stays null here; the second one filters parts.
        Fitter->SetTraceFilters(nullptr, &parts);
    }

    // Declared before the fitter, so it is registered before a fitter exists and is destroyed
    // after the fitter has gone.
    TRecordingChartOutput Output;
    // The fitter goes before the units its parts refer to.
    std::unique_ptr<THWFitter> Fitter = std::make_unique<THWFitter>(nullptr);
};

TEST_F(DeviceTreeGraphTest, AnEmptyFitterWritesTheHeaderAnEmptyLineAndTheEnd)
{
    // No part is needed for a full run: the graph is still written, rendered, waited for and
    // opened. Index 0 gives tree0.svg.
    Fitter->WriteDeviceTreeGraph(true, 0);
    EXPECT_EQ(Output.Text, Header + "\n}\n");
    EXPECT_EQ(Output.Steps,
              (std::vector<std::string>{"write DeviceTree.txt",
                                        "start DeviceTree.txt -Gcharset=latin1 -Tsvg -otree0.svg",
                                        "wait 3000", "open tree0.svg"}));
}

TEST_F(DeviceTreeGraphTest, PartsAndConnectionsWithoutResources)
{
    Device();
    // With false the nodes end after the name line, with no dashed separator and no values, and
    // the edges carry an empty label.
    Fitter->WriteDeviceTreeGraph(false, 2);
    EXPECT_EQ(Output.Text, Header
                               + "1 [label=\"\\nUnit1\\n1 Frame (D=0)\\n\" shape=\"box\"]\n"
                                 "2 [label=\"\\nUnit2\\n2 Supply (D=1)\\n\" shape=\"box\"]\n"
                                 "3 [label=\"\\nUnit3\\n3 Card (D=1)\\n\" shape=\"box\"]\n"
                                 "\n"
                                 "  2 -> 1 [taillabel=\"Out A\" headlabel=\"Supply A\" label=\"\" "
                                 "color=\"#000000\" dir=\"none\" style=\"solid\"]\n"
                                 "  2 -> 1 [taillabel=\"Out B\" headlabel=\"Supply B\" label=\"\" "
                                 "color=\"#000000\" dir=\"none\" style=\"solid\"]\n"
                                 "  3 -> 1 [taillabel=\"Bus\" headlabel=\"Slot 1\" label=\"\" "
                                 "color=\"#000000\" dir=\"none\" style=\"solid\"]\n"
                                 "}\n");
    // The picture asked for has the index; the one opened is always the first.
    EXPECT_EQ(Output.Steps,
              (std::vector<std::string>{"write DeviceTree.txt",
                                        "start DeviceTree.txt -Gcharset=latin1 -Tsvg -otree2.svg",
                                        "wait 3000", "open tree0.svg"}));
}

TEST_F(DeviceTreeGraphTest, OnlyTracedPartsAndTheConnectionsTouchingThem)
{
    Device();
    // An edge stays when one of its ends is traced. Here 3 -> 1 stays because of the card, while
    // both 2 -> 1 edges go, as neither the supply nor the frame is traced.
    TraceOnly(3);
    Fitter->WriteDeviceTreeGraph(false, 0);
    // The frame's node is left out, the card's connection to it is not.
    EXPECT_EQ(Output.Text, Header
                               + "3 [label=\"\\nUnit3\\n3 Card (D=1)\\n\" shape=\"box\"]\n"
                                 "\n"
                                 "  3 -> 1 [taillabel=\"Bus\" headlabel=\"Slot 1\" label=\"\" "
                                 "color=\"#000000\" dir=\"none\" style=\"solid\"]\n"
                                 "}\n");
}

TEST_F(DeviceTreeGraphTest, ASwitchedOffConnectionIsDotted)
{
    Device();
    // Without scenarios the second connection of each redundant pair is switched off.
    (void)Fitter->DoFit(false);
    // Tracing the supply keeps both edges of the pair and drops the card's, so the two styles
    // stand next to each other: Out A remains solid and Out B turns dotted.
    TraceOnly(2);
    Fitter->WriteDeviceTreeGraph(false, 0);
    EXPECT_EQ(Output.Text, Header
                               + "2 [label=\"\\nUnit2\\n2 Supply (D=1)\\n\" shape=\"box\"]\n"
                                 "\n"
                                 "  2 -> 1 [taillabel=\"Out A\" headlabel=\"Supply A\" label=\"\" "
                                 "color=\"#000000\" dir=\"none\" style=\"solid\"]\n"
                                 "  2 -> 1 [taillabel=\"Out B\" headlabel=\"Supply B\" label=\"\" "
                                 "color=\"#000000\" dir=\"none\" style=\"dotted\"]\n"
                                 "}\n");
}

TEST_F(DeviceTreeGraphTest, QuotesAndBackslashesInNamesAreEscaped)
{
    // A name that would end its label and add an attribute reading a local file.
    Device(u"Card\" image=\"/etc/x\\");
    TraceOnly(3);
    Fitter->WriteDeviceTreeGraph(false, 0);
    // Both quotes of the name gain a backslash and its last backslash is doubled, so the label
    // ends where the chart ends it. The \n sequences around the name are the graph language's own
    // line breaks and must stay single, which is why the names are quoted and not the finished
    // label.
    EXPECT_EQ(Output.Text, Header
                               + "3 [label=\"\\nUnit3\\n3 Card\\\" image=\\\"/etc/x\\\\ (D=1)\\n\" "
                                 "shape=\"box\"]\n"
                                 "\n"
                                 "  3 -> 1 [taillabel=\"Bus\" headlabel=\"Slot 1\" label=\"\" "
                                 "color=\"#000000\" dir=\"none\" style=\"solid\"]\n"
                                 "}\n");
    struct TCase
    {
        UString Text;
        UString Quoted;
    };
    // The last case shows that a character is escaped once: a backslash and a quote, two
    // characters, become four. Escaping quotes first and backslashes in a second pass would double
    // the backslashes just added.
    const TCase cases[] = {
        {u"", u""},       {u"plain é", u"plain é"}, {u"a\"b", u"a\\\"b"},
        {u"\\", u"\\\\"}, {u"\\\"", u"\\\\\\\""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Hwinfo_ns::QuoteGraphText(c.Text), c.Quoted) << Platform::UStringToUtf8(c.Text);
}

TEST_F(DeviceTreeGraphTest, AFailedStartWritesTheConsoleLineAndOpensNothing)
{
    // A low answer counts as a failed start. The graph file is already written by then, so the
    // steps end after the start, with no wait and no picture.
    Output.StartAnswer = 2;
    // Capturing has to begin before the call, because the message goes straight to standard
    // output.
    testing::internal::CaptureStdout();
    Fitter->WriteDeviceTreeGraph(true, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "could not create dot file for image!\n");
    EXPECT_EQ(Output.Steps, (std::vector<std::string>{
                                "write DeviceTree.txt",
                                "start DeviceTree.txt -Gcharset=latin1 -Tsvg -otree1.svg"}));
}

TEST_F(DeviceTreeGraphTest, AnAnimatedFitChartsBeforeEveryRoundAndAfterTheLast)
{
    // The fitter takes the switch from the command line when it is constructed. The one the
    // fixture made came too early, so it is replaced after the command line is set and before any
    // unit is added.
    Platform::SetCommandLine({u"quorvel", u"-ANIMATEFIT"});
    Fitter = std::make_unique<THWFitter>(nullptr);
    ASSERT_TRUE(Fitter->GetAnimateFit());
    Device();
    // With a panel box at the frame the values need three rounds to settle.
    TFakeUnit& panels = Unit(4, 53, u"Panels");
    // Units[0] is the frame, the first unit that Device() added, and 5 is its port for a panel
    // box.
    Link(panels, 1, *Units[0], 5);
    // The formatter must exist before the fit, since the rounds are counted from the log lines it
    // captures.
    TCapturedFormatter log{u"-debug:0x8000005"};
    (void)Fitter->DoFit(false);
    const std::size_t rounds = log.TailsFrom("Fitting Round").size();
    ASSERT_EQ(rounds, 3u);
    std::vector<std::string> expected;
    // The bound is inclusive because of the chart after the last round: 3 rounds give indexes 0 to
    // 3, four charts and 16 steps. The rendered name counts up while the opened one stays
    // tree0.svg.
    for (std::size_t index = 0; index <= rounds; ++index) {
        expected.push_back("write DeviceTree.txt");
        expected.push_back("start DeviceTree.txt -Gcharset=latin1 -Tsvg -otree"
                           + std::to_string(index) + ".svg");
        expected.push_back("wait 3000");
        expected.push_back("open tree0.svg");
    }
    EXPECT_EQ(Output.Steps, expected);
}

// A supply and a card of parts made here: values of every kind of text, resources ignored or
// not traced, and a port resource that gives no capacity.
class DeviceTreeValuesTest : public FitTesting::THWFitTest
{
protected:
    DeviceTreeValuesTest()
    {
        // The parts, with their blocks, ports and resources, are declared before the units and the
        // connection that refer to types 61 and 60.
        Hwinfo_ns::THWFctBlock& card = Block(AddPart(61, 2));
        AddResource(card.GetResourceVector(), u"RESOURCE.POWER", -6);
        // The condition names a resource that nothing here declares, so it cannot be decided, and
        // the chart shows the value as a question mark.
        AddResource(card.GetResourceVector(), u"RESOURCE.HOLD", 1, u"$NOTKNOWN GT 0");
        AddResource(card.GetResourceVector(), u"RESOURCE.IGNORED", 3);
        AddResource(card.GetResourceVector(), u"RESOURCE.UNTRACED", 4);
        AddResource(card.GetConsts(), u"RESOURCE.NADEF", Bo_ns::VALUE_NOT_APPLICABLE);
        AddResource(card.GetConsts(), u"RESOURCE.EMPTYDEF", Bo_ns::VALUE_EMPTY);
        Hwinfo_ns::THWInterface& in = AddPort(card, 1, u"In");
        AddResource(in.GetResourceVector(), u"RESOURCE.POWER", 8);
        // Not applicable at this port and at the supply's port too, so the connection gets no
        // capacity for it and its label leaves it out even when it is traced.
        AddResource(in.GetResourceVector(), u"RESOURCE.NACAP", Bo_ns::VALUE_NOT_APPLICABLE);
        Hwinfo_ns::THWFctBlock& supply = Block(AddPart(60, 1));
        AddResource(supply.GetResourceVector(), u"RESOURCE.POWER", 10);
        Hwinfo_ns::THWInterface& out = AddPort(supply, 1, u"Out");
        AddResource(out.GetResourceVector(), u"RESOURCE.POWER", 8);
        AddResource(out.GetResourceVector(), u"RESOURCE.NACAP", Bo_ns::VALUE_NOT_APPLICABLE);
        TFakeUnit& cardUnit = AddUnit(3, 61, u"Card");
        TFakeUnit& supplyUnit = AddUnit(1, 60, u"Supply");
        cardUnit.Distance = 1;
        // The supply goes in first although its unit was made second; its node is expected first
        // as well. Its distance is left as it was made and shows as D=0.
        Fitter->AddPart(&supplyUnit);
        Fitter->AddPart(&cardUnit);
        // The card is the first end, so the edge runs from 3 to 1 with In at the tail and Out at
        // the head, against the direction in which the power flows.
        const Hwinfo_ns::THWConfigConnect connect(&cardUnit, &supplyUnit, 1, 1);
        Fitter->AddConnection(&connect);
    }

    void Trace(std::initializer_list<const char16_t*> names)
    {
        // Fills the resource filter and leaves the part filter null. An empty list does not hide
        // everything: it lets all resources through, which the second half of the next test relies
        // on.
        Bo_ns::TObjectsList traced;
        for (const char16_t* name : names)
            traced.Add(Bo_ns::TListObject(name));
        Fitter->SetTraceFilters(&traced, nullptr);
    }

    TRecordingChartOutput Output;
    std::unique_ptr<THWFitter> Fitter = std::make_unique<THWFitter>(nullptr);
};

TEST_F(DeviceTreeValuesTest, ValuesAndCapacitiesInAscendingIdOrder)
{
    Bo_ns::TObjectsList ignored;
    // This resource is ignored here and traced in the next call, yet it is missing from the
    // expected text: ignoring wins over tracing. RESOURCE.UNTRACED is missing for the other
    // reason, as the filter does not name it.
    ignored.Add(Bo_ns::TListObject(u"RESOURCE.IGNORED"));
    Fitter->SetIgnoredResources(&ignored);
    Trace({u"RESOURCE.POWER", u"RESOURCE.HOLD", u"RESOURCE.IGNORED", u"RESOURCE.NADEF",
           u"RESOURCE.EMPTYDEF", u"RESOURCE.NACAP"});
    (void)Fitter->DoFit(false);
    Fitter->WriteDeviceTreeGraph(true, 0);
    // Ids: NADEF 0x..., EMPTYDEF, HOLD, POWER ascending; the carried power counts at the card.
    ASSERT_LT(Id(u"RESOURCE.NADEF"), Id(u"RESOURCE.EMPTYDEF"));
    ASSERT_LT(Id(u"RESOURCE.EMPTYDEF"), Id(u"RESOURCE.HOLD"));
    ASSERT_LT(Id(u"RESOURCE.HOLD"), Id(u"RESOURCE.POWER"));
    // The card's node shows the kinds of value side by side: a slash for not applicable, nothing
    // after the equals sign for empty, a question mark for the undecided condition, and the plain
    // number. Both ports state a power of 8, which gives the 8/8 on the edge.
    EXPECT_EQ(Output.Text,
              Header
                  + "1 [label=\"\\nUnit1\\n1 Supply (D=0)\\n------\\nRESOURCE.POWER=10\\n\" "
                    "shape=\"box\"]\n"
                    "3 [label=\"\\nUnit3\\n3 Card (D=1)\\n------\\nRESOURCE.NADEF=/\\n"
                    "RESOURCE.EMPTYDEF=\\nRESOURCE.HOLD=?\\nRESOURCE.POWER=10\\n\" "
                    "shape=\"box\"]\n"
                    "\n"
                    "  3 -> 1 [taillabel=\"In\" headlabel=\"Out\" label=\"RESOURCE.POWER=8/8\\n\" "
                    "color=\"#000000\" dir=\"none\" style=\"solid\"]\n"
                    "}\n");

    // The same fit with every resource traced and none ignored shows those left out above.
    Fitter->SetIgnoredResources(nullptr);
    // The filters are changed without a new fit, so they act when the chart is written and not on
    // the fitted values.
    Trace({});
    Fitter->WriteDeviceTreeGraph(true, 0);
    // Looks for the name and the equals sign alone; the value is left open.
    EXPECT_NE(Output.Text.find("RESOURCE.UNTRACED="), std::string::npos);
}

// A resource with a text in the database's language shows that text, escaped like every
// label; one without keeps its name.
TEST_F(DeviceTreeValuesTest, ResourcesShowTheirLanguageText)
{
    // Insert returns a more general type, hence the checked cast. Power gets a text that contains
    // quotes and HOLD gets none, so one chart covers the escaped text and the fallback to the
    // name.
    auto* list =
        dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().Insert(Bo_ns::END));
    ASSERT_NE(list, nullptr);
    list->SetLanguage(u"English");
    list->SetString(u"RESOURCE.POWER", u"Power \"W\"");
    Trace({u"RESOURCE.POWER", u"RESOURCE.HOLD"});
    (void)Fitter->DoFit(false);
    Fitter->WriteDeviceTreeGraph(true, 0);
    // HOLD still stands before the power, although the shown text "Power" would sort first: the
    // order follows the ids, not the texts.
    EXPECT_EQ(Output.Text,
              Header
                  + "1 [label=\"\\nUnit1\\n1 Supply (D=0)\\n------\\nPower \\\"W\\\"=10\\n\" "
                    "shape=\"box\"]\n"
                    "3 [label=\"\\nUnit3\\n3 Card (D=1)\\n------\\nRESOURCE.HOLD=?\\n"
                    "Power \\\"W\\\"=10\\n\" shape=\"box\"]\n"
                    "\n"
                    "  3 -> 1 [taillabel=\"In\" headlabel=\"Out\" "
                    "label=\"Power \\\"W\\\"=8/8\\n\" "
                    "color=\"#000000\" dir=\"none\" style=\"solid\"]\n"
                    "}\n");
}

std::string ReadFile(const std::string& name)
{
    // Binary mode keeps the bytes as written, which the comparison of a Latin-1 file needs. A file
    // that cannot be opened reads as an empty string.
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search goes on one character after a hit, so overlapping hits count too: "aa" is found
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The absolute path of the program in the absolute folders of PATH; empty when it is none.
std::string FindInPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    // An unset PATH is treated like an empty one: there are no folders, and the result is empty.
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // Empty and relative entries depend on the working directory and could not give an
        // absolute path.
        if (folder.empty() || folder.front() != '/')
            continue;
        const fs::path candidate = fs::path(folder) / program;
        // With the error code, a folder that does not exist or cannot be read makes the check
        // false instead of throwing. The first executable file found wins, as in a shell.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)
            && (fs::status(candidate, error).permissions() & fs::perms::owner_exec)
                   != fs::perms::none)
            return candidate.string();
    }
    return {};
}

// The chart's real outside steps: the file in the working directory (the test's folder), the
// renderer and the viewer through the platform's shell, the wait on the time source.
class DeviceTreeChartOutputTest : public DeviceTreeGraphTest
{
protected:
    DeviceTreeChartOutputTest()
    {
        // The base fixture has just registered its recorder. Passing null takes it out again, so
        // the chart uses its real output and the inherited Output stays empty.
        Hwinfo_ns::SetDeviceTreeChartOutput(nullptr);
        // The optional keeps an unset PATH apart from an empty one, and the destructor restores a
        // value that existed.
        if (const char* path = std::getenv("PATH"))
            FSavedPath = path;
    }
    ~DeviceTreeChartOutputTest() override
    {
        if (FSavedPath)
            ::setenv("PATH", FSavedPath->c_str(), 1);
    }

    // PATH becomes a private folder with stand-ins of the programs.
    std::string Tools(std::initializer_list<const char*> programs)
    {
        // TestFolder() ends with a separator, so names are appended directly. The same holds for
        // the path returned below.
        const std::string tools = Testing::TestFolder() + "tools";
        fs::create_directories(tools);
        for (const char* program : programs) {
            const std::string file = tools + "/" + program;
            // The temporary stream is closed at the end of the statement, so the script is
            // complete before it becomes executable.
            std::ofstream(file) << "#!/bin/sh\n";
            fs::permissions(file, fs::perms::owner_all);
        }
        ::setenv("PATH", tools.c_str(), 1);
        // PATH is replaced and not extended, so a program that is not in the list cannot be found,
        // even if the machine has it.
        return tools + "/";
    }

    std::optional<std::string> FSavedPath;
};

TEST_F(DeviceTreeChartOutputTest, TheFileTheRendererTheWaitAndThePicture)
{
    const std::string tools = Tools({"dot", "xdg-open"});
    // The launcher records requests and draws nothing, so the picture the viewer is to open is put
    // there beforehand.
    std::ofstream(Testing::TestFolder() + "tree0.svg") << "<svg/>";
    std::ofstream(Testing::TestFolder() + "DeviceTree.txt") << "an older chart, replaced";
    (void)Unit(1, FrameType, u"Carte é");
    Testing::TRecordingLauncher launcher;
    // The start value counts nanoseconds and Advance counts microseconds: 5'000'000'000 reads as
    // tick 5000, and 2'999'000 plus 1'000 add 3000 more, which gives the second launch at 8000.
    Platform::TManualTimeSource clock(5'000'000'000, 0);
    const Platform::TTimeSourceScope clockScope(clock);

    // The wait runs the main thread's queue: time passes there, in two steps.
    std::vector<std::size_t> launchesSeen;
    // Its address serves as the key of the queued calls. It and the captured locals outlive the
    // wait, which ends inside WriteDeviceTreeGraph.
    const int owner = 0;
    Platform::MainThread::Queue(&owner, [&] {
        clock.Advance(2'999'000);
        Platform::MainThread::Queue(&owner, [&] {
            // Runs when 2999 ms have passed and notes how many launches there are. One means the
            // renderer has started and the picture is not open yet; the last millisecond then ends
            // the wait.
            launchesSeen.push_back(launcher.Launches.size());
            clock.Advance(1'000);
        });
    });
    Fitter->WriteDeviceTreeGraph(false, 2);

    // The é of the name is the single byte E9 in the file, in line with the charset=latin1 given
    // to the renderer. Written as UTF-8 it would take two bytes and be drawn as two characters.
    EXPECT_EQ(ReadFile(Testing::TestFolder() + "DeviceTree.txt"),
              "digraph { headlabel=\"Connection and resource distribution chart\"\n"
              "remincross=\"true\"\n"
              "ranksep=\"2.5\"\n"
              "1 [label=\"\\nUnit1\\n1 Carte \xE9 (D=0)\\n\" shape=\"box\"]\n"
              "\n"
              "}\n");
    ASSERT_EQ(launcher.Launches.size(), 2u);
    const Platform::TLaunchRequest& renderer = launcher.Launches[0];
    EXPECT_EQ(renderer.Program, Platform::Utf8ToUString(tools + "dot"));
    EXPECT_EQ(renderer.Arguments,
              (std::vector<UString>{renderer.Program, u"DeviceTree.txt", u"-Gcharset=latin1",
                                    u"-Tsvg", u"-otree2.svg"}));
    // No folder is asked for, so the relative names in the arguments refer to the working
    // directory. The viewer below gets the full path of its picture.
    EXPECT_TRUE(renderer.Directory.empty());
    const Platform::TLaunchRequest& viewer = launcher.Launches[1];
    EXPECT_EQ(viewer.Program, Platform::Utf8ToUString(tools + "xdg-open"));
    EXPECT_EQ(viewer.Arguments,
              (std::vector<UString>{viewer.Program,
                                    Platform::Utf8ToUString(Testing::TestFolder() + "tree0.svg")}));
    // The picture opens 3000 ms of the time source after the start, not before.
    EXPECT_EQ(launchesSeen, (std::vector<std::size_t>{1}));
    EXPECT_EQ(launcher.Ticks, (std::vector<std::uint64_t>{5000, 8000}));
}

TEST_F(DeviceTreeChartOutputTest, WithoutTheRendererTheConsoleSaysSoAndNothingOpens)
{
    (void)Tools({"xdg-open"});
    // The picture exists and the viewer can be found, so the missing renderer is what keeps it
    // from opening.
    std::ofstream(Testing::TestFolder() + "tree0.svg") << "<svg/>";
    Testing::TRecordingLauncher launcher;
    testing::internal::CaptureStdout();
    Fitter->WriteDeviceTreeGraph(true, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "could not create dot file for image!\n");
    EXPECT_TRUE(launcher.Launches.empty());
    // The graph is written before the renderer is looked up, so the file remains even though the
    // start fails.
    EXPECT_TRUE(fs::is_regular_file(Testing::TestFolder() + "DeviceTree.txt"));
}

TEST_F(DeviceTreeChartOutputTest, AFileThatCannotBeWrittenIsLoggedAndTheFitGoesOn)
{
    (void)Tools({"dot", "xdg-open"});
    // A folder of the same name makes opening the file for writing fail. Both programs are
    // present, so the empty list of launches below comes from the failed write.
    fs::create_directories(Testing::TestFolder() + "DeviceTree.txt");
    Platform::SetCommandLine({u"quorvel", u"-ANIMATEFIT"});
    Fitter = std::make_unique<THWFitter>(nullptr);
    TFakeUnit& frame = Unit(1, FrameType, u"Frame");
    TFakeUnit& supply = Unit(2, SupplyType, u"Supply");
    Link(supply, 1, frame, 1);
    Testing::TRecordingLauncher launcher;
    TCapturedFormatter log{u"-debug:0x8000005"};
    const std::int32_t answer = Fitter->DoFit(false);
    // Either answer will do: the point is that the fit reaches its end in spite of the failed
    // charts.
    EXPECT_TRUE(answer == Hwinfo_ns::IHWFitter::Fitted || answer == Hwinfo_ns::IHWFitter::Failed);
    const std::vector<std::string> failures = log.TailsFrom("Could not write DeviceTree.txt: ");
    const std::size_t rounds = log.TailsFrom("Fitting Round").size();
    ASSERT_GE(rounds, 1u);
    // One message for each chart tried, which is one before each round and one after the last: 3
    // rounds would give 4 messages.
    EXPECT_EQ(failures.size(), rounds + 1);
    EXPECT_TRUE(launcher.Launches.empty());
}

TEST_F(DeviceTreeChartOutputTest, TheRealRendererDrawsEveryNodeAndEdge)
{
    // PATH is left as it is in this test, so a renderer installed on the machine is found.
    const std::string dot = FindInPath("dot");
    if (dot.empty())
        GTEST_SKIP() << "dot (graphviz) is not installed";
    TFakeUnit& frame = Unit(1, FrameType, u"Frame \"é\"");
    TFakeUnit& supply = Unit(2, SupplyType, u"Supply");
    TFakeUnit& card = Unit(3, CardType, u"Card");
    Link(supply, 1, frame, 1);
    Link(supply, 2, frame, 2);
    Link(card, 1, frame, 3);
    (void)Fitter->DoFit(false);
    // Used directly and not through the registration, so the test writes the file and starts the
    // renderer itself. The quoted, accented name above has to pass through a real parser this way.
    Hwinfo_ns::TDeviceTreeChartOutput output;
    output.WriteGraph(Hwinfo_ns::DeviceTreeFileName,
                      Hwinfo_ns::BuildDeviceTreeGraph(*Fitter, true));
    // The chart does not wait for the renderer; the test does, to read the picture.
    Platform::TShellExecuteInfo info;
    // Keeps the process handle open after the start; without it there would be nothing to wait for
    // or to ask for an exit code.
    info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    info.Verb = u"open";
    info.File = Platform::Utf8ToUString(dot);
    info.Parameters = u"DeviceTree.txt -Gcharset=latin1 -Tsvg -otree0.svg";
    ASSERT_TRUE(Platform::ShellExecuteEx(info));
    ASSERT_EQ(info.Process.WaitFor(60'000), Platform::WAIT_OBJECT_0);
    // Starts as a failure, so a zero below must come from the process itself.
    std::uint32_t code = 1;
    ASSERT_TRUE(info.Process.GetExitCode(code));
    EXPECT_EQ(code, 0u);
    const std::string svg = ReadFile(Testing::TestFolder() + "tree0.svg");
    // The renderer creates a node for any id that an edge names without a declaration, so three
    // nodes show that the edges refer to the declared parts and to nothing else.
    EXPECT_EQ(Count(svg, "class=\"node\""), 3u);
    EXPECT_EQ(Count(svg, "class=\"edge\""), 3u);
    EXPECT_NE(svg.find("Unit3"), std::string::npos);
    EXPECT_NE(svg.find("Out B"), std::string::npos);
}

}  // namespace
