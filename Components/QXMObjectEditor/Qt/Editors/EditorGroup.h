#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>

#include <cstdint>
#include <memory>

class QGroupBox;

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// What a group stands for, which decides its surface.
enum class TQXMEDGroupKind : std::uint8_t
{
    gkGroup = 0,
    gkRoot = 1,
    gkGroupBox = 2,
    gkPanel = 3,
};

/// The editor that holds other editors: it gives them a surface, shows and hides them as a
/// unit and brings its frame, caption and margins into the layout. The root of a frame's tree
/// places its children directly on the frame's host.
class TQXMEdit_EDGroup : public TQXMEditorBase
{
public:
    static constexpr std::int32_t HeaderHeight = 15;
    /// What a group box's frame and caption add to its content.
    static constexpr std::int32_t GroupBoxExtent = 25;
    static constexpr std::int32_t GroupBoxInset = 3;

    TQXMEdit_EDGroup(TQXMEditorGUIFrame* frame,
                     QWidget* parent,
                     TQXMEditControllerBase* dataSource,
                     TQXMEDGroupKind kind);
    ~TQXMEdit_EDGroup() override;

    /// The factory's create function: a plain group; the property name is not used.
    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    bool IsAllowed(const Bo_ns::TObjectsList& list) override;
    bool HasContent() override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    TQXMPanel* GetPanel() override;
    void InitOptions() override;
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    Platform::UString GetDefinitionInfo() override;
    std::int32_t GetHeight() override;
    std::int32_t GetWidth() override;
    bool CalcSize() override;
    QWidget* GetChildHost() override;
    void Activate() override;
    void UpdateParent() override;
    bool IsRoot() override;

    /// Collapses or expands the body and lays the frame's tree out again.
    void HeaderClick();

    TQXMEDGroupKind GetKind() const { return FKind; }
    std::int32_t GetGroupIndex() const { return FGroupIndex; }
    bool GetShowHeader() const { return FShowHeader; }
    QWidget* GetClient() const { return FClient; }
    TQXMPanel* GetHeader() const { return FHeader.get(); }
    /// The body panel: under the header of a group with one, else the only panel.
    TQXMPanel* GetBody() const { return FPanel.get(); }
    QGroupBox* GetGroupBox() const { return FGroupBox; }

private:
    void CreatePanels();

    /// Child editors are placed here: one of the panels or inside them.
    QWidget* FClient = nullptr;
    std::unique_ptr<TQXMPanel> FHeader;
    std::unique_ptr<TQXMPanel> FOuterPanel;
    TQXMEDGroupKind FKind;
    std::int32_t FGroupIndex = -1;
    bool FShowHeader = false;
    /// Owned by the body panel.
    QGroupBox* FGroupBox = nullptr;
};

}  // namespace Qxm_ctrls
