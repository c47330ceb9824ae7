/*
 * Gives the command tests a runner over a project manager in this process, backed by a hardware
 * database with one selected data set. A test passes commands to Run, which collects normal and
 * error lines in two vectors, and then inspects the manager's objects directly. Projects carry
 * over from one command to the next, but not between tests, since GoogleTest makes a new fixture
 * object for each of them.
 */
#pragma once

#include "CliRunner.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Qxmcli_ns::TCliCommand;

// The commands on a manager of this process, with a database of one data set.
class CliRunnerTest : public Testing::TQXMDataTest
{
protected:
    CliRunnerTest()
    {
        Qvd_ns::RegisterQVTypes();
        auto* database =
            dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u"HWInfo.qhi"));
        if (database) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database->AddDataSet());
            Hwinfo_ns::THWInfoRootInfo info;
            // The data set is selected by this version and the manager is given the same one, so
            // the three values have to change together.
            info.Version = 0x08020000;
            if (dataSet)
                (void)dataSet->SetRootInfo(info);
            (void)database->SelectDataSet(0x08020000);
        }
        Manager->SetFileVersion(0x08020000);
    }
    ~CliRunnerTest() override
    {
        // The project goes before the classes and the database it was made with.
        Manager.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
    }

    /// A new project, not modified, with a family device of number 64.
    Qvd_ns::IBaseDevice& NewProjectWithDevice()
    {
        // Failures throw here because the ASSERT macros need a function that returns void.
        if (!Run({"new", {}}))
            throw std::runtime_error("no new project");
        auto* devices =
            dynamic_cast<Bo_ns::IBOBaseVector*>(Manager->GetActiveProject()->GetNetDevices());
        auto* device = new Qvd_ns::TNetDevice(dynamic_cast<Bo_ns::IBlockObject*>(devices), 0);
        if (!devices || !devices->InsertElem(Bo_ns::END, device, true))
            throw std::runtime_error("no family device");
        return *device;
    }

    bool Run(TCliCommand command)
    {
        // Both vectors are emptied first, so after a call they hold the lines of that command
        // alone.
        Out.clear();
        Err.clear();
        return Runner.Run(command);
    }

    std::vector<std::string> Out;
    std::vector<std::string> Err;
    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager =
        std::make_unique<Qvd_ns::TQVProjectManager>(false);
    Qxmcli_ns::TCliOptions Options;
    // The runner is built from the members above, and members are initialised in the order of
    // declaration, so it has to stay last.
    Qxmcli_ns::TCliRunner Runner{*Manager, Options,
                                 [this](std::string_view line) { Out.emplace_back(line); },
                                 [this](std::string_view line) { Err.emplace_back(line); }};
};

using TLines = std::vector<std::string>;

}  // namespace
