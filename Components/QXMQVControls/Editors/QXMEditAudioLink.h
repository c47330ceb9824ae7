#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <cstdint>

class QCheckBox;
class QPushButton;

namespace Qvd_ns {
class IAudioID;
class IQVObject;
}  // namespace Qvd_ns

namespace Qxmaudiofrm {
class TQXMAudioLink;
}

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// Edits one audio-id property of the selected objects: a link edit that takes dropped
/// sources, a button that brings the "Audio Sources" picker up for it and, with the option
/// "EnablePhase", a check box for the phase bit. Every change is one action of the data
/// source.
class TQXMEdit_AudioLink : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x18F4FCE4, 0xDEF8, 0x4367, {0xBC, 0x81, 0xF8, 0x42, 0x72, 0xF0, 0x58, 0x41}};
    /// The element action that sets the phase bit of an audio-id property.
    static constexpr std::int32_t SetPhaseAction = 107;
    /// The kind of picker the release message names.
    static constexpr std::int32_t AudioPickerKind = 1;

    TQXMEdit_AudioLink(TQXMEditorGUIFrame* frame,
                       QWidget* parent,
                       TQXMEditControllerBase* dataSource,
                       Platform::UStringView propertyName);
    ~TQXMEdit_AudioLink() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;

    /// Sets the picker up for the link edit without showing it, so that after a refresh of
    /// the frame the picker follows the editor the user worked with last.
    void RestoreFocus();
    /// The link edit took a drop: its pending id is written.
    void OnIDChange();
    /// The phase box was clicked.
    void OnPhaseClick();
    /// The button was clicked: the picker comes up for the link edit.
    void OnSelectClick();

    Qxmaudiofrm::TQXMAudioLink* GetLink() const { return FLink; }
    QPushButton* GetSelectButton() const { return FSelectButton; }
    QCheckBox* GetPhaseBox() const { return FPhaseBox; }
    bool GetEnablePhase() const { return FEnablePhase; }
    bool GetShowStereo() const { return FShowStereo; }

private:
    /// The first selected object as a project object when it has the edited property.
    Qvd_ns::IQVObject* EditedObject() const;
    /// The edited property of the object as an audio id; null when it holds none.
    Qvd_ns::IAudioID* PropertyAudioID(Qvd_ns::IQVObject& object) const;
    /// Sends the picker message for the link edit and the property's id, when there is one.
    void RequestPicker(std::uint32_t message);

    /// Owned by the panel.
    Qxmaudiofrm::TQXMAudioLink* FLink = nullptr;
    QPushButton* FSelectButton = nullptr;
    QCheckBox* FPhaseBox = nullptr;
    bool FEnablePhase = false;
    bool FShowStereo = false;
    /// Raised while the editor writes its own controls, whose events then must not write.
    std::uint8_t FUpdateCount = 0;
};

}  // namespace Qxm_ctrls
