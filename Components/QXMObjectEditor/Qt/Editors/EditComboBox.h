#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <memory>

class QPainter;
class QRect;

namespace Platform::Ui {
class TImageList;
}

namespace Qxm_ctrls {

class TQXMComboBoxControl;
struct TQXMClassDocInfo;

/// Edits an item reference with a drop-down list of the items its definition allows, each row
/// with a 16 × 16 picture when the items name one, and writes a choice to every selected
/// object.
class TQXMEdit_ComboBox : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0xF5E0CD1A, 0x6CD8, 0x4D5B, {0xB3, 0x74, 0x64, 0x91, 0x77, 0xD5, 0x7B, 0x44}};
    /// The picture size of a row.
    static constexpr int ImageSize = 16;

    TQXMEdit_ComboBox(TQXMEditorGUIFrame* frame,
                      QWidget* parent,
                      TQXMEditControllerBase* dataSource,
                      Platform::UStringView propertyName);
    ~TQXMEdit_ComboBox() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    void SetEditorFocus() override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    Platform::UString GetDebugInfo() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    /// A choice of the user.
    void ComboSelect(int index);
    void ComboDrawItem(QPainter& painter, int index, const QRect& rect);
    /// Gives every row its picture; the list is owner-drawn when at least one was loaded.
    void UpdateImages();

    TQXMComboBoxControl* GetComboBox() const { return FComboBox; }
    /// Null until the first update made it.
    const Platform::Ui::TImageList* GetImages() const { return FImages.get(); }

private:
    /// Owned by the panel.
    TQXMComboBoxControl* FComboBox = nullptr;
    /// Lives with the list, whose rows it draws.
    std::unique_ptr<Platform::Ui::TImageList> FImages;
};

}  // namespace Qxm_ctrls
