#pragma once

#include <Platform/Text/UString.h>

#include <span>

class QWidget;

namespace Quorvel_ns {

/// Makes one tool window, owned by the application (no parent); null when none is made.
using TToolWindowCreator = QWidget* (*)();

/// One tool window of the program: its class and how it is made. A row without creator
/// stands for a window that is not built yet.
struct TToolWindowRow
{
    const char16_t* ClassName;
    TToolWindowCreator Create;
};

/// The program's tool windows in the order it makes them after its start.
std::span<const TToolWindowRow> ToolWindowRows();

/// Makes the windows of the rows in their order and keeps each made one under its class.
void CreateToolWindows(std::span<const TToolWindowRow> rows = ToolWindowRows());

/// The tool window or pane kept under the class; null when none exists or it is gone.
QWidget* FindToolWindow(Platform::UStringView className);
/// Shows the window kept under the class and brings it forward, restored when minimised;
/// nothing when none is kept.
void ShowToolWindow(Platform::UStringView className);
/// Keeps a window under the class, as the main window does with its panes; null forgets it.
void SetToolWindow(Platform::UStringView className, QWidget* window);

/// Frees the tool windows and panes that exist, in the order the program's end frees them;
/// none is kept afterwards.
void FreeToolWindows();

}  // namespace Quorvel_ns
