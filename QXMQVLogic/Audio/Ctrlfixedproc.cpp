/*
 * Turns the shared element list controller into the list of fixed processings by giving it a
 * static record of captions, limit name, clipboard class and actions. The base class reads that
 * record whenever it builds actions, texts or limits. The source action comes back here through
 * the virtual SelectSource, which passes the first selected element to the base's picker.
 */
#include "Ctrlfixedproc.h"

#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvlogic_ns {

namespace {

// The constructor of the base copies these into FEnabledActions, and the family rules refuse 100,
// the source action, when it is absent there.
constexpr Qxm_ctrls::TQXMEditControllerAction FixedProcSupportedActions[] = {1,  3,  4,  5,  7,
                                                                             50, 52, 53, 54, 100};

const TElementListMembers& FixedProcMembers()
{
    // Static because the base keeps a reference to the record, not a copy.
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerFixedProc,
        .SupportedActions = FixedProcSupportedActions,
        .LimitName = u"RESOURCE.MAX_FIXED_PROCESSINGS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Fixed Processing",
        .CaptionEnding = u", Fixed Processings",
        .ClipboardClass = &Qvd_ns::ClassID_TFixedProc,
        .SourceAction = TEditControllerFixedProc::SourceAction,
        .SourceCaption = u"Source...",
    };
    return members;
}

}  // namespace

TEditControllerFixedProc::TEditControllerFixedProc(Qxm_ctrls::IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, FixedProcMembers())
{}

void TEditControllerFixedProc::SelectSource()
{
    Bo_ns::IQXMEditObject* first = GetSelectedCount() > 0 ? GetFirstSelected() : nullptr;
    // The cast of a null pointer gives null, so this one test covers both an empty selection and a
    // foreign element.
    if (!dynamic_cast<Qvd_ns::IFixedProc*>(first))
        return;
    ShowSourcePicker(first, GetDevice());
}

}  // namespace Qvlogic_ns
