#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class IAudio;
class ISelSource;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The edit controller of the items of one selector source list. One limit,
/// "RESOURCE.MAX_SEL_SOURCES_OVERALL", counts the items of every list of the audio system;
/// an overfull system (from an older file) only stops the adding. The items' sources come
/// from the audio-source picker or from audio ids dropped on the list; a page break shows as a
/// double-height row with its texts in the lower half.
class TEditControllerSelSourceItems : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSelSourceItems;
    static constexpr Qxm_ctrls::TQXMEditControllerAction LeftSourceAction = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction RightSourceAction = 102;
    /// The picker kind of the audio-source picker in the release message.
    static constexpr std::int32_t AudioPickerKind = 1;
    static constexpr std::int32_t RowHeight = 18;
    static constexpr std::int32_t PagebreakRowHeight = 36;

    TEditControllerSelSourceItems(Qxm_ctrls::IQXMEC_Container* owner,
                                  const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerSelSourceItems() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSelSourceItems";
    }

    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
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
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Appends an item and picks its left source at once.
    void AddItem();
    /// A new item before the selected one, its left source picked, as one undo step.
    void InsertItem();
    /// The maximum minus the items of all lists of the audio system; negative when overfull,
    /// 0 without an audio system.
    std::int64_t GetFreeCapacity();
    /// The height of the item's row.
    std::int32_t GetElementRowHeight(Bo_ns::IQXMEditObject* object);
    /// The item property a drop on or a pick from the column sets; null for none.
    static const char16_t* PropertyOfColumn(std::int32_t column);

    Qvd_ns::IAudio* GetAudio() const { return FAudio; }
    std::uint32_t GetMaximum() const { return FMaximum; }

private:
    bool ShowSource(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Qvd_ns::IAudio* FAudio = nullptr;
    std::uint32_t FMaximum = 0;
};

}  // namespace Qvlogic_ns
