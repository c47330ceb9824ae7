#pragma once

#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QFrame;

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {
class TEditControllerPropMan;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

/// An embeddable frame with the property editors of one object, built from a named GUI
/// definition of the hardware database. Its host frame gives it the object and the
/// definition; the editors are there only while the frame is initialised with its controller
/// editing. Main thread only.
class TXMLGUIFrm : public TBaseFrame
{
public:
    explicit TXMLGUIFrm(QWidget* owner);
    ~TXMLGUIFrm() override;

    /// The controller's context becomes the object, or none; the flag is passed on.
    void SetObject(Bo_ns::IBlockObject* object, bool flag);
    /// The editors are built from the GUI definition of that name.
    void SetGUIDefinition(Platform::UStringView name);
    Qvlogic_ns::TEditControllerPropMan* GetController() const { return FController.get(); }
    Qxm_ctrls::TQXMEditorContainer* GetEditorContainer() const { return FEditors.get(); }

    /// The editors are shown exactly while the controller edits.
    void InitFrame() override;
    void ExitFrame() override;

    QFrame* Panel6 = nullptr;

private:
    std::unique_ptr<Qvlogic_ns::TEditControllerPropMan> FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TXMLGUIFrm;

}  // namespace Quorvel_ns
