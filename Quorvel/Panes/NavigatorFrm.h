#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <QList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QFrame;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Qvd_ns {
class IBaseDevice;
class ILogicProviderID;
}  // namespace Qvd_ns

namespace Platform::Ui {
class TDragControlObject;
}  // namespace Platform::Ui

namespace Quorvel_ns {

class TXMLViewFrm;

/// One step of a navigator history: the object and the title the pane showed for it.
struct TNavigatorHistoryEntry
{
    Bo_ns::IBlockObject* Object = nullptr;
    Platform::UString Caption;
};

/// The navigator pane: the signal relations of one project object, the centre. On the left
/// the sources that feed it (the ids its properties hold), on the right every place that uses
/// what it provides. A double click makes the object behind an entry the new centre, so the
/// user walks the project's signal graph; back and forward histories, a "go to" into the
/// project tree and an XML view of the centre complete it. Every entry holds a plain pointer
/// to a project object, checked for life before each use. Main thread only.
class TNavigatorFrm : public TBaseFrame
{
public:
    /// How a centring was asked for.
    enum TCenterMode : std::int32_t
    {
        cmOutside = 0,
        cmFromSources = 1,
        cmFromDestinations = 2,
        cmBack = 3,
        cmForward = 4,
        cmRefresh = 5,
    };
    // The pictures of the list entries.
    static constexpr int ImageAudio = 4;
    static constexpr int ImageLogic = 5;
    static constexpr int ImageUnknown = 7;
    static constexpr int ImagePot = 9;
    static constexpr std::size_t MaxHistory = 10;
    /// The role of a list entry's object and of its picture.
    static constexpr int ObjectRole = 0x0100;
    static constexpr int ImageRole = 0x0101;

    explicit TNavigatorFrm(QWidget* owner);
    ~TNavigatorFrm() override;

    /// Makes the object, or its nearest ancestor that can be shown, the centre and fills both
    /// lists; true when a centre was set. A call while one runs answers false.
    bool CenterObject(Bo_ns::IBlockObject* object, std::int32_t mode);
    /// Centres the current centre again, keeping the histories.
    void Refresh();
    Bo_ns::IBlockObject* GetCenter() const { return FCenter; }
    const std::deque<TNavigatorHistoryEntry>& GetBackHistory() const { return FBack; }
    const std::deque<TNavigatorHistoryEntry>& GetForwardHistory() const { return FForward; }
    const Bo_ns::TObjectsList& GetProviders() const { return FObjProv; }
    /// Runs while a centring is busy, with the object being centred (tests use it to ask for
    /// a second centring from inside).
    std::function<void(Bo_ns::IBlockObject* object)> OnCentering;

    void FrameResize();
    /// A list's one column takes its width less the vertical scroll bar.
    void SourceListViewResize();
    void DestListViewResize();
    void SourceListViewDblClick();
    void DestListViewDblClick();
    void GotoButtonClick();
    void BackBtnClick();
    void FwdBtnClick();
    void BackBtnMouseMove();
    void FwdBtnMouseMove();
    void InspectXMLBtnClick();
    void LabelScrollTimerTimer();
    void FavBtnClick();
    /// Accepts an edit-controller drag of exactly one logic, audio or pot id.
    bool GotoButtonDragOver(Platform::Ui::TDragControlObject* source);
    /// A dropped logic or audio id centres the object that provides it.
    void GotoButtonDragDrop(Platform::Ui::TDragControlObject* source);

    QFrame* NavContentPanel = nullptr;
    QTreeWidget* SourceListView = nullptr;
    QTreeWidget* DestListView = nullptr;
    QFrame* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* BackBtn = nullptr;
    QToolButton* FwdBtn = nullptr;
    QToolButton* FavBtn = nullptr;
    QToolButton* InspectXMLBtn = nullptr;
    QPushButton* GotoButton = nullptr;
    QMenu* BackMenu = nullptr;
    QMenu* ForwardMenu = nullptr;
    QMenu* BookmarkMenu = nullptr;
    QTimer* LabelScrollTimer = nullptr;

    /// The one XML view of the process, made on first use; none before.
    static TXMLViewFrm* XMLView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    /// The title button's drags.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    /// The dispatch: fills title and lists for the candidate; false when the candidate's
    /// class is neither in the table nor navigable.
    bool ShowObject(Bo_ns::IBlockObject*& candidate);
    void ShowGeneric(Bo_ns::IBlockObject* object);
    void AddGenericSources(Bo_ns::IBlockObject* object);
    void AddSourceID(Bo_ns::IQXMClass* id, bool stereo);
    void AddLogicUsers(Bo_ns::IBlockObject* object);
    void AddProviderUsers(Qvd_ns::ILogicProviderID& provider);
    /// The users of every device's global-resource ranges that the resource owns.
    void AddGlobalResourceUsers(Bo_ns::IBlockObject* resource);
    void AddAudioUsers(Bo_ns::IBlockObject* object);
    void AddEntry(QTreeWidget* list,
                  Bo_ns::IBlockObject* object,
                  const Platform::UString& caption,
                  int image);
    /// "holder.property" for the property of the holder whose value is the id; the fallback
    /// when none holds it (an id in a list of the holder).
    Platform::UString
    HolderText(Bo_ns::IBlockObject* holder, const void* id, const Platform::UString& fallback);
    /// Whether the id, or the object holding it, is the project's id clipboard's.
    bool InClipboard(const void* id, Bo_ns::IBlockObject* holder) const;
    void SetTitle(const Platform::UString& title);
    Platform::UString Title() const;
    void UpdateButtons();
    void ClearLists();
    void Push(std::deque<TNavigatorHistoryEntry>& history,
              Bo_ns::IBlockObject* object,
              const Platform::UString& caption);
    void Clear(std::deque<TNavigatorHistoryEntry>& history);
    /// Drops the newest entries down to and including the object's.
    static void PopTo(std::deque<TNavigatorHistoryEntry>& history, Bo_ns::IBlockObject* object);
    void RebuildMenus();
    void ListDblClick(QTreeWidget* list, std::int32_t mode);
    /// The providers of the centre that can go to the clipboard pane: audio inputs and logic
    /// ranges.
    std::vector<const Bo_ns::TListObject*> ClipboardProviders() const;
    /// Whether the clipboard holds one of the provider's ids.
    bool ProviderInClipboard(const Bo_ns::TListObject& provider) const;
    /// The provider's ids into the clipboard pane, the last one closing the batch.
    void AddProviderToClipboard(const Bo_ns::TListObject& provider);
    /// The centre's project's id clipboard; none.
    Bo_ns::IBlockObject* ClipboardObject() const;
    bool FollowNavigator() const;

    Bo_ns::IBlockObject* FCenter = nullptr;
    Qvd_ns::IBaseDevice* FCenterDevice = nullptr;
    /// The rows of the centring under way, and the id properties of the holders met.
    QList<QTreeWidgetItem*> FPendingSources;
    QList<QTreeWidgetItem*> FPendingDestinations;
    std::unordered_map<Bo_ns::IBlockObject*, std::vector<std::pair<const void*, Platform::UString>>>
        FHolderIDs;
    /// The candidate the dispatch fills the lists for.
    Bo_ns::IBlockObject* FShowing = nullptr;
    Bo_ns::TObjectsList FObjProv{u"NavFrm_ObjProv", nullptr};
    Platform::UString FPreviousCaption;
    std::deque<TNavigatorHistoryEntry> FBack;
    std::deque<TNavigatorHistoryEntry> FForward;
    bool FGotoInProgress = false;
    bool FBusy = false;

    /// The previous centre, shared by every navigator.
    static Bo_ns::IBlockObject* PreviousCenter;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TNavigatorFrm;

}  // namespace Quorvel_ns
