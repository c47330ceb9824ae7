/*
 * Extends the hardware data sets with small parts made up for the tests, then builds a device and
 * its first mixer in a project on top of them. The parts go into both the newest and the older
 * data set before the device is inserted, so a type number has the same meaning in either. Tests
 * then create units of these types, place them in the mixer, run edits as undo steps and inspect
 * the step labels. Helpers that return references throw when the object is missing or, for a mixer
 * unit, when it did not take the requested state.
 */
#pragma once

// A project with a family device and its first mixer over fader parts of 8 strips (3 keys,
// 1 display and 2 encoders each) and their variants, for the tests of a unit's controls,
// relatives and mixer.

#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Base/VarType.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace UnitControls {

using namespace Qvd_ns;

using namespace Qvd_ns;

// Fader parts of 8 strips with 3 keys, 1 display and 2 encoders each; one without a fader of
// its own, one of a single strip, one without strips; a fader part of class 2; a plain part.
constexpr std::uint32_t ControlsFaderType = 21;
constexpr std::uint32_t ControlsNoFaderType = 22;
constexpr std::uint32_t ControlsOneStripType = 23;
constexpr std::uint32_t ControlsStriplessType = 24;
constexpr std::uint32_t ControlsClassTwoType = 25;
constexpr std::uint32_t ControlsPlainType = 11;
// The input module whose 32 inputs the fitting takes as one fixed block.
constexpr std::uint32_t ControlsInputModuleType = 6402;

// Also the ID that the fixture's constructor demands of the first mixer, since MixerUnit uses it
// as its default.
constexpr std::uint8_t ControlsMixer = 0;
constexpr std::uint8_t ControlsStrip = 4;
constexpr std::uint8_t ControlsNoOwnFader = 254;
constexpr std::uint8_t ControlsMaster = 255;
constexpr std::uint32_t ControlsDefaultID = 0xFFFF;
constexpr std::uint32_t ControlsLabelInUse = 0xA1020046;
// The name under which the 32-bit type of the key property is registered with the class broker.
constexpr char16_t ControlsWordType[] = u"IOUnitControlsTestWord";

class IOUnitControlsTest : public Testing::ProjectFixture
{
protected:
    // The parts must be in the data sets before units of their types are inserted. The last three
    // arguments of AddFaderPart are the class, the strip count and whether the part has its own
    // fader, so the first call means class 1, 8 strips and a fader.
    IOUnitControlsTest()
    {
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            if (!dataSet)
                throw std::runtime_error("no data set");
            AddFaderPart(*dataSet, ControlsFaderType, 1, 8, 1);
            AddFaderPart(*dataSet, ControlsNoFaderType, 1, 8, 0);
            AddFaderPart(*dataSet, ControlsOneStripType, 1, 1, 1);
            AddFaderPart(*dataSet, ControlsStriplessType, 1, 0, 1);
            AddFaderPart(*dataSet, ControlsClassTwoType, 2, 8, 1);
            (void)AddPart(*dataSet, ControlsPlainType, u"TestIO").GetDefaultFctBlock(0);
            (void)AddPart(*dataSet, ControlsInputModuleType, u"TestInputs").GetDefaultFctBlock(0);
            DefineKeyClass(*dataSet);
        }
        auto* device = dynamic_cast<IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!device)
            throw std::runtime_error("no family device");
        (void)device->AsQVO()->AsBO()->SetID(64, 0);
        Device = device;
        Mixer = Device->AddVirtualMixer();
        // A mixer with another ID would make every MixerUnit call with the default argument miss
        // it, so the set-up stops here.
        if (!Mixer || Mixer->AsBO()->GetID() != ControlsMixer)
            throw std::runtime_error("no mixer");
    }

    // Enters a part under the type number, which serves both as its ID in the vector and as its
    // type ID. The reference points into the data set.
    static Hwinfo_ns::THWPartInfo&
    AddPart(Hwinfo_ns::THWInfoRoot& dataSet, std::uint32_t typeID, const char16_t* name)
    {
        auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
        if (!part)
            throw std::runtime_error("no part");
        (void)part->SetID(typeID, 0);
        part->SetTypeID(typeID);
        part->SetName(name);
        return *part;
    }

    // Adds a part whose strips have 3 keys, 1 display and 2 encoders. The fader flag is no field
    // of the part but a constant of its default function block, so a part may have no strips and
    // still have a fader.
    static void AddFaderPart(Hwinfo_ns::THWInfoRoot& dataSet,
                             std::uint32_t typeID,
                             std::uint32_t unitClass,
                             std::uint32_t strips,
                             std::int32_t hasFader)
    {
        Hwinfo_ns::THWPartInfo& part = AddPart(dataSet, typeID, u"TestFader");
        part.SetClass(unitClass);
        part.SetStripCount(strips);
        part.SetMetaCounts(3, 1, 2);
        (void)part.GetDefaultFctBlock(0)->SetConstValue(u"RESOURCE.HASFADER", hasFader);
    }

    // Whether a key is blank depends on the authorisation groups of its function class.
    void DefineKeyClass(Hwinfo_ns::THWInfoRoot& dataSet)
    {
        Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        // The broker is shared by the whole process, while this runs for two data sets in each
        // fixture. The type is registered just when it is missing, so later calls reuse it.
        if (!broker.GetDataTypeDef(ControlsWordType))
            (void)broker.RegisterDataTypeDef(
                ControlsWordType, std::make_unique<Bo_ns::TQXMNativeTypeDef>(Platform::VT_UI4, 0,
                                                                             0xFFFFFFFF, nullptr));
        Bo_ns::TXMLClassDef& classDef = (*dataSet.GetXMLClassDefs())[u"KEYFUNCTION.NOFCT"];
        Bo_ns::TXMLPropGroup& group =
            classDef.Groups.emplace_back(1, Bo_ns::TXMLPropGroup()).second;
        group.ID = 1;
        group.Name = u"Main";
        Bo_ns::TXMLPropDef definition;
        definition.Name = u"AuthGroups";
        definition.UniqueID = 1;
        definition.DataType = broker.GetDataTypeDef(ControlsWordType);
        // The definition keeps the address of a fixture member, so that member has to outlive the
        // keys that use the definition.
        definition.SourceElement = &KeyDefaults;
        // The vector takes a copy, so the fields must be filled in before this line.
        group.Properties.push_back(definition);
    }

    TIOUnit& NewUnit(std::uint32_t type, std::uint32_t id = 0)
    {
        IIOUnit* unit = Device->InsertIOUnit(type, id, 0, 0);
        if (!unit || !unit->AsIOUnitObject())
            throw std::runtime_error("no unit");
        return *unit->AsIOUnitObject();
    }

    /// A unit of the type in the mixer, in the fader mode.
    TIOUnit& MixerUnit(std::uint32_t type, std::uint8_t pfader, std::uint8_t mixer = ControlsMixer)
    {
        // The setters' results are dropped; reading both values back afterwards shows whether the
        // unit really took them. A refused mixer or fader mode therefore throws here instead of
        // disturbing a later check.
        TIOUnit& unit = NewUnit(type);
        (void)unit.SetMixerID(mixer);
        (void)unit.SetPropValue(u"PFader", pfader);
        if (unit.GetMixerID() != mixer || unit.GetPFader() != pfader)
            throw std::runtime_error("the unit took no place in the mixer");
        return unit;
    }

    TIOUnit& FaderModule(std::uint32_t type = ControlsFaderType)
    {
        return MixerUnit(type, ControlsStrip);
    }

    // A unit that names itself as its default is refused too, so a test that changes the default
    // cannot change the unit itself by mistake.
    static TIOUnit& DefaultOf(TIOUnit& unit)
    {
        TIOUnit* defaultUnit = unit.GetDefaultUnit();
        if (!defaultUnit || defaultUnit == &unit)
            throw std::runtime_error("no default unit");
        return *defaultUnit;
    }

    /// Runs the edit as one undo step and answers the step's labels.
    template <class F>
    std::vector<std::string> Edit(F edit)
    {
        return Testing::EditStepLabels(*Project->GetUndoManager(), edit);
    }

    // Matches the start of a label, not its whole text: rfind with position 0 can find the text at
    // index 0 alone. "Move" fits "Move unit" but not "Undo Move".
    static bool HasLabel(const std::vector<std::string>& labels, const std::string& text)
    {
        return std::any_of(labels.begin(), labels.end(),
                           [&text](const std::string& label) { return label.rfind(text, 0) == 0; });
    }

    // The unit's own list of component IDs, by reference, so changes made through it reach the
    // unit.
    static Bo_ns::TBVVector<std::uint32_t>& Components(TIOUnit& unit)
    {
        auto* ids = dynamic_cast<Bo_ns::TBVVector<std::uint32_t>*>(
            unit.GetChildByID(TIOUnit::ComponentsID));
        if (!ids)
            throw std::runtime_error("no components");
        return *ids;
    }

    Bo_ns::TBOBaseVector& Faders() { return *Device->GetAudio()->GetFaders()->AsVector(); }

    // Before the project, whose keys refer to it.
    Testing::TTestXMLAttributes KeyDefaults{0};
    // Initialised after KeyDefaults and before the constructor body, which inserts the device into
    // it. Members are destroyed in reverse order, so the project is gone before KeyDefaults.
    std::unique_ptr<TQVProject> Project = NewProject();
    // Borrowed, like Mixer below: the project holds the device and the device its mixer.
    IBaseDevice* Device = nullptr;
    IVirtualMixer* Mixer = nullptr;
};

}  // namespace UnitControls
