#pragma once

#include <cstdint>
#include <memory>

namespace Qxm_ctrls {
class TQXMEditControllerBase;
class TQXMEditorContainer;
class TQXMEditorGUIFrame;
}  // namespace Qxm_ctrls

namespace Testing {

/// What frame tests set on a container directly, before the container attaches itself to a
/// master and chooses its frames.
class TEditorContainerTestAccess
{
public:
    /// The master whose selection the frames show; not attached as a slave.
    static void SetMaster(Qxm_ctrls::TQXMEditorContainer& container,
                          Qxm_ctrls::TQXMEditControllerBase* master);
    /// Files the frame under its key for the container to own and makes it the current one;
    /// answers the frame.
    static Qxm_ctrls::TQXMEditorGUIFrame*
    FileCurrentFrame(Qxm_ctrls::TQXMEditorContainer& container,
                     std::unique_ptr<Qxm_ctrls::TQXMEditorGUIFrame> frame);
    static std::uint32_t GetCurrentKey(const Qxm_ctrls::TQXMEditorContainer& container);
};

}  // namespace Testing
