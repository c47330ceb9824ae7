#pragma once

#include <QXMData/Containers/BVIVector.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

extern template class Bo_ns::TBVIVector<Qvd_ns::TAudioID>;

namespace Bo_ns {
class TQXMPropertyData;
class IQXMProperty;
}  // namespace Bo_ns

namespace Qvd_ns {

class IQVObject;

/// A level detector of a device.
class ILevelDetect
{
public:
    virtual ~ILevelDetect() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() = 0;
    virtual Bo_ns::TBVIVector<TAudioID>* GetMCSources() = 0;
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
};

/// Watches the level of one signal, a stereo pair or a 5.1 group and gives a level and a
/// correlation logic. In the loudness mode (2) its levels are in LU and the multichannel
/// formats are open to it.
class TLevelDetect : public TQVXMLObject,
                     public ILevelDetect,
                     public Bo_ns::IItemIDProviding,
                     public ILogicIDProviding,
                     public ILogicSourceText
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TLevelDetect")

    static constexpr std::uint8_t LevelKind = 13;
    static constexpr std::uint8_t CorrelationKind = 11;
    static constexpr std::uint32_t SchemeNumber = 9;
    static constexpr std::uint32_t LoudnessMode = 2;
    static constexpr std::uint32_t MCSourcesID = 2;
    static constexpr std::uint16_t MCSourcesGroupID = 2;
    static constexpr char16_t MCSourcesGroupName[] = u"MC_SOURCES";
    // The fields of the flag byte.
    static constexpr std::uint8_t FormatShift = 0;
    static constexpr std::uint8_t FormatBits = 2;
    static constexpr std::uint8_t ModeShift = 5;
    static constexpr std::uint8_t ModeBits = 2;
    static constexpr std::uint8_t OldStereoShift = 7;

    explicit TLevelDetect(Bo_ns::IBlockObject* parent);
    ~TLevelDetect() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Sizes and names the sources for the format and gives each its property.
    void SetupMultichannelSources();
    /// Sets "Format" to the format of the number; false when it is refused or unchanged.
    bool SetFormatNumber(std::uint32_t number);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    Platform::UString GetTypeText() const override { return u"LV"; }
    /// The auto-label filter names it.
    std::uint32_t GetEditFlags() const override { return 1; }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    /// From another detector: label, format, mode and values; its sources only within one
    /// device; never the addresses or the item id.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// A new id, stereo and a release of 0.7 s.
    void SetDefaults() override;
    /// Unassigns every logic id of the project that names one of its logics and gives up its
    /// item id.
    void Reset() override;

    // ILevelDetect.
    IQVObject* AsQVO() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    Bo_ns::TBVIVector<TAudioID>* GetMCSources() override { return &FMCSources; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

    // ILogicIDProviding: with the flag the two-address range, else level and correlation.
    std::int32_t GetLogicProviderCount(bool flag) override { return flag ? 1 : 2; }
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;
    /// "LV n" or "LC n" with the 1-based position, then the label when it has one.
    Platform::UString GetLogicSourceText(const ILogicProviderID& range) override;

    std::uint32_t GetFormat() const { return (FFlags >> FormatShift) & 3u; }
    std::uint32_t GetMode() const { return (FFlags >> ModeShift) & 3u; }
    std::uint8_t GetFlags() const { return FFlags; }

private:
    static void FormatChanging(std::uintptr_t self,
                               Bo_ns::IQXMProperty* property,
                               const Bo_ns::TQXMPropertyData& oldValue,
                               const Bo_ns::TQXMPropertyData& newValue,
                               std::int32_t phase);
    static void FormatChanged(std::uintptr_t self,
                              Bo_ns::IQXMProperty* property,
                              const Bo_ns::TQXMPropertyData& oldValue,
                              const Bo_ns::TQXMPropertyData& newValue,
                              std::int32_t phase);
    static void ModeChanged(std::uintptr_t self,
                            Bo_ns::IQXMProperty* property,
                            const Bo_ns::TQXMPropertyData& oldValue,
                            const Bo_ns::TQXMPropertyData& newValue,
                            std::int32_t phase);

    void AddFixedProperties();
    void OnFormatChanging(const Bo_ns::TQXMPropertyData& oldValue,
                          Bo_ns::TQXMPropertyData& newValue);
    void OnModeChanged(std::uint32_t mode);
    void ResizeSources(std::uint32_t count);

    std::unique_ptr<TLogicProviderID> FBaseProvider;
    std::unique_ptr<TLogicProviderID> FLevelProvider;
    std::unique_ptr<TLogicProviderID> FCorrelationProvider;
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    Bo_ns::TBVIVector<TAudioID> FMCSources;
    std::uint8_t FFlags = 0;
};

}  // namespace Qvd_ns
