#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/InplaceEditIntf.h>
#include <Platform/Ui/Action.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Qvd_ns {
class TIOChannel;
class TIOLogic;
class TOutputLogic;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TAutoSelectFirst;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {

class TCtrlIOUnitBrowseData;

/// The signal list of the I/O configuration frame: the audio channels and logic ports of the
/// unit selected in the unit browser, in seven columns with a link icon for linked channels
/// and a flank image for output logics. Labels are renamed and channels switched between
/// mono and stereo in place; audio sources, logic sources, stream subscriptions and mute
/// logics are set by drops and by the frame's options panel, each as one undo step.
class TQXMEditCtrlIOUnitSignals : public TQXMEditCtrlOUnitBase, public Qxm_ctrls::IVSTInplaceEdit
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_QXMEditCtrlIOUnitSignals;

    static constexpr Qxm_ctrls::TQXMEditControllerAction SetAudioSourceAction = 175;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetLogicSourceAction = 176;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ChangeStereoAction = 177;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetMuteLogicsAction = 178;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetStreamAction = 179;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ShowSourceAction = 180;
    // The parameters of those actions.
    static constexpr char16_t ParamLeftSource[] = u"LEFTSOURCE";
    static constexpr char16_t ParamRightSource[] = u"RIGHTSOURCE";
    static constexpr char16_t ParamStereoOn[] = u"StereoON";
    static constexpr char16_t ParamStreamSource[] = u"STREAM_SOURCE";
    /// The mute logic number and its state, as the frame's menu item carries them.
    static constexpr char16_t ParamMuteLogic[] = u"Value";
    static constexpr char16_t ParamMuteOn[] = u"Checked";
    /// Whether a renamed channel's fader channel takes the new label too.
    static constexpr char16_t ParamChangeFaderChannelName[] = u"ChangeFaderChannelName";

    // The columns that edit or show more than text.
    static constexpr std::int32_t TagColumn = 0;
    static constexpr std::int32_t LabelColumn = 2;
    static constexpr std::int32_t StereoColumn = 3;
    static constexpr std::int32_t InfoColumn = 4;
    static constexpr std::int32_t LabelMaxLength = 16;
    /// The stream channel's I/O type.
    static constexpr std::int32_t StreamIOType = 36;
    /// The frame's picker kinds, as the release message names them.
    static constexpr std::int32_t AudioPickerKind = 1;
    static constexpr std::int32_t LogicPickerKind = 2;

    TQXMEditCtrlIOUnitSignals(Qxm_ctrls::IQXMEC_Container* owner,
                              const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TQXMEditCtrlIOUnitSignals() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TQXMEditCtrlIOUnitSignals";
    }

    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    std::int32_t SetElementProperty(Bo_ns::IQXMEditObject* object,
                                    Bo_ns::IQXMPropertyManager* properties,
                                    const Platform::UString& name,
                                    const Bo_ns::TQXMPropertyData& value) override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    Platform::Ui::TColor GetElementTagColor(Bo_ns::IQXMEditObject* object,
                                            std::int32_t& column,
                                            std::vector<Platform::Ui::TColor>* colours) override;
    /// A row about to be shown again computes its texts anew.
    void DoUpdateElementGUI(Bo_ns::IQXMEditObject* object) override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoOnFocusElement(Bo_ns::IQXMEditObject* object) override;
    void DoOnSelectionClick(Bo_ns::IQXMEditObject* object) override;
    bool SetElementLabel(Bo_ns::IQXMEditObject* object,
                         const Platform::UString& label,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void DoHandleECMsg(Platform::TMessage& message) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;
    void DoOnSetVisualizer(Qxm_ctrls::IVisualizer* visualizer, bool flag) override;
    /// The link icon at 0, the four flank bitmaps after it.
    Platform::Ui::TImageList* GetImageList() override { return &FImages; }

    // In-place editing.
    void CreateEditor(Platform::Ui::TControlHandle tree,
                      Bo_ns::IQXMEditObject* object,
                      std::int32_t column,
                      Qxm_ctrls::TInplaceEditorDesc& editor) override;
    void AllowEdit(Platform::Ui::TControlHandle tree,
                   Bo_ns::IQXMEditObject* object,
                   std::int32_t column,
                   bool& allowed) override;
    void EditChanged(Platform::Ui::TControlHandle tree,
                     Bo_ns::IQXMEditObject* object,
                     std::int32_t column,
                     const Platform::UString& text) override;

    /// The frame's filter bits: 0x1 audio, 0x22 logic, 0x400 all ports, 0x8000 used only,
    /// 0x40000000 inputs, 0x80000000 outputs, with 0x4000 always set. The word goes unchanged
    /// to the device's signal query; a new one rebuilds the list unless the controller is off.
    void SetSignalFilter(std::uint32_t filter);
    std::uint32_t GetSignalFilter() const { return FSignalFilter; }
    std::int32_t GetLinkIconIndex() const { return FLinkIconIndex; }
    std::int32_t GetFlankImageOffset() const { return FFlankImageOffset; }

    /// The row of an element; null for anything else.
    static TCtrlIOUnitBrowseData* SignalRow(Bo_ns::IQXMEditObject* object);

protected:
    /// The options of the I/O type, as the hardware database lists them: the key terms of
    /// "IOTypeOptions.<type>".
    virtual void ListIOTypeOptions(std::int32_t ioType, Bo_ns::TObjectsList& list);

private:
    void BuildImages();
    /// The columns and header for the context; only on a filterable string tree.
    void SetupColumns(bool withContext);
    /// Fills the row's texts, its object and its state when they are not valid.
    void ComputeRowTexts(TCtrlIOUnitBrowseData& row);
    /// The signal of a row, or the element itself when it is a project object.
    Bo_ns::IBlockObject* SignalOf(Bo_ns::IQXMEditObject* object);
    Qvd_ns::TIOChannel* ChannelOf(Bo_ns::IQXMEditObject* object);
    Qvd_ns::TIOLogic* LogicOf(Bo_ns::IQXMEditObject* object);
    bool MayEditStereo(Qvd_ns::TIOChannel& channel);
    /// The targets of 175 and 176, and of 179.
    void CollectTargets(Qxm_ctrls::TQXMEditCtrlDragObject& params,
                        bool selectionWhenSeveral,
                        std::vector<Bo_ns::IQXMEditObject*>& targets);
    /// The rows are read again and the selection restored.
    void RefreshRows(const std::vector<std::int32_t>& rows);
    /// The whole list again, the selected indices selected again.
    void RebuildKeepingSelection();
    bool DoSetAudioSource(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    bool DoSetLogicSource(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    bool DoChangeStereo(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    bool DoSetMuteLogics(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    bool DoSetStream(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    bool DoShowSource(Qxm_ctrls::TQXMEditCtrlDragObject& params);

    std::uint32_t FSignalFilter = 0;
    Platform::Ui::TImageList FImages;
    std::int32_t FLinkIconIndex = -1;
    std::int32_t FFlankImageOffset = 0;
    /// The signal query's answer the rows refer to.
    std::unique_ptr<Bo_ns::TObjectsList> FTmpObjs;
    std::unique_ptr<Qxm_ctrls::TAutoSelectFirst> FAutoSelect;
};

}  // namespace Qvlogic_ns
