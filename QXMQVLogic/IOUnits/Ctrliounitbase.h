#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/QVControls/LogicTreeDestIntf.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
class ILogicID;
class TLogicID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMUnitPainter;
class TQXMUnitDragCtrlObj;
class TQXMUnitEditController;

/// The lists the unit controller keeps besides its elements: the IO types that take a
/// digital and an analog level (read from the hardware database on first use), and the
/// idents the context was last taken from, as owned copies.
struct TECCtrlOUnitBaseData
{
    TECCtrlOUnitBaseData();

    std::unique_ptr<Bo_ns::TObjectsList> DigiList;
    std::unique_ptr<Bo_ns::TObjectsList> AnalogList;
    std::unique_ptr<Bo_ns::TObjectsList> UnitCtxtIdents;
};

/// The edit controller of the hardware units of one device. Its context is a device, one of
/// its units or a port of a unit; it lists the context unit or every unit of the device and
/// performs the structural unit edits (remove, add and connect, connect, reconnect,
/// disconnect, mode and type) through a unit edit controller it makes on demand, and the
/// channel settings of units (levels, channel groups, interface labels) itself. Each action
/// is one undo step of the project.
class TQXMEditCtrlOUnitBase : public TEditControllerQVBOBase, public IQXMLogicTreeDest
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_QXMEditCtrlOUnitBase;

    // The element actions.
    static constexpr Qxm_ctrls::TQXMEditControllerAction BeginPartDragAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PartDragStep2Action = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction PartDragStep3Action = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction TestRemoveAction = 103;
    static constexpr Qxm_ctrls::TQXMEditControllerAction TestEditAction = 105;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AddConnectAction = 106;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ReconnectAction = 107;
    static constexpr Qxm_ctrls::TQXMEditControllerAction DisconnectAction = 108;
    static constexpr Qxm_ctrls::TQXMEditControllerAction UnitModeAction = 109;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ConnectAction = 110;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AudioGroupAction = 111;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AsSourceAction = 112;
    static constexpr Qxm_ctrls::TQXMEditControllerAction UnitTypeAction = 113;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AddLocationAction = 114;
    static constexpr Qxm_ctrls::TQXMEditControllerAction DigitalLevelAction = 115;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AnalogLevelAction = 116;
    static constexpr Qxm_ctrls::TQXMEditControllerAction EncoderBusNameAction = 118;
    /// The parameters of the bus label action: the bus (8-bit) and its new label.
    static constexpr char16_t ParamEncBusID[] = u"EncBusID";
    static constexpr char16_t ParamEncBusName[] = u"EncBusName";
    static constexpr Qxm_ctrls::TQXMEditControllerAction MuteLogicAction = 119;
    /// The parameters of the mute logic action: the mute logic's index (8-bit) and its logic.
    static constexpr char16_t ParamLogicIndex[] = u"LogicIndex";
    static constexpr char16_t ParamLogicID[] = u"LogicID";
    static constexpr Qxm_ctrls::TQXMEditControllerAction InterfaceLabelAction = 121;
    /// The new label of an interface.
    static constexpr char16_t ParamNewLabel[] = u"NewLabel";
    /// The option bit of a parameter object that marks a mode switch of this controller.
    static constexpr std::uint32_t UnitModeOption = 1;
    /// With it a unit-mode drag carries the mode bits and their mask as work values 0 and 1.
    static constexpr std::uint32_t UnitModeBitsOption = 2;
    /// The channel list flags of the level actions: every I/O channel, both directions.
    static constexpr std::uint32_t LevelChannelFlags = 0xC0000001;

    TQXMEditCtrlOUnitBase(Qxm_ctrls::IQXMEC_Container* owner,
                          const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TQXMEditCtrlOUnitBase() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TQXMEditCtrlOUnitBase";
    }

    // The framework's operations.
    void* GetInterface(const Platform::TGUID& interfaceID) override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// In edit mode the element of the first context ident; otherwise the framework's.
    bool RestoreAutoSelection(Qxm_ctrls::TECIndexSet& indices) override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void DoAfterExecuteAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                              Qxm_ctrls::TQXMEditCtrlDragObject* params,
                              bool& afterHandled,
                              bool success,
                              bool& updateView) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    bool CreateDragObject(Platform::Ui::TControlHandle control,
                          Qxm_ctrls::TQXMEditCtrlDragObject*& dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoOnSelectChange() override;
    void DoOnEditModeChange(Qxm_ctrls::TQXMControllerMode& newMode,
                            Qxm_ctrls::TQXMControllerMode oldMode) override;
    bool SetElementLabel(Bo_ns::IQXMEditObject* object,
                         const Platform::UString& label,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    Qvd_ns::IQVObject* GetQVObjectOfListObject(Bo_ns::TListObject* listObject) override;
    /// An ident stands for the object it references.
    Qvd_ns::IQVObject* AsQVObject(Bo_ns::IQXMEditObject* object) override;
    std::uint32_t GetControllerTypeID() const override;

    // The unit controllers' own operations.
    /// The first selected element's unit; null when it is none.
    virtual Qvd_ns::IIOUnit* GetSelectedIOUnit();
    virtual bool IsContextPortConnected();
    virtual void CreateUnitEditController();
    /// The kind of unit edit controller this controller edits with.
    virtual std::unique_ptr<TQXMUnitEditController> NewUnitEditController();
    /// With create, one is made first when there is none.
    virtual TQXMUnitEditController* GetUnitEditController(bool create);
    virtual bool SetContextUnit(Qvd_ns::IIOUnit* unit, bool update);
    /// Lets a subclass map the painter's ident to the one its elements carry; false here.
    virtual bool NormalizeSelectedIdent(Qvd_ns::TBUnitItemIdent& ident);
    /// A logic id of the context device (flags 5), made on first use; null without device.
    Qvd_ns::ILogicID* GetLogicTreeDestID() override;
    /// The handler of the type change: one unit (or ident of one) as the only source.
    virtual bool DoChangeUnitType(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    // Context.
    bool SetContextDevice(Qvd_ns::IBaseDevice* device, bool update);
    bool SetContextPort(std::uint16_t port, bool update);
    /// The port connected to the context port becomes the remote ident; whether it changed.
    bool UpdateContextRemoteIdent();
    /// Device number (with device and unit), unit number and context port; no object.
    void GetUnitItemIdent(Qvd_ns::TBUnitItemIdent& ident);
    Qvd_ns::IBaseDevice* GetContextDevice() const { return FContextDevice; }
    Qvd_ns::IIOUnit* GetContextUnit() const { return FContextUnit; }
    std::uint16_t GetContextPort() const { return FContextPort; }
    const Qvd_ns::TBUnitItemIdent& GetRemoteIdent() const { return *FRemoteIdent; }
    /// The idents the context was last taken from.
    Bo_ns::TObjectsList& GetContextIdents() { return *FUnitData->UnitCtxtIdents; }

    // Operations for frames and other controllers.
    bool SetItemStatusFilter(std::int32_t filter);
    std::int32_t GetItemStatusFilter() const { return FItemStatusFilter; }
    /// Adds a unit of the part type, connected at the ident's port when one is given; the new
    /// unit's ident is written to newUnit. False without a device or a definition of the type.
    bool AddPart(std::uint32_t partType,
                 const std::uint32_t* mode = nullptr,
                 const Qvd_ns::TBUnitItemIdent* connectAt = nullptr,
                 Qvd_ns::TBUnitItemIdent* newUnit = nullptr);
    bool SetUnitMode(Qvd_ns::IIOUnit* unit, std::int32_t mode, IQXMUnitPainter* view);
    /// On the selected units' channels of the group.
    bool SetAudioGroup(std::uint32_t group, std::uint16_t audioGroup);
    bool SetAsSource(std::uint32_t group, bool on);
    bool ChangeUnitType(std::uint32_t typeID,
                        const std::uint32_t* modeID = nullptr,
                        Qxm_ctrls::TQXMEditCtrlDragObject* params = nullptr);
    bool SetDigitalLevel(std::uint8_t level);
    bool SetAnalogLevel(std::uint8_t level);
    /// The IO types of the level actions; made on first use.
    Bo_ns::TObjectsList* GetDigitalSignals();
    Bo_ns::TObjectsList* GetAnalogSignals();
    void ListSwitchableParts(Bo_ns::TObjectsList& list);
    bool SelectPartType(const Bo_ns::TListObject& partType);
    /// The kinds of the selected idents ORed; 0 without a selected edit object.
    std::int32_t GetSelectedIdentKinds();
    IQXMUnitPainter* GetView() const { return FView; }

protected:
    /// Tells the owner of the selection again when the object is its first element: a click
    /// on the selection changes nothing, so the owner would not hear of it otherwise. The
    /// selection keeps copies of the rows: the same row is the same place.
    void ReportSelectionOf(Bo_ns::IQXMEditObject* object);
    /// The unit an element stands for: an ident's referenced unit or the unit of its number,
    /// else the element itself.
    Qvd_ns::IIOUnit* UnitOfElement(Bo_ns::IQXMEditObject* object);
    /// The device's unit of the ident's number, found again by number, never by pointer.
    Qvd_ns::IIOUnit* FindUnitOfIdent(const Qvd_ns::TBUnitItemIdent& ident);
    /// Empties the context idents, releasing their copies.
    void ClearContextIdents();
    /// Appends an owned copy of the ident to the context idents.
    void AddContextIdent(const Qvd_ns::TBUnitItemIdent& ident);
    /// Whether the ident equals one held in the context idents.
    bool IsContextIdent(const Bo_ns::IQXMEditObject* object);
    /// Rebuilds the list under the GUI lock and selects the element of the unit again.
    void RebuildAndReselect(Qvd_ns::IIOUnit* unit);
    /// The unit edit controller told about the selection made in the painter.
    void OnUnitSelected(const Qvd_ns::TBUnitItemIdent& ident);
    /// The context unit while its device still holds it under its number; a unit another
    /// controller deleted is forgotten here, never read through the old pointer.
    Qvd_ns::IIOUnit* CheckContextUnit();
    /// Whether the unit is listed here.
    bool IsUnitListed(Qvd_ns::IIOUnit* unit);

    bool DoSetUnitMode(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DoChannelGroup(Qxm_ctrls::TQXMEditControllerAction actionID,
                        Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DoSetLevel(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DoSetInterfaceLabel(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DoSetMuteLogic(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DoSetEncoderBusName(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DoRemove(Qxm_ctrls::TQXMEditCtrlDragObject* params, bool& handled);
    /// Performs the action on the given parameters, or on new ones listing the selection,
    /// after fill set its parameters; whether it ran and changed anything.
    bool PerformOnSelection(Qxm_ctrls::TQXMEditControllerAction actionID,
                            Qxm_ctrls::TQXMEditCtrlDragObject* given,
                            const std::function<void(Qxm_ctrls::TQXMEditCtrlDragObject&)>& fill);
    /// Fills the list with the hardware database's terms of the keyword.
    static void FillKeyTerms(Bo_ns::TObjectsList& list, Platform::UStringView keyword);

    std::unique_ptr<TECCtrlOUnitBaseData> FUnitData;
    IQXMUnitPainter* FView = nullptr;
    Qvd_ns::IBaseDevice* FContextDevice = nullptr;
    Qvd_ns::IIOUnit* FContextUnit = nullptr;
    std::uint16_t FContextPort = 0;
    std::uint16_t FContextUnitNumber = 0;
    std::unique_ptr<TQXMUnitEditController> FUnitEditController;
    std::int32_t FItemStatusFilter = 1;
    std::unique_ptr<Qvd_ns::TBUnitItemIdent> FRemoteIdent;
    std::unique_ptr<Qvd_ns::TLogicID> FLogicID;
    /// Whether the last settings action changed anything.
    bool FLastChanged = false;
};

}  // namespace Qvlogic_ns
