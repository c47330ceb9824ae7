#pragma once

#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Qvd_ns {

class IColorPalettes;
class IDeviceLinks;
class IEncoder;
class IFontList;
class IGlobalChannel;
class IGlobalLogicBase;
class IGlobalResource;
class ILogicProviderID;
class IPotProviderID;
class IQVDataHWInfo;
class ITalkbackSystem;
class TColorPalettes;
class TDeviceLinks;
class TFontList;
class TLogicProviderID;
class TPotProviderID;
class TQVDataHWInfo;
class TTalkbackSystem;

extern const Bo_ns::TQXMClassID ClassID_TGlobalData;

class IGlobalData
{
public:
    virtual ~IGlobalData() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The project's talkback system; null before it is created.
    virtual ITalkbackSystem* GetTalkbackSystem() = 0;
    /// The project's binding to its hardware-database data set.
    virtual IQVDataHWInfo* GetDataHWInfo() = 0;
    /// The defaults of a new project.
    virtual void InitDefaults() = 0;
    /// The colour palette of that name ("TFTPreviewPalette", the palette the TFT views
    /// preview); null when there is none.
    virtual Bo_ns::IBlockObject* GetPaletteByName(Platform::UStringView name) = 0;
    /// The list of the colour palettes; null while there is none.
    virtual IColorPalettes* GetColorPalettes() = 0;
    /// The project's font types; null while there are none.
    virtual IFontList* GetFontList() { return nullptr; }
    /// The global pots, in vector order.
    virtual std::vector<IEncoder*> GetGlobalPots() = 0;
    /// The project's range of global pots, which the global pots are views of.
    virtual IPotProviderID* GetGlobalPotRange() = 0;
    /// The project's range of the global logics' addresses.
    virtual ILogicProviderID* GetLogicProviderID() = 0;
    /// Brings what the global data derives from the project up to date.
    virtual void Refresh() {}
    /// The global channel list, in its order.
    virtual std::vector<IGlobalChannel*> GetGlobalChannels() { return {}; }
    /// The vector "GlobalLogics", in its order.
    virtual std::vector<IGlobalLogicBase*> GetGlobalLogics() { return {}; }
    /// The vector "GlobalResource", in its order.
    virtual std::vector<IGlobalResource*> GetGlobalResources() { return {}; }
    /// The links between the project's devices; null while there are none.
    virtual IDeviceLinks* GetDeviceLinks() { return nullptr; }
    /// The vector "ChannelSnapshotType"; null while there is none.
    virtual IQVObjectVec* GetChannelSnapshotTypes() { return nullptr; }
    /// Appends the type "(default)" to an empty vector of channel snapshot types.
    virtual void InitSnapshotTypes() {}
};

/// What the devices of an installation share: for now the talkback system, the project's
/// binding to its hardware-database data set, the colour palettes and the range of the
/// global logics' addresses in the project (200, taken when the global data is made and not
/// stored: the global logics place themselves in it). The global pots, logics and labels and
/// the other shared lists join with their own classes.
class TGlobalData : public TQVObject, public Bo_ns::TTreeObject, public IGlobalData
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalData")

    static constexpr std::uint32_t TalkbackSystemID = 3;
    static constexpr std::uint32_t DeviceLinksID = 7;
    static constexpr std::uint32_t SnapshotTypesID = 11;
    static constexpr std::uint32_t DataHWInfoID = 13;
    static constexpr std::uint32_t ColorPalettesID = 16;

    TGlobalData(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TGlobalData() override;

    /// "Values" with "PreDOIOPotProviderID" (written as 0; a value other than 0 read becomes
    /// the start of the range of global pots), then unless the filter writes values only the
    /// talkback system as "TalkbackSystem", the device links as "DeviceLinks", the binding as
    /// "QVDataHWInfo" and the palettes as "ColorPalettes"; a read takes each only when the next
    /// block is its own, so older files without them read.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "Global Control".
    Platform::UString GetInfoText() const override;

    IQVObject* AsQVO() override { return this; }
    ITalkbackSystem* GetTalkbackSystem() override;
    IQVDataHWInfo* GetDataHWInfo() override;
    /// A new project's channel snapshot type "(default)".
    void InitDefaults() override { InitSnapshotTypes(); }
    /// No palette yet: the colour palettes join the global data with their own classes.
    Bo_ns::IBlockObject* GetPaletteByName(Platform::UStringView /*name*/) override
    {
        return nullptr;
    }
    IColorPalettes* GetColorPalettes() override;
    /// Not stored yet: the table joins the project file with its font types.
    IFontList* GetFontList() override;
    IDeviceLinks* GetDeviceLinks() override;
    IQVObjectVec* GetChannelSnapshotTypes() override { return FSnapshotTypes.get(); }
    /// Undo text "Init SnapshotTypes".
    void InitSnapshotTypes() override;
    /// The channel snapshot types, which the devices' setup lists pick from.
    std::vector<IGlobalChannel*> GetGlobalChannels() override;
    /// None until the global pots join.
    std::vector<IEncoder*> GetGlobalPots() override { return {}; }
    IPotProviderID* GetGlobalPotRange() override;
    ILogicProviderID* GetLogicProviderID() override;
    TQVDataHWInfo& DataHWInfo() { return *FDataHWInfo; }

    /// The number of global pots of a project.
    static constexpr std::uint16_t GlobalPotCount = 20;

private:
    // Freed after everything that may name a type.
    std::unique_ptr<TQVObjectVec> FSnapshotTypes;
    // Made first and freed last: the global pots are views of its addresses.
    std::unique_ptr<TPotProviderID> FGlobalPotRange;
    std::unique_ptr<TLogicProviderID> FLogicProviderID;
    std::unique_ptr<TQVDataHWInfo> FDataHWInfo;
    std::unique_ptr<TColorPalettes> FColorPalettes;
    std::unique_ptr<TFontList> FFontList;
    // Freed before the binding and the palettes.
    std::unique_ptr<TDeviceLinks> FDeviceLinks;
    // Freed first: the system leaves before what its members may refer to.
    std::unique_ptr<TTalkbackSystem> FTalkbackSystem;
};

}  // namespace Qvd_ns
