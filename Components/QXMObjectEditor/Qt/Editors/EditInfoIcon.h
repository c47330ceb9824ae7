#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

class QLabel;

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// A picture of the program's resources beside the label that writes no property: the
/// definition's name is the bitmap's resource name. Fuchsia pixels are transparent.
class TQXMEdit_InfoIcon : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0xFC664391, 0x7FB4, 0x44F1, {0xB3, 0x47, 0x5C, 0x36, 0x24, 0x58, 0x2C, 0x52}};

    TQXMEdit_InfoIcon(TQXMEditorGUIFrame* frame,
                      QWidget* parent,
                      TQXMEditControllerBase* dataSource,
                      Platform::UStringView propertyName);
    ~TQXMEdit_InfoIcon() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    Platform::UString GetDebugInfo() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    QLabel* GetImage() const { return FImage; }
    const Platform::UString& GetResourceName() const { return FResourceName; }

private:
    /// Owned by the panel; shows the picture.
    QLabel* FImage = nullptr;
    Platform::UString FResourceName;
};

}  // namespace Qxm_ctrls
