// The tree's set-up as a controller asks for it through the toolkit-free face.

#include "VSTVisualizer.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <PlatformQt/QtText.h>

#include <QFontMetrics>
#include <QPalette>

namespace Qxm_ctrls {

using Virtualtrees::TVirtualStringTree;

namespace {

// Changes the one option and keeps the other bits, which matters because the setters write the
// whole mask back. With options 5 and option 2, on gives 7 and off gives 5.
std::uint32_t WithOption(std::uint32_t options, std::uint32_t option, bool on)
{
    return on ? options | option : options & ~option;
}

}  // namespace

bool TVSTVisualizer::IsFilterableTree() const
{
    return FTree != nullptr;
}

// Each call needs a matching EndTreeUpdate. Without a tree both do nothing, so a caller need not
// ask first.
void TVSTVisualizer::BeginTreeUpdate()
{
    if (FTree)
        FTree->BeginUpdate();
}

void TVSTVisualizer::EndTreeUpdate()
{
    if (FTree)
        FTree->EndUpdate();
}

void TVSTVisualizer::BeginColumnsUpdate()
{
    if (FTree)
        FTree->BeginColumnsUpdate();
}

void TVSTVisualizer::EndColumnsUpdate()
{
    if (FTree)
        FTree->EndColumnsUpdate();
}

void TVSTVisualizer::SetCheckSupport(bool on)
{
    if (FTree)
        FTree->SetMiscOptions(WithOption(FTree->MiscOptions, Virtualtrees::toCheckSupport, on));
}

void TVSTVisualizer::SetTreeLines(bool on)
{
    if (FTree)
        FTree->SetPaintOptions(WithOption(FTree->PaintOptions, Virtualtrees::toShowTreeLines, on));
}

void TVSTVisualizer::SetRootLines(bool on)
{
    if (FTree)
        FTree->SetPaintOptions(WithOption(FTree->PaintOptions, Virtualtrees::toShowRoot, on));
}

void TVSTVisualizer::SetHeaderVisible(bool visible)
{
    if (FTree)
        FTree->SetHeaderOptions(
            WithOption(FTree->HeaderOptions(), Virtualtrees::hoVisible, visible));
}

void TVSTVisualizer::SetHeaderHeight(std::int32_t height)
{
    if (FTree)
        FTree->SetHeaderHeight(height);
}

std::int32_t TVSTVisualizer::GetColumnCount() const
{
    return FTree ? FTree->ColumnCount() : 0;
}

// Measures in pixels with the tree widget's own font, on one line, and gives 0 without a tree.
std::int32_t TVSTVisualizer::GetTextWidth(Platform::UStringView text) const
{
    return FTree ? QFontMetrics(FTree->font()).horizontalAdvance(PlatformQt::ToQString(text)) : 0;
}

// Sets a column's text, width and options, creating the column first if needed. A negative index
// is ignored.
void TVSTVisualizer::SetColumn(std::int32_t column,
                               const Platform::UString& text,
                               std::int32_t width,
                               std::uint32_t options)
{
    if (!FTree || column < 0)
        return;
    // Adding a column shows the header, so an owner that hides it hides it afterwards.
    const std::uint32_t header = FTree->HeaderOptions();
    // Columns up to the wanted index are filled in, empty and with no width: asking for column 3
    // of a tree with one column adds 1, 2 and 3, and then just 3 gets the text and width.
    while (FTree->ColumnCount() <= column)
        FTree->AddColumn(Platform::UString(), 0);
    FTree->SetHeaderOptions(header);
    FTree->SetColumn(column, text, width, options);
}

void TVSTVisualizer::SetFullRowSelect(bool on)
{
    if (FTree)
        FTree->SetSelectionOptions(
            WithOption(FTree->SelectionOptions, Virtualtrees::toFullRowSelect, on));
}

void TVSTVisualizer::SetTreeColor(Platform::Ui::TColor color)
{
    if (!FTree)
        return;
    // Works on a copy of the palette and changes the Base role alone, for the active, inactive and
    // disabled states alike; the other colours stay.
    QPalette palette = FTree->palette();
    palette.setColor(QPalette::Base, Controls::ToQColor(color));
    FTree->setPalette(palette);
}

void TVSTVisualizer::RemoveColumns()
{
    if (!FTree)
        return;
    const std::uint32_t header = FTree->HeaderOptions();
    // Deleting from the end keeps the indices of the remaining columns unchanged. The header
    // options are written back afterwards, so the owner's choice of a shown or hidden header
    // survives.
    while (FTree->ColumnCount() > 0)
        FTree->DeleteColumn(FTree->ColumnCount() - 1);
    FTree->SetHeaderOptions(header);
}

// Opens the editor on the first selected node; with no tree or no selection nothing happens.
// Whether editing really started is not reported.
void TVSTVisualizer::EditFirstSelected(std::int32_t column)
{
    if (PVirtualNode node = FTree ? FirstSelectedNode() : nullptr)
        (void)FTree->EditNode(node, column);
}

}  // namespace Qxm_ctrls
