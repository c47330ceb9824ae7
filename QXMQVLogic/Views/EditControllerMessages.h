#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class IQXMResultInfo;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The controller behind the messages pane: one flat list of the active project's
/// validation and data-fix results, each with a "To Archive" box, followed by the messages of
/// every device's last hardware fitting, which live only in the list. Ticked results move to
/// the project history in one undoable step; a double click shows the object a message
/// speaks of in the project tree. It follows project changes and fittings by itself.
class TEditControllerMessages : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerMessages;
    static constexpr Qxm_ctrls::TQXMEditControllerAction MoveToArchiveAction = 100;
    /// The data-operation type that marks a fitting message.
    static constexpr std::int32_t FittingMessageType = 16;

    TEditControllerMessages(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerMessages() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerMessages";
    }

    /// The active project; false without one.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Shapes a filterable string tree: check boxes, no lines, a header with the two columns.
    void DoOnSetVisualizer(Qxm_ctrls::IVisualizer* visualizer, bool flag) override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void MeasureElement(Bo_ns::IQXMEditObject* object,
                        Qxm_ctrls::ICellCanvas* canvas,
                        std::int32_t& height) override;
    void DrawElementText(Bo_ns::IQXMEditObject* object,
                         Qxm_ctrls::ICellCanvas* canvas,
                         std::int32_t column,
                         const Platform::UString& text,
                         const Platform::Ui::TRect& rect,
                         bool& defaultDraw) override;
    bool IsElementEnabled(Bo_ns::IQXMEditObject* object) override;
    /// Hidden: a result on a device configured by the wizard ("WizType" 1).
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    /// A box for results that carry the archive flag; fitting messages have none.
    std::int32_t GetCheckType(Bo_ns::IQXMEditObject* object) override;
    std::int32_t GetCheckState(Bo_ns::IQXMEditObject* object) override;
    /// The view's box changed: the new state goes to every selected result.
    void DoOnCheckStateChanged(Platform::WPARAM value) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// Follows fittings and result changes only while there is a project.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void DoHandleECMsg(Platform::TMessage& message) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// 2 (ticked) sets the archive flag of every selected result, any other state clears it.
    void SetElementCheckState(std::int32_t state);
    /// Every listed result of the parameters goes to the project history; those still in
    /// the project's result list are deleted from it, recorded for undo. Whether a line went
    /// to the history.
    bool MoveToArchive(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// Ticks or unticks every result of the project; whether the ticked count changed.
    bool SetAllArchiveFlags(bool on);
    /// The ticked count, or the number of the project's results.
    std::int32_t GetMessageCount(bool ticked);

    /// The display line of a result: level word, local time, then what it speaks of.
    static void FormatMessageLine(Platform::UString& text, Bo_ns::IQXMResultInfo& result);
    /// The display line cut after each line feed; the pieces keep no line feed.
    static std::vector<Platform::UString> SplitMessageLines(const Platform::UString& text);
    /// The height of one line of a row for the canvas's text height.
    static std::int32_t MessageLineHeight(std::int32_t textHeight);
    /// The height of a row showing the text.
    static std::int32_t MessageRowHeight(const Platform::UString& text, std::int32_t textHeight);

private:
    /// The project the controller shows; null without.
    Qvd_ns::IQVProject* GetContextProject() const;
    void SetDispatching(Platform::UINT message, bool on, bool addToHandled);
    /// Shapes a filterable string tree; nothing for any other view.
    void InitGUIControl(Qxm_ctrls::IVisualizer* visualizer);

    std::int32_t FTickedCount = 0;
};

}  // namespace Qvlogic_ns
