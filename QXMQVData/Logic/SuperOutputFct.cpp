/*
 * Builds an output function as a tree: the function owns a vector of inputs, and each input is
 * itself a vector of ordered sources. Position in these lists carries the meaning, so reading and
 * copying renumber the children, and an input makes its visible name from its id. The function's
 * one signal lives apart from the inputs, in the provider list: setting defaults creates it, a
 * reset clears it, and copying from another function leaves it alone. Copying works top down, with
 * the function filling its inputs and each input filling its sources.
 */
#include "SuperOutputFct.h"

#include "LogicAddressObject.h"
#include "OFProperties.h"
#include "SOFSource.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <span>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The inputs of a new function when no device says otherwise.
constexpr std::uint32_t DefaultInputCount = 2;

}  // namespace

// ---- Inputs ------------------------------------------------------------------------------

TSOFInputs::TSOFInputs(IBlockObject* parent,
                       std::uint32_t id,
                       const char16_t* elemName,
                       std::uint8_t options)
    : TQVObjectVec(&ClassID_TSOFSources, parent, id, elemName, options)
{
    SetClassID(&ClassID_TSOFInputs, TQXMVarParam());
}

std::unique_ptr<IQXMClass> TSOFInputs::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TSOFInputs>(parent, 0, u"INPUT", 2);
}

TSOFSources::TSOFSources(IBlockObject* parent,
                         std::uint32_t id,
                         const char16_t* elemName,
                         std::uint8_t options)
    : TQVObjectVec(&ClassID_TSOFSource, parent, id, elemName, options)
{
    SetClassID(&ClassID_TSOFSources, TQXMVarParam());
    // Set last, so an input bears this element name whatever name the caller passed in.
    SetElemName(u"INPUT");
}

std::unique_ptr<IQXMClass> TSOFSources::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TSOFSources>(parent, 0, u"SOURCE", 2);
}

Platform::UString TSOFSources::GetLabel() const
{
    // Ids count from 0 and the text from 1: the input with id 0 reads "Input 1".
    return Platform::Format(u"Input %d", GetID() + 1);
}

bool TSOFSources::SetLabel(Platform::UStringView /*label*/)
{
    // The label is derived from the id, so there is nothing to store a given text in.
    return false;
}

bool TSOFSources::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TSOFSources*>(dynamic_cast<const TSOFSources*>(&source));
    if (!other)
        return false;
    // Without this test, the clearing below would empty the very list that is to be copied.
    if (other == this)
        return true;
    Clear();
    for (std::uint32_t index = 0; index < other->Size(); ++index) {
        IBlockObject* added = Insert(END);
        if (!added)
            break;
        // Each new source has its place number before its values are copied in.
        RecalcIDs(0);
        auto* own = dynamic_cast<TSOFSource*>(added);
        const auto* given = dynamic_cast<const TSOFSource*>(other->GetByIndex(index));
        if (own && given)
            (void)own->Assign(*given);
    }
    return true;
}

void TSOFSources::OnIDChanged(std::uint32_t /*oldID*/, std::uint32_t /*newID*/)
{
    // A new input is filled as soon as it is given an id. The size test keeps sources that are
    // already there, so renumbering the inputs does not reset them.
    if (Size() == 0)
        Resize(1);
    RecalcIDs(0);
}

// ---- The function ------------------------------------------------------------------------

TSuperOutputFct::TSuperOutputFct(IBlockObject* parent)
    : TQVObject(parent, 0, false, 2)
    , TSignalProvidingObject(this, {})
    , FInputs(this, InputsID, u"Input", 2)
{
    SetClassID(&ClassID_TSuperOutputFct, TQXMVarParam());
    SetElemName(u"SOF");
    const std::int32_t count = GetConst(u"RESOURCE.SOF_INPUTS_DIVIDER", this, DefaultInputCount);
    // A negative constant must not reach the cast: -1 would become 4294967295 inputs. Zero or less
    // gives a function without inputs.
    FInputs.Resize(count > 0 ? static_cast<std::uint32_t>(count) : 0);
    FInputs.RecalcIDs(0);
}

TSuperOutputFct::~TSuperOutputFct()
{
    // The inputs go while the function's other members and bases are still alive; by the time the
    // member itself is destroyed, it is empty.
    FInputs.Clear();
}

std::unique_ptr<IQXMClass> TSuperOutputFct::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TSuperOutputFct>(parent);
}

const TAudioIDCreationInfo& TSuperOutputFct::CreationInfo()
{
    static const TAudioIDCreationInfo info(AudioKindSuperOutputFct, 0, 1, false);
    return info;
}

// New ids follow list order and start at 0: inputs stored with ids 0, 3, 3 become 0, 1, 2. Each
// input's sources are counted separately.
void TSuperOutputFct::RenumberAll()
{
    FInputs.RecalcIDs(0);
    for (std::uint32_t index = 0; index < FInputs.Size(); ++index) {
        if (auto* input = dynamic_cast<TSOFSources*>(FInputs.GetByIndex(index)))
            input->RecalcIDs(0);
    }
}

void TSuperOutputFct::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner block closes the "Values" element before the children are handled, so that
        // they stand beside it and not inside it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"Options", FOptions);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
    }
    // A read of the values alone skips the children but still renumbers those already present.
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* inputs = &FInputs;
        (void)filter->DoIONamedBO(u"&Inputs", inputs, 0);
        IBlockObject* providers = &GetProviderList();
        (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
    }
    // Stored ids may have gaps or repeats; the list order is what counts.
    if (filter->GetIOState() == ioRead)
        RenumberAll();
}

Platform::UString TSuperOutputFct::GetInfoText(const IBlockObject* subObject) const
{
    // The search compares object identity and counts by position, not by stored id. With the label
    // "Mix", the second source of the third input gives "Mix.Input 3 - Source 2". A null object
    // skips the loop and gets the function's own text.
    for (std::uint32_t n = 0; subObject && n < FInputs.Size(); ++n) {
        const auto* input = dynamic_cast<const TSOFSources*>(FInputs.GetByIndex(n));
        if (!input)
            continue;
        if (subObject == input)
            return Platform::Format(u"%s.Input %d", GetLabelValue()->GetText(), n + 1);
        for (std::uint32_t i = 0; i < input->Size(); ++i) {
            if (subObject == input->GetByIndex(i))
                return Platform::Format(u"%s.Input %d - Source %d", GetLabel(), n + 1, i + 1);
        }
    }
    return TQVObject::GetInfoText();
}

bool TSuperOutputFct::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TSuperOutputFct*>(dynamic_cast<const TSuperOutputFct*>(&source));
    if (!other)
        return false;
    if (other == this)
        return true;
    CopyLabel(*this, *other);
    // The inputs made by the constructor are dropped, so the copy has as many inputs as the other
    // function, even if this device's constant gives another number.
    FInputs.Clear();
    for (std::uint32_t index = 0; index < other->FInputs.Size(); ++index) {
        const IBlockObject* given = other->FInputs.GetByIndex(index);
        IBlockObject* added = FInputs.Insert(END);
        if (!added || !given)
            break;
        (void)added->SetID(given->GetID(), 0);
        // The id was set first, which may have put a default source into the empty input; the
        // input's own Assign clears that before it copies.
        if (auto* input = dynamic_cast<TSOFSources*>(added))
            (void)input->Assign(*dynamic_cast<const IQXMClass*>(given));
    }
    return true;
}

void TSuperOutputFct::AssignEditObject(const IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TSuperOutputFct*>(&source);
    if (!other || other == this)
        return;
    // The record is made before the copy, while the object still holds its old state. Pasting a
    // function onto itself has already returned and leaves no record.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Paste", u"", u"");
    (void)Assign(*other);
}

void TSuperOutputFct::SetDefaults()
{
    // The constructor builds only the inputs; the signal's description reaches the provider list
    // here.
    GetProviderList().Update(std::span(&CreationInfo(), 1), nullptr);
}

void TSuperOutputFct::Reset()
{
    GetProviderList().Clear();
}

void TSuperOutputFct::TakeRFromL(ISuperOutputFct* other)
{
    auto* left = dynamic_cast<TSuperOutputFct*>(other);
    if (!left || left == this)
        return;
    // Differs from Assign in three ways: the label is turned into the right-hand one, the inputs
    // are renumbered instead of keeping the left function's ids, and the sources are moved to the
    // right subchannel.
    TakeRightLabel(*this, *left);
    FInputs.Clear();
    for (std::uint32_t index = 0; index < left->FInputs.Size(); ++index) {
        const auto* given = dynamic_cast<const TSOFSources*>(left->FInputs.GetByIndex(index));
        auto* input = dynamic_cast<TSOFSources*>(FInputs.Insert(END));
        if (!input || !given)
            break;
        (void)input->Assign(*given);
        FInputs.RecalcIDs(0);
        // Runs after the copy and on this function's own sources, so each starts from the left
        // function's signal before it is moved.
        for (std::uint32_t i = 0; i < input->Size(); ++i) {
            if (auto* source = dynamic_cast<TSOFSource*>(input->GetByIndex(i)))
                MoveToRightSubChannel(source->GetPropValue<TAudioID>(TSOFSource::SourceIDName));
        }
    }
}

}  // namespace Qvd_ns
