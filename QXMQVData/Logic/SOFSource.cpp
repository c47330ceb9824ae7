/*
 * Ties a condition, an audio source, a level and a pot together as one entry below a super output
 * function. The constructor registers these four as properties, with the level backed by FLevel,
 * and streaming and copying then reach them by name. What the entry says about itself comes from
 * the object three parents up, which is looked up on each call, so the answers follow the tree the
 * entry currently hangs in. Child id 0 marks the default entry, which takes no condition.
 */
#include "SOFSource.h"

#include "OFProperties.h"
#include "SuperOutputFct.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <optional>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Data before this version keep the properties directly in the source's block.
constexpr std::uint32_t SourceValuesSince = 0x07630000;

}  // namespace

TSOFSource::TSOFSource(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, OptionClassElemName, u"TSOFCondition")
{
    SetClassID(&ClassID_TSOFSource, TQXMVarParam());
    SetElemName(u"SOFSOURCE");
    AddEntryLogicID(*this, ConditionIDName, u"Condition");
    AddEntryAudioID(*this, SourceIDName, u"Source");
    AddEntryLevel(*this, LevelName, FLevel);
    AddEntryPotID(*this, PotIDName, PotIDName);
}

TSOFSource::~TSOFSource() = default;

std::unique_ptr<IQXMClass> TSOFSource::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TSOFSource>(parent);
}

IBlockObject* TSOFSource::Function() const
{
    // GetParent is the first step and the loop adds two more, so the result is the third ancestor;
    // a chain that ends earlier gives null.
    IBlockObject* node = GetParent();
    for (int level = 1; node && level < 3; ++level)
        node = node->GetParent();
    return node;
}

void TSOFSource::DoIOObject(TBlockFilter*& filter)
{
    // The scope opens only for data that have the block. Declared outside the if, it stays open
    // until the function returns, so the loop runs inside it.
    std::optional<TBlockIOScope> values;
    if (HasValuesBlock(*filter, SourceValuesSince))
        values.emplace(*this, filter, ValuesElemName, 1, 0);
    // Not the registration order: the order of the stored form.
    for (const char16_t* name : {SourceIDName, LevelName, PotIDName, ConditionIDName}) {
        if (IQXMProperty* property = FindProperty(name, false))
            (void)filter->DoIOProperty(*property);
    }
}

Platform::UString TSOFSource::GetTypeText() const
{
    const auto* function = dynamic_cast<const TQVObject*>(Function());
    return function ? function->GetTypeText() : Platform::UString(u"OFCond");
}

Platform::UString TSOFSource::GetInfoText() const
{
    // A super output function can describe this very entry, so it is asked before the general
    // object text.
    const auto* function = dynamic_cast<const TSuperOutputFct*>(Function());
    if (function)
        return function->GetInfoText(this);
    if (const auto* object = dynamic_cast<const TQVObject*>(Function()))
        return object->GetInfoText();
    return u"unknown SOF";
}

bool TSOFSource::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TSOFSource*>(dynamic_cast<const TSOFSource*>(&source));
    if (!other)
        return false;
    if (other == this)
        return true;
    static constexpr const char16_t* IDNames[] = {ConditionIDName, SourceIDName, PotIDName};
    CopyEntryIDs(*this, *other, IDNames, std::size(IDNames));
    TQXMPropertyData level;
    if (other->GetPropertyValue(LevelName, level))
        (void)SetPropertyValue(LevelName, level);
    return true;
}

bool TSOFSource::CheckSourceLink(const ISourceIDValue* id,
                                 const ISourceCandidate* candidate,
                                 const void* record)
{
    if (GetID() == 0)
        return false;
    return TQVXMLObject::CheckSourceLink(id, candidate, record);
}

Platform::UString TSOFSource::GetLevelText()
{
    return TPotID::GetLevelText(GetPropValue<TPotID>(PotIDName), FLevel);
}

ISuperOutputFct* TSOFSource::GetSuperOutputFct()
{
    return dynamic_cast<ISuperOutputFct*>(Function());
}

bool TSOFSource::IsConditionMet() const
{
    // Assign copies ConditionID onto the default entry as well, so the id has to be tested first;
    // a set condition there still gives false.
    if (GetID() == 0)
        return false;
    auto* self = const_cast<TSOFSource*>(this);
    const TLogicID* condition = self->GetPropValue<TLogicID>(ConditionIDName);
    return condition && condition->IsSet();
}

}  // namespace Qvd_ns
