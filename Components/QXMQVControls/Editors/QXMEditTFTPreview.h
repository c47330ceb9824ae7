/*
 * Declares the preview editor, which owns its display control and creates it only when an update
 * begins.
 */
#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <cstdint>
#include <memory>

namespace Qxmtftgui {
class TTFTConfigCtrl;
}

namespace Qxm_ctrls {

/// Shows the TFT view the edited property holds, read-only.
class TQXMEdit_TFTPreview : public TQXMEditorBase
{
public:
    // InitFactoryInfo looks up the editor's factory entry by this id, so it has to match the
    // registered one.
    static constexpr Platform::TGUID ClassID{
        0x22A0AE89, 0x98FB, 0x4A40, {0xBB, 0xE7, 0xB1, 0xB5, 0x03, 0xFF, 0x45, 0x9F}};
    // Used both for the initial size and for centring, so the two agree.
    static constexpr std::int32_t ViewWidth = 300;
    static constexpr std::int32_t ViewHeight = 200;

    TQXMEdit_TFTPreview(TQXMEditorGUIFrame* frame,
                        QWidget* parent,
                        TQXMEditControllerBase* dataSource,
                        Platform::UStringView propertyName);
    // Defined in the source file because unique_ptr needs the complete TTFTConfigCtrl to delete
    // it, and here the type is only forward declared.
    ~TQXMEdit_TFTPreview() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    Qxmtftgui::TTFTConfigCtrl* GetView() const { return FView.get(); }

private:
    // Null until DoBeginUpdate has succeeded.
    std::unique_ptr<Qxmtftgui::TTFTConfigCtrl> FView;
};

}  // namespace Qxm_ctrls
