/*
 * Builds labelled test elements in vectors that create them, so the pointers returned by the add
 * methods are not the caller's to delete. IDs are numbered within each vector, so elements under
 * different parents can share one.
 */
#include "TestElements.h"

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
    // Copies the label only; ID and children stay as they are.
    Label = source.GetLabel();
}

TTestElement* TTestElement::AddChild(Platform::UStringView label)
{
    if (!FChildren)
        FChildren = std::make_unique<Bo_ns::TBOVector<TTestElement>>(this, 1, u"Child", 0);
    auto* child = dynamic_cast<TTestElement*>(FChildren->Insert(Bo_ns::END));
    // The size is read after the insert, so successive children get 1, 2, 3.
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

}  // namespace Testing
