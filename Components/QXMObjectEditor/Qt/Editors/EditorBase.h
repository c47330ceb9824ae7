#pragma once

#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Platform/Text/UString.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

class QLabel;
class QWidget;

namespace Bo_ns {
class IQXMPropertyManager;
class TObjectsList;
}  // namespace Bo_ns

namespace Qxm_ctrls {

class IQXMEditorContainerProvider;
class TQXMEditControllerBase;
class TQXMEditorBase;
class TQXMEditorGUIFrame;
class TQXMPanel;

/// How the editors' debug texts show a state.
inline const char16_t* YesNo(bool value)
{
    return value ? u"YES" : u"NO";
}

/// Destroys a child editor unless something else owns it.
struct TQXMChildEditorDeleter
{
    void operator()(TQXMEditorBase* editor) const;
};
using TQXMChildEditorPtr = std::unique_ptr<TQXMEditorBase, TQXMChildEditorDeleter>;
/// Child editors in the order they were added (sorted by their alignment on activation).
using TQXMEditorsQue = std::deque<TQXMChildEditorPtr>;

/// A layout rectangle by its edges.
struct TQXMEditorRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

/// The base of every property editor: it shows and edits one property of the objects its data
/// source has selected, or groups other editors. Editors form a tree; each one that is not a
/// root draws on a panel of its own with an optional label.
class TQXMEditorBase
{
public:
    // State bits.
    static constexpr std::uint32_t esGUIInitialised = 0x01;
    static constexpr std::uint32_t esDeferred = 0x02;
    static constexpr std::uint32_t esOwnSize = 0x04;
    static constexpr std::uint32_t esFirstPass = 0x08;
    static constexpr std::uint32_t esSecondPass = 0x10;
    static constexpr std::uint32_t esSorted = 0x20;
    /// The property flag that keeps an editor away from a selection of more than one object.
    static constexpr std::uint16_t SingleSelectionPropertyFlag = 0x0008;
    static constexpr std::uint32_t NoDefinitionUniqueID = 0x7FFFFFFA;
    static constexpr std::int32_t DefaultHeight = 22;
    static constexpr std::int32_t DefaultWidth = 400;

    TQXMEditorBase(TQXMEditorGUIFrame* frame,
                   QWidget* parent,
                   TQXMEditControllerBase* dataSource,
                   Platform::UStringView propertyName);
    /// For groups: the data source is stored as it is and there is no property.
    TQXMEditorBase(TQXMEditorGUIFrame* frame, QWidget* parent, TQXMEditControllerBase* dataSource);
    TQXMEditorBase(const TQXMEditorBase&) = delete;
    TQXMEditorBase& operator=(const TQXMEditorBase&) = delete;

    virtual ~TQXMEditorBase();
    /// Whether the list of the selection's property names holds the upper-cased name.
    virtual bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list);
    virtual bool IsAllowed(const Bo_ns::TObjectsList& list);
    /// The definition's condition of that name holds for every selected object.
    virtual bool CheckCondition(Platform::UStringView name);
    virtual bool HasContent();
    virtual void SetEditorFocus();
    /// Creates the controls; runs once.
    virtual void DoBeginUpdate();
    virtual void DoEndUpdate();
    virtual void DoUpdate() = 0;
    virtual void DoClear() = 0;
    virtual void DoUpdateEdLabel();
    virtual void SetEnabled(bool enabled);
    virtual Platform::UString GetDebugInfo();
    /// Points FFactoryInfo at the class's entry; false while the class has none.
    virtual bool InitFactoryInfo();
    virtual TQXMPanel* GetPanel();
    /// Declares the options; a class declares its own after calling the base.
    virtual void InitOptions();
    /// Receives the names an "Options" text assigned.
    virtual void ApplyOptions(const Bo_ns::TObjectsList& assigned);
    virtual Platform::UString GetDefinitionInfo();
    virtual std::int32_t GetHeight();
    virtual std::int32_t GetWidth();
    virtual std::int32_t GetClientWidth();
    virtual std::int32_t GetTop();
    virtual std::int32_t GetLeft();
    /// Computes the own size; whether it changed.
    virtual bool CalcSize();
    /// The control child editors are placed on.
    virtual QWidget* GetChildHost();
    virtual void Activate();
    virtual void UpdateEnabled();
    /// Hands the control's text to the data source; whether it took it.
    virtual bool PickValue(QWidget* control);
    virtual void ControlClicked(QWidget* control);
    virtual void SetPickHighlight(bool on);
    virtual void DoPickHighlight(bool on);
    virtual void DoVisibleChanged();
    virtual void UpdateParent();
    virtual bool IsRoot();

    void BeginUpdate();
    void Update();
    void EndUpdate();
    /// Activates or deactivates the subtree for the selection's property names; whether the
    /// editor is active afterwards.
    bool ActivateIfAllowed(const Bo_ns::TObjectsList& list);
    /// Whether the state changed.
    bool SetActive(bool active);
    void SetupPosition(bool firstPass);
    void ResetLayout();
    /// The child at the index when it qualifies (any child, or an active one), else the first
    /// active child stepping from it in the direction; null outside the list or at its end.
    TQXMEditorBase* FindSibling(std::int32_t index, bool activeOnly, bool forward);
    /// Takes the own size from the control's right and bottom edges plus the extras; whether
    /// it changed.
    bool UpdateSizeByControl(QWidget* control, std::int32_t extraWidth, std::int32_t extraHeight);
    /// Takes over a child; it is destroyed with this editor unless it is externally owned.
    void AddChild(TQXMEditorBase* editor);
    /// Destroys the editor found in the subtree among the children this tree owns.
    bool RemoveChild(TQXMEditorBase* editor);
    void SetDefinition(Bo_ns::IQXMPropertyManager* definition);
    void InitEditorByDefinitions();
    void InitPositions(Bo_ns::IQXMPropertyManager* definition);
    TControlOptions* GetOptions();
    QLabel* GetLabel();
    void SetDataSource(TQXMEditControllerBase* dataSource);
    /// Links the controller of the type id, the data source itself or one related to it, its
    /// context following the related controller of the context id or the data source; whether
    /// one is linked. Id 0 unlinks.
    bool SetLinkedController(std::uint32_t id, std::uint32_t contextID);
    bool SetPropertyName(Platform::UStringView name);
    void SetLabelText(Platform::UStringView text);
    void SetParentControl(QWidget* control);
    std::uint32_t GetUniqueID();
    const TFactoryInfo* GetFactoryInfo();
    /// The services of the frame's container; null without a frame.
    IQXMEditorContainerProvider* GetContainerProvider();
    void LogUpdate(Platform::UStringView text);

    TQXMEditControllerBase* GetDataSource() const { return FDataSource; }
    TQXMEditControllerBase* GetLinkedController() const { return FLinkedEC; }
    const Platform::UString& GetPropertyName() const { return FPropertyName; }
    const Platform::UString& GetLabelText() const { return FLabelText; }
    Bo_ns::IQXMPropertyManager* GetDefinition() const { return FDefinition; }
    bool IsActive() const { return FActive; }
    bool IsUpdating() const { return FUpdating; }
    bool IsEnabled() const { return FEnabled; }
    std::uint32_t GetState() const { return FState; }
    std::int32_t GetLevel() const { return FLevel; }
    std::int32_t GetIndex() const { return FIndex; }
    std::int8_t GetAlign() const { return FAlign; }
    std::int32_t GetTag() const { return FTag; }
    void SetTag(std::int32_t tag) { FTag = tag; }
    const std::array<std::int32_t, 4>& GetMargins() const { return FMargins; }
    const TQXMEditorsQue& GetChildren() const { return FChildren; }
    TQXMEditorBase* GetParentEditor() const { return FParentED; }
    bool IsExternallyOwned() const { return FExternallyOwned; }
    void SetExternallyOwned(bool owned) { FExternallyOwned = owned; }
    const TQXMEditorRect& GetRect() const { return FRect; }

protected:
    void UpdatePanelVisible();
    /// Gives the control the editor's layout box with the margins, scrolled with the frame for
    /// level 1 and as wide as the container's host for a top-aligned editor of level 1.
    void PlaceControl(QWidget* control);
    std::int32_t GetLabelSizeOption();

    TQXMEditControllerBase* FDataSource = nullptr;
    TQXMEditControllerBase* FLinkedEC = nullptr;
    bool FOwnsLinkedEC = false;
    QWidget* Parent = nullptr;
    TQXMEditorGUIFrame* FFrame = nullptr;
    Platform::UString FPropertyName;
    bool FUpdating = false;
    bool FActive = false;
    Platform::UString FLabelText;
    std::uint32_t FState = 0;
    std::int32_t FTag = -1;
    Bo_ns::IQXMPropertyManager* FDefinition = nullptr;
    std::unique_ptr<TControlOptions> FOptions;
    bool FEnabled = true;
    TQXMEditorsQue FChildren;
    bool FExternallyOwned = false;
    TQXMEditorBase* FParentED = nullptr;
    bool FPickHighlight = false;
    std::int32_t FLevel = 0;
    std::int8_t FAlign = -1;
    std::int32_t FIndex = -1;
    const TFactoryInfo* FFactoryInfo = nullptr;
    std::array<std::int32_t, 4> FMargins{};
    /// Shown on Parent, which only displays it: the editor destroys it.
    std::unique_ptr<TQXMPanel> FPanel;
    /// Owned by the panel.
    QLabel* FLabel = nullptr;
    std::int32_t FOwnWidth = 0;
    std::int32_t FOwnHeight = 0;
    TQXMEditorRect FRect;

private:
    /// Where the editor stands in its parent's child list now; -1 without a parent.
    std::int32_t PositionInParent() const;
};

}  // namespace Qxm_ctrls
