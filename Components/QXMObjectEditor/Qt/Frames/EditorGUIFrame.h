#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <deque>
#include <vector>

class QWidget;

namespace Qxm_ctrls {

class TQXMEditorBase;
class TQXMEditorContainer;

/// One tree of property editors kept in step with the selection of its data source and laid
/// out on its container's host.
class TQXMEditorGUIFrame
{
public:
    TQXMEditorGUIFrame(TQXMEditorContainer* container, Platform::UStringView frameName);
    TQXMEditorGUIFrame(const TQXMEditorGUIFrame&) = delete;
    TQXMEditorGUIFrame& operator=(const TQXMEditorGUIFrame&) = delete;
    virtual ~TQXMEditorGUIFrame();

    /// The positions saved from the host's scroll bars; editors of level 1 lay themselves out
    /// by them.
    std::int32_t GetHorzScrollPos() const { return FHorzScrollPos; }
    std::int32_t GetVertScrollPos() const { return FVertScrollPos; }

    TQXMEditorContainer* GetContainer() const { return FContainer; }
    TQXMEditorBase* GetRootED() const { return FRootED; }
    /// The panels of the frame's groups, which enter and leave the list themselves and keep
    /// owning them.
    std::vector<QWidget*>& GetPanels() { return FPanels; }
    /// The frame's groups but the root, in creation order; a group's index is its position.
    std::deque<TQXMEditorBase*>& GetGroups() { return FGroups; }

protected:
    Platform::UString FFrameName;
    TQXMEditorBase* FRootED = nullptr;
    std::vector<QWidget*> FPanels;
    std::deque<TQXMEditorBase*> FGroups;
    TQXMEditorContainer* FContainer = nullptr;
    std::int32_t FHorzScrollPos = 0;
    std::int32_t FVertScrollPos = 0;
};

}  // namespace Qxm_ctrls
