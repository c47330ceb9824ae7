#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <cstdint>
#include <memory>

namespace Qxmunitpainter {
class TQXMKeyDrawCtrl;
}

namespace Qxm_ctrls {

/// Draws the selected key with its label; a selection that is no key shows an empty key
/// with a note.
class TQXMEdit_KeyPreview : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0xF1657797, 0x4E20, 0x4921, {0xB1, 0x0B, 0xFD, 0x52, 0x09, 0xC8, 0xDE, 0xE7}};
    static constexpr std::int32_t KeySize = 84;

    TQXMEdit_KeyPreview(TQXMEditorGUIFrame* frame,
                        QWidget* parent,
                        TQXMEditControllerBase* dataSource,
                        Platform::UStringView propertyName);
    ~TQXMEdit_KeyPreview() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    /// The preview needs no property of the name.
    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    Qxmunitpainter::TQXMKeyDrawCtrl* GetKeyDraw() const { return FKeyDraw.get(); }

private:
    std::unique_ptr<Qxmunitpainter::TQXMKeyDrawCtrl> FKeyDraw;
};

}  // namespace Qxm_ctrls
