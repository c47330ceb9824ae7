#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Mixing/Ctrlmixerrestriction.h>
#include <QXMQVLogic/ProjectData/EditControllerAuthGroup.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The DSP control restrictions per authorisation group, embedded by the authorisation
/// frames: the groups on the left, the functions the selected group may control on the
/// right, within the restriction set the host names.
class TMixerRestrictionsFrm : public TBaseFrame
{
public:
    explicit TMixerRestrictionsFrm(QWidget* owner);
    ~TMixerRestrictionsFrm() override;

    /// The restriction set the function list shows ("CommonRestrictions", "PVRestrictions").
    void SetRestrictionSet(const Platform::UString& name);

    Qvlogic_ns::TEditControllerAuthGroup& GetAuthGroups() { return FAuthGroups; }
    Qvlogic_ns::TEditControllerMixerRestriction& GetRestrictions() { return FRestrictions; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTUsers = nullptr;
    QWidget* Panel3 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTDSPRestrict = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FUsersInit;
    Qvlogic_ns::TEditControllerAuthGroup FAuthGroups;
    Bo_ns::TQXMEditCtrlBaseInit FRestrictInit;
    Qvlogic_ns::TEditControllerMixerRestriction FRestrictions;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TMixerRestrictionsFrm;

}  // namespace Quorvel_ns
