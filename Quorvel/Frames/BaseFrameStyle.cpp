// The common look of a frame's trees, splitters and scroll boxes, their stored view state,
// and the drop-down frames of its link edits.

#include "BaseFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Splitter/ExtSplitter.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <Quorvel/Config/QVConfig.h>

#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>

namespace Quorvel_ns {

using Platform::Ui::TColor;
using Rivavuvsplitter::TExtSplitter;
using Vtfilterablestringtree::TVTFilterableStringTree;

namespace {

constexpr std::uint32_t StyledChangeDelayMs = 100;
constexpr float UnfocusedSelectionPercent = -10.0f;
constexpr std::uint8_t SplitterLightThreshold = 136;
constexpr float SplitterColorPercent = 20.0f;
constexpr int StyledSplitterSize = 5;
constexpr int StyledSplitterMinSize = 30;
// StyleComponents clears these three options on the columns of a tree with more than one column; a
// tree with a single column keeps its options as they are.
constexpr Virtualtrees::TVTColumnOptions UnstyledColumnOptions =
    Virtualtrees::coAllowClick | Virtualtrees::coDraggable | Virtualtrees::coShowDropMark;

// Null when there is no program object. Both callers treat that as having no stored view state:
// styling goes on without loading, and saving returns early.
Qvd_ns::IQVConfig* ProgramConfig()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? app->GetConfig() : nullptr;
}

QWidget* MainWindowOfFrames()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? dynamic_cast<QWidget*>(app->GetMainForm()) : nullptr;
}

/// The frame's own controls, depth first in creation order. A frame inside the frame owns
/// its controls and styles them under its own name, so the walk does not enter it.
template <class F>
void ForEachComponent(QWidget& frame, F&& fn)
{
    const auto walk = [&fn](const auto& self, QObject& parent) -> void {
        for (QObject* child : parent.children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // Layouts and other plain objects are children too, and so are dialogs or menus
            // parented to the frame. A window is skipped together with its whole subtree.
            if (!widget || widget->isWindow())
                continue;
            // The callback sees a widget before its children, and it also sees a nested frame
            // itself; only the controls inside that nested frame are left out.
            fn(*widget);
            if (!dynamic_cast<TBaseFrame*>(widget))
                self(self, *widget);
        }
    };
    walk(walk, frame);
}

// isVisibleTo asks whether the splitter would be visible once the frame is shown, so the answer
// does not depend on the frame being on screen at the moment.
bool IsSplitterShown(const QWidget& frame, const QWidget& widget)
{
    return dynamic_cast<const TExtSplitter*>(&widget) && widget.isVisibleTo(&frame);
}

}  // namespace

// Light borders are darkened by 20 percent and dark ones brightened by 20 percent, so the splitter
// stands out in both cases. The colour goes through ColorToRGB first, so the brightness test and
// the scaling both work on the converted value.
TColor TBaseFrame::SplitterColor(TColor inactiveBorder)
{
    const TColor color = Platform::Ui::ColorToRGB(inactiveBorder);
    return Platform::Ui::ScaleColorBrightness(
        color, Platform::Ui::IsLightColor(color, SplitterLightThreshold) ? -SplitterColorPercent
                                                                         : SplitterColorPercent);
}

void TBaseFrame::BindSourceLinks()
{
    // The audio and logic link edits drop down the shared source frames of the source tool
    // windows. Neither exists in the program yet, so a frame has no link to bind.
}

void TBaseFrame::StyleComponents()
{
    Qvd_ns::IQVConfig* config = ProgramConfig();
    // The cast of a null config gives null as well, so this one pointer covers both a missing
    // config and one that is not a TQVConfig.
    auto* splitterConfig = dynamic_cast<TQVConfig*>(config);
    const Platform::UString frameName = GetFrameName();
    ForEachComponent(*this, [&](QWidget& component) {
        if (auto* tree = dynamic_cast<TVTFilterableStringTree*>(&component)) {
            // The font is set on the frame itself, and must be set before the header takes font()
            // below; otherwise the first tree's header would get the frame's earlier font.
            if (QWidget* mainForm = MainWindowOfFrames())
                setFont(mainForm->font());
            tree->header()->setFont(font());
            tree->HeaderStyle = Virtualtrees::TVTHeaderStyle::hsFlatButtons;
            tree->AdditionalColor().SetFocusedSelectionTextColor(Platform::Ui::clWhite);
            tree->AdditionalColor().SetUnFocusedSelectionTextColor(Platform::Ui::clBlack);
            const TColor unfocused = Platform::Ui::ScaleColorBrightness(Platform::Ui::clBtnFace,
                                                                        UnfocusedSelectionPercent);
            tree->Colors.UnfocusedSelectionColor = unfocused;
            tree->Colors.UnfocusedSelectionBorderColor = unfocused;
            tree->ChangeDelay = StyledChangeDelayMs;
            tree->CheckImageKind = Virtualtrees::TCheckImageKind::ckXP;
            tree->AutoOptions |= Virtualtrees::toAutoChangeScale;
            if (tree->ColumnCount() > 1) {
                tree->SetSelectionOptions(tree->SelectionOptions | Virtualtrees::toExtendedFocus);
                for (int column = 0; column < tree->ColumnCount(); ++column)
                    tree->SetColumn(column, tree->ColumnText(column), tree->ColumnWidth(column),
                                    tree->ColumnOptions(column) & ~UnstyledColumnOptions);
            }
            tree->viewport()->update();
            // Comes after the column loop, so what the config restores is not overwritten by the
            // styling above.
            if (config)
                config->LoadTreeColumns(PlatformQt::ToControlHandle(tree), frameName);
        } else if (IsSplitterShown(*this, component)) {
            auto& splitter = static_cast<TExtSplitter&>(component);
            splitter.SetResizeStyle(Rivavuvsplitter::TResizeStyle::rsUpdate);
            if (splitterConfig)
                splitterConfig->LoadSplitter(&splitter, frameName);
            // Only the thin side is fixed, and after LoadSplitter, so the styled thickness wins. A
            // top-aligned splitter of 400 by 8 becomes 400 by 5, a left-aligned one of 8 by 300
            // becomes 5 by 300.
            switch (splitter.Align()) {
            case PlatformQt::TAlign::alTop:
            case PlatformQt::TAlign::alBottom:
                splitter.resize(splitter.width(), StyledSplitterSize);
                break;
            case PlatformQt::TAlign::alLeft:
            case PlatformQt::TAlign::alRight:
                splitter.resize(StyledSplitterSize, splitter.height());
                break;
            default:
                break;
            }
            // The resize above changed the splitter's extent, so its neighbours have to be placed
            // again. A parent without a TAlignLayout is left alone.
            if (PlatformQt::TAlignLayout* layout =
                    PlatformQt::TAlignLayout::Of(splitter.parentWidget()))
                layout->Realign();
            splitter.SetBeveled(false);
            splitter.SetColor(SplitterColor(Platform::Ui::clInactiveBorder));
            splitter.SetMinSize(StyledSplitterMinSize);
            splitter.SetAutoSnap(false);
        }
        if (!dynamic_cast<TVTFilterableStringTree*>(&component)) {
            if (auto* scrollBox = qobject_cast<QScrollArea*>(&component)) {
                // Qt's bars scroll by pixels already, which is what smooth asks for.
                scrollBox->horizontalScrollBar()->setTracking(true);
                scrollBox->verticalScrollBar()->setTracking(true);
            }
        }
    });
}

// Writes under the same frame name that StyleComponents loads with, so the two must stay in step.
// Trees are held to a stricter test than splitters: isVisible needs the frame itself to be on
// screen, while IsSplitterShown does not. Saving from a hidden frame therefore stores splitters
// but no tree columns.
void TBaseFrame::SaveViewState()
{
    Qvd_ns::IQVConfig* config = ProgramConfig();
    if (!config)
        return;
    auto* splitterConfig = dynamic_cast<TQVConfig*>(config);
    const Platform::UString frameName = GetFrameName();
    ForEachComponent(*this, [&](QWidget& component) {
        auto* tree = dynamic_cast<TVTFilterableStringTree*>(&component);
        if (tree && tree->isVisible() && tree->ColumnCount() > 0)
            config->SaveTreeColumns(PlatformQt::ToControlHandle(tree), frameName);
        else if (splitterConfig && IsSplitterShown(*this, component))
            splitterConfig->SaveSplitter(&component, frameName);
    });
}

}  // namespace Quorvel_ns
