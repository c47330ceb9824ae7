#pragma once

#include <QXMDSPData/DSPPluginID.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBVBaseVector;
class IBlockValue;
}  // namespace Bo_ns

namespace Qvd_ns {

class IFader;
class IFaderCh;
class IQVObject;
class TAudioID;

/// The plug-ins of a layer's processing, by id.
using TDSPPluginIDs = Bo_ns::TBVVector<Qxmdspinfo_ns::TDSPPluginID>;

/// A layer of a fader; its block id gives its letter.
class ILayer
{
public:
    virtual ~ILayer() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual ISignalProvidingObject* AsSignalProvidingObject() { return nullptr; }
    virtual ILogicIDProviding* AsLogicIDProviding() { return nullptr; }
    virtual IPotIDProviding* AsPotIDProviding() { return nullptr; }
    virtual std::uint32_t CountDSPPlugin(std::uint32_t /*id*/) { return 0; }
    virtual Bo_ns::IBlockValue* AddDSPPlugin(std::uint32_t /*id*/) { return nullptr; }
    virtual bool RemoveDSPPluginID(std::uint32_t /*id*/) { return false; }
    virtual Bo_ns::IBlockObject* UpdatePoolProcessings(ILayer* /*layer*/) { return nullptr; }
    virtual Bo_ns::IBVBaseVector* GetDSPPlugins() { return nullptr; }
    virtual bool IsDSPPluginExcluded(std::uint32_t /*id*/) { return true; }
    virtual bool InsertDSPPlugin(std::uint32_t& /*pos*/, std::uint32_t /*id*/) { return false; }
    virtual bool RemoveDSPPlugin(std::uint32_t& /*pos*/) { return false; }
    virtual bool SortDSPPlugins(std::uint32_t& /*from*/, std::uint32_t& /*to*/) { return false; }
    /// The fader two levels above the layer; null when there is none.
    virtual IFader* GetFader() = 0;
};

/// One layer of a fader (id = layer number): the fader channel it shows ("FaderChID"), its
/// insert ("InsertSource"), its fader-start, PFL and fader-function signals, one pot, a stereo
/// signal pair and the plug-ins of its processing, which the layers of one input pool share.
class TLayer : public TQVObject,
               public TSignalProvidingObject,
               public ILayer,
               public IVirtualMixerVirtualChild,
               public ILogicIDProviding,
               public IPotIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TLayer")

    static constexpr std::uint32_t PluginIDsID = 2;
    static constexpr std::uint8_t NoMixer = 255;

    TLayer(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TLayer() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values", then the plug-ins ("DSPFcts") and the signals unless the flags ask for the
    /// values only. The three signal views follow from the base address and are not stored.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Layer"; }
    /// The fader's info text followed by the layer's letter.
    Platform::UString GetInfoText() const override;
    /// The label, or the info text when it is empty.
    Platform::UString GetLabel() const override;
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    /// The audio id of the named property; null when there is none.
    TAudioID* GetAudioIDProperty(Platform::UStringView name);

    /// Takes the signals, the insert source and the pot.
    virtual void InitIDs();
    /// Gives them back with the references to the logic signals.
    virtual void ReleaseIDs();
    void SetDefaults() override { InitIDs(); }
    void Reset() override { ReleaseIDs(); }

    // Mixer membership follows the fader.
    std::uint8_t GetMixerID() const override;
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    IVirtualMixer* GetVirtualMixer() override;

    IQVObject* AsQVO() override { return this; }
    ISignalProvidingObject* AsSignalProvidingObject() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    IPotIDProviding* AsPotIDProviding() override { return this; }
    Bo_ns::IBlockValue* AddDSPPlugin(std::uint32_t id) override;
    bool RemoveDSPPluginID(std::uint32_t id) override;
    /// Takes over the other layer's plug-ins; null when it is no layer.
    Bo_ns::IBlockObject* UpdatePoolProcessings(ILayer* layer) override;
    Bo_ns::IBVBaseVector* GetDSPPlugins() override;
    std::uint32_t CountDSPPlugin(std::uint32_t id) override;
    /// Whether a plug-in of the list excludes the function, or the table lacks it.
    bool IsDSPPluginExcluded(std::uint32_t id) override;
    void ResetInsertSource();
    bool InsertDSPPlugin(std::uint32_t& pos, std::uint32_t id) override;
    bool RemoveDSPPlugin(std::uint32_t& pos) override;
    bool SortDSPPlugins(std::uint32_t& from, std::uint32_t& to) override;
    IFader* GetFader() override;

    std::uint32_t GetPotProviderCount(std::int32_t /*selector*/) override { return 1; }
    IPotProviderID* GetPotProvider(std::uint32_t /*index*/, std::int32_t /*selector*/) override
    {
        return FPotProvider.get();
    }
    std::int32_t GetLogicProviderCount(bool allocating) override { return allocating ? 1 : 3; }
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool allocating) override;

    /// The channel of the audio system that "FaderChID" names; null for none.
    IFaderCh* GetFaderCh();
    /// Whether "FaderChID" took the channel number.
    bool SetFaderChID(std::uint32_t channelID);
    TDSPPluginIDs& GetDSPPluginIDs() { return FPluginIDs; }

private:
    void AddFixedProperties();
    void UpdatePotProvider();
    void ReleasePotProvider();
    void UpdateFaderPotLabel();
    /// Whether the channel's "Pool" names an input pool.
    bool IsPooled(TQVObject& channel);
    /// Shares the list with the layers of the same mixer and pool.
    void PropagateToPool();
    void RecordEdit(const char16_t* text);

    static void OnInsertSourceChanging(std::uintptr_t self,
                                       Bo_ns::IQXMProperty* property,
                                       const Bo_ns::TQXMPropertyData& oldValue,
                                       const Bo_ns::TQXMPropertyData& newValue,
                                       std::int32_t phase);
    static void OnFaderChIDChanged(std::uintptr_t self,
                                   Bo_ns::IQXMProperty* property,
                                   const Bo_ns::TQXMPropertyData& oldValue,
                                   const Bo_ns::TQXMPropertyData& newValue,
                                   std::int32_t phase);
    void FaderChIDChanged();

    TDSPPluginIDs FPluginIDs;
    std::unique_ptr<TLogicProviderID> FBaseLogicProvider;
    std::unique_ptr<TLogicProviderID> FFaderStartProvider;
    std::unique_ptr<TLogicProviderID> FPFLProvider;
    std::unique_ptr<TLogicProviderID> FFaderFctProvider;
    std::unique_ptr<TPotProviderID> FPotProvider;
};

}  // namespace Qvd_ns
