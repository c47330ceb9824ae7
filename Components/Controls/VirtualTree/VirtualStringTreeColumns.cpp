// The tree's columns and header: what each column shows, counted updates of the column set,
// and the header's visibility and height.

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/Controls/VirtualTree/VirtualTreeModel.h>

#include <QHeaderView>

#include <algorithm>
#include <utility>

namespace Virtualtrees {

void TVirtualStringTree::AddColumn(const Platform::UString& text, int width)
{
    FColumns.push_back({text, width, 0});
    ColumnsChanged();
    SetHeaderOptions(FHeaderOptions | hoVisible);
}

void TVirtualStringTree::ColumnsChanged()
{
    if (FColumnsUpdateCount > 0) {
        FColumnsChangedInUpdate = true;
        return;
    }
    ResetModel();
    ApplyColumnWidths();
}

void TVirtualStringTree::BeginColumnsUpdate()
{
    ++FColumnsUpdateCount;
}

void TVirtualStringTree::EndColumnsUpdate()
{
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
    FColumns[static_cast<std::size_t>(column)] = {text, width, options};
    // A column added in the open update is not the view's yet; the reset takes the new values.
    if (FColumnsChangedInUpdate)
        return;
    FModel->HeaderChanged(column, column);
    setColumnWidth(column, width);
}

Platform::UString TVirtualStringTree::ColumnText(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return {};
    return FColumns[static_cast<std::size_t>(column)].Text;
}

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
    CancelEditNode();
    FColumns.erase(FColumns.begin() + column);
    ColumnsChanged();
}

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
