#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <cstdint>

class QLabel;
class QPushButton;

namespace Qvd_ns {
class IQVObject;
class TPotID;
}  // namespace Qvd_ns

namespace Qxmpotfrm {
class TQXMPotLink;
}

namespace Qxm_ctrls {

/// The kind of picker the release message names for the "Potentiometers/Encoders" picker.
inline constexpr std::int32_t PotPickerKind = 3;

/// Edits one pot-id property of the selected objects: a link edit that takes dropped pots, a
/// button that brings the "Potentiometers/Encoders" picker up for it and a warning under the
/// link for a pot that only displays. Every change is one change-property action of the
/// data source.
class TQXMEdit_PotLink : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x488F2967, 0xB07D, 0x475E, {0x81, 0x57, 0xAB, 0x62, 0x8B, 0xBC, 0x22, 0x16}};
    static constexpr char16_t WarningText[] = u"The selected potentiometer is Display-Only!";

    TQXMEdit_PotLink(TQXMEditorGUIFrame* frame,
                     QWidget* parent,
                     TQXMEditControllerBase* dataSource,
                     Platform::UStringView propertyName);
    ~TQXMEdit_PotLink() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    /// The framework evaluated a non-empty "Options" text: the options are read.
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;

    /// Takes ShowStereo and ShowReadOnly from the evaluated option set.
    void ReadOptions();
    /// While the button has the focus, sets the picker up for the link edit without showing
    /// it, so that after a refresh the picker follows the editor the user worked with last.
    void RestoreFocus();
    /// The link edit took a drop: its pending pot is written.
    void OnIDChange();
    /// The button was clicked: the picker comes up for the link edit.
    void OnSelectClick();

    Qxmpotfrm::TQXMPotLink* GetLink() const { return FLink; }
    QPushButton* GetSelectButton() const { return FSelectButton; }
    QLabel* GetWarning() const { return FWarning; }
    bool GetShowStereo() const { return FShowStereo; }
    bool GetShowReadOnly() const { return FShowReadOnly; }

private:
    Qvd_ns::IQVObject* EditedObject() const;
    Qvd_ns::TPotID* PropertyPotID(Qvd_ns::IQVObject& object) const;
    void RequestPicker(std::uint32_t message);

    /// Owned by the panel.
    Qxmpotfrm::TQXMPotLink* FLink = nullptr;
    QPushButton* FSelectButton = nullptr;
    QLabel* FWarning = nullptr;
    bool FShowStereo = false;
    bool FShowReadOnly = false;
};

}  // namespace Qxm_ctrls
