#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <cstdint>
#include <memory>

namespace Qvlogic_ns {
class TEditControllerKeys;
}

namespace Qxm_ctrls {

class TQXMEditorContainer;

/// The selected key's own editors in a nested property-editor container, driven by a key
/// controller: the one already related to the data source, else one the editor makes and
/// owns.
class TQXMEdit_Keys : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0xBFEE0AE7, 0x6F53, 0x49E8, {0xAA, 0xCE, 0xCB, 0xE1, 0xE5, 0x1A, 0x81, 0x5D}};
    static constexpr std::int32_t HostHeight = 800;

    TQXMEdit_Keys(TQXMEditorGUIFrame* frame,
                  QWidget* parent,
                  TQXMEditControllerBase* dataSource,
                  Platform::UStringView propertyName);
    ~TQXMEdit_Keys() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    /// The nested editors decide what they show.
    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    void DoEndUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;
    void Activate() override;

    TQXMEditControllerBase* GetKeyController() const;
    bool OwnsKeyController() const { return FOwnController; }
    TQXMEditorContainer* GetNestedContainer() const { return FContainer.get(); }

private:
    TQXMEditControllerBase* FKeyController = nullptr;
    bool FOwnController = false;
    std::unique_ptr<TQXMEditorContainer> FContainer;
};

}  // namespace Qxm_ctrls
