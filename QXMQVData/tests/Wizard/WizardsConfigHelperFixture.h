#pragma once

// A project with one net device laid out for the wizard's configuration helper, shared by
// the helper's test files.

#include "../Project/ProjectFixture.h"

#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace WizardHelper {

using namespace Qvd_ns;

/// A mode-4 wizard device laid out as the fixture's defines place its units: the core (3)
/// with the TFT (4), the central module (5), two fader modules (6, 7), two boxes (8, 9) and a
/// power module (10); the first console (11) on the desk (12) with a second one (13).
class WizardsConfigHelperTest : public Testing::ProjectFixture
{
protected:
    WizardsConfigHelperTest()
    {
        const std::string body = Testing::FixtureXMLBody("wizard.xml");
        ImportDataSets(R"(<XML>
  <INFO Version="VERSION">Wizard test database</INFO>
  <DEFINE type="UnitClassType" Name="Frame" Value="1"/>
  <DEFINE type="UnitClassType" Name="Card" Value="2"/>
  <DEFINE type="UnitClassType" Name="Console" Value="5"/>)"
                       + body + "</XML>\n");
        Project = NewProject();
        Device = dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!Device)
            return;
        Data = Device->MakeWizardData();
        Helper = Device->GetWizardsConfigHelper();
    }

    IIOUnit* Add(std::uint32_t id, std::uint32_t type)
    {
        IIOUnit* unit = Device->InsertIOUnit(type, id, 0, 0);
        EXPECT_NE(unit, nullptr) << type;
        Units[id] = unit;
        return unit;
    }

    /// The connection as the unit at `from` sees it.
    void Link(std::uint32_t from, std::uint32_t port, std::uint32_t to)
    {
        auto* unit = dynamic_cast<TIOUnit*>(Units[from]);
        ASSERT_NE(unit, nullptr);
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(
            unit->GetConnections()->AsVector()->Insert(Bo_ns::END));
        ASSERT_NE(connection, nullptr);
        connection->SetConnection(port, to, 1);
    }

    void BuildPV(std::uint32_t secondConsole = 5210, std::uint32_t firstConsole = 5208)
    {
        Add(3, 2486);
        // The TFT counts as a unit of kind 2 in master mode.
        (void)Add(4, 2490)->AsQVO()->AsPropertyManager()->SetPropValue(u"PFader",
                                                                       std::uint8_t{255});
        Add(5, 5328);
        Add(6, 2481);
        Add(7, 2481);
        Add(8, 2495);
        Add(9, 2495);
        Add(10, 2496);
        Add(11, firstConsole);
        Add(12, 2497);
        for (auto [port, unit] : std::map<std::uint32_t, std::uint32_t>{
                 {2, 2}, {3, 3}, {11, 4}, {12, 5}, {21, 6}, {22, 7}, {40, 8}})
            Link(3, port, unit + 2);
        Link(11, 255, 12);
        Link(12, 1, 11);
        if (secondConsole != 0) {
            Add(13, secondConsole);
            Link(12, 2, 13);
        }
    }

    /// The connections were made at the core's end too: the core's port goes with the unit.
    void RemoveSecondFaderModule()
    {
        ASSERT_TRUE(Device->DeleteIOUnit(7));
        ASSERT_TRUE(dynamic_cast<TIOUnit*>(Units[3])->DisconnectPort(12));
    }

    static Platform::UString LabelOf(IIOUnit* unit)
    {
        return unit->AsQVO()->AsPropertyManager()->GetPropertyText(u"Label", nullptr, u"");
    }

    template <class T>
    T Get(const char16_t* name)
    {
        return Data->GetPropValue<T>(name, false);
    }

    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device = nullptr;
    TWizardData* Data = nullptr;
    TWizardsConfigHelper* Helper = nullptr;
    std::map<std::uint32_t, IIOUnit*> Units;
};

/// The device with helpers to append elements to its vectors.
class WizardChannelsTest : public WizardsConfigHelperTest
{
protected:
    template <class T>
    std::vector<T*> Append(IQVObjectVec* vector, int count)
    {
        std::vector<T*> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(dynamic_cast<T*>(vector->AsVector()->Insert(Bo_ns::END)));
            EXPECT_NE(made.back(), nullptr);
        }
        return made;
    }
};

}  // namespace WizardHelper
