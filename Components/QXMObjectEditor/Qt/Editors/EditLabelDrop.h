#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/DragObject.h>

class QLabel;

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// The selection's text of one property in a plain label onto which an element dragged from
/// another view can be dropped; the data source's drop handling decides what the drop does.
/// Nothing is edited by typing.
class TQXMEdit_LabelDrop : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x8470A7E3, 0xEB45, 0x4670, {0x84, 0x57, 0x80, 0x1B, 0x77, 0x0F, 0xBC, 0x1A}};

    TQXMEdit_LabelDrop(TQXMEditorGUIFrame* frame,
                       QWidget* parent,
                       TQXMEditControllerBase* dataSource,
                       Platform::UStringView propertyName);
    ~TQXMEdit_LabelDrop() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    void DoUpdateEdLabel() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    /// Something of this process is dragged over the drop label; accept keeps its value for
    /// anything but an edit-controller drag object.
    void DropLabelDragOver(Platform::Ui::TDragControlObject* source,
                           Platform::Ui::TDragState state,
                           bool& accept);
    /// Something of this process is dropped onto the drop label.
    void DropLabelDragDrop(Platform::Ui::TDragControlObject* source);

    QLabel* GetDropLabel() const { return FDropLabel; }

private:
    /// Owned by the panel.
    QLabel* FDropLabel = nullptr;
};

}  // namespace Qxm_ctrls
