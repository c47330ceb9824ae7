#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Platform::Ui {
class TImageList;
}  // namespace Platform::Ui

namespace Qvd_ns {
class ITalkbackMatrix;
class ITalkbackSystem;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMAudioPicker;
class IQXMGridView;
class IQXMLogicPicker;

/// What one cell of the talkback grid shows, decided without any drawing: the connection
/// state's image and click area, and the two check boxes a connection offers.
struct TTalkbackCell
{
    /// The connection state, the number of its image.
    std::uint8_t State = 0;
    /// The click area of the whole cell: destination × 65536 + source.
    std::uint32_t AreaID = 0;
    /// "Prio": only for a connection whose destination has a red-light logic.
    bool HasPriority = false;
    bool PriorityTicked = false;
    /// "List": for every connection.
    bool HasListEntry = false;
    bool ListEntryTicked = false;
};

/// The project's talkback matrix as a grid: row n is the source member n, column c the
/// destination member c; row 0 and column 0 hold the captions. A click on a cell switches
/// its connection, its priority or its list entry. Built with a
/// `TQXMEditCtrlInitTypeSingleLogicSingleAudio`, it sizes the grid's columns and hands a
/// member's source and blocking logic to the two pickers.
class TEditControllerTalkback : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerTalkback;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SelectAudioAction = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SelectLogicAction = 103;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ListAllAction = 104;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ListNoneAction = 105;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ListUnassignedAction = 106;
    /// The parts of a cell a click reaches.
    static constexpr std::int32_t ConnectionPart = 0;
    static constexpr std::int32_t PriorityPart = 1;
    static constexpr std::int32_t ListEntryPart = 2;
    /// The grid's column widths at 96 pixels per inch.
    static constexpr std::int32_t ColumnWidth = 66;
    static constexpr std::int32_t FirstColumnWidth = 110;
    /// The side of the "Prio" and "List" check boxes.
    static constexpr std::int32_t CheckBoxSize = 13;

    TEditControllerTalkback(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerTalkback() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerTalkback";
    }

    /// "Talkback".
    Platform::UString GetElementTypeName() override;
    /// The talkback system stands for its matrix's members.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The caption row first, then the members.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    /// The caption row is never selected.
    bool DoCanSelect(Bo_ns::IQXMEditObject* object) override;
    /// Column 0 the member's caption, row 0 the destinations' captions.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// A connection cell: the state's image and the click areas of the cell's parts, with the
    /// "Prio" and "List" check boxes a connection offers.
    void DrawElementText(Bo_ns::IQXMEditObject* object,
                         Qxm_ctrls::ICellCanvas* canvas,
                         std::int32_t column,
                         const Platform::UString& text,
                         const Platform::Ui::TRect& rect,
                         bool& defaultDraw) override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;
    Platform::UString GetActionUndoText(Qxm_ctrls::TQXMEditControllerAction actionID,
                                        Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The cell of grid row n and column c, both from 1; a default cell outside the matrix.
    TTalkbackCell DescribeCell(std::uint32_t row, std::uint32_t column);
    /// A click on a cell part; ignored for a cell the matrix no longer has.
    void CellClicked(std::uint32_t areaID, std::int32_t part);

    /// The pictures of the connection states, by state; none by default. Not owned.
    void SetImageList(Platform::Ui::TImageList* images) { FImages = images; }

    Qvd_ns::ITalkbackMatrix* GetMatrix() const { return FMatrix; }
    Qvd_ns::ITalkbackSystem* GetSystem() const { return FSystem; }
    std::uint32_t GetMaxMembers() const { return FMaxMembers; }

private:
    std::uint32_t MemberCount() const;
    /// The member of the single selected row, whose position is at least 1; else -1.
    std::int32_t SelectedSource();
    /// The grid the controller is shown in, when its visualizer is one.
    IQXMGridView* GridView() const;
    /// Points the picker of the action at the selected member's source or blocking logic.
    bool ShowPicker(Qxm_ctrls::TQXMEditControllerAction actionID);

    Bo_ns::IBOBaseVector* FMembers = nullptr;
    Qvd_ns::ITalkbackMatrix* FMatrix = nullptr;
    Qvd_ns::ITalkbackSystem* FSystem = nullptr;
    std::uint32_t FMaxMembers = 0;
    Platform::Ui::TImageList* FImages = nullptr;
    IQXMLogicPicker* FLogicPicker = nullptr;
    IQXMAudioPicker* FAudioPicker = nullptr;
    Platform::Ui::TControlHandle FAudioLink;
    Platform::Ui::TControlHandle FLogicLink;
    Bo_ns::TQXMEditObjectDummy FCaptionRow{u"Source\\Dest", 0, 0};
};

}  // namespace Qvlogic_ns
