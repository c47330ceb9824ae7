#pragma once

#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>

namespace Bo_ns {
class TBlockFilter;
}

namespace Qvd_ns {

class IBaseDevice;
class IConsoleNet;
class IIOUnit;
class TConsoleNet;

/// The consoles of a device, one per console unit. Units call in when they change; editors
/// find, list and add consoles here.
class IConsoleNets
{
public:
    virtual ~IConsoleNets() = default;

    virtual IQVObjectVec* AsQVObjectVec() = 0;
    /// The console bound to the unit; null for a null unit or when there is none.
    virtual IConsoleNet* FindByUnit(IIOUnit* unit) = 0;
    /// Null: a console for every console unit of the device that has none. A unit: its
    /// console, when it is a console unit without one.
    virtual void CreateDeviceConsoles(IIOUnit* unit) = 0;
    /// Deletes the console of a console unit together with the units mounted in it; the
    /// console unit itself stays.
    virtual void DeleteConsoleOfUnit(IIOUnit* unit) = 0;
    /// The console of a console unit takes the unit's new mixer.
    virtual void SetConsoleMixer(IIOUnit* unit, std::uint8_t mixer) = 0;
    /// A unit that became a console unit gets a console, one that stopped being one loses
    /// it; 1 when a console was made or deleted.
    virtual std::int32_t
    OnUnitClassChanged(IIOUnit* unit, std::int32_t newClass, std::int32_t oldClass) = 0;
    /// Deletes the unit's console and nothing else; 1 when there was one.
    virtual std::int32_t RemoveConsoleOfUnit(IIOUnit* unit) = 0;
};

/// The device's vector of consoles. Consoles are derived from the units: the first iteration
/// makes one per console unit (and drops elements read from a stream, which name no unit),
/// after which the units keep them current. Its lock is held while consoles are made and at
/// the start of an iteration; the iteration itself runs unlocked.
class TConsoleNets : public TQVObjectVec, public IConsoleNets
{
public:
    TConsoleNets(Bo_ns::IBlockObject* parent, std::uint32_t id, const char16_t* elemName);
    ~TConsoleNets() override;

    IQVObjectVec* AsQVObjectVec() override { return this; }
    IConsoleNet* FindByUnit(IIOUnit* unit) override;
    void CreateDeviceConsoles(IIOUnit* unit) override;
    void DeleteConsoleOfUnit(IIOUnit* unit) override;
    void SetConsoleMixer(IIOUnit* unit, std::uint8_t mixer) override;
    std::int32_t
    OnUnitClassChanged(IIOUnit* unit, std::int32_t newClass, std::int32_t oldClass) override;
    /// Makes no consoles first: a unit calls it while it is destroyed, maybe with its device.
    std::int32_t RemoveConsoleOfUnit(IIOUnit* unit) override;

    /// Adding a console adds a console unit ("PartType.PT_CONSOLE_DUMMY") to the device and
    /// answers the console it got; null when it got none. The index is not used.
    Bo_ns::IBlockObject* Insert(std::uint32_t index) override;
    /// Nothing when the filter asks for values only, else the base's.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Emptied, as before a read, the vector makes its consoles anew at the next iteration:
    /// the elements read name no unit.
    void Clear() override;
    void ClearWithoutNotify() override;
    /// The first console, after making the consoles when none were made yet.
    TIterator Begin();
    /// Whether the consoles were made from the units.
    bool IsCreated() const { return FCreated != 0; }

private:
    /// The owning device, found once.
    IBaseDevice* Device();
    /// A new console at the end, bound to the unit, with its id and mixer; null when the
    /// vector made no console.
    TConsoleNet* AddConsoleFor(IIOUnit& unit);
    /// The unit's console; walks the elements as they are, making none.
    TConsoleNet* ConsoleOf(const IIOUnit* unit);
    /// Deletes every element that is no console bound to a unit.
    void DeleteUnboundElements();

    std::uint8_t FCreated = 0;
    IBaseDevice* FDevice = nullptr;
};

}  // namespace Qvd_ns
