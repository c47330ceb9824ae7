/*
 * Holds a label and a colour as one element of the block tree and passes both through a filter.
 * Create builds the object with id 0, and whoever owns it sets the real id later. That id matters
 * here because the fallback text is worked out from it at each call, so it follows a renumbering.
 */
#include "ObjectGroup.h"

#include <Platform/Text/Format.h>
#include <QXMData/Filters/BlockFilter.h>

namespace Bo_ns {

const TQXMClassID ClassID_TObjectGroup{
    0x35570782, 0x17B5, 0x4531, {0xA9, 0x44, 0xF6, 0x49, 0x03, 0x81, 0x63, 0x22}};

TObjectGroup::TObjectGroup(IBlockObject* parent, std::uint32_t id)
    : IQXMClass(&EmptyClassID)
    , TBlockObject(parent, id, false, 0)
    , FLabel(this, MaxLabelLength, u"", 0, nullptr)
{}

TObjectGroup::~TObjectGroup() = default;

std::unique_ptr<IQXMClass> TObjectGroup::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    auto group = std::make_unique<TObjectGroup>(parent, 0);
    group->SetClassID(&ClassID_TObjectGroup, TQXMVarParam());
    return group;
}

bool TObjectGroup::SetColor(const std::uint32_t& color)
{
    if (color == FColor)
        return false;
    FColor = color;
    return true;
}

Platform::UString TObjectGroup::DefaultText() const
{
    // An id of 4 gives "(Tag 5)".
    return Platform::Format(u"(Tag %d)", static_cast<int>(GetID() + 1));
}

Platform::UString TObjectGroup::GetLabel() const
{
    return FLabel.GetLength() == 0 ? DefaultText() : FLabel.GetText();
}

Platform::UString TObjectGroup::GetName() const
{
    return DefaultText();
}

void TObjectGroup::AssignEditObject(const IQXMEditObject& source)
{
    // A source of another type, or the group itself, leaves the label as it is. Colour and id are
    // not taken over.
    if (const auto* other = dynamic_cast<const TObjectGroup*>(&source); other && other != this)
        FLabel.SetText(other->FLabel.GetText());
}

TBBaseStringIntf* TObjectGroup::GetLabelValue() const
{
    return const_cast<TBVarString2*>(&FLabel);
}

void TObjectGroup::DoIOObject(TBlockFilter*& filter)
{
    BeginIO(filter, GetValuesElemName(), 1, 0, -1, false);
    (void)filter->DoIO(u"GroupLabel", static_cast<IBlockValue&>(FLabel), nullptr);
    // The filter works on a local that is stored back afterwards, so one path serves both loading
    // and saving.
    unsigned int color = FColor;
    (void)filter->DoIO(u"Color", color);
    FColor = color;
    EndIO(filter);
}

}  // namespace Bo_ns
