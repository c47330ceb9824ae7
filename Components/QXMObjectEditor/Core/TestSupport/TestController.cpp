#include "TestController.h"

#include <stdexcept>

namespace Testing {

TTestElement::TTestElement(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : Bo_ns::TBlockObject(parent, id, false, 0)
{}

TTestElement::~TTestElement() = default;

bool TTestElement::SetLabel(Platform::UStringView label)
{
    if (Label == label)
        return false;
    Label = Platform::UString(label);
    return true;
}

void TTestElement::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    Label = source.GetLabel();
}

TTestElement* TTestElement::AddChild(Platform::UStringView label)
{
    if (!FChildren)
        FChildren = std::make_unique<Bo_ns::TBOVector<TTestElement>>(this, 1, u"Child", 0);
    auto* child = dynamic_cast<TTestElement*>(FChildren->Insert(Bo_ns::END));
    child->SetID(FChildren->Size(), 0);
    child->Label = Platform::UString(label);
    return child;
}

TTestElements::TTestElements()
    : Bo_ns::TBOVector<TTestElement>(nullptr, 0, u"Element", 0)
{}

TTestElement* TTestElements::Add(Platform::UStringView label)
{
    auto* element = dynamic_cast<TTestElement*>(Insert(Bo_ns::END));
    element->SetID(Size(), 0);
    element->Label = Platform::UString(label);
    return element;
}

TTestController::TTestController(Qxm_ctrls::IQXMEC_Container* owner,
                                 const Bo_ns::TQXMEditCtrlBaseInit* init,
                                 std::string name,
                                 TCallLog* log)
    : Qxm_ctrls::TQXMEditControllerBase(owner, init)
    , FTestName(std::move(name))
    , FLog(log)
{}

void TTestController::Record(const char* operation)
{
    if (FLog)
        FLog->Add(FTestName + "." + operation);
}

void TTestController::FillElementList(Bo_ns::TObjectsList* list,
                                      Bo_ns::TListObject* parent,
                                      std::int32_t /*level*/)
{
    if (!list)
        return;
    // The top level is the context's, as long as it is a vector.
    const Bo_ns::TBOBaseVector* source = dynamic_cast<const Bo_ns::TBOBaseVector*>(FContext);
    if (parent && parent != &Data().RootListObject) {
        auto* element = dynamic_cast<TTestElement*>(parent->GetObject<Bo_ns::IBlockObject>());
        source = element ? element->Children() : nullptr;
    }
    if (source)
        source->FillObjectsList(list);
}

bool TTestController::RemoveSlave(Qxm_ctrls::IQXMEditControllerSlave* slave)
{
    Record("RemoveSlave");
    return Qxm_ctrls::TQXMEditControllerBase::RemoveSlave(slave);
}

void TTestController::DoOnReleaseOwner()
{
    Record("DoOnReleaseOwner");
}

TRecordingSlave::TRecordingSlave(std::string name, TCallLog& log)
    : FName(std::move(name))
    , FLog(log)
{}

std::uint32_t TRecordingSlave::GetUpdateReasons(Qxm_ctrls::TQXMEditControllerBase* /*master*/,
                                                Qxm_ctrls::TQXMEditControllerAction /*actionID*/)
{
    return 0;
}

void TRecordingSlave::OnUpdate(Qxm_ctrls::TQXMEditControllerBase* /*master*/,
                               std::uint32_t /*reason*/)
{
    FLog.Add(FName + ".OnUpdate");
}

void TRecordingSlave::DetachFromMaster(Qxm_ctrls::TQXMEditControllerBase* /*master*/)
{
    FLog.Add(FName + ".DetachFromMaster");
    if (FailOnDetach)
        throw std::runtime_error("slave refuses to detach");
}

}  // namespace Testing
