#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorGroup.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>

#include <QWidget>

#include <array>
#include <cstdint>

namespace EditorTests {

/// An editor of a fixed size whose alignment and margins a test sets, as a definition would.
class TSizedEditor : public Qxm_ctrls::TQXMEditorBase
{
public:
    TSizedEditor(Qxm_ctrls::TQXMEditorGUIFrame* frame,
                 QWidget* parent,
                 std::int32_t width,
                 std::int32_t height,
                 std::int8_t align,
                 std::array<std::int32_t, 4> margins = {})
        : TQXMEditorBase(frame, parent, nullptr, u"Value")
        , Width(width)
        , Height(height)
    {
        FAlign = align;
        FMargins = margins;
    }
    bool CalcSize() override
    {
        ++CalcCount;
        const bool changed = FOwnWidth != Width || FOwnHeight != Height;
        FOwnWidth = Width;
        FOwnHeight = Height;
        return changed;
    }
    void DoBeginUpdate() override { (void)GetPanel(); }
    void DoUpdate() override {}
    void DoClear() override {}
    void SetAlign(std::int8_t align) { FAlign = align; }

    std::int32_t Width;
    std::int32_t Height;
    int CalcCount = 0;
};

/// A frame whose scroll positions a test sets and whose root it names.
class TLayoutFrame : public Qxm_ctrls::TQXMEditorGUIFrame
{
public:
    explicit TLayoutFrame(Qxm_ctrls::TQXMEditorContainer* container = nullptr)
        : TQXMEditorGUIFrame(container, u"TEST")
    {}
    /// The tests own the roots they name; the frame would destroy its own.
    ~TLayoutFrame() override { FRootED = nullptr; }
    void SetScroll(std::int32_t horizontal, std::int32_t vertical)
    {
        FHorzScrollPos = horizontal;
        FVertScrollPos = vertical;
    }
    void SetRoot(Qxm_ctrls::TQXMEditorBase* root) { FRootED = root; }
};

/// Lays the tree out as a frame does after the editors were activated.
inline void LayOut(Qxm_ctrls::TQXMEditorBase& root)
{
    root.ResetLayout();
    root.Update();
    root.EndUpdate();
}

/// Activates the subtree bottom-up, the way activation by the selection's properties ends.
inline void ActivateTree(Qxm_ctrls::TQXMEditorBase& editor)
{
    for (const Qxm_ctrls::TQXMChildEditorPtr& child : editor.GetChildren())
        ActivateTree(*child);
    (void)editor.SetActive(true);
}

}  // namespace EditorTests
