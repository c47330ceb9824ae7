#include "Ctrlsuperoutputfctinputs.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

constexpr TQXMEditControllerAction SOFInputSupportedActions[] = {1, 3, 4, 5, 7, 50, 52};

const TElementListMembers& SOFInputMembers()
{
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerSOFInput,
        .SupportedActions = SOFInputSupportedActions,
        .LimitName = u"RESOURCE.MAX_SOF_INPUTS_COUNT",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"SOF Input",
        .RenumberOption = 1,
        .ClipboardClass = &Qvd_ns::ClassID_TSOFSources,
        .Separated = false,
    };
    return members;
}

}  // namespace

TEditControllerSOFInput::TEditControllerSOFInput(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, SOFInputMembers())
{}

Platform::UString TEditControllerSOFInput::GetElementText(Bo_ns::IQXMEditObject* object,
                                                          std::int32_t column,
                                                          std::int32_t& /*index*/)
{
    auto* input = dynamic_cast<Bo_ns::IBlockObject*>(object);
    if (!input || column != 0)
        return Platform::UString();
    return Platform::Format(u"Input %d", static_cast<int>(input->GetID()) + 1);
}

bool TEditControllerSOFInput::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                     Bo_ns::IBlockObject*& context)
{
    if (!remote || remote != GetECSelect())
        return false;
    auto* function = remote->GetSelectedCount() == 1
                         ? dynamic_cast<Qvd_ns::ISuperOutputFct*>(remote->GetFirstSelected())
                         : nullptr;
    context = function ? dynamic_cast<Bo_ns::IBlockObject*>(function->GetInputs()) : nullptr;
    return true;
}

bool TEditControllerSOFInput::ResolveElementObject(Bo_ns::IBlockObject*& object)
{
    for (Bo_ns::IBlockObject* candidate = object; candidate; candidate = candidate->GetParent()) {
        if (dynamic_cast<Qvd_ns::ISOFSources*>(candidate)) {
            object = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace Qvlogic_ns
