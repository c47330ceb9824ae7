#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <QMetaObject>

#include <cstdint>
#include <memory>

class QObject;
class QTabWidget;

namespace Qxm_ctrls {

class TQXMEditorContainer;
struct TQXMClassDocInfo;

/// Further GUI frames of the edited object's class on tab pages. The Property text is no
/// property name but the comma-separated list of those frames; a container of the editor's
/// own builds the frame of the page shown, so that frames nest.
class TQXMEdit_PageControl : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x0DAB36FF, 0x913A, 0x4C0F, {0xBD, 0x52, 0x17, 0x56, 0xE3, 0xD3, 0x6E, 0x92}};
    /// The controller type of the info controller the nested container makes.
    static constexpr std::uint32_t PagesInfoControllerType = 0x01120003;
    /// What the page control takes beyond the nested frame's content: its frame and tab row.
    static constexpr std::int32_t ExtraWidth = 20;
    static constexpr std::int32_t ExtraHeight = 35;

    TQXMEdit_PageControl(TQXMEditorGUIFrame* frame,
                         QWidget* parent,
                         TQXMEditControllerBase* dataSource,
                         Platform::UStringView propertyName);
    ~TQXMEdit_PageControl() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    /// Always: the pages do not depend on the object's property names.
    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;
    void Activate() override;

    /// The nested container, made on first use.
    TQXMEditorContainer* GetPagesContainer();
    /// One page per entry of the Property text, in its order.
    void BuildPages();
    /// Shows the frame of the page now chosen and lays the outer frame out again.
    void PageChanged();

    QTabWidget* GetPageControl() const { return FPageControl; }
    /// The nested container when it exists, never making one.
    TQXMEditorContainer* FindPagesContainer() const { return FPagesContainer.get(); }

private:
    /// Owned by the panel.
    QTabWidget* FPageControl = nullptr;
    std::unique_ptr<TQXMEditorContainer> FPagesContainer;
    /// Keeps the page control filling the panel, as a client-aligned control does.
    std::unique_ptr<QObject> FAligner;
    /// Keeps the nested frame laid out for its host's width.
    std::unique_ptr<QObject> FHostWatcher;
    QMetaObject::Connection FChangeConnection;
    /// The pages are made and the first chosen without the change event.
    bool FBuildingPages = false;
};

}  // namespace Qxm_ctrls
