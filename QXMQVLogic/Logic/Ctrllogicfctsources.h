#pragma once

#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockValue.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/QVControls/LogicTreeDestIntf.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {
class ILogicFct;
class TLogicID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMLogicPicker;

/// The edit controller of the sources of the one logic function its master (the logic
/// function list) has selected. Sources come from the logic-source picker or are dropped on
/// the list; a drop on a source replaces its signal and keeps its flank. The device-wide
/// source limit counts the sources of all the device's logic functions. As a logic tree
/// destination it offers the function's first source, else an empty id of its own.
class TEditControllerLogicFctSrc : public Qxm_ctrls::TQXMEditControllerBlockValue,
                                   public IQXMLogicTreeDest
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerLogicFctSrc;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SourceSelectAction = 100;
    /// The accept flags of the scratch id: the logic functions' sources.
    static constexpr std::uint32_t ScratchFlags = 4;
    /// The picker kind of the logic-source picker in the release message.
    static constexpr std::int32_t LogicPickerKind = 2;
    // The images of the flank types in the icon column.
    static constexpr std::int32_t ImageOn = 3;
    static constexpr std::int32_t ImageOff = 0;
    static constexpr std::int32_t ImageRaising = 1;
    static constexpr std::int32_t ImageFalling = 2;

    TEditControllerLogicFctSrc(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    /// Makes the logic-source picker forget this controller before it goes.
    ~TEditControllerLogicFctSrc() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerLogicFctSrc";
    }

    void* GetInterface(const Platform::TGUID& interfaceID) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    /// Only logic ids paste here.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// Fails without a master; no context unless the master has exactly one element selected,
    /// which must be a logic function.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    /// Adds, removes and pastes keep the image of the source vector: the framework saves
    /// only object vectors.
    Bo_ns::IBlockObject* GetUndoObject(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    /// The undo manager of the project that owns the sources.
    void UpdateContextOwner() override;
    void DoAfterUndoStep(Qxm_ctrls::TQXMEditControllerAction actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Points the logic-source picker at the selected source, else at the scratch id.
    void SelectSource();
    /// The empty id a new source is picked into, made on demand; null without a logic
    /// function. Owned here.
    Qvd_ns::TLogicID* GetScratchLogicID();
    Qvd_ns::ILogicID* GetLogicTreeDestID() override;
    /// Gives every selected source the flank type (0 "On", 1 "Off", 2 "Raising",
    /// 3 "Falling") as one undo step; answers whether any changed. Nothing while the view
    /// is refreshed.
    bool SetFlankType(std::uint32_t flank);
    void FreeScratchLogicID();

    /// The sources of all logic functions of the function's device.
    std::uint32_t GetDeviceSourceCount() const;
    Qvd_ns::ILogicFct* GetLogicFct() const { return FLogicFct; }
    std::uint32_t GetMaxSources() const { return FMaxSources; }
    IQXMLogicPicker* GetSourcePicker() const { return FSourcePicker; }

private:
    bool CanAddSource() const;
    Qvd_ns::TLogicID* SourceAt(std::int32_t index) const;

    IQXMLogicPicker* FSourcePicker = nullptr;
    Qvd_ns::ILogicFct* FLogicFct = nullptr;
    std::unique_ptr<Qvd_ns::TLogicID> FScratchID;
    std::uint32_t FMaxSources = 0;
};

}  // namespace Qvlogic_ns
