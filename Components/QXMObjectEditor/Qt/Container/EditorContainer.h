#pragma once

class QWidget;

namespace Qxm_ctrls {

/// Shows the property editors of whatever its master controller has selected, in one editor
/// frame at a time on a host control of its own.
class TQXMEditorContainer
{
public:
    TQXMEditorContainer() = default;
    TQXMEditorContainer(const TQXMEditorContainer&) = delete;
    TQXMEditorContainer& operator=(const TQXMEditorContainer&) = delete;

    /// The control the frames lay their editors out on; null before it exists.
    QWidget* GetHostControl() const { return FHostControl; }

private:
    QWidget* FHostControl = nullptr;
};

}  // namespace Qxm_ctrls
