#include "ToolWindows.h"

#include <Quorvel/Dialogs/ConfigDlg.h>
#include <Quorvel/Panes/HistoryFrm.h>
#include <Quorvel/Viewers/FittingTreeFrm.h>
#include <Quorvel/Viewers/LogicIDsViewForm.h>
#include <Quorvel/Viewers/SourceToolWindows.h>

#include <QPointer>
#include <QWidget>

#include <array>
#include <map>

namespace Quorvel_ns {

namespace {

template <class TWindow>
QWidget* Make()
{
    return new TWindow();
}

// The print view is built with its own window; its row gets its creator then, and the order
// stays the table's.
constexpr std::array<TToolWindowRow, 10> ProgramToolWindows = {{
    {u"TConfigDlg", [] { return static_cast<QWidget*>(new TConfigDlg(nullptr)); }},
    {u"TQXMLogicSources", &Make<TQXMLogicSources>},
    {u"TQXMPorts", &Make<TQXMPorts>},
    {u"TFittingForm", [] { return static_cast<QWidget*>(new TFittingForm(nullptr)); }},
    {u"TLogicIDsViewFrm", [] { return static_cast<QWidget*>(new TLogicIDsViewFrm(nullptr)); }},
    {u"TQXMFctForm", &Make<TQXMFctForm>},
    {u"TQXMPotSourceFrm", &Make<TQXMPotSourceFrm>},
    {u"THistoryFrm", [] { return static_cast<QWidget*>(new THistoryFrm(nullptr)); }},
    {u"TQXMAudioSources", &Make<TQXMAudioSources>},
    {u"TUnitPrintViewFrm", nullptr},
}};

// Freed before the project closes. The configuration dialog and the print view are not among
// them: they go with the application's other windows after the main window's part of the end.
constexpr std::array<const char16_t*, 16> FreeOrder = {
    u"TQXMLogicSources", u"TQXMAudioSources", u"TQXMPorts",     u"TQXMPotSourceFrm",
    u"TQXMFctForm",      u"TLogicIDsViewFrm", u"TFittingForm",  u"TTickStatsFrm",
    u"TTreeFrm",         u"TProcessingFrm",   u"TNavigatorFrm", u"TTagEditFrm",
    u"TClipBoardFrm",    u"TLogicFrm",        u"TSearchFrm",    u"THistoryFrm"};

/// A window destroyed elsewhere leaves an empty pointer, so nothing is freed twice.
std::map<Platform::UString, QPointer<QWidget>>& KeptWindows()
{
    static std::map<Platform::UString, QPointer<QWidget>> windows;
    return windows;
}

}  // namespace

std::span<const TToolWindowRow> ToolWindowRows()
{
    return ProgramToolWindows;
}

void CreateToolWindows(std::span<const TToolWindowRow> rows)
{
    for (const TToolWindowRow& row : rows) {
        if (!row.Create)
            continue;
        if (QWidget* window = row.Create())
            SetToolWindow(row.ClassName, window);
    }
}

QWidget* FindToolWindow(Platform::UStringView className)
{
    auto& windows = KeptWindows();
    const auto found = windows.find(Platform::UString(className));
    return found == windows.end() ? nullptr : found->second.data();
}

void ShowToolWindow(Platform::UStringView className)
{
    QWidget* window = FindToolWindow(className);
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
}

void SetToolWindow(Platform::UStringView className, QWidget* window)
{
    auto& windows = KeptWindows();
    if (window)
        windows[Platform::UString(className)] = window;
    else
        windows.erase(Platform::UString(className));
}

void FreeToolWindows()
{
    auto& windows = KeptWindows();
    for (const char16_t* className : FreeOrder) {
        const auto found = windows.find(className);
        if (found == windows.end())
            continue;
        QPointer<QWidget> window = found->second;
        windows.erase(found);
        delete window.data();
    }
    // A window kept under a class outside the order is the application's to free.
    windows.clear();
}

}  // namespace Quorvel_ns
