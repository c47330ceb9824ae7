#pragma once

// A project of the fixture database for the tests of the project's edit controllers: one family
// device "TestCore" with its audio system, logic container and one mixer, and two units of it
// connected at a port while another port stays free; the editor's stand-in application with
// the project active, and a scripted presenter for the messages a controller shows.

#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>
#include <Testing/ScriptedPresenter.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace Hwinfo_ns {
class THWInfoDBImpl;
}  // namespace Hwinfo_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
class IVirtualMixer;
class TIOUnit;
class TQVProject;
}  // namespace Qvd_ns

namespace Testing {

class TControllerFixture : public TQXMDataTest
{
protected:
    // Parts of the fixture database the controller tests use.
    /// A unit with a mount port (1), a console port (2) and an extension slot (3).
    static constexpr std::uint32_t HostPart = 910;
    /// A display that mounts at the host's mount port.
    static constexpr std::uint32_t DisplayPart = 911;
    /// A panel slot that fits the host's extension slot.
    static constexpr std::uint32_t PanelSlotPart = 912;
    /// The I/O card: four keys, a display and an encoder.
    static constexpr std::uint32_t IOPart = 11;
    /// A frame carrying two I/O cards, the second after the first card's items.
    static constexpr std::uint32_t AssemblyPart = 14;
    /// A card whose channels have IO types 5, 17, 25, 2, 0, 8 and 40.
    static constexpr std::uint32_t LevelsPart = 27;
    /// A type the database has no part of.
    static constexpr std::uint32_t MissingPart = 9999;
    // The ports of the two units.
    static constexpr std::uint16_t MountPort = 1;
    static constexpr std::uint16_t ExtensionPort = 3;

    TControllerFixture();
    ~TControllerFixture() override;

    /// Adds a unit of the part type to the device; throws when none can be made.
    Qvd_ns::TIOUnit& AddUnit(std::uint32_t partType, Qvd_ns::IBaseDevice* device = nullptr);
    /// A second family device of the project, numbered 2.
    Qvd_ns::IBaseDevice& AddDevice();
    /// A further mixer of the device.
    Qvd_ns::IVirtualMixer& AddMixer();
    /// The number of units of the device.
    std::uint32_t UnitCount(Qvd_ns::IBaseDevice* device = nullptr);
    /// The text of the last step the project's undo history completed; empty without one.
    std::string LastUndoText();
    /// The number of steps in the project's undo history.
    std::uint32_t UndoStepCount();
    /// Takes the newest step back.
    void Undo();
    /// Takes the newest step back as the program does: the controllers that follow the project
    /// sleep through the undo and wake after it. An undo may read back an image that makes new
    /// objects of the ones a controller listed, so a controller told no more lists freed ones.
    void UndoAsTheProgram(std::initializer_list<Qxm_ctrls::TQXMEditControllerBase*> controllers);

    TFakeQV5App App;
    TScriptedPresenter Presenter;
    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::IBaseDevice* Device = nullptr;
    Qvd_ns::IVirtualMixer* Mixer = nullptr;
    /// The host, whose mount port holds the display; its extension slot is free.
    Qvd_ns::TIOUnit* Host = nullptr;
    Qvd_ns::TIOUnit* Display = nullptr;
};

}  // namespace Testing
