/*
 * Implements one entry of an output function as a list of named properties: a logic id, two audio
 * sources, two levels and two pots. Storage, copying and the logic check reach the values by
 * property name, as there are no fields for them. The child id steers the behaviour: entry 0 is
 * the default and is kept without a logic signal, so an entry must have its final number before it
 * is assigned to.
 */
#include "OFCondition.h"

#include "OFProperties.h"
#include "OutputFct.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <optional>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Data before this version keep the properties directly in the condition's block.
constexpr std::uint32_t ConditionValuesSince = 0x08000200;

}  // namespace

TOFCondition::TOFCondition(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, OptionClassElemName, u"TOFCondition")
{
    SetClassID(&ClassID_TOFCondition, TQXMVarParam());
    SetElemName(u"OFCONDITION");
    AddEntryLogicID(*this, ConditionName, u"Condition");
    AddEntryAudioID(*this, Source1Name, u"Source1");
    AddEntryAudioID(*this, Source2Name, u"Source2");
    AddEntryLevel(*this, Level1Name);
    AddEntryLevel(*this, Level2Name);
    AddEntryPotID(*this, Pot1Name, u"Pot1");
    AddEntryPotID(*this, Pot2Name, u"Pot2");
}

TOFCondition::~TOFCondition() = default;

std::unique_ptr<IQXMClass> TOFCondition::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TOFCondition>(parent);
}

TQVObject* TOFCondition::Function() const
{
    // The direct parent is the list of conditions; the function is the list's parent.
    IBlockObject* list = GetParent();
    IBlockObject* function = list ? list->GetParent() : nullptr;
    return dynamic_cast<TQVObject*>(function);
}

void TOFCondition::DoIOObject(TBlockFilter*& filter)
{
    // The scope must outlive the property list call, since it keeps the "Values" block open until
    // the method returns. For older data it stays empty and the properties are read straight from
    // the condition's own block.
    std::optional<TBlockIOScope> values;
    if (HasValuesBlock(*filter, ConditionValuesSince))
        values.emplace(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

Platform::UString TOFCondition::GetTypeText() const
{
    const TQVObject* function = Function();
    return function ? function->GetTypeText() : Platform::UString(u"OFCond");
}

Platform::UString TOFCondition::GetInfoText() const
{
    const TQVObject* function = Function();
    if (!function)
        return u"unknown OF";
    // Ids count from 0 but are shown from 1, so the default entry reads "Cond 1".
    return function->GetInfoText() + Platform::Format(u" Cond %d", GetID() + 1);
}

bool TOFCondition::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TOFCondition*>(dynamic_cast<const TOFCondition*>(&source));
    if (!other)
        return false;
    if (other == this)
        return true;
    static constexpr const char16_t* IDNames[] = {ConditionName, Source1Name, Source2Name, Pot1Name,
                                                  Pot2Name};
    CopyEntryIDs(*this, *other, IDNames, std::size(IDNames));
    // The ids were copied without any check, so a logic id taken from a numbered entry is cleared
    // here if this entry is the default. The id at the time of the call decides.
    if (GetID() == 0) {
        if (auto* condition = GetPropValue<TLogicID>(ConditionName))
            (void)condition->SetValue(0);
    }
    for (const char16_t* name : {Level1Name, Level2Name}) {
        TQXMPropertyData value;
        if (other->GetPropertyValue(name, value))
            (void)SetPropertyValue(name, value);
    }
    return true;
}

bool TOFCondition::CheckSourceLink(const ISourceIDValue* id,
                                   const ISourceCandidate* candidate,
                                   const void* record)
{
    if (GetID() == 0)
        return false;
    return TQVXMLObject::CheckSourceLink(id, candidate, record);
}

IOutputFct* TOFCondition::GetOutputFct()
{
    // A cast across to another base: it gives null when the owner is a different kind of object
    // that does not implement this interface.
    return dynamic_cast<IOutputFct*>(Function());
}

bool TOFCondition::IsConditionMet() const
{
    if (GetID() == 0)
        return false;
    auto* self = const_cast<TOFCondition*>(this);
    // This looks at the stored id, not at the live state of the signal.
    const TLogicID* condition = self->GetPropValue<TLogicID>(ConditionName);
    return condition && condition->IsSet();
}

}  // namespace Qvd_ns
