/*
 * Keeps a stream name as a string value that can stand where an audio id is expected, and holds it
 * in the register of its owner's project from construction to destruction. Text changes go through
 * SetText, which puts the base class's write between NotifyPropertyChanging and
 * NotifyPropertyChanged, so that undo is saved before the write and the property is told after it.
 * AssignFromValue and AssignEditObject both end in SetText. Whether another id may be taken over
 * is decided in IsAcceptedWith, which asks the owning object first.
 */
#include "StreamNameID.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

using Bo_ns::IBlockObject;
using Bo_ns::TQXMClassInfo;
using Platform::UString;
using Platform::UStringView;

namespace {

// The register of the project's stream names.
constexpr std::int32_t StreamNameRegister = 4;

constexpr std::uint32_t StreamChangeLogFlags = Qxminfo_ns::LogItemIds | Qxminfo_ns::LogLevelDebug;

// The class info the string value is built from: the given one, else one of this class.
TQXMClassInfo** OwnInfo(TQXMClassInfo*& classInfo)
{
    // The address returned is that of the caller's own variable, here the constructor's parameter,
    // so it must not be kept beyond that constructor.
    classInfo = ClassInfoOrNew(classInfo, &ClassID_TStreamNameID);
    return &classInfo;
}

}  // namespace

TQXMStreamNameIDDef::TQXMStreamNameIDDef(std::int32_t maxLength,
                                         std::int32_t options,
                                         const Bo_ns::ICharFilter* filter)
    : TQXMVarStringDef(&ClassID_TStreamNameID, PropertyType, maxLength, options, filter)
{}

// The project is found from the owner, and the register from the project, so FProject must stay
// declared before FRegister. Without a project the register is null and the name simply stays
// unregistered.
TStreamNameID::TStreamNameID(IBlockObject* owner, TQXMClassInfo* classInfo)
    : TBVarString2(owner, OwnInfo(classInfo))
    , FProject(ProjectOfOwner(owner))
    , FRegister(FProject ? FProject->GetRegisteredValues(StreamNameRegister) : nullptr)
{
    Register();
}

TStreamNameID::~TStreamNameID()
{
    // Runs while the object is still a whole stream name; the register holds a plain pointer,
    // which would dangle if it were left in.
    Unregister();
}

std::unique_ptr<Bo_ns::IQXMClass> TStreamNameID::Create(IBlockObject* owner,
                                                        TQXMClassInfo** classInfo)
{
    return std::make_unique<TStreamNameID>(owner, classInfo ? *classInfo : nullptr);
}

// The text.

bool TStreamNameID::SetText(UStringView text)
{
    // Leaving here for an equal text keeps an assignment without effect from adding an undo step
    // or a notification.
    if (text == GetText())
        return false;
    Bo_ns::TQXMPropertyData data;
    // Must come before the write: the undo step reads GetText, which still gives the old text
    // here.
    NotifyPropertyChanging(data);
    const bool changed = TBVarString2::SetText(text);
    NotifyPropertyChanged(data);
    return changed;
}

bool TStreamNameID::AssignFromValue(Bo_ns::IBlockValue& value)
{
    return SetText(value.GetAsText(false));
}

std::unique_ptr<Bo_ns::IQXMClass> TStreamNameID::Clone() const
{
    const TQXMStreamNameIDDef definition(GetMaxLength(), GetOptions(), &GetCharFilter());
    // The current text travels in the class info as the new object's value, while length, options
    // and filter are applied from the definition.
    auto info = std::make_unique<TQXMClassInfo>(
        &ClassID_TStreamNameID, Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(GetText())), 0);
    (void)ApplyClassFunction(&definition, nullptr, nullptr, info.get());
    // The raw pointer is kept to compare with afterwards. If the clone reports this same class
    // info, the unique_ptr gives it up, as two owners would delete it twice; otherwise the
    // unique_ptr frees it here.
    TQXMClassInfo* handed = info.get();
    std::unique_ptr<Bo_ns::IQXMClass> clone = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
        &ClassID_TStreamNameID, GetOwner(), &handed, false);
    // The new object took the class info over, unless its class made one of its own.
    if (clone && clone->GetClassInfo() == handed)
        (void)info.release();
    return clone;
}

// The edit object.

void TStreamNameID::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    // The const is cast away only because IsAccepted takes a changeable candidate. A source that
    // is no audio id gives null and leaves the text alone, while an accepted but empty one clears
    // it.
    auto* candidate = const_cast<IAudioID*>(dynamic_cast<const IAudioID*>(&source));
    if (!candidate || !IsAccepted(candidate))
        return;
    (void)SetText(candidate->IsEmpty() ? UString() : source.GetLabel());
}

// The registration.

std::int32_t TStreamNameID::GetIndex() const
{
    return Bo_ns::IndexInRegister(*this);
}

void TStreamNameID::Register()
{
    if (FRegister)
        FRegister->insert(this);
}

void TStreamNameID::Unregister()
{
    if (FRegister)
        FRegister->erase(this);
}

bool TStreamNameID::SetOwner(IBlockObject* owner)
{
    // Compared before the base class stores the new owner, because afterwards GetOwner would
    // already return it.
    const bool changed = owner != GetOwner();
    TBVarString2::SetOwner(owner);
    return changed;
}

// The audio-id face.

IBaseDevice* TStreamNameID::GetOwnerDevice() const
{
    return OwnerDeviceOf(GetOwner());
}

std::uint32_t TStreamNameID::GetProviderKind() const
{
    return AudioKindUnitIO;
}

bool TStreamNameID::IsAccepted(IAudioID* candidate)
{
    return IsAcceptedWith(candidate, AcceptRecordOf(candidate));
}

bool TStreamNameID::IsAcceptedWith(IAudioID* candidate, const TAudioAcceptRecord& record)
{
    TQVObject* owner = AcceptingOwnerOf(GetOwner());
    if (!owner)
        return true;
    // A stream name names no device: the owner checks the candidate alone.
    if (!owner->CheckSourceDevice(nullptr, dynamic_cast<const ISourceCandidate*>(candidate),
                                  &record))
        return false;
    // A null or empty candidate passes here, but only after the owner's check above has agreed to
    // it as well.
    return !candidate || candidate->IsEmpty() || candidate->IsIOType37Channel();
}

// The property.

void TStreamNameID::NotifyPropertyChanging(Bo_ns::TQXMPropertyData& data)
{
    // When the property records the change itself, no second undo step is saved. The object's own
    // step below needs both a project and an owner.
    if (RecordInProperty(data))
        return;
    if (!FProject || !GetOwner())
        return;
    if (Bo_ns::IUndoManager* undo = FProject->GetUndoManager())
        undo->SaveObject(GetOwner(), u"TStreamNameID BeforeUpdate", u"StreamAbo", GetText());
}

void TStreamNameID::NotifyPropertyChanged(const Bo_ns::TQXMPropertyData& data)
{
    TellProperty(data);
    // The property has been told by now; only the log line depends on the level, so the cast and
    // the name lookup are spared when it is off.
    if (!Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug))
        return;
    if (const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(GetOwner()))
        Qxminfo_ns::LogMessage(StreamChangeLogFlags, u"StreamID %s changed to %s", edit->GetName(),
                               GetText());
}

}  // namespace Qvd_ns
