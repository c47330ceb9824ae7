#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <cstdint>
#include <memory>

class QWidget;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}

namespace Qxm_ctrls {

class IQXMEditControllerFactory;
class TQXMEditorContainer;

/// The editor of an encoder's function set: the set's functions in a list driven by the
/// function-set controller, and below it a nested property-editor container with the editors
/// of the function selected there. It edits no property of its own; it keeps the outer page's
/// layout in step with the nested one.
class TQXMEdit_EncoderFunctions : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x336A372E, 0x75AA, 0x4C79, {0x9D, 0xD7, 0xBD, 0xC9, 0xC7, 0xAF, 0x61, 0x40}};
    /// The function-set controller the list shows, and the key controller it follows when
    /// the page has one.
    static constexpr std::uint32_t FunctionSetControllerID = 0x0112006D;
    static constexpr std::uint32_t KeysControllerID = 0x0112006A;
    static constexpr std::int32_t ListRowHeight = 20;
    static constexpr std::int32_t ListWidth = 400;
    static constexpr std::int32_t ListHeight = 10 * ListRowHeight;
    /// The margins the list is aligned with, and the gap above the detail panel.
    static constexpr std::int32_t ListMargin = 3;
    static constexpr std::int32_t DetailGap = 2;

    TQXMEdit_EncoderFunctions(TQXMEditorGUIFrame* frame,
                              QWidget* parent,
                              TQXMEditControllerBase* dataSource,
                              Platform::UStringView propertyName);
    ~TQXMEdit_EncoderFunctions() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    /// The nested editors decide what they show.
    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    /// Creates the nested container, then the controls.
    void DoBeginUpdate() override;
    void DoUpdate() override {}
    void DoClear() override {}
    bool InitFactoryInfo() override;
    /// The detail panel takes the height of the nested container's current frame.
    bool CalcSize() override;
    /// The list is bound to the own controller only while the editor is active.
    void Activate() override;
    void DoVisibleChanged() override;

    Vtfilterablestringtree::TVTFilterableStringTree* GetFunctionList() const { return FList; }
    QWidget* GetDetailPanel() const { return FDetailPanel; }
    TQXMEditorContainer* GetNestedContainer() const { return FContainer.get(); }
    bool OwnsFunctionSetController() const { return FCreatedBy != nullptr; }

private:
    void CreateNestedContainer();
    void CreateControls();
    /// The function-set controller: found among the data source and its related controllers,
    /// else made by the service's controller factory; linked to the key controller or the
    /// data source. Whether there is one.
    bool SetupFunctionSetController();
    void BindList(bool bind);
    IQXMEditorContainerProvider* EditorService();

    /// Shown on the host panel, which only displays them: the editor destroys them.
    Vtfilterablestringtree::TVTFilterableStringTree* FList = nullptr;
    QWidget* FDetailPanel = nullptr;
    std::unique_ptr<TQXMEditorContainer> FContainer;
    /// The factory that made the function-set controller, which takes it back.
    IQXMEditControllerFactory* FCreatedBy = nullptr;
};

}  // namespace Qxm_ctrls
