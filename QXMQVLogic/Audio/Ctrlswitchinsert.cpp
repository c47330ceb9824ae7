/*
 * Sets up the shared element list controller for switchable inserts and opens the audio-source
 * picker for one of them. The static record selects separate enabling rules and its own source
 * action, which the base registers and routes to SelectSource. That method checks the selection
 * again before it calls the base's picker.
 */
#include "Ctrlswitchinsert.h"

#include <QXMQVData/Audio/SwitchInsert.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvlogic_ns {

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction SwInsertsSupportedActions[] = {1,  3,  4,  5,  7,
                                                                             50, 52, 53, 54, 101};

const TElementListMembers& SwInsertsMembers()
{
    // Static, as the base refers to it for its whole life. The infix makes the add action's name
    // "ECA_SRCADD".
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerSwInserts,
        .SupportedActions = SwInsertsSupportedActions,
        .LimitName = u"RESOURCE.MAX_SWITCHABLE_INSERTS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Switchable Inserts",
        .RenumberOption = 1,
        .ClipboardClass = &Qvd_ns::ClassID_TSwitchInsert,
        .Rules = TElementListRules::elrSwitchInserts,
        .ActionNameInfix = u"SRC",
        .AddCaption = u"Add...",
        .SourceAction = TEditControllerSwInserts::SourceAction,
        .SourceCaption = u"Source ...",
    };
    return members;
}

}  // namespace

TEditControllerSwInserts::TEditControllerSwInserts(Qxm_ctrls::IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, SwInsertsMembers())
{}

void TEditControllerSwInserts::SelectSource()
{
    // The same condition under which the base enables action 101, so two selected inserts open
    // nothing.
    if (GetSelectedCount() != 1)
        return;
    auto* insert = dynamic_cast<Qvd_ns::ISwitchInsert*>(GetFirstSelected());
    if (!insert)
        return;
    // The device comes from the insert itself, not from the one stored at the last context change.
    ShowSourcePicker(GetFirstSelected(), insert->AsQVO()->GetDevice());
}

}  // namespace Qvlogic_ns
