#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class TObjectsList;
}

namespace Qvd_ns {

class IIOUnit;

/// A console of a device: the project-object view of one console unit, from which it takes
/// its id, label and mixer. Editors reach consoles only through this face.
class IConsoleNet
{
public:
    virtual ~IConsoleNet() = default;

    virtual IQVObject* AsQVObject() = 0;
    virtual TVirtualMixerVirtualChild* AsMixerChild() = 0;
    /// Appends the user-interface units mounted in the unit (at its connected interfaces that
    /// carry "RESOURCE.MOUNT"), each followed by those mounted in it, the port they are
    /// mounted by as data; answers how many it appended. The console's own unit and a unit
    /// already listed are passed over, which ends every cycle of mounts. With all, modules
    /// (class 7) count too, and so do the units the unit carries whose part type is a
    /// configurable console sub-part; without it neither does.
    virtual std::int32_t CollectSubParts(IIOUnit* unit, Bo_ns::TObjectsList& list, bool all) = 0;
    /// The console unit; null until the device's consoles bind the console to it.
    virtual IIOUnit* GetIOUnit() const = 0;
    /// Appends the faders the console's modules can be assigned to, in their order: the
    /// fader as object, its number as id and its text as caption; answers how many.
    virtual std::int32_t ListFaders(Bo_ns::TObjectsList& /*list*/) { return 0; }
};

/// The console of one console unit, kept by the device's consoles. It writes nothing of its
/// own: in a stream it is only an element block of its vector, and it is made anew from its
/// unit.
class TConsoleNet : public TQVObject, public TVirtualMixerVirtualChild, public IConsoleNet
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TConsoleNet")

    /// The relation whose terms are the part types of configurable console sub-parts.
    static constexpr char16_t SubPartsKeyword[] = u"CONSOLESUBPART_CONFIGURABLE";

    explicit TConsoleNet(Bo_ns::IBlockObject* parent);
    ~TConsoleNet() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    IQVObject* AsQVObject() override { return this; }
    TVirtualMixerVirtualChild* AsMixerChild() override { return this; }
    std::int32_t CollectSubParts(IIOUnit* unit, Bo_ns::TObjectsList& list, bool all) override;
    /// Also the unit the console's constants come from.
    IIOUnit* GetIOUnit() const override { return FUnit; }
    /// The faders of the console's mixer.
    std::int32_t ListFaders(Bo_ns::TObjectsList& list) override;
    /// Through the property "MixerID", so the change is recorded; true when it was set.
    bool SetMixerID(std::uint8_t mixer) override;

    /// Binds the console to its unit; only the device's consoles do.
    void SetIOUnit(IIOUnit* unit) { FUnit = unit; }
    /// The part types of the configurable console sub-parts, one element per part type.
    const Bo_ns::TObjectsList& GetSubPartTypes() const { return *FSubPartTypes; }

    // The project object: every text comes from the unit.
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    /// The unit's label value; without a unit the console's own, which stays empty.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    Platform::UString GetTypeText() const override { return u"Console"; }
    /// Sets the unit's label through the unit's edit object, which records the change as the
    /// unit's own; false without a unit.
    bool SetLabel(Platform::UStringView label) override;
    /// The unit's text when it has one, else "Console <id>".
    Platform::UString GetInfoText() const override;
    /// The same text as GetInfoText.
    Platform::UString GetLabel() const override { return GetInfoText(); }
    /// Reads the configurable sub-part types again, as the database may have changed; true.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;

private:
    void UpdateSubPartTypes();

    IIOUnit* FUnit = nullptr;
    std::unique_ptr<Bo_ns::TObjectsList> FSubPartTypes;
};

}  // namespace Qvd_ns
