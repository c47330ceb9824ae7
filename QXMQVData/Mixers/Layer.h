#pragma once

#include <QXMDSPData/DSPPluginID.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IFader;
class IFaderCh;
class IQVObject;

/// The plug-ins of a layer's processing, by id.
using TDSPPluginIDs = Bo_ns::TBVVector<Qxmdspinfo_ns::TDSPPluginID>;

/// A layer of a fader; its block id gives its letter.
class ILayer
{
public:
    virtual ~ILayer() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The fader two levels above the layer; null when there is none.
    virtual IFader* GetFader() = 0;
};

/// One of the up to four layers of a fader (id = layer 0 to 3): the fader channel it carries
/// ("FaderChID"), its fixed insert ("InsertSource"), its stereo signal pair and the plug-ins
/// of its processing.
class TLayer : public TQVObject, public TSignalProvidingObject, public ILayer
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TLayer")

    static constexpr std::uint32_t PluginIDsID = 2;

    TLayer(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TLayer() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the property list, then the signals and the plug-in ids unless the
    /// flags ask for the values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Its stereo pair.
    void SetDefaults() override;
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    IFader* GetFader() override;

    /// The channel of the audio system that "FaderChID" names; null for none.
    IFaderCh* GetFaderCh();
    /// Whether "FaderChID" took the channel number.
    bool SetFaderChID(std::uint32_t channelID);
    TDSPPluginIDs& GetDSPPluginIDs() { return FPluginIDs; }
    /// Takes over the other layer's plug-ins ("UpdatePoolProcessings").
    void CopyDSPPluginIDs(const TLayer& source);

private:
    void AddFixedProperties();

    TDSPPluginIDs FPluginIDs;
};

}  // namespace Qvd_ns
