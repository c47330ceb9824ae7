/*
 * Gives tests a small block tree: a root whose Items vector holds labelled elements, both able to
 * pass through a block filter. Tests fill it with Add and compare the outcome through Labels.
 */
#include <Components/QXMObjectEditor/Core/TestSupport/LabelledBlocks.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>

namespace Testing {

void TLabelledBlock::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    // The scope object lives to the end of the method, so the label is passed to the filter while
    // it is in force.
    const TValuesBlockScope values(filter);
    (void)filter->DoIO(u"FLabel", FLabel, nullptr);
}

bool TLabelledBlock::SetLabel(Platform::UStringView label)
{
    FLabel.GetStringRef() = Platform::UString(label);
    return true;
}

void TLabelledBlock::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    // A pasted element takes the copied one's label.
    (void)SetLabel(source.GetLabel());
}

TLabelledRoot::TLabelledRoot()
    : Bo_ns::TBlockObject(nullptr, 10, false, 0)
    , Items(this, 1, u"Items", 0)
{}

void TLabelledRoot::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    Bo_ns::IBlockObject* items = &Items;
    (void)filter->DoIONamedBO(u"Items", items, 1);
}

void TLabelledRoot::Add(const char16_t* label)
{
    // The element is inserted before its id is set, so Size() already counts it: the third one
    // gets id 2, its place.
    auto* element = dynamic_cast<TLabelledBlock*>(Items.Insert(Bo_ns::END));
    (void)element->SetID(Items.Size() - 1, 0);
    (void)element->SetLabel(label);
}

std::vector<std::string> TLabelledRoot::Labels() const
{
    // Labels come in vector order.
    std::vector<std::string> labels;
    for (std::uint32_t i = 0; i < Items.Size(); ++i)
        labels.push_back(Platform::UStringToUtf8(Items[i]->GetLabel()));
    return labels;
}

}  // namespace Testing
