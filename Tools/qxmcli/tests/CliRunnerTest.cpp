/*
 * Drives the runner command by command on a project in memory and compares the printed lines, the
 * error lines and the objects behind them. Where a command depends on fitting or routing, a device
 * subclass with fixed answers is inserted into the project's device vector, so the command meets
 * it under its UID like a normal device. Tests change something through a command or directly on
 * the objects, and many then look at the modified flag or the undo manager. The mixer test opens
 * its written files again, so that what it counts comes from the file.
 */
#include "CliRunnerFixture.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BVBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Mixers/SnapshotChannel.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A family device whose routing tables answer what the test chooses.
class TRoutedNetDevice : public Qvd_ns::TNetDevice
{
public:
    TRoutedNetDevice(Bo_ns::IBlockObject* parent, bool routes)
        : TNetDevice(parent, 0)
        , Routes(routes)
    {}
    bool UpdateRoutingTables(Bo_ns::TObjectsList* /*messages*/) override { return Routes; }

    // Left changeable so that one inserted device can first succeed and then fail within a test.
    bool Routes;
};

// A module of two DSPs of DSP type 4 that names the fixed-processing blocks.
class TTwoDSPModule : public Qvd_ns::TQVObject, public Qvd_ns::TDSPModule
{
public:
    TTwoDSPModule()
        : TQVObject(nullptr, 3, false, 0)
    {}
    std::int32_t GetConst(Platform::UStringView name,
                          Bo_ns::IQXMClass* /*object*/,
                          std::uint32_t /*def*/) override
    {
        // The answer depends on the name alone. Names not listed here give 0, not the default the
        // caller passed.
        if (name == u"RESOURCE.DSP_PLUGIN_MASK")
            return 4;
        return name == u"RESOURCE.FIT_MACRO_PROC_FIXED_PROC" ? 0x1200 : 0;
    }
    std::uint32_t GetBlockID() const override { return GetID(); }
    std::int32_t GetDSPCount() const override { return 2; }
    Qvd_ns::TDSPModuleChannels GetDSPChannelLimits() const override { return {64, 64}; }
    void FillDSPResources(Qvd_ns::IDSP& dsp) override
    {
        Dspfunctions_ns::TDSPResource capacity;
        // Counters 0 to 7 get 1000 each, whichever of the two DSPs is asked about.
        for (std::int32_t counter = 0; counter < 8; ++counter)
            capacity.Set(counter, 1000);
        dsp.SetCapacity(capacity);
    }
};

// A family device of that module whose hardware fitting answers what the test chooses.
class TFittedNetDevice : public Qvd_ns::TNetDevice
{
public:
    explicit TFittedNetDevice(Bo_ns::IBlockObject* parent)
        : TNetDevice(parent, 0)
    {}
    std::int32_t DoUpdateHWFitting(std::uint8_t /*option*/) override { return State; }
    std::int32_t GetHWFittingState() const override { return State; }
    void GetDSPModules(std::vector<Qvd_ns::TDSPModule*>& list) override { list.push_back(&Module); }

    // Both fitting queries return this one field, so a test switches the outcome between two
    // commands by assigning it.
    std::int32_t State = FittingDone;
    // Handed out by address in GetDSPModules, so it has to live as long as the device that lists
    // it.
    TTwoDSPModule Module;
};

}  // namespace

TEST_F(CliRunnerTest, DSPFitPrintsTheDSPsOfAFittedDevice)
{
    // The DSP function data is loaded and cleared by static functions, so no fixture member
    // releases it: the Clear at the end is the partner of this call.
    Dspfunctions_ns::TDSPFunctionsInfo::ReadIniFile();
    ASSERT_TRUE(Run({"new", {}}));
    auto* devices =
        dynamic_cast<Bo_ns::IBOBaseVector*>(Manager->GetActiveProject()->GetNetDevices());
    ASSERT_NE(devices, nullptr);
    // The vector is both parent and receiver of the device. The raw pointer stays in use below to
    // add a fixed processing block and to change State.
    auto* device = new TFittedNetDevice(dynamic_cast<Bo_ns::IBlockObject*>(devices));
    ASSERT_NE(devices->InsertElem(Bo_ns::END, device, true), nullptr);
    ASSERT_NE(device->GetAudio(), nullptr);
    ASSERT_NE(device->GetAudio()->GetFixedProcs()->AsVector()->Insert(Bo_ns::END), nullptr);

    ASSERT_TRUE(Run({"dsp-fit", {"UID_2_13_64"}}));
    EXPECT_TRUE(Err.empty());
    ASSERT_GE(Out.size(), 2u);
    // A search with rfind from position 0 can match at the front only, so this tests the beginning
    // of the line and leaves the rest open.
    EXPECT_EQ(Out.front().rfind("Type: Fixed Processing, ID: 0", 0), 0u) << Out.front();
    // The 64 comes from GetDSPChannelLimits: 2 / 64 is 3.125 %, printed with one decimal as 3.1.
    EXPECT_EQ(Out.back(), "DSP fitting valid, load 3.1 %") << "2 of the module's 64 inputs";

    // With this state in place of FittingDone the command fails and puts the number into its error
    // line.
    device->State = 2;
    EXPECT_FALSE(Run({"dsp-fit", {"UID_2_13_64"}}));
    EXPECT_EQ(Err, TLines{"dsp-fit: DSP fitting failed, hardware fitting state 2"});
    // The path "." does resolve, to the project, so the complaint is about its kind and not about
    // a missing object.
    EXPECT_FALSE(Run({"dsp-fit", {"."}}));
    EXPECT_EQ(Err, TLines{"dsp-fit: . is no device"});
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
}

// A family device whose hardware fitting records how it was asked and answers its messages.
class TMessagingNetDevice : public Qvd_ns::TNetDevice
{
public:
    explicit TMessagingNetDevice(Bo_ns::IBlockObject* parent)
        : TNetDevice(parent, 0)
    {}
    void ResetHWFittingState() override { Calls.push_back("reset"); }
    std::int32_t UpdateHWFitting(std::uint8_t option) override
    {
        // The uint8_t is promoted to int in this call, so option 1 is recorded as the digit "1"
        // and not as a control character.
        Calls.push_back("update " + std::to_string(option));
        return 3;
    }
    void GetHWFittingMessageText(Bo_ns::TObjectsList* messages) override
    {
        Calls.push_back("messages");
        // The list belongs to the caller. Clearing it first makes the two entries below its whole
        // content, whatever it held before.
        messages->Clear();
        messages->Add(Bo_ns::TListObject(12, u"E000C Module Card : shortage", 0));
        messages->Add(Bo_ns::TListObject(1, u"W0001 Tür", 0));
    }

    std::vector<std::string> Calls;
};

TEST_F(CliRunnerTest, FitResetsRunsWithScenariosAndPrintsTheMessagesAndTheState)
{
    ASSERT_TRUE(Run({"new", {}}));
    auto* devices =
        dynamic_cast<Bo_ns::IBOBaseVector*>(Manager->GetActiveProject()->GetNetDevices());
    ASSERT_NE(devices, nullptr);
    auto* device = new TMessagingNetDevice(dynamic_cast<Bo_ns::IBlockObject*>(devices));
    ASSERT_NE(devices->InsertElem(Bo_ns::END, device, true), nullptr);

    ASSERT_TRUE(Run({"fit", {"UID_2_13_64"}}));
    EXPECT_TRUE(Err.empty());
    // The texts come out in list order and without their numbers 12 and 1, followed by the state
    // that UpdateHWFitting returned. The ü shows that the UTF-16 text is converted to UTF-8.
    EXPECT_EQ(Out, (TLines{"E000C Module Card : shortage", "W0001 Tür", "fitting state 3"}));
    // The order is part of the check: reset before the update, messages after it. Option 1 is the
    // one that asks for scenarios.
    EXPECT_EQ(device->Calls, (TLines{"reset", "update 1", "messages"}));
    EXPECT_FALSE(Manager->IsModified());

    EXPECT_FALSE(Run({"fit", {"UID_2_13_65"}}));
    EXPECT_TRUE(Out.empty());
    EXPECT_EQ(Err, TLines{"fit: no object UID_2_13_65"});
    EXPECT_FALSE(Run({"fit", {"."}}));
    EXPECT_EQ(Err, TLines{"fit: . is no device"});
}

TEST_F(CliRunnerTest, FitOfADeviceWithoutUnitsFitsIt)
{
    (void)NewProjectWithDevice();
    ASSERT_TRUE(Run({"fit", {"UID_2_13_64"}}));
    // Unlike the device of the test before, this one runs the fitting of TNetDevice itself, which
    // ends in state 4 and leaves no message line ahead of it.
    EXPECT_EQ(Out, TLines{"fitting state 4"});
    EXPECT_TRUE(Err.empty());
}

TEST_F(CliRunnerTest, ValidateFailsOnAnInvalidValueAndFixRepairsIt)
{
    ASSERT_TRUE(Run({"new", {}}));
    Qvd_ns::IClipboard* clipboard = Manager->GetActiveProject()->GetExtraData()->GetClipboard();
    ASSERT_NE(clipboard, nullptr);
    // The value goes straight into the clipboard's vector, past the commands, to build a project
    // that validate rejects. Its top byte is the device number: 0x05000012 >> 24 is 5, and the new
    // project has no device 5.
    Qvd_ns::TLogicIDs& ids = clipboard->GetLogicIDs();
    (void)ids.Insert(Bo_ns::END, ids.NewElement())->SetValue(0x05000012);

    EXPECT_FALSE(Run({"validate", {}}));
    EXPECT_TRUE(Out.empty());
    // validate gives the verdict alone here; the entry at fault is named by fix below.
    EXPECT_EQ(Err, TLines{"validate: invalid"});

    ASSERT_TRUE(Run({"fix", {}}));
    const std::string repair =
        "LogicID: LogicID  (unknown) (05000012) refers to an unknown device with ID 5 (Cleared)";
    EXPECT_EQ(Out, TLines{repair});
    EXPECT_TRUE(Err.empty());

    // The repair stays among the project's results.
    ASSERT_TRUE(Run({"validate", {}}));
    EXPECT_EQ(Out, (TLines{repair, "valid"}));
    // A second fix finds nothing left to do and does not print the old repair line again, although
    // validate still did.
    ASSERT_TRUE(Run({"fix", {}}));
    EXPECT_EQ(Out, TLines{"nothing to fix"});
}

TEST_F(CliRunnerTest, SetWritesThroughTheUndoManagerAndMarksTheProjectModified)
{
    ASSERT_TRUE(Run({"new", {}}));
    EXPECT_FALSE(Manager->IsModified());
    // Err can be empty even when a command fails unexpectedly, so the failure text reads Err[0]
    // behind a check.
    ASSERT_TRUE(Run({"set", {".", "Title", "Studio"}})) << (Err.empty() ? "" : Err[0]);
    EXPECT_TRUE(Manager->IsModified());
    ASSERT_TRUE(Run({"info", {}}));
    // The indexes below rely on the order of the info lines: the modified flag is the fourth and
    // the title the fifth of six.
    ASSERT_EQ(Out.size(), 6u);
    EXPECT_EQ(Out[3], "Modified: yes");
    EXPECT_EQ(Out[4], "Title: Studio");
    Bo_ns::IUndoManager* undo = Manager->GetActiveProject()->GetUndoManager();
    ASSERT_NE(undo, nullptr);
    Platform::UString history;
    undo->GetHistoryText(history, 0);
    // The step is named after the command and the property it wrote. Searching for a part of the
    // text lets other history text stand around it.
    EXPECT_NE(history.find(u"Set Title"), Platform::UString::npos)
        << Platform::UStringToUtf8(history);
}

TEST_F(CliRunnerTest, AddAppendsAnElementWithItsDefaultsAsOneUndoStep)
{
    Qvd_ns::IBaseDevice& device = NewProjectWithDevice();
    // A reference to the live vector, so the sizes before the command, after it and after the undo
    // come from the same list.
    Bo_ns::TBOBaseVector& rows = *device.GetSnapshotChannels().AsVector();
    const std::uint32_t before = rows.Size();
    ASSERT_FALSE(Manager->IsModified());

    // The device's snapshot channel map is its list 19; a new row has one entry per mixer.
    ASSERT_TRUE(Run({"add", {"UID_2_13_64_19"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_EQ(rows.Size(), before + 1);
    auto* row = dynamic_cast<Qvd_ns::IMixerSnapshotChannel*>(rows.GetByIndex(before));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetMixersChannelID().Size(), static_cast<std::uint32_t>(device.GetMaxMixers()));
    Bo_ns::TUID uid;
    ASSERT_TRUE(rows.GetByIndex(before)->GetUID(uid));
    // The expected line is built from the new row itself: class name, ID, UID and label, with one
    // blank between them. The row is found at index before, because add appends at the end.
    EXPECT_EQ(
        Out,
        TLines{"SnapshotChannel " + std::to_string(rows.GetByIndex(before)->GetID()) + " "
               + Platform::UStringToUtf8(uid.ToText()) + " "
               + Platform::UStringToUtf8(
                   dynamic_cast<Bo_ns::IQXMEditObject&>(*rows.GetByIndex(before)).GetLabel())});
    EXPECT_TRUE(Err.empty());
    EXPECT_TRUE(Manager->IsModified());
    // A single Undo has to bring the old size back; that is what makes the whole add one step for
    // the user.
    Manager->GetActiveProject()->GetUndoManager()->Undo();
    EXPECT_EQ(rows.Size(), before);
}

TEST_F(CliRunnerTest, AddNeedsAListAndChangesNothingElse)
{
    (void)NewProjectWithDevice();
    Bo_ns::IUndoManager* undo = Manager->GetActiveProject()->GetUndoManager();
    // Kept for a pointer comparison at the end: a refused add must not leave an undo step behind,
    // not even an empty one.
    const Bo_ns::IUndoStep* last = undo->GetLastStep();
    struct TCase
    {
        const char* UID;
        const char* Error;
    };
    // An unknown number below a real device and a text that is no UID get the same answer, as
    // neither leads to an object.
    const TCase cases[] = {
        {".", "add: . is no list"},
        // A device holds lists but is none; its DSP channel list holds values, not elements.
        {"UID_2_13_64", "add: UID_2_13_64 is no list"},
        {"UID_2_13_64_11", "add: UID_2_13_64_11 is no list"},
        {"UID_2_13_64_99", "add: no object UID_2_13_64_99"},
        {"x", "add: no object x"},
    };
    for (const TCase& test : cases) {
        EXPECT_FALSE(Run({"add", {test.UID}})) << test.UID;
        EXPECT_EQ(Err, TLines{test.Error});
        EXPECT_TRUE(Out.empty()) << test.UID;
    }
    EXPECT_FALSE(Manager->IsModified());
    EXPECT_EQ(undo->GetLastStep(), last);
}

// A list whose element class the registry does not know.
class TUnknownElementList : public Qvd_ns::TQVObjectVec
{
public:
    explicit TUnknownElementList(Bo_ns::IBlockObject* parent)
        : TQVObjectVec(&UnknownClass, parent, 200, u"Unknown", 0)
    {}
    // Static, so that its address can go to the base constructor, which runs before the members of
    // an object are set up.
    static constexpr Bo_ns::TQXMClassID UnknownClass{
        0x0BADC0DE, 0x0001, 0x0002, {0, 0, 0, 0, 0, 0, 0, 3}};
};

TEST_F(CliRunnerTest, AddFailsWhenTheListMakesNoElement)
{
    ASSERT_TRUE(Run({"new", {}}));
    Qvd_ns::IQVProject* project = Manager->GetActiveProject();
    // The list lives on the stack with the project as its parent, which is enough for the runner
    // to find it by UID. It is destroyed at the end of the test body, before the fixture drops the
    // project.
    TUnknownElementList list(project->AsQVO()->AsBO());
    Bo_ns::TUID uid;
    ASSERT_TRUE(list.GetUID(uid));
    const std::string text = Platform::UStringToUtf8(uid.ToText());
    ASSERT_FALSE(Manager->IsModified());
    EXPECT_FALSE(Run({"add", {text}}));
    // The message speaks of a missing element, so the UID itself was resolved. The size of 0 and
    // the clear modified flag below show that the failed attempt left no trace.
    EXPECT_EQ(Err, TLines{"add: " + text + " made no element"});
    EXPECT_TRUE(Out.empty());
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_FALSE(Manager->IsModified());
}

TEST_F(CliRunnerTest, DeleteTakesAnElementOutOfItsListWithUndo)
{
    ASSERT_TRUE(Run({"new", {}}));
    ASSERT_TRUE(Run({"add-device", {"7"}})) << (Err.empty() ? "" : Err[0]);
    // The project itself is no element of a list.
    EXPECT_FALSE(Run({"delete", {"."}}));
    ASSERT_EQ(Err.size(), 1u);
    EXPECT_NE(Err[0].find("is no element of a list"), std::string::npos) << Err[0];
    Qvd_ns::IQVProject* project = Manager->GetActiveProject();
    const std::uint32_t devices = project->GetNetDevices()->Size();
    // The later checks count relative to this size, so they hold for any number of devices, as
    // long as there is one at index 0 to delete.
    ASSERT_GE(devices, 1u);
    Bo_ns::TUID uid;
    ASSERT_TRUE(project->GetNetDevices()->GetByIndex(0)->GetUID(uid));
    ASSERT_TRUE(Run({"delete", {Platform::UStringToUtf8(uid.ToText())}}))
        << (Err.empty() ? "" : Err[0]);
    EXPECT_EQ(project->GetNetDevices()->Size(), devices - 1);
    EXPECT_TRUE(Manager->IsModified());
    project->GetUndoManager()->Undo();
    EXPECT_EQ(project->GetNetDevices()->Size(), devices);
}

// A signal is named by its number: a fader channel's source and its multichannel sources
// take the PFL bus's signal, which a get then names.
TEST_F(CliRunnerTest, SourcesAreSetFromASignalsNumber)
{
    ASSERT_TRUE(Run({"new", {}}));
    ASSERT_TRUE(Run({"add-device", {"7"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_TRUE(Run({"add", {"UID_2_13_64_8_9"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_FALSE(Out.empty());
    // "FaderCh ID UID (label)": the new channel's UID is the third word.
    std::istringstream line(Out.back());
    std::string element, id, channel;
    line >> element >> id >> channel;
    ASSERT_EQ(channel.rfind("UID_2_13_64_8_9_", 0), 0u) << Out.back();
    // Switched on before the loop, because MCSOURCE_0 is one of the channel's multichannel
    // sources.
    ASSERT_TRUE(Run({"set", {channel, "MultiChannel", "1"}})) << (Err.empty() ? "" : Err[0]);
    // A command takes its words as text, so the signal goes in as a decimal number: 0x40400000
    // becomes "1077936128".
    const std::string pflBus = std::to_string(0x40400000u);
    std::vector<std::string> texts;
    for (const char* name : {"Source", "MCSOURCE_0"}) {
        ASSERT_TRUE(Run({"get", {channel, name}}));
        // The value is what follows the first '='. Without one, find gives npos, npos + 1 wraps to
        // 0 and the whole line is kept. This value from before the set is the reference for the
        // change.
        const std::string unassigned = Out.back().substr(Out.back().find('=') + 1);
        ASSERT_TRUE(Run({"set", {channel, name, pflBus}})) << name << ": " << Err.back();
        ASSERT_TRUE(Run({"get", {channel, name}}));
        texts.push_back(Out.back().substr(Out.back().find('=') + 1));
        EXPECT_NE(texts.back(), unassigned) << name;
    }
    // Both properties must name the signal alike; comparing them with each other keeps the name
    // itself out of the test.
    EXPECT_EQ(texts[0], texts[1]);
}

// A mixer added and saved, then deleted and saved: the file read back holds no bus and no
// fader channel of it.
TEST_F(CliRunnerTest, ADeletedMixerLeavesNoMembersInTheSavedFile)
{
    ASSERT_TRUE(Run({"new", {}}));
    ASSERT_TRUE(Run({"add-device", {"7"}})) << (Err.empty() ? "" : Err[0]);
    // The mixer that came with the device is replaced by one made with add. The new one takes
    // number 0 again, which the later delete and the filter on GetMixerID rely on.
    ASSERT_TRUE(Run({"delete", {"UID_2_13_64_12_0"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_TRUE(Run({"add", {"UID_2_13_64_12"}})) << (Err.empty() ? "" : Err[0]);
    // Looked up afresh on each call, because open puts another project in place and a pointer
    // taken earlier would belong to the old one.
    const auto device = [this] {
        auto* devices = Manager->GetActiveProject()->GetNetDevices();
        return dynamic_cast<Qvd_ns::IBaseDevice*>(devices->GetByIndex(0));
    };
    // Counts the members of mixer 0 in the list that the member function pointer picks, such as
    // GetPgmBuses. Entries that are no mixer children are skipped, as are those of other mixers.
    const auto members = [&](Qvd_ns::IQVObjectVec* (Qvd_ns::IAudio::*list)()) {
        std::uint32_t count = 0;
        Bo_ns::TBOBaseVector& vector = *(device()->GetAudio()->*list)()->AsVector();
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            if (auto* child =
                    Bo_ns::CachedCast<Qvd_ns::IVirtualMixerVirtualChild>(vector.GetByIndex(index));
                child && child->GetMixerID() == 0)
                ++count;
        return count;
    };
    ASSERT_NE(device(), nullptr);
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(device()->GetVirtualMixers().GetByIndex(0));
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(mixer->InsertFaderCh(-1), nullptr);
    ASSERT_TRUE(Run({"save", {"a.qp8"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_TRUE(Run({"open", {"a.qp8"}})) << (Err.empty() ? "" : Err[0]);
    // The test inserted one fader channel and no bus, so the three buses came with the mixer.
    // These counts give the zeros after the delete their meaning: the members were in the file
    // before.
    EXPECT_EQ(members(&Qvd_ns::IAudio::GetPgmBuses), 3u);
    EXPECT_EQ(members(&Qvd_ns::IAudio::GetFaderChs), 1u);

    ASSERT_TRUE(Run({"delete", {"UID_2_13_64_12_0"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_TRUE(Run({"save", {"b.qp8"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_TRUE(Run({"open", {"b.qp8"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_NE(device(), nullptr);
    EXPECT_EQ(device()->GetVirtualMixers().Size(), 0u);
    EXPECT_EQ(members(&Qvd_ns::IAudio::GetPgmBuses), 0u);
    EXPECT_EQ(members(&Qvd_ns::IAudio::GetFaderChs), 0u);
}

TEST_F(CliRunnerTest, AProjectOpenedFromItsXMLFormSaysHowItIsSaved)
{
    ASSERT_TRUE(Run({"new", {}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_TRUE(Run({"add-device", {"7"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_TRUE(Run({"save-xml", {"p.xp5"}})) << (Err.empty() ? "" : Err[0]);
    ASSERT_TRUE(Run({"open", {"p.xp5"}})) << (Err.empty() ? "" : Err[0]);
    Err.clear();
    EXPECT_FALSE(Run({"save", {"p.qp8"}}));
    ASSERT_EQ(Err.size(), 1u);
    EXPECT_NE(Err[0].find("p.qp8: a project opened from its XML form is saved with save-xml"),
              std::string::npos)
        << Err[0];
    // The refusal has to come before the file is created, or an empty or partial p.qp8 would
    // remain.
    EXPECT_FALSE(std::filesystem::exists("p.qp8"));
    EXPECT_TRUE(Run({"save-xml", {"q.xp5"}})) << (Err.empty() ? "" : Err[0]);
}

TEST_F(CliRunnerTest, CommandsWithoutAProjectFail)
{
    // Run hands the commands to the runner without the command line parser, and the error line
    // begins with the command's own name.
    for (const char* name : {"info", "tree", "validate", "fix", "save"}) {
        EXPECT_FALSE(Run({name, {}})) << name;
        EXPECT_EQ(Err, TLines{std::string(name) + ": no project is open"});
    }
}

TEST_F(CliRunnerTest, LogicCommandsListAndRepairTheAddressSpaces)
{
    ASSERT_TRUE(Run({"new", {}}));
    ASSERT_TRUE(Run({"logic-ranges", {"."}}));
    // A range reads as its first number and a decimal count: 0x0001 +200 covers 0x0001 to 0x00c8.
    EXPECT_EQ(Out, TLines{"0x0001 +200 GlobalLogic TGlobalData"});

    ASSERT_TRUE(Run({"add-device", {"7"}}));
    // The 7 is the kind that was asked for, and 64 is the number the device received, which ends
    // its UID below.
    EXPECT_EQ(Out, TLines{"added 7 64 Device_1"});
    // The project's family device vector holds it under its number.
    const std::string device = "UID_2_13_64";

    // The logic container's system functions and channel-off signal, then the block of
    // mixer functions of the device's first mixer.
    ASSERT_TRUE(Run({"logic-ranges", {device}}));
    // The ranges join without a gap: 0x0001 + 30 is 0x001f, 0x001f + 1 is 0x0020, and the last one
    // ends at 0x003d. This agrees with compress-logic changing nothing below.
    EXPECT_EQ(Out, (TLines{"0x0001 +30 SystemFct TLogic", "0x001f +1 FaderChOff TLogic",
                           "0x0020 +30 MixerFct TVirtualMixer"}));
    ASSERT_TRUE(Run({"compress-logic", {device}}));
    EXPECT_EQ(Out, TLines{"No Data was changed."});
    ASSERT_TRUE(Run({"dedup-logic", {device}}));
    EXPECT_TRUE(Out.empty());
    EXPECT_TRUE(Err.empty());
}

TEST_F(CliRunnerTest, LogicCommandsNeedADevice)
{
    // Asked before "new" on purpose: a missing project is reported ahead of the question whether
    // "." is a device.
    EXPECT_FALSE(Run({"compress-logic", {"."}}));
    EXPECT_EQ(Err, TLines{"compress-logic: no project is open"});
    ASSERT_TRUE(Run({"new", {}}));
    EXPECT_FALSE(Run({"compress-logic", {"."}}));
    EXPECT_EQ(Err, TLines{"compress-logic: . is no device"});
    EXPECT_FALSE(Run({"dedup-logic", {"UID_99"}}));
    EXPECT_EQ(Err, TLines{"dedup-logic: no object UID_99"});
    // A word that is no number and a number without a device kind give the same message.
    EXPECT_FALSE(Run({"add-device", {"seven"}}));
    EXPECT_EQ(Err, TLines{"add-device: no device kind seven"});
    EXPECT_FALSE(Run({"add-device", {"99"}}));
    EXPECT_EQ(Err, TLines{"add-device: no device kind 99"});
}

TEST_F(CliRunnerTest, DeviceConfigWritesTheStreamOrSaysWhyNot)
{
    ASSERT_TRUE(Run({"new", {}}));
    Qvd_ns::IQVProject* project = Manager->GetActiveProject();
    auto* devices = dynamic_cast<Bo_ns::IBOBaseVector*>(project->GetNetDevices());
    ASSERT_NE(devices, nullptr);
    auto* device = new TRoutedNetDevice(dynamic_cast<Bo_ns::IBlockObject*>(devices), true);
    ASSERT_NE(devices->InsertElem(Bo_ns::END, device, true), nullptr);
    // The UID in the commands below ends in this number, so a different one would make them fail
    // for an unrelated reason.
    ASSERT_EQ(device->GetID(), 64u);

    ASSERT_TRUE(Run({"device-config", {"UID_2_13_64", "a.cfg"}}));
    Platform::TMemoryStream stream;
    Qvd_ns::LoadProjectFile(u"a.cfg", stream);
    // The expected size is taken from the file just loaded and not written out, so it follows
    // changes in the data.
    EXPECT_EQ(Out, TLines{"configuration 64 " + std::to_string(stream.GetSize())});
    EXPECT_TRUE(Err.empty());
    Bo_ns::TBlockFilterVersion version = Bo_ns::ProjectDataVersion();
    Bo_ns::TBigBinaryFilter reader(&stream, 6, &version);
    // One reader takes the global data first and the device second. It reads into the project's
    // own objects instead of fresh ones, so checks added later should not count on their old
    // content.
    EXPECT_EQ(reader.Read(u"QG6", project->GetGlobalData()->AsQVO()->AsBO()), Bo_ns::frOk);
    EXPECT_EQ(reader.Read(u"QX6", device), Bo_ns::frOk);

    device->Routes = false;
    EXPECT_FALSE(Run({"device-config", {"UID_2_13_64", "b.cfg"}}));
    EXPECT_EQ(Err, TLines{"device-config: Couldn't generate configuration data."});
    EXPECT_TRUE(Out.empty());
    // When the routing tables fail, no file may be left behind, not even an empty one.
    EXPECT_FALSE(Platform::PathExists(u"b.cfg"));
    EXPECT_FALSE(Run({"device-config", {"UID_99", "b.cfg"}}));
    EXPECT_EQ(Err, TLines{"device-config: no object UID_99"});
}
