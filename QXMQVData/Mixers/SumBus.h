#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IQXMProperty;
class TQXMPropertyData;
class TQXMVarParam;
}  // namespace Bo_ns

namespace Qvd_ns {

class IFaderCh;
class IQVObject;

/// A sum bus (programme, aux, PFL or clean-feed bus) of one of its device's mixers.
class ISumBus
{
public:
    virtual ~ISumBus() = default;

    /// The project-object view, which gives the bus's info text.
    virtual IQVObject* AsQVO() = 0;
    virtual IVirtualMixerVirtualChild* AsVirtualMixerChild() = 0;
    virtual TSignalProvidingObject* AsSignalProvider() { return nullptr; }
    virtual Platform::UString GetSourceLabel() { return {}; }
    /// 0 and 1 programme and aux buses, 2 a PFL bus, 3 a clean-feed bus, 99 a bus in neither
    /// of the audio system's bus lists.
    virtual std::uint8_t GetBusType() const = 0;
    /// True when the type changed.
    virtual bool SetBusType(std::int32_t /*type*/) { return false; }
    /// The device's limit of buses of the bus's type; 0 when none is known.
    virtual std::int32_t GetMaxBuses() { return 0; }
    virtual std::int32_t GetBusFormat() const { return 0; }
    virtual bool SetBusFormat(std::int32_t /*format*/) { return false; }
};

/// A mix bus of a device's audio system. Where it lies decides its type: the programme-bus
/// list holds programme, aux and PFL buses, the clean-feed list clean-feed buses. It provides
/// one range of eight signals of the kind its type gives.
class TSumBus : public TQVXMLObject,
                public TVirtualMixerVirtualChild,
                public TSignalProvidingObject,
                public ISumBus
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSumBus")

    static constexpr std::uint8_t TypeProgram = 0;
    static constexpr std::uint8_t TypeAux = 1;
    static constexpr std::uint8_t TypePFL = 2;
    static constexpr std::uint8_t TypeCleanFeed = 3;
    static constexpr std::uint8_t TypeNone = 99;
    static constexpr std::uint8_t OptCFOutGainOff = 0x20;
    static constexpr std::uint8_t OptLimiterOn = 0x40;
    /// Written with the values only: no signals.
    static constexpr std::uint16_t FlagValuesOnly = 0x800;

    TSumBus(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TSumBus() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);
    /// The kind of the signals a bus of the type provides; 0 for types outside the table.
    static std::uint32_t AudioKindOf(std::uint32_t type);

    /// "Values", then the signals unless the flags ask for the values only; a read gives
    /// the first range the bus's format and kind.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    Platform::UString GetTypeText() const override { return FTypeText; }
    Platform::UString GetInfoText() const override { return GetInfoText(nullptr); }
    /// With one of the bus's talk conditions as sub-object its name is appended.
    Platform::UString GetInfoText(const Bo_ns::IQXMClass* subObject) const;
    /// From another bus: label, format, number, type, source list, master pot, talk
    /// conditions, options and limiter values; never its mixer, source, signal type or
    /// signals.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    void SetDefaults() override {}
    /// Gives the signals back and leaves the bus lists' types.
    void Reset() override;
    std::int32_t GetIndexInParent() const override;
    bool SetMixerID(std::uint8_t mixer) override;
    /// The first range takes the kind of the bus's type; a bus without signals gets one range
    /// of eight in its format.
    bool UpdateAudioIDs();

    // The bus face.
    IQVObject* AsQVO() override { return this; }
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    TSignalProvidingObject* AsSignalProvider() override { return this; }
    Platform::UString GetSourceLabel() override;
    std::uint8_t GetBusType() const override;
    /// A clean-feed bus keeps its type.
    bool SetBusType(std::int32_t type) override;
    std::int32_t GetMaxBuses() override;
    std::int32_t GetBusFormat() const override;
    bool SetBusFormat(std::int32_t format) override;

    /// The fader channel "CFSource" names; null when it names none.
    IFaderCh* GetCFSource();
    /// "CFSource" := the channel number, with its events; the none value of the
    /// fader-channel scheme clears it.
    bool SetCFSource(std::uint32_t channelID);
    std::uint8_t GetOptions() const override { return FOptions; }

protected:
    /// Reads or writes the named property when the bus has it.
    void DoIOProperty(Bo_ns::TBlockFilter& filter, const char16_t* name);
    void RefreshTypeText();
    /// "BusType" := 3.
    void SetCleanFeedType();
    std::uint8_t& OptionsByte() { return FOptions; }

private:
    void AddFixedProperties();
    std::uint32_t NumberOf(const char16_t* name) const;
    Platform::UString TextOf(const char16_t* name) const;
    IFaderCh* FaderChOf(const Bo_ns::TQXMPropertyData& reference) const;

    // The property events.
    void OnCleanFeedOnlyChanging(const Bo_ns::TQXMPropertyData& oldValue,
                                 Bo_ns::TQXMPropertyData& newValue);
    void OnBusFormatChanging(const Bo_ns::TQXMPropertyData& oldValue,
                             Bo_ns::TQXMPropertyData& newValue);
    void OnBusFormatChanged(const Bo_ns::TQXMPropertyData& oldValue,
                            const Bo_ns::TQXMPropertyData& newValue);
    void OnBusTypeChanged(const Bo_ns::TQXMPropertyData& oldValue,
                          const Bo_ns::TQXMPropertyData& newValue);
    void OnCFSourceChanged(const Bo_ns::TQXMPropertyData& oldValue,
                           const Bo_ns::TQXMPropertyData& newValue);

    template <void (TSumBus::*Hook)(const Bo_ns::TQXMPropertyData&, Bo_ns::TQXMPropertyData&)>
    static void ChangingHook(std::uintptr_t self,
                             Bo_ns::IQXMProperty* property,
                             const Bo_ns::TQXMPropertyData& oldValue,
                             const Bo_ns::TQXMPropertyData& newValue,
                             std::int32_t phase);
    template <void (TSumBus::*Hook)(const Bo_ns::TQXMPropertyData&, const Bo_ns::TQXMPropertyData&)>
    static void ChangedHook(std::uintptr_t self,
                            Bo_ns::IQXMProperty* property,
                            const Bo_ns::TQXMPropertyData& oldValue,
                            const Bo_ns::TQXMPropertyData& newValue,
                            std::int32_t phase);
    static bool ReadSourceLabel(std::uintptr_t self,
                                Bo_ns::TQXMPropertyData& value,
                                const Bo_ns::TQXMVarParam& params);

    std::uint8_t FOptions = 0;
    Platform::UString FTypeText;
};

}  // namespace Qvd_ns
