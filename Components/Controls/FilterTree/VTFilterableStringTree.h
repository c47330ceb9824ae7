#pragma once

#include <Components/Controls/FilterTree/VTAdditionalColors.h>
#include <Components/Controls/FilterTree/VTSearchEdit.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Platform/Loop/LoopTimer.h>
#include <Platform/Loop/MessageWindow.h>

#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;

namespace Vtfilterablestringtree {

using Virtualtrees::PVirtualNode;
using Virtualtrees::TColumnIndex;
using Virtualtrees::TVSTTextType;

/// The message that makes the tree free an editor control an edit link left behind.
constexpr Platform::UINT WM_APP = 0x8000;

class TVTFilterableStringTree;

using TVSTTextFilterEvent =
    std::function<void(TVTFilterableStringTree*, PVirtualNode, TColumnIndex, bool&)>;
using TVSTNodeFilterEvent = std::function<void(TVTFilterableStringTree*, PVirtualNode, bool&)>;
using TVSTGetTextEvent = std::function<void(
    TVTFilterableStringTree*, PVirtualNode, TColumnIndex, TVSTTextType, Platform::UString&)>;
using TVTEditChangedEvent =
    std::function<void(TVTFilterableStringTree*, PVirtualNode, TColumnIndex, QObject*)>;
using TVTAllowedEvent = std::function<void(TVTFilterableStringTree*, bool&)>;

/// The string tree that filters as the user types: a search bar opens below the rows, and
/// after a pause only the nodes whose text contains the typed text, ignoring case, stay shown
/// with their ancestors. Filtered nodes are hidden, never removed, so node pointers stay.
class TVTFilterableStringTree : public Virtualtrees::TVirtualStringTree
{
public:
    static constexpr int SearchPanelHeight = 22;

    explicit TVTFilterableStringTree(QWidget* parent = nullptr);
    ~TVTFilterableStringTree() override;

    TVSTTextFilterEvent OnTextFilter;
    TVSTGetTextEvent OnGetUserdefinedTextFilter;
    TVSTNodeFilterEvent OnNodeFilter;
    TVTEditChangedEvent OnEditChanged;
    TVTAllowedEvent OnPaintAllowed;

    void ApplyTextFilter(bool withHiddenNodes);
    bool SelectNode(PVirtualNode node);
    void SetAllParentsVisible(PVirtualNode node, bool value);
    void SetAllParentsHidden(PVirtualNode node, bool value);
    void SetAllChildsHidden(PVirtualNode node, bool value);
    void StartSearchMode();
    /// Ends a search; false when the tree was not searching. Tool windows hide themselves on
    /// Escape only when it answers false.
    bool StopSearchMode();
    void ResetSearchMode();
    void FocusSearchEdit();

    Platform::UString TextFilter() const;
    void SetTextFilter(const Platform::UString& value);
    std::uint8_t IdxActiveFT() const { return FIdxActiveFT; }
    void SetIdxActiveFT(std::uint8_t index);

    bool IsSearchModeActive() const { return IsSearchMode; }
    bool IsInternalEditVisible() const { return FShowInternalEdit; }
    void SetIsInternalEditVisible(bool visible);
    std::uint32_t FilterStartDelay() const { return FFilterStartDelay; }
    void SetFilterStartDelay(std::uint32_t ms) { FFilterStartDelay = ms; }
    QLineEdit* SearchEdit() const { return FExternalSearchEdit; }
    void SetSearchEdit(QLineEdit* edit);
    TVTAdditionalColors& AdditionalColor() { return *FAdditionalColors; }

    // The parts of the search bar, for the owner's layout and for tests.
    QWidget* SearchPanel() const { return FSearchPanel; }
    TVTSearchEdit* InternalSearchEdit() const { return FSearchEdit; }
    QLabel* SearchLabel() const { return FSearchLabel; }
    QToolButton* CloseButton() const { return FBtnClose; }
    Platform::TLoopTimer& KeyPressTimer() { return FKeyPressTimer; }
    Platform::HWND Handle() const { return FMessageWindow.Handle(); }
    QRect PaintedClientRect() const { return FClientRect; }

protected:
    void DoChange(PVirtualNode node) override;
    void DoFocusChange(PVirtualNode node, TColumnIndex column) override;
    void DoPaintText(PVirtualNode node,
                     QPainter& painter,
                     TColumnIndex column,
                     TVSTTextType type) override;
    void DoUpdating(Virtualtrees::TVTUpdateState state) override;
    bool DoPaintAllowed() override;

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitSearchPanel();
    void LayoutSearchPanel();
    void PlaceSearchPanel();
    void ShowSearchControls(bool show);
    QLineEdit* EditInUse() const;
    void SearchEditChange();
    void SearchEditKeyDown(Platform::Ui::TVirtualKey& key);
    void BtnCloseClick();
    void KeyPressTimerTimer();
    void RestartTimer(std::uint32_t interval);
    void WndMethod(Platform::TMessage& message);
    static bool CanFocus(const QWidget* widget);
    int SlotLine(std::uint8_t index) const;

    QPointer<QWidget> FSearchPanel;
    TVTSearchEdit* FSearchEdit = nullptr;
    QPointer<QLineEdit> FExternalSearchEdit;
    QLabel* FSearchLabel = nullptr;
    QRect FClientRect;
    std::unique_ptr<TVTAdditionalColors> FAdditionalColors;
    bool FShowInternalEdit = true;
    bool IsSearchMode = false;
    bool IsProcessFiltering = false;
    Platform::TLoopTimer FKeyPressTimer;
    std::uint32_t FFilterStartDelay = 0;
    QToolButton* FBtnClose = nullptr;
    // One line per filter slot: the slot index in decimal and its upper-case text.
    std::vector<std::pair<Platform::UString, Platform::UString>> FFilterTexts;
    std::uint8_t FIdxActiveFT = 0;
    Platform::TMessageWindow FMessageWindow;
};

}  // namespace Vtfilterablestringtree
