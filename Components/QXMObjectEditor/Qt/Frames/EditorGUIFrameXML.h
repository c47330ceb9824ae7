#pragma once

#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>

namespace Qxm_ctrls {

/// The frame of one XML class's GUI frame, for one selected object: its tree is built once
/// from that class's definitions.
class TQXMEditorGUIFrameXML : public TQXMEditorGUIFrame
{
public:
    TQXMEditorGUIFrameXML(TQXMEditorContainer* container,
                          Platform::UStringView className,
                          Platform::UStringView frameName,
                          TQXMEditControllerBase* dataSource);

    bool SetKey(std::uint32_t key) override;
    std::uint32_t GetKey() override;
    void OnActivatedChanged() override;
    /// The frame stands for one class's frame of that name, which does not change.
    bool SetFrameName(Platform::UStringView name) override;
    TQXMEditControllerBase* GetDataSource() override;
    bool Build() override;

    const Platform::UString& GetClassName() const { return FClassName; }

protected:
    Platform::UString FClassName;
    /// Not owned; the container's master serves without one.
    TQXMEditControllerBase* FDataSource = nullptr;
};

}  // namespace Qxm_ctrls
