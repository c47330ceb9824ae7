#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

class QLabel;

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// A word-wrapped text beside the label that writes no property: the language text of the
/// definition's name, or, when the selection has a property of that name, that property's
/// text. The language text wins once a name was not found on a selection.
class TQXMEdit_InfoText : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x9A46CE72, 0xECFB, 0x4A22, {0xA1, 0x72, 0xC8, 0xAC, 0x10, 0x28, 0xCB, 0xB1}};

    TQXMEdit_InfoText(TQXMEditorGUIFrame* frame,
                      QWidget* parent,
                      TQXMEditControllerBase* dataSource,
                      Platform::UStringView propertyName);
    ~TQXMEdit_InfoText() override;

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
    void InitOptions() override;
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;

    QLabel* GetText() const { return FText; }
    const Platform::UString& GetStringID() const { return FStringID; }
    const Platform::UString& GetSourceProperty() const { return FSourceProperty; }

private:
    /// Owned by the panel.
    QLabel* FText = nullptr;
    Platform::UString FStringID;
    Platform::UString FSourceProperty;
    bool FHasWidth = false;
    bool FHasHeight = false;
};

}  // namespace Qxm_ctrls
