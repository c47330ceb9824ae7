// The tree's columns and header: what each column shows, counted updates of the column set,
// and the header's visibility and height.

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/Controls/VirtualTree/VirtualTreeModel.h>

#include <QHeaderView>

#include <algorithm>
#include <utility>

namespace Virtualtrees {

// Appends the column and turns the header on, even if it was hidden before. In an open update the
// reset waits for EndColumnsUpdate, but the header options apply at once.
void TVirtualStringTree::AddColumn(const Platform::UString& text, int width)
{
    FColumns.push_back({text, width, 0});
    ColumnsChanged();
    SetHeaderOptions(FHeaderOptions | hoVisible);
}

// Inside an update this only sets a flag, so three AddColumn calls between BeginColumnsUpdate and
// EndColumnsUpdate cost one reset instead of three.
void TVirtualStringTree::ColumnsChanged()
{
    if (FColumnsUpdateCount > 0) {
        FColumnsChangedInUpdate = true;
        return;
    }
    ResetModel();
    // The widths go in after the reset, since they can only be set on sections the view already
    // has.
    ApplyColumnWidths();
}

void TVirtualStringTree::BeginColumnsUpdate()
{
    ++FColumnsUpdateCount;
}

void TVirtualStringTree::EndColumnsUpdate()
{
    // Updates nest: after two begins the first end leaves the count at 1 and returns, and the
    // second reaches 0 and goes on. An end without a begin is ignored, so the count stays at zero
    // or above.
    if (FColumnsUpdateCount == 0 || --FColumnsUpdateCount > 0)
        return;
    if (std::exchange(FColumnsChangedInUpdate, false))
        ColumnsChanged();
}

void TVirtualStringTree::ApplyColumnWidths()
{
    for (int i = 0; i < ColumnCount(); ++i)
        setColumnWidth(i, FColumns[static_cast<std::size_t>(i)].Width);
}

void TVirtualStringTree::SetColumn(int column,
                                   const Platform::UString& text,
                                   int width,
                                   TVTColumnOptions options)
{
    if (column < 0 || column >= ColumnCount())
        return;
    TColumn& entry = FColumns[static_cast<std::size_t>(column)];
    entry.Text = text;
    entry.Width = width;
    entry.Options = options;
    // A column added in the open update is not the view's yet; the reset takes the new values.
    if (FColumnsChangedInUpdate)
        return;
    FModel->HeaderChanged(column, column);
    setColumnWidth(column, width);
    // Only a header with a clickable column reacts to presses at all.
    header()->setSectionsClickable(
        std::any_of(FColumns.begin(), FColumns.end(),
                    [](const TColumn& each) { return (each.Options & coAllowClick) != 0; }));
}

Platform::UString TVirtualStringTree::ColumnText(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return {};
    return FColumns[static_cast<std::size_t>(column)].Text;
}

// Gives the width recorded in FColumns, without asking the view; an unknown column has width 0.
int TVirtualStringTree::ColumnWidth(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return 0;
    return FColumns[static_cast<std::size_t>(column)].Width;
}

TVTColumnOptions TVirtualStringTree::ColumnOptions(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return 0;
    return FColumns[static_cast<std::size_t>(column)].Options;
}

void TVirtualStringTree::DeleteColumn(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // The edit ends while column numbers still match FColumns; the erase moves each later column
    // down by one.
    CancelEditNode();
    FColumns.erase(FColumns.begin() + column);
    ColumnsChanged();
}

void TVirtualStringTree::SetColumnCheckBox(int column, bool on)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // CheckState is left alone, so a box hidden and shown again keeps its state.
    FColumns[static_cast<std::size_t>(column)].CheckBox = on;
    FModel->HeaderChanged(column, column);
}

bool TVirtualStringTree::ColumnCheckBox(int column) const
{
    return column >= 0 && column < ColumnCount()
           && FColumns[static_cast<std::size_t>(column)].CheckBox;
}

TCheckState TVirtualStringTree::ColumnCheckState(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return csUncheckedNormal;
    return FColumns[static_cast<std::size_t>(column)].CheckState;
}

void TVirtualStringTree::SetColumnCheckState(int column, TCheckState state)
{
    if (column < 0 || column >= ColumnCount())
        return;
    FColumns[static_cast<std::size_t>(column)].CheckState = state;
    FModel->HeaderChanged(column, column);
}

void TVirtualStringTree::HeaderClicked(TColumnIndex column)
{
    if (column < 0 || column >= ColumnCount()
        || (FColumns[static_cast<std::size_t>(column)].Options & coAllowClick) == 0)
        return;
    TColumn& entry = FColumns[static_cast<std::size_t>(column)];
    // The box changes before OnHeaderClick runs, so a handler reading ColumnCheckState gets the
    // new state. Both checked states turn to csUncheckedNormal, and every other state turns to
    // csCheckedNormal.
    if (entry.CheckBox) {
        entry.CheckState =
            entry.CheckState == csCheckedNormal || entry.CheckState == csCheckedPressed
                ? csUncheckedNormal
                : csCheckedNormal;
        FModel->HeaderChanged(column, column);
    }
    if (OnHeaderClick)
        OnHeaderClick(this, column);
}

// Replaces the whole option set; a caller that wants to add one flag must combine it with
// FHeaderOptions first, as AddColumn does.
void TVirtualStringTree::SetHeaderOptions(std::uint32_t options)
{
    FHeaderOptions = options;
    header()->setVisible((options & hoVisible) != 0);
}

void TVirtualStringTree::SetHeaderHeight(int height)
{
    FHeaderHeight = height;
    // The sections ask the model for their size, and the header is as tall as they want.
    FModel->HeaderChanged(0, std::max(1, ColumnCount()) - 1);
    updateGeometries();
}

}  // namespace Virtualtrees
