#pragma once

#include <Platform/Loop/LoopTimer.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>

#include <QObject>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace Bo_ns {
class IQXMPropertyManager;
}

namespace Qxm_ctrls {

class TQXMEditControllerBase;
class TQXMEditorBase;
class TQXMEditorContainer;
class TQXMEdit_EDGroup;
enum class TQXMEDGroupKind : std::uint8_t;

/// One editor definition of a build: the definition it came from, and, in the intersection of
/// several classes, how many of them hold it and where it first appeared.
struct TEdISInfo
{
    /// Not owned: definitions live in the hardware database.
    Bo_ns::IQXMPropertyManager* Definition = nullptr;
    std::uint32_t Count = 0;
    std::uint32_t Order = 0;
    std::uint32_t EDHash = 0;
    Platform::UString SourceClass;
};

/// The intersection of a build over several classes, by EDHash.
using TEditorHashMap = std::map<std::uint32_t, TEdISInfo>;
/// Every definition a frame made an editor for, in creation order.
using TQXMEditorInfosQue = std::deque<TEdISInfo>;
/// Definition id → index of its group in the frame's group list.
using TEditorGroupMap = std::map<std::int32_t, std::size_t>;
/// Placement hash → definition id, so that classes sharing a place share one group.
using TEditorCreatedMap = std::map<std::uint32_t, std::int32_t>;
/// UniqueID → active editor.
using TQXMEditorsMap = std::map<std::uint32_t, TQXMEditorBase*>;
/// EDHash → reusable editors, owned by the pool.
using TQXMEditorsQueHashMap = std::map<std::uint32_t, std::deque<std::unique_ptr<TQXMEditorBase>>>;

/// One tree of property editors kept in step with the selection of its data source and laid
/// out on its container's host. This generic kind serves several selected objects: its tree
/// holds the editors that the GUI frames of all their classes have in common.
class TQXMEditorGUIFrame
{
public:
    TQXMEditorGUIFrame(TQXMEditorContainer* container, Platform::UStringView frameName);
    TQXMEditorGUIFrame(const TQXMEditorGUIFrame&) = delete;
    TQXMEditorGUIFrame& operator=(const TQXMEditorGUIFrame&) = delete;
    virtual ~TQXMEditorGUIFrame();

    /// Whether the key changed; the generic frame keeps its own.
    virtual bool SetKey(std::uint32_t key);
    /// The generic frame's key is its own identity, taken on first use.
    virtual std::uint32_t GetKey();
    virtual void HideEditors();
    virtual void OnActivatedChanged();
    /// The pick highlight follows a held Ctrl key.
    virtual void OnTimer();
    virtual bool SetPickHighlight(bool on);
    virtual bool SetFrameName(Platform::UStringView name);
    virtual TQXMEditControllerBase* GetDataSource();
    virtual bool Build();
    virtual bool DoUpdate();

    /// Activates and lays out the editors for the data source's selection; false while an
    /// update runs or before the tree is built.
    bool Update(bool force);
    /// Lays the tree out again, as after a size change of an editor or of the host.
    void UpdateBounds();
    bool SetActivated(bool value, bool update);
    bool EnsureBuilt();
    /// Shows the text property of the container's info object in the message editor.
    void ShowMessage(Platform::UStringView propertyName);
    void HideMessage();
    void SaveScrollBarPositions(bool flag);
    void RestoreScrollBarPositions(bool flag);
    std::int32_t GetRootHeight();
    std::int32_t GetRootWidth();
    bool AddActiveEditor(TQXMEditorBase* editor);
    /// Only when the entry of the editor's UniqueID holds this editor.
    bool RemoveActiveEditor(TQXMEditorBase* editor);
    bool SetFocusedEditorID(std::uint32_t id);
    /// Whether an active editor has the focused id; that editor gets the focus.
    bool RestoreEditorFocus();

    /// The positions saved from the host's scroll bars; editors of level 1 lay themselves out
    /// by them.
    std::int32_t GetHorzScrollPos() const { return FHorzScrollPos; }
    std::int32_t GetVertScrollPos() const { return FVertScrollPos; }

    TQXMEditorContainer* GetContainer() const { return FContainer; }
    TQXMEditorBase* GetRootED() const { return FRootED; }
    /// The panels of the frame's groups, which enter and leave the list themselves and keep
    /// owning them.
    std::vector<QWidget*>& GetPanels() { return FPanels; }
    /// The frame's groups but the root, in creation order; a group's index is its position.
    std::deque<TQXMEditorBase*>& GetGroups() { return FGroups; }

    const Platform::UString& GetFrameName() const { return FFrameName; }
    const TQXMEditorsMap& GetActiveEditors() const { return FActiveEditors; }
    const TQXMEditorInfosQue& GetEditorInfos() const { return FEditorInfos; }
    const TQXMEditorsQueHashMap& GetEditorPools() const { return FEditorPools; }
    const Bo_ns::TObjectsList& GetPropsReq() const { return FPropsReq; }
    std::uint32_t GetPropSignature() const { return FPropSignature; }
    std::uint32_t GetDefSignature() const { return FDefSignature; }
    std::uint32_t GetCtrlDeadline() const { return FCtrlDeadline; }
    std::uint32_t GetFocusedEditorID() const { return FFocusedEditorID; }
    bool IsBuilt() const { return FBuilt; }
    bool IsActivated() const { return Activated; }
    Platform::TLoopTimer& GetTimer() { return FTimer; }

    // Tree construction from the GUI definitions.
    static TQXMEdit_EDGroup* CreateGroupEditor(TQXMEditorGUIFrame* frame,
                                               TQXMEditorBase* parent,
                                               TQXMEDGroupKind kind,
                                               Bo_ns::IQXMPropertyManager* definition,
                                               std::int32_t tag,
                                               QWidget* host,
                                               Platform::UStringView label);
    static TQXMEditorBase* CreateEditorForDefinition(TQXMEditorGUIFrame* frame,
                                                     std::uint32_t edHash,
                                                     QWidget* host,
                                                     bool reuse);
    static void BuildClassEditors(TQXMEditorGUIFrame* frame,
                                  TQXMEditorBase* parent,
                                  Platform::UStringView className,
                                  Platform::UStringView frameName,
                                  TEditorGroupMap& groups,
                                  TEditorHashMap* intersection,
                                  TEditorCreatedMap* created);

protected:
    /// The innermost active editor whose panel holds the control becomes the one the focus
    /// returns to.
    void NoteFocusedControl(QWidget* control);
    /// The host's scrolled content as high as the root's editors.
    void FitHostToRoot(QWidget* host);
    /// A new root holding the container's message editor, in place of none.
    void CreateRoot();
    /// Deactivates and destroys the root with every editor it owns.
    void DestroyRoot();
    QWidget* GetHost() const;

    Platform::UString FFrameName;
    TQXMEditorBase* FRootED = nullptr;
    std::uint32_t FPropSignature = 0;
    Bo_ns::TObjectsList FPropsReq;
    std::uint32_t FKey = 0;
    std::vector<QWidget*> FPanels;
    std::deque<TQXMEditorBase*> FGroups;
    TQXMEditorsMap FActiveEditors;
    TQXMEditorInfosQue FEditorInfos;
    TQXMEditorsQueHashMap FEditorPools;
    TQXMEditorContainer* FContainer = nullptr;
    bool FBuilt = false;
    bool FInUpdate = false;
    bool FInUpdateBounds = false;
    bool Activated = false;
    std::uint32_t FDefSignature = 0;
    std::uint32_t FCtrlDeadline = 0;
    Platform::TLoopTimer FTimer;
    std::int32_t FHorzScrollPos = 0;
    std::int32_t FVertScrollPos = 0;
    std::uint32_t FFocusedEditorID = 0;
    /// The application's focus changes, followed once for the whole frame.
    QMetaObject::Connection FFocusConnection;
};

}  // namespace Qxm_ctrls
