#pragma once

#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Qvd_ns {

class IAdministration;
class IColorPalettes;
class IDeviceLinks;
class IEncoder;
class IFontList;
class ITFTImportExportControl;
class IGlobalChannel;
class IGlobalLabel;
class IGlobalLogic;
class IGlobalLogicBase;
class IGlobalResource;
class ILogicProviderID;
class IPotProviderID;
class IQVDataHWInfo;
class ITalkbackSystem;
class TAdministration;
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
    /// Appends the type "(default)" to an empty vector of channel snapshot types.
    virtual void InitSnapshotTypes() {}
    /// The vector "ChannelSnapshotType"; null while there is none.
    virtual Bo_ns::IBOBaseVector* GetSnapshotTypes() { return nullptr; }
    /// The global logic of the id, made when there is none.
    virtual IGlobalLogic* AddGlobalLogic(std::uint32_t /*id*/) { return nullptr; }
    /// Whether the global logic of the id exists and nothing names or marks it.
    virtual bool CanDeleteGlobalLogic(std::uint32_t /*id*/) { return false; }
    virtual bool DeleteGlobalLogic(std::uint32_t /*id*/) { return false; }
    /// The global pot of the id, made when there is none.
    virtual IEncoder* AddGlobalPot(std::uint32_t /*id*/) { return nullptr; }
    virtual bool CanDeleteGlobalPot(std::uint32_t /*id*/) { return false; }
    virtual bool DeleteGlobalPot(std::uint32_t /*id*/) { return false; }
    /// The project's range of the global logics' addresses.
    virtual ILogicProviderID* GetLogicProviderID() = 0;
    /// The project's range of global pots, which the global pots are views of.
    virtual IPotProviderID* GetPotProviderID() = 0;
    /// The global label of the id, made when there is none.
    virtual IGlobalLabel* AddGlobalLabel(std::uint32_t /*id*/) { return nullptr; }
    virtual bool DeleteGlobalLabel(std::uint32_t /*id*/) { return false; }
    virtual bool CanDeleteGlobalLabel(std::uint32_t /*id*/) { return false; }
    /// The links between the project's devices; null while there are none.
    virtual IDeviceLinks* GetDeviceLinks() { return nullptr; }
    /// The vector "GlobalResource"; null while there is none.
    virtual Bo_ns::IBOBaseVector* GetGlobalResources() { return nullptr; }
    /// The vector "GlobalLogics"; null while there is none.
    virtual Bo_ns::IBOBaseVector* GetGlobalLogics() { return nullptr; }
    /// The vector "GlobalPot"; null while there is none.
    virtual Bo_ns::IBOBaseVector* GetGlobalPots() { return nullptr; }
    /// The vector "GlobalLabel"; null while there is none.
    virtual Bo_ns::IBOBaseVector* GetGlobalLabels() { return nullptr; }
    /// The list of the colour palettes; null while there is none.
    virtual IColorPalettes* GetColorPalettes() = 0;
    /// The vector "Font"; null while there is none.
    virtual Bo_ns::IBOBaseVector* GetFonts() { return nullptr; }
    /// The vector "Category"; null while there is none.
    virtual Bo_ns::IBOBaseVector* GetCategories() { return nullptr; }
    /// The users and their authorisation groups; null while there are none.
    virtual IAdministration* GetAdministration() { return nullptr; }
    /// The project's binding to its hardware-database data set.
    virtual IQVDataHWInfo* GetDataHWInfo() = 0;
    /// A subscriber id from first to last no subscriber of any resource has; 0 without
    /// resources, 0xFFFFFFFF when all are taken.
    virtual std::uint32_t GetFreeSubscriberID(std::uint32_t /*first*/, std::uint32_t /*last*/)
    {
        return 0;
    }
    /// Adds the other project's global logics and talkback members this one lacks; a line of
    /// the report for each that differs from the own one.
    virtual void ImportGlobalLogics(IGlobalData* /*other*/, Platform::UString& /*report*/) {}
    /// The defaults of a new project.
    virtual void InitDefaults() = 0;
    /// Merges, imports or keeps the exported fonts as the control decided and reports each
    /// outcome to it; nothing for a null source.
    virtual void UpdateFontTypes(IFontList* /*exported*/, ITFTImportExportControl& /*control*/) {}

    /// The project's font types; null while there are none.
    virtual IFontList* GetFontList() { return nullptr; }
    /// Brings what the global data derives from the project up to date.
    virtual void Refresh() {}
    /// The global channel list, in its order.
    virtual std::vector<IGlobalChannel*> GetGlobalChannels() { return {}; }
};

/// What the devices of an installation share: the global logics, resources, pots and labels,
/// the channel snapshot types, fonts, categories, colour palettes, device links, users, the
/// binding to the hardware-database data set and the talkback system, with the project's
/// ranges of the global logics' addresses (200) and of the global pots (20).
class TGlobalData : public TQVObject, public Bo_ns::TTreeObject, public IGlobalData
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalData")

    static constexpr std::uint32_t GlobalLogicsID = 2;
    static constexpr std::uint32_t TalkbackSystemID = 3;
    static constexpr std::uint32_t GlobalResourcesID = 6;
    static constexpr std::uint32_t DeviceLinksID = 7;
    static constexpr std::uint32_t AdministrationID = 10;
    static constexpr std::uint32_t SnapshotTypesID = 11;
    static constexpr std::uint32_t GlobalPotsID = 12;
    static constexpr std::uint32_t DataHWInfoID = 13;
    static constexpr std::uint32_t FontsID = 15;
    static constexpr std::uint32_t ColorPalettesID = 16;
    static constexpr std::uint32_t GlobalLabelsID = 17;
    static constexpr std::uint32_t CategoriesID = 19;

    /// The number of global pots and of global logics of a project.
    static constexpr std::uint16_t GlobalPotCount = 20;
    static constexpr std::uint16_t GlobalLogicCount = 200;

    TGlobalData(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TGlobalData() override;

    /// "Values" with "PreDOIOPotProviderID" (written as 0; a value other than 0 read becomes
    /// the start of the range of global pots), then unless the filter writes values only the
    /// sub-objects in their fixed order. A read takes "QVDataHWInfo" only when the next block
    /// is its own, so older files without it read.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The whole tree upgrades first.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;
    /// The automation global logics, the subscribers' logic ranges again and the default
    /// palette of a project read without palettes.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// "Global Control".
    Platform::UString GetInfoText() const override;
    /// The administration, the device links and the talkback system.
    std::int32_t GetTreeChildCount() const override { return 3; }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;
    void ResetChildren() override;

    IQVObject* AsQVO() override { return this; }
    ITalkbackSystem* GetTalkbackSystem() override;
    /// Undo text "Init SnapshotTypes".
    void InitSnapshotTypes() override;
    Bo_ns::IBOBaseVector* GetSnapshotTypes() override;
    /// A new logic is sorted in; undo text "Add Global Logic".
    IGlobalLogic* AddGlobalLogic(std::uint32_t id) override;
    bool CanDeleteGlobalLogic(std::uint32_t id) override;
    /// Undo text "Delete Global Logic".
    bool DeleteGlobalLogic(std::uint32_t id) override;
    /// Appended; undo text "Add Global Potentiometer".
    IEncoder* AddGlobalPot(std::uint32_t id) override;
    bool CanDeleteGlobalPot(std::uint32_t id) override;
    /// Undo text "Delete Global Pot".
    bool DeleteGlobalPot(std::uint32_t id) override;
    ILogicProviderID* GetLogicProviderID() override;
    IPotProviderID* GetPotProviderID() override;
    /// Appended; undo text "Add Global Label".
    IGlobalLabel* AddGlobalLabel(std::uint32_t id) override;
    /// Undo text "Delete Global Label".
    bool DeleteGlobalLabel(std::uint32_t id) override;
    bool CanDeleteGlobalLabel(std::uint32_t id) override;
    IDeviceLinks* GetDeviceLinks() override;
    Bo_ns::IBOBaseVector* GetGlobalResources() override;
    Bo_ns::IBOBaseVector* GetGlobalLogics() override;
    Bo_ns::IBOBaseVector* GetGlobalPots() override;
    Bo_ns::IBOBaseVector* GetGlobalLabels() override;
    IColorPalettes* GetColorPalettes() override;
    Bo_ns::IBOBaseVector* GetFonts() override;
    Bo_ns::IBOBaseVector* GetCategories() override;
    IAdministration* GetAdministration() override;
    IQVDataHWInfo* GetDataHWInfo() override;
    std::uint32_t GetFreeSubscriberID(std::uint32_t first, std::uint32_t last) override;
    void ImportGlobalLogics(IGlobalData* other, Platform::UString& report) override;
    /// A new project's "Any User" ids, palette "(Default)", talkback system, automation global
    /// logics and channel snapshot type "(default)".
    void InitDefaults() override;

    IFontList* GetFontList() override;
    void UpdateFontTypes(IFontList* exported, ITFTImportExportControl& control) override;
    /// The eleven built-in font types where their ids are missing; existing fonts stay as
    /// they are.
    void CreateDefaultFonts();
    /// The channel snapshot types, which the devices' setup lists pick from.
    std::vector<IGlobalChannel*> GetGlobalChannels() override;

    /// The global logics 1 to "AUTOMATION_GLOBALLOGIC_RANGE" (at most the range's 200), the
    /// unlabelled ones named after the playout system and their number.
    void InitAutomationGlobalLogics();
    /// Every subscriber's logic range taken and registered again.
    void ReallocSubscriberLogicIDs();
    /// The colour references resolve in the palette "TFTPreviewPalette" names.
    void ApplyTFTPreviewPalette();
    /// The vector "GlobalLogics" itself.
    TQVObjectVec& GlobalLogics() { return *FGlobalLogics; }
    TQVDataHWInfo& DataHWInfo() { return *FDataHWInfo; }

private:
    /// The vector saved in the open undo step under the text; nothing outside a project.
    void SaveForUndo(Bo_ns::IBlockObject* vector, Platform::UStringView text);
    /// The element of the id, appended (and sorted in) when there is none.
    Bo_ns::IBlockObject*
    Add(TQVObjectVec& vector, std::uint32_t id, const char16_t* text, bool sort);
    bool Delete(TQVObjectVec& vector, std::uint32_t id, bool allowed, const char16_t* text);
    /// The new system, child 3.
    void CreateTalkbackSystem();
    void AddFixedProperties();
    static void OnTFTPreviewPaletteChanged(std::uintptr_t self,
                                           Bo_ns::IQXMProperty* property,
                                           const Bo_ns::TQXMPropertyData& oldValue,
                                           const Bo_ns::TQXMPropertyData& newValue,
                                           std::int32_t phase);

    // In the order they are made; the destructor frees them in an order of its own.
    std::unique_ptr<TQVObjectVec> FGlobalLogics;
    std::unique_ptr<TTalkbackSystem> FTalkbackSystem;
    std::unique_ptr<TQVObjectVec> FGlobalResources;
    std::unique_ptr<TQVObjectVec> FSnapshotTypes;
    std::unique_ptr<TQVObjectVec> FGlobalPots;
    std::unique_ptr<TFontList> FFontList;
    std::unique_ptr<TQVObjectVec> FCategories;
    std::unique_ptr<TPotProviderID> FPotProviderID;
    std::unique_ptr<TLogicProviderID> FLogicProviderID;
    std::unique_ptr<TDeviceLinks> FDeviceLinks;
    std::unique_ptr<TAdministration> FAdministration;
    std::unique_ptr<TQVDataHWInfo> FDataHWInfo;
    std::unique_ptr<TColorPalettes> FColorPalettes;
    std::unique_ptr<TQVObjectVec> FGlobalLabels;
};

}  // namespace Qvd_ns
