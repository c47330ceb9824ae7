#pragma once

#include <Platform/Ui/Action.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The project's id clipboard as one flat list: its logic ids, then its audio ids, then its
/// pot ids. Entries are removed one by one or all at once, and ids dragged onto the view (an
/// id itself, or an object whose logic or audio providers yield ids) join the lists. The
/// lists are the clipboard's own; the view never owns them.
class TEditControllerClipboardQVData : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerClipboardQVData;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ClearAction = 100;
    /// The data words of the rows.
    static constexpr std::int32_t LogicRow = 1;
    static constexpr std::int32_t OtherRow = 2;
    /// The images of the rows' kinds.
    static constexpr std::int32_t AudioImage = 0;
    static constexpr std::int32_t LogicImage = 1;
    static constexpr std::int32_t PotImage = 2;

    TEditControllerClipboardQVData(Qxm_ctrls::IQXMEC_Container* owner,
                                   const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerClipboardQVData() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerClipboardQVData";
    }

    /// The active project's clipboard; without a project the context stays.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Clipboard QVData".
    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    /// The pictures of the three kinds, at their image indices; the pane fills it.
    Platform::Ui::TImageList* GetImageList() override { return &FImages; }
    void InitActions() override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    /// Always true: the drag is decided here, at its entry, in its accept flag.
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// The lists are taken again only when the clipboard is another one.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void DoHandleECMsg(Platform::TMessage& message) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Adds the ids the object is or provides; with refresh the rows are rebuilt, except for
    /// an id the clipboard held already.
    void AddClipboardObject(Bo_ns::IQXMEditObject* object, bool refresh);

    Qvd_ns::IClipboard* GetClipboardData() const { return FClipboard; }

private:
    /// The number of ids of the three lists; 0 without clipboard.
    std::uint32_t CountIDs() const;
    bool HasAllLists() const { return FLogicIDs && FAudioIDs && FPotIDs; }
    /// Removes the id of the row that holds an id equal to the object's; false for an id no
    /// row holds or an object of another kind.
    bool RemoveByValue(Bo_ns::IQXMEditObject* object);
    void SetDispatching(bool on);

    Qvd_ns::IClipboard* FClipboard = nullptr;
    Qvd_ns::TAudioIDs* FAudioIDs = nullptr;
    Qvd_ns::TLogicIDs* FLogicIDs = nullptr;
    Qvd_ns::TPotIDs* FPotIDs = nullptr;
    Platform::Ui::TImageList FImages{16, 16};
};

}  // namespace Qvlogic_ns
