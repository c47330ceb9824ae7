#pragma once

#include <QXMData/Containers/BVIVector.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

extern template class Bo_ns::TBVIVector<Qvd_ns::TAudioID>;

namespace Qvd_ns {

/// The face through which the fitting and the editors reach a downmix.
class IDownmix
{
public:
    virtual ~IDownmix() = default;

    virtual ISignalProvidingObject* AsSignalProvidingObject() = 0;
    virtual IQVObject* AsQVO() = 0;
    virtual TDSPPluginVec* GetPlugins() = 0;
    virtual Bo_ns::TBVIVector<TAudioID>* GetMCSources() = 0;
};

/// Folds a multichannel signal down inside a device with the downmix plug-in, whose level
/// settings are edited as properties of the downmix itself.
class TDownmix : public TQVObject, public TSignalProvidingObject, public IDownmix
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDownmix")

    static constexpr std::uint32_t PluginsID = 2;
    static constexpr std::uint32_t MCSourcesID = 3;
    static constexpr std::uint16_t MCSourcesGroupID = 3;
    static constexpr std::uint16_t ParamsGroupID = 5;
    static constexpr char16_t MCSourcesGroupName[] = u"MC_SOURCES";
    static constexpr char16_t ParamsGroupName[] = u"PARAMS";
    /// The DSP function and plug-in of the downmix.
    static constexpr std::uint16_t DownmixPluginID = 58;
    static constexpr std::uint32_t SourceCount = 6;

    TDownmix(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TDownmix() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the label only, then "&Plugins", "&MCSources" and "&APIDs" unless the
    /// flags ask for the values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    Platform::UString GetTypeText() const override { return u"DMX"; }
    /// From another downmix: the label and the plug-in, and the sources only within one device.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// One downmix plug-in at its defaults, six unassigned sources and the two ranges.
    void SetDefaults() override;
    void Reset() override;

    ISignalProvidingObject* AsSignalProvidingObject() override { return this; }
    IQVObject* AsQVO() override { return this; }
    TDSPPluginVec* GetPlugins() override { return &FPlugins; }
    Bo_ns::TBVIVector<TAudioID>* GetMCSources() override { return &FMCSources; }

    /// Rebuilds the captions of the sources and the groups "MC_SOURCES" and "PARAMS".
    void SetupMultichannelSources();
    /// The downmix plug-in; null while there is none.
    IDSPPlugin* GetPlugin() const;

private:
    static bool ReadParam(std::uintptr_t self,
                          Bo_ns::TQXMPropertyData& value,
                          const Bo_ns::TQXMVarParam& params);
    static bool WriteParam(std::uintptr_t self,
                           Bo_ns::TQXMPropertyData& value,
                           const Bo_ns::TQXMVarParam& params);

    TDSPPluginVec FPlugins;
    Bo_ns::TBVIVector<TAudioID> FMCSources;
};

}  // namespace Qvd_ns
