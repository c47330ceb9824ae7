#pragma once

#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Manager/HWFittingProviderIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TStringList;
}  // namespace Platform

namespace Bo_ns {
class IBlockObject;
class TObjectsList;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class IHWFitter;
}

namespace Qvd_ns {

class IAllocProvider;
class IAudioIDProvider;
class IIOUnit;
class ILogic;
class IQVObject;
class IVirtualMixer;
class TAudioID;
class TAudioIDProvider;
class TAudioRangeList;
struct TUnitItemIdent;

/// A device of the project: a console of the family, another maker's device, a clone or a
/// placeholder. Only what the project object base asks of a device so far.
class IBaseDevice
{
public:
    /// The kind of a device of another maker.
    static constexpr std::int32_t KindThirdParty = 6;
    /// The kind of a device of the console family.
    static constexpr std::int32_t KindFamily = 7;
    /// The kind of a placeholder for a device that is not supported.
    static constexpr std::int32_t KindUnsupported = 11;
    /// The kind of a clone of a device.
    static constexpr std::int32_t KindClone = 12;
    /// The fitting state after a hardware fitting that completed.
    static constexpr std::int32_t FittingDone = 4;

    virtual ~IBaseDevice() = default;

    virtual std::int32_t GetDeviceKind() const = 0;
    virtual IQVObject* AsQVO() = 0;
    /// The unit of that number; null when there is none.
    virtual IIOUnit* GetUnit(std::uint32_t number) = 0;
    /// 0 none, 2 while fitting, 3 failed, 4 fitted.
    virtual std::int32_t GetHWFittingState() const = 0;
    /// A state of 3 or 4 goes back to 0, so that the next fitting request runs again.
    virtual void ResetHWFittingState() = 0;
    /// The hardware fitting with its option: a state other than 0 is answered as it is,
    /// without a new run; otherwise the state the run ends in.
    virtual std::int32_t DoUpdateHWFitting(std::uint8_t option) = 0;
    /// The callback that hears the device's fittings; stored only when it is another one.
    virtual void SetProgressCallback(THWFittingProgress callback) = 0;
    /// The fitter of the device's last fitting; null when there is none.
    virtual Hwinfo_ns::IHWFitter* GetCurrentFitter() = 0;
    /// The mixer of that number; null when there is none.
    virtual IVirtualMixer* GetMixer(std::uint8_t number) = 0;
    virtual std::uint32_t GetMixerCount() const = 0;
    /// The unit collection that presents units of kind 4 (which 0), or the one for units
    /// that name no container of their own (which 1).
    virtual Bo_ns::IBlockObject* GetUnitCollection(int which) = 0;
    /// The device's link test (argument 0 or 1), consulted when signals cross devices.
    virtual bool TestLink(std::int32_t argument) const = 0;
    /// The device as the provider of its ids; null while it has none.
    virtual IAllocProvider* AsAllocProvider() = 0;
    /// The allocators of the device's output and input audio ids; null while it has none.
    virtual IAudioIDProvider* GetOutputAllocator() = 0;
    virtual IAudioIDProvider* GetInputAllocator() = 0;
    /// The device's provider ranges that have a kind, which its audio ids search.
    virtual TAudioRangeList& GetAudioRanges() = 0;
    /// Clears every registered reference of the project to the id's signal, recording its
    /// holder as "Remove AudioID"; answers how many were cleared.
    virtual std::int32_t RemoveAudioID(const TAudioID& id) = 0;
    /// The type number the device's unit 1 reports through its hardware part; 0 without
    /// that unit. Its decimal text names the device's section of the program constants.
    virtual std::int32_t GetControllerType() const = 0;
    /// The device's logic container; null while it has none.
    virtual ILogic* GetLogic() = 0;
    /// False when the number is in the device's exclusion list.
    virtual bool PassesExclusion(std::uint32_t number) const = 0;
    /// True when the device's key list is empty or holds the value.
    virtual bool AcceptsKeyListValue(std::uint32_t value) const = 0;
    /// The highest global logic the device handles (argument 0) or may send (argument 1).
    virtual std::uint32_t GetGlobalLogicLimit(std::int32_t argument) const = 0;
    /// Whether the device exchanges logics with others (argument 0), or may also send them
    /// (argument 1, which also asks its "SendLogicControl").
    virtual bool AllowsLogicExchange(std::int32_t argument) const = 0;
    /// Whether the device's property "WizType" is 1.
    virtual bool IsWizType1() const = 0;
    /// True for a plain device.
    virtual bool DeviceQuery() const = 0;
    /// The part of the device that owns its ids.
    virtual IQVObject* GetIDOwner() = 0;
    /// Gives a device the project manager has just added its project's "ProjectID"; device
    /// classes with a name give it its default one there too.
    virtual void SetDefaultName() = 0;
    /// Completes a device the project manager has just added.
    virtual void AfterAdded() = 0;
    /// Appends the lines that name the device's ids, for the id-names export.
    virtual void ExportIDNames(Platform::TStringList& lines) = 0;
    /// Appends the lines of the device's id lists, for the global-logics export.
    virtual void ExportIDLists(Platform::TStringList& lines) = 0;
    /// The port signals of the device's I/O configuration that match the filter, over all
    /// units when the ident names unit 0, into the list when one is given; their number.
    virtual std::int32_t ListPortSignals(const TUnitItemIdent& ident,
                                         std::uint32_t filter,
                                         Bo_ns::TObjectsList* list,
                                         bool flag) = 0;

    // Repairs of the device's logic address space.
    /// Finds registered logics that give the same logic id and writes the report
    /// "LOGIC_DEDUPLICATE_<label>.txt" beside the project file; with fix the later ones get
    /// fresh addresses. True when a report was written (its name then in reportPath); an
    /// exception of the walk passes on after the report of what was found.
    virtual bool DeduplicateLogicIDs(bool fix, Platform::UString& reportPath) = 0;
    /// Moves allocated logic ranges: in general mode every range down to close the gaps,
    /// otherwise only those beyond the capacity. The number of moves tried, 0 when nothing
    /// needed one, -1 when a range could not be moved at its second try.
    virtual std::int32_t CompressLogicIDs(bool general) = 0;
};

/// The part of a device that every device class shares: its kind follows from the project
/// vector that holds it, and it enters the project's "AllDevices" under its device number for
/// as long as it lives; the two allocators of its input and output audio ids (children 64 and
/// 65, each spanning the whole 15-bit space) and the list of its ranges that have a kind.
/// Units, mixers, I/O configuration and fitting join with the device classes themselves;
/// until then it has none, its fitting state is 0 and it offers no port signals.
class TBaseDevice : public TAllocProvider, public IBaseDevice, public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TBaseDevice")

    static constexpr std::uint16_t ProjectIDMaxLength = 4;

    /// Inside a project the device takes the next free number of "AllDevices" unless it has
    /// one, and enters it.
    TBaseDevice(Bo_ns::IBlockObject* parent, std::uint32_t id, std::uint8_t options = 0);
    /// Leaves "AllDevices".
    ~TBaseDevice() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the device's properties.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "AllDevices" follows the new number too, as only the owning vector hears of it.
    bool SetID(std::uint32_t id, int mode) override;

    /// 11 in vectors 6 and 8, 6 in 10, 7 in 13, 12 in 17, else 0.
    std::int32_t GetDeviceKind() const override;
    IQVObject* AsQVO() override { return this; }
    IIOUnit* GetUnit(std::uint32_t /*number*/) override { return nullptr; }
    std::int32_t GetHWFittingState() const override { return FHWFittingState; }
    void ResetHWFittingState() override;
    /// Until the device classes fit their own units, the run is the current fitter's; a
    /// device without one keeps its state.
    std::int32_t DoUpdateHWFitting(std::uint8_t option) override;
    void SetProgressCallback(THWFittingProgress callback) override;
    THWFittingProgress GetProgressCallback() const { return FFittingProgress; }
    Hwinfo_ns::IHWFitter* GetCurrentFitter() override { return nullptr; }
    IVirtualMixer* GetMixer(std::uint8_t /*number*/) override { return nullptr; }
    std::uint32_t GetMixerCount() const override { return 0; }
    Bo_ns::IBlockObject* GetUnitCollection(int /*which*/) override { return nullptr; }
    bool TestLink(std::int32_t /*argument*/) const override { return false; }
    IAllocProvider* AsAllocProvider() override { return this; }
    IAudioIDProvider* GetOutputAllocator() override;
    IAudioIDProvider* GetInputAllocator() override;
    TAudioRangeList& GetAudioRanges() override { return FAudioRanges; }
    /// A reference matches in device, address and direction when it knows its range or has
    /// a name of its own, else only by its whole value.
    std::int32_t RemoveAudioID(const TAudioID& id) override;
    std::int32_t GetControllerType() const override { return 0; }
    ILogic* GetLogic() override { return nullptr; }
    bool PassesExclusion(std::uint32_t /*number*/) const override { return true; }
    bool AcceptsKeyListValue(std::uint32_t /*value*/) const override { return true; }
    std::uint32_t GetGlobalLogicLimit(std::int32_t /*argument*/) const override { return 0; }
    bool AllowsLogicExchange(std::int32_t /*argument*/) const override { return false; }
    bool IsWizType1() const override;
    bool DeviceQuery() const override { return true; }
    IQVObject* GetIDOwner() override { return this; }
    /// The project's "ProjectID" (empty outside a project); no name until the device has one.
    void SetDefaultName() override;
    /// Nothing to complete until the device's parts join.
    void AfterAdded() override {}
    /// Nothing to list until the device's id lists join.
    void ExportIDNames(Platform::TStringList& /*lines*/) override {}
    void ExportIDLists(Platform::TStringList& /*lines*/) override {}
    std::int32_t ListPortSignals(const TUnitItemIdent& /*ident*/,
                                 std::uint32_t /*filter*/,
                                 Bo_ns::TObjectsList* /*list*/,
                                 bool /*flag*/) override
    {
        return 0;
    }

    // The logic address space.
    bool DeduplicateLogicIDs(bool fix, Platform::UString& reportPath) override;
    std::int32_t CompressLogicIDs(bool general) override;
    /// The logic container's answers; 0 and none without one.
    std::int32_t IsLogicProvider(bool flag) override;
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

private:
    // The list outlives the allocators, which leave it when they go.
    TAudioRangeList FAudioRanges;
    std::unique_ptr<TAudioIDProvider> FInputAllocator;
    std::unique_ptr<TAudioIDProvider> FOutputAllocator;
    std::int32_t FHWFittingState = 0;
    THWFittingProgress FFittingProgress;
};

/// A vector of the project's devices: "AllDevices", which owns none of them, and "BaseDev".
class TBaseDevices : public TQVObjectVec
{
public:
    using TQVObjectVec::TQVObjectVec;

    bool IsBaseDeviceVector() const override { return true; }
};

}  // namespace Qvd_ns
