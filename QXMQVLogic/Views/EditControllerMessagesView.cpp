// How the messages view looks: rows as tall as their lines, drawn line by line, in a tree
// with a check-box column and an information column.

#include "EditControllerMessages.h"
#include "MessageResults.h"

#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Ui/SystemMetrics.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

std::vector<UString> TEditControllerMessages::SplitMessageLines(const UString& text)
{
    std::vector<UString> lines;
    std::size_t start = 0;
    for (std::size_t feed = text.find(u'\n'); feed != UString::npos;
         feed = text.find(u'\n', start)) {
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::int32_t TEditControllerMessages::MessageLineHeight(std::int32_t textHeight)
{
    // A line is never lower than the check box beside it.
    return std::max(textHeight, Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CYMENUCHECK)) + 4;
}

std::int32_t TEditControllerMessages::MessageRowHeight(const UString& text, std::int32_t textHeight)
{
    const auto lines = static_cast<std::int32_t>(1 + std::count(text.begin(), text.end(), u'\n'));
    return MessageLineHeight(textHeight) * lines + (lines > 1 ? 5 : 0);
}

void TEditControllerMessages::MeasureElement(Bo_ns::IQXMEditObject* object,
                                             ICellCanvas* canvas,
                                             std::int32_t& height)
{
    if (!canvas || !MessageResults::ResultOf(object))
        return;
    std::int32_t index = 0;
    height = MessageRowHeight(GetElementText(object, 1, index), canvas->TextHeight(u"A"));
}

void TEditControllerMessages::DrawElementText(Bo_ns::IQXMEditObject* /*object*/,
                                              ICellCanvas* canvas,
                                              std::int32_t /*column*/,
                                              const UString& text,
                                              const Platform::Ui::TRect& rect,
                                              bool& defaultDraw)
{
    if (!canvas)
        return;
    canvas->SetBrushStyle(TCellBrushStyle::bsClear);
    const std::int32_t step = MessageLineHeight(canvas->TextHeight(u"A"));
    Platform::Ui::TRect box{rect.Left, rect.Top, rect.Right, rect.Top + step};
    for (const UString& line : SplitMessageLines(text)) {
        canvas->TextRect(box, box.Left, box.Top + 2, line);
        box.Top += step;
        box.Bottom += step;
    }
    defaultDraw = false;
    canvas->SetBrushStyle(TCellBrushStyle::bsSolid);
}

void TEditControllerMessages::DoOnSetVisualizer(IVisualizer* visualizer, bool flag)
{
    TEditControllerQVBOBase::DoOnSetVisualizer(visualizer, flag);
    InitGUIControl(visualizer);
}

void TEditControllerMessages::InitGUIControl(IVisualizer* visualizer)
{
    auto* tree = dynamic_cast<IVSTTreeView*>(visualizer);
    if (!tree || !tree->IsFilterableTree())
        return;
    visualizer->SetViewOptions(visualizer->GetViewOptions() | ViewOptionPaintCells
                               | ViewOptionRowHeights);
    tree->BeginTreeUpdate();
    tree->BeginColumnsUpdate();
    tree->SetCheckSupport(true);
    tree->SetTreeLines(false);
    tree->SetRootLines(false);
    tree->SetHeaderVisible(true);
    tree->SetHeaderHeight(17);
    tree->SetColumn(0, u"To Archive", 95, 0);
    tree->SetColumn(1, u"Info", 350, 0);
    tree->SetFullRowSelect(true);
    tree->EndColumnsUpdate();
    tree->EndTreeUpdate();
}

}  // namespace Qvlogic_ns
