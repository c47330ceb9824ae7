/*
 * Builds the id and level properties that entries of output functions are made of, and provides
 * shared steps for copying entries and deriving a right-hand function from a left one. The id
 * helpers each describe a type bound to the project's matching value set and hand it to one common
 * routine, which drops the property if the type could not be resolved. Code that later fetches
 * such a value by name therefore has to expect null.
 */
#include "OFProperties.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The project's id value sets by kind.
constexpr std::int32_t LogicValues = 1;
constexpr std::int32_t AudioValues = 2;
constexpr std::int32_t PotValues = 3;
// The option word of the entries' logic ids.
constexpr unsigned int LogicOptions = 2;
// No preferred sub-channel.
constexpr unsigned int AnySubChannel = 255;

const void* ValueSet(const TQVObject& object, std::int32_t kind)
{
    // An object outside a project has no value sets; the null goes into the type's parameters as
    // it is.
    IQVProject* project = object.GetProject();
    return project ? static_cast<const void*>(project->GetRegisteredValues(kind)) : nullptr;
}

void AddTyped(TQVObject& object, const char16_t* name, const ttyp& type, const tpres& text)
{
    // Without the project's value types (a class used alone) the property is left out.
    if (type.GetTypeCode() == Platform::VT_EMPTY)
        return;
    // The value is stored by the property list itself, so the object needs no field for it.
    TQXMPropertyInfoTypesEx info(name, type, tstorProperty(), taccReadWrite(), text);
    (void)object.TQXMPropertyManager::AddProperty(info, TQXMPropertyManager::FixedGroupName);
}

const ttyp& LevelType()
{
    // Built on first use and then shared by the level properties: default 0, range -128 to 127.
    static const ttyp type(Platform::VT_I1, static_cast<char>(0), static_cast<char>(-128),
                           static_cast<char>(127));
    return type;
}

}  // namespace

void AddEntryLogicID(TQVObject& object, const char16_t* name, const char16_t* valueName)
{
    const ttyp type(u"QV5_LOGICID", &object,
                    TQXMVarParam(TQXMPropertyData(ValueSet(object, LogicValues)),
                                 TQXMPropertyData(valueName), TQXMPropertyData(LogicOptions)));
    AddTyped(object, name, type, QVPresentationOrDefault(TQVPresentation::PresLogicIDOrDefault));
}

void AddEntryAudioID(TQVObject& object, const char16_t* name, const char16_t* valueName)
{
    const ttyp type(u"QV5_AUDIOID", &object,
                    TQXMVarParam(TQXMPropertyData(ValueSet(object, AudioValues)),
                                 TQXMPropertyData(valueName), TQXMPropertyData(AnySubChannel)));
    AddTyped(object, name, type, QVPresentationOrDefault(TQVPresentation::PresAudioID));
}

void AddEntryPotID(TQVObject& object, const char16_t* name, const char16_t* valueName)
{
    const ttyp type(
        u"QV5_POTENTIOMETER", &object,
        TQXMVarParam(TQXMPropertyData(ValueSet(object, PotValues)), TQXMPropertyData(valueName)));
    AddTyped(object, name, type, QVPresentationOrDefault(TQVPresentation::PresPotID));
}

void AddEntryLevel(TQVObject& object, const char16_t* name)
{
    AddTyped(object, name, LevelType(), tpresDefault());
}

void AddEntryLevel(TQVObject& object, const char16_t* name, std::int8_t& member)
{
    // AddTyped cannot serve here because it always stores in the property list. This descriptor
    // refers to the member's address, so the member must live as long as the object's properties
    // do.
    TQXMPropertyInfoTypesEx info(name, LevelType(),
                                 tstor(reinterpret_cast<std::uint8_t*>(&member), 0, 8),
                                 taccReadWrite(), tpresDefault());
    (void)object.TQXMPropertyManager::AddProperty(info, TQXMPropertyManager::FixedGroupName);
}

bool HasValuesBlock(TBlockFilter& filter, std::uint32_t version)
{
    // Writing always produces the current layout, so the version matters for reading alone.
    if (filter.GetIOState() != ioRead)
        return true;
    // A read version of 0 means that no header gave one, and it must be tested first: compared as
    // a number it would look older than any real version. With 0x08000200 asked for, 0 gives true
    // and 0x08000100 gives false.
    return filter.GetVersion().Values[bfvFileVersionRead] == 0
           || filter.IsFileVersionAtLeast(version);
}

void CopyEntryIDs(TQVObject& object,
                  TQVObject& other,
                  const char16_t* const* names,
                  std::uint32_t count)
{
    for (std::uint32_t index = 0; index < count; ++index) {
        const char16_t* name = names[index];
        // The own property's kind selects the branch, and the other object must have the same kind
        // under that name. If it does not, or if the name is unknown here, the own value stays as
        // it was and the loop goes on.
        if (auto* logic = object.GetPropValue<TLogicID>(name)) {
            if (const auto* given = other.GetPropValue<TLogicID>(name))
                (void)logic->SetValue(given->GetValue());
        } else if (auto* audio = object.GetPropValue<TAudioID>(name)) {
            // Audio ids are taken over as whole objects, while the logic and pot branches pass on
            // a plain value.
            if (const auto* given = other.GetPropValue<TAudioID>(name))
                (void)audio->Assign(*given);
        } else if (auto* pot = object.GetPropValue<TPotID>(name)) {
            if (const auto* given = other.GetPropValue<TPotID>(name))
                (void)pot->SetValue(given->GetValue());
        }
    }
}

void TakeRightLabel(TQVObject& object, const TQVObject& left)
{
    // The object is saved before its first change, so the undo record holds the old label and
    // whatever the caller changes afterwards.
    if (Bo_ns::IUndoManager* undo = object.GetUndoManager())
        undo->SaveObject(&object, u"TakeRFromL", u"", u"");
    // "Main L" becomes "Main R", while "Vocal" stays, as its last letter is a small one. The empty
    // test protects back(), which needs at least one character.
    Platform::UString label = left.GetLabelValue()->GetText();
    if (!label.empty() && label.back() == u'L')
        label.back() = u'R';
    (void)object.GetLabelValue()->SetText(label);
}

void MoveToRightSubChannel(TAudioID* source)
{
    // Format 1 is a stereo pair.
    if (source && source->GetFormat() == 1 && source->GetSubChannel() == 0)
        source->SetSubChannel(1);
}

}  // namespace Qvd_ns
