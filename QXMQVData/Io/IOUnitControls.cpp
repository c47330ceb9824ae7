// The unit's roles and its keys, fader encoders and displays: a fader module shares what it
// has not made its own with its mixer's default unit of its type, whose controls are those
// of one strip.

#include "IOUnit.h"

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/VirtualMixer.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

constexpr char KeyCheckLocation[] = "TIOUnit::CanDeleteUnitKey";

// Deletes the element from the vector that lists it.
void DeleteElement(TQVObjectVec& vector, IBlockObject* element)
{
    // An element the vector doesn't list gives a negative index and is left alone; the cast to
    // unsigned happens only after that test.
    const std::int32_t index = vector.GetIndexOf(element);
    if (index >= 0)
        vector.Delete(static_cast<std::uint32_t>(index));
}

}  // namespace

// ---- Roles -------------------------------------------------------------------------------

bool TIOUnit::HasDefaultUnit() const
{
    // Tells the role only: the mixer may still have no default unit for the type, which
    // SharedDefaultUnit finds out.
    return !IsDefaultUnit() && GetUnitKind() == PanelClass;
}

// A unit of another kind is its own default. For a panel the result can be null, without a mixer
// or without a unit of the type, and FDefaultUnitId then keeps its former value.
TIOUnit* TIOUnit::GetDefaultUnit()
{
    if (GetUnitKind() != PanelClass)
        return this;
    IVirtualMixer* mixer = GetVirtualMixer();
    IIOUnit* found = mixer ? mixer->GetDefaultUnit(FTypeID) : nullptr;
    TIOUnit* unit = found ? found->AsIOUnitObject() : nullptr;
    if (unit)
        FDefaultUnitId = static_cast<std::uint16_t>(unit->GetID());
    return unit;
}

TIOUnit* TIOUnit::SharedDefaultUnit()
{
    TIOUnit* unit = HasDefaultUnit() ? GetDefaultUnit() : nullptr;
    // The callers pass their question on to the unit returned here. Were it this unit itself,
    // GetKey, GetDisplay and GetFaderEncoder would call themselves without end.
    return unit != this ? unit : nullptr;
}

// The count to divide is chosen by a member pointer, so keys, encoders and displays share the
// rule. 48 keys on 8 strips give 6. The callers use the result as a divisor and must test it for 0
// first.
std::uint32_t TIOUnit::PerStrip(std::uint32_t (IHWPartInfo::*count)() const)
{
    IHWPartInfo* part = GetPartInfo();
    const std::uint32_t strips = part ? part->GetStripCount() : 0;
    // A part without strips, or with fewer controls than strips, has none per strip.
    return strips == 0 ? 0 : (part->*count)() / strips;
}

// ---- Keys --------------------------------------------------------------------------------

TKey* TIOUnit::OwnKey(std::uint32_t number) const
{
    return dynamic_cast<TKey*>(Keys().GetByID(number));
}

TKey* TIOUnit::GetKey(std::uint32_t number)
{
    // Key numbers start at 1. A 0 would wrap in the subtraction below and, with 6 keys per strip,
    // come out as key 4.
    if (number == 0 || !GetVirtualMixer())
        return nullptr;
    if (IsDefaultUnit()) {
        const std::uint32_t perStrip = PerStrip(&IHWPartInfo::GetKeyCount);
        // Folds a number of the whole module to one strip: with 6 keys per strip, 8 becomes 2 and
        // 6 stays 6. Shifting by one around the remainder keeps the result within 1 to 6.
        return perStrip == 0 ? nullptr : OwnKey((number - 1) % perStrip + 1);
    }
    if (TKey* own = OwnKey(number))
        return own;
    // The number goes on unfolded, as the default unit folds it itself.
    TIOUnit* defaultUnit = SharedDefaultUnit();
    return defaultUnit ? defaultUnit->GetKey(number) : nullptr;
}

TKey* TIOUnit::GetKeyByIndex(std::uint32_t index)
{
    IHWPartInfo* part = GetPartInfo();
    // The index is a position in the unit's own list, not a key number, and a shared key is not
    // found this way.
    if (!GetVirtualMixer() || !part || index >= part->GetKeyCount())
        return nullptr;
    return dynamic_cast<TKey*>(Keys().GetByIndex(index));
}

// Counts only the keys held here: a unit that shares them all gives 0, although ListKeys finds
// keys for it.
std::int32_t TIOUnit::GetKeyCount()
{
    return static_cast<std::int32_t>(Keys().Size());
}

bool TIOUnit::HasKey(const IKey* key) const
{
    return key && FindKeyElement(key) != nullptr;
}

// Gives the key already there or makes one. Without force, a default unit folds the number and a
// unit with the default role hands the request to its default unit. With force, the number is
// taken as it stands and the key is made in this very unit.
TKey* TIOUnit::InsertUnitKey(std::uint32_t number, bool force)
{
    if (number == 0 || !GetVirtualMixer())
        return nullptr;
    if (IsDefaultUnit() && !force) {
        const std::uint32_t perStrip = PerStrip(&IHWPartInfo::GetKeyCount);
        if (perStrip == 0)
            return nullptr;
        number = (number - 1) % perStrip + 1;
    } else {
        if (TKey* own = OwnKey(number))
            return own;
        if (HasDefaultUnit() && !force) {
            TIOUnit* defaultUnit = SharedDefaultUnit();
            // Without a default unit there is no key at all: the unit makes none of its own
            // unasked, as that would be an independent key.
            return defaultUnit ? defaultUnit->InsertUnitKey(number, false) : nullptr;
        }
    }
    // Needed for the folded number, which has not been looked up yet: numbers 2 and 8 must not
    // make two keys with the ID 2.
    if (TKey* own = OwnKey(number))
        return own;
    RecordUndo(&Keys(), u"Insert UnitKey");
    auto* key = dynamic_cast<TKey*>(Keys().Insert(END));
    if (key)
        (void)key->SetID(number, 0);
    return key;
}

bool TIOUnit::CanDeleteUnitKey(const IKey* key)
{
    if (!GetVirtualMixer() || !key)
        return false;
    const auto* element = dynamic_cast<const IBlockObject*>(key);
    if (!IBlockObject::IsBlockObject(element, KeyCheckLocation))
        return false;
    // An independent key goes only by DeleteIndependentUnitKey.
    if (HasKey(key) && HasDefaultUnit())
        return false;
    const auto* blank = dynamic_cast<const TKey*>(key);
    // A key with settings stays; only a blank one may go.
    return blank && blank->IsBlank();
}

// A deleted key shows in the reference set to null. A refused one leaves it as it was, and the
// result is 0 in both cases.
std::int32_t TIOUnit::DeleteUnitKey(IKey*& key)
{
    if (!CanDeleteUnitKey(key))
        return 0;
    if (IBlockObject* own = FindKeyElement(key)) {
        RecordUndo(&Keys(), u"Delete UnitKey");
        DeleteElement(Keys(), own);
        key = nullptr;
        return 0;
    }
    // The key is not this unit's, so it is sought in the default unit. Deleting it there takes it
    // from the other units that share it too.
    TIOUnit* defaultUnit = SharedDefaultUnit();
    IBlockObject* shared = defaultUnit ? defaultUnit->FindKeyElement(key) : nullptr;
    if (!shared)
        return 0;
    defaultUnit->RecordUndo(&defaultUnit->Keys(), u"Delete DefaultUnitKey");
    DeleteElement(defaultUnit->Keys(), shared);
    key = nullptr;
    return 0;
}

bool TIOUnit::InsertIndependentUnitKey(std::uint32_t number)
{
    if (number == 0 || !GetVirtualMixer() || OwnKey(number))
        return false;
    TIOUnit* defaultUnit = SharedDefaultUnit();
    if (!defaultUnit)
        return false;
    RecordUndo(&Keys(), u"Insert independent UnitKey");
    // A default unit folds the number for the model, so with 6 keys per strip number 8 is copied
    // from key 2. The own key still gets the number 8.
    TKey* model = defaultUnit->GetKey(number);
    auto* key = dynamic_cast<TKey*>(Keys().Insert(END));
    if (!key)
        return false;
    // Without a key of the default unit the own key keeps its blank defaults.
    if (model)
        (void)key->AssignFrom(*model);
    (void)key->SetID(number, 0);
    return true;
}

// Deletes the key even when it has settings, unlike DeleteUnitKey. GetKey then gives the shared
// key again.
bool TIOUnit::DeleteIndependentUnitKey(std::uint32_t number)
{
    if (!GetVirtualMixer() || IsDefaultUnit())
        return false;
    TKey* own = OwnKey(number);
    if (!own)
        return false;
    RecordUndo(&Keys(), u"Delete independent UnitKey");
    DeleteElement(Keys(), own);
    return true;
}

bool TIOUnit::DeleteIndependentKey(IKey*& key)
{
    if (!IsIndependentKey(key) || !DeleteIndependentUnitKey(key->GetNumber()))
        return false;
    key = nullptr;
    return true;
}

bool TIOUnit::IsKeyFunctionAllowed(std::uint32_t number, std::uint16_t functionID)
{
    if (number == 0)
        return false;
    if (functionID == 0)
        return true;
    // The key itself must be asked, so one may be made for the question, here or in the default
    // unit.
    TKey* key = InsertUnitKey(number, false);
    if (!key)
        return false;
    const bool allowed = key->CanAssignFunction(functionID);
    // DeleteUnitKey sets the pointer it is given to null and removes the key only if it is blank
    // and not independent. The answer is therefore taken before it.
    IKey* made = key;
    (void)DeleteUnitKey(made);
    return allowed;
}

std::uint32_t TIOUnit::ListKeys(std::vector<TKey*>& keys)
{
    IHWPartInfo* part = GetPartInfo();
    const std::uint32_t count = part && GetVirtualMixer() ? part->GetKeyCount() : 0;
    std::vector<TKey*> found;
    for (std::uint32_t number = 1; number <= count; ++number) {
        if (TKey* key = GetKey(number))
            found.push_back(key);
    }
    // Shared keys carry the default unit's strip numbers, so one key can be listed several times:
    // with 6 per strip, numbers 2 and 8 both give key 2. Sorting puts such repeats side by side.
    std::stable_sort(found.begin(), found.end(),
                     [](const TKey* a, const TKey* b) { return a->GetID() < b->GetID(); });
    // Appended to what the caller's list already holds; the result counts only the new entries.
    keys.insert(keys.end(), found.begin(), found.end());
    return static_cast<std::uint32_t>(found.size());
}

IKey* TIOUnit::GetKeyByNumber(std::uint32_t number)
{
    return GetKey(number);
}

IKey* TIOUnit::GetKeyAt(std::int32_t index)
{
    // A negative index would become a huge one in the cast.
    return index < 0 ? nullptr : GetKeyByIndex(static_cast<std::uint32_t>(index));
}

IKey* TIOUnit::InsertKey(std::uint32_t number, bool force)
{
    return InsertUnitKey(number, force);
}

bool TIOUnit::DeleteKey(IKey*& key)
{
    (void)DeleteUnitKey(key);
    return false;
}

// ---- Fader encoders ----------------------------------------------------------------------

bool TIOUnit::HasFaderEncoder(std::uint32_t number) const
{
    return FFaderEncoders.GetByID(number) != nullptr;
}

IFaderEncoder* TIOUnit::GetFaderEncoder(std::uint32_t number)
{
    if (IsDefaultUnit()) {
        IBaseDevice* device = GetDevice();
        const std::uint32_t perStrip = PerStrip(&IHWPartInfo::GetEncoderCount);
        if (!device || perStrip == 0)
            return nullptr;
        const auto bus = GetPropValue<std::uint32_t>(u"FEBInternal", false);
        // A bus of 0 means encoder 0 for each number. Otherwise the number is folded without the
        // shift used for keys: with 2 encoders per strip and bus 5, number 3 gives 1 + 5 = 6.
        return device->GetFaderEncoder(
            bus == 0 ? 0 : static_cast<std::int32_t>(number % perStrip + bus));
    }
    if (auto* own = dynamic_cast<IFaderEncoder*>(FFaderEncoders.GetByID(number)))
        return own;
    TIOUnit* defaultUnit = SharedDefaultUnit();
    return defaultUnit ? defaultUnit->GetFaderEncoder(number) : nullptr;
}

bool TIOUnit::InsertIndependentFaderEncoder(std::uint32_t number)
{
    if (HasFaderEncoder(number) || !SharedDefaultUnit())
        return false;
    // The model is found by the unit's bus property, not by the number asked for, and before the
    // insertion, so that the new encoder can't be its own model.
    IFaderEncoder* model = GetFaderEncoder(GetPropValue<std::uint32_t>(u"FaderEncoderBus", false));
    RecordUndo(&FFaderEncoders, u"Insert independ. Faderencoder");
    auto* encoder = dynamic_cast<TQVObject*>(FFaderEncoders.Insert(END));
    if (!encoder)
        return false;
    if (auto* source = model ? dynamic_cast<IQVObject*>(model->AsBO()) : nullptr)
        (void)encoder->CopyFrom(*source, nullptr);
    (void)encoder->SetID(number, 0);
    return true;
}

bool TIOUnit::DeleteIndependentFaderEncoder(std::uint32_t number)
{
    IBlockObject* own = FFaderEncoders.GetByID(number);
    // An own encoder goes only if there is a default unit to answer for it afterwards.
    if (!own || !SharedDefaultUnit())
        return false;
    RecordUndo(&FFaderEncoders, u"Delete independ. Faderencoder");
    DeleteElement(FFaderEncoders, own);
    return true;
}

// ---- Displays ----------------------------------------------------------------------------

bool TIOUnit::HasDisplay(const IBlockObject* display) const
{
    // The same object, not only the same number: the default unit's displays have numbers
    // of their own.
    return display && FDisplays.GetIndexOf(display) >= 0;
}

IBlockObject* TIOUnit::GetDisplay(std::uint32_t number)
{
    if (IsDefaultUnit()) {
        const std::uint32_t perStrip = PerStrip(&IHWPartInfo::GetDisplayCount);
        // Display numbers fold to 0 up to one less than the count per strip: with 2 per strip,
        // number 5 gives display 1.
        return perStrip == 0 ? nullptr : FDisplays.GetByID(number % perStrip);
    }
    if (IBlockObject* own = FDisplays.GetByID(number))
        return own;
    TIOUnit* defaultUnit = SharedDefaultUnit();
    return defaultUnit ? defaultUnit->GetDisplay(number) : nullptr;
}

bool TIOUnit::MakeDisplayIndependent(IBlockObject*& display, std::uint32_t number)
{
    if (!display || HasDisplay(display) || !SharedDefaultUnit())
        return false;
    RecordUndo(&FDisplays, u"Make Display independent");
    IBlockObject* copy = FDisplays.Insert(END);
    if (!copy)
        return false;
    copy->CopyFrom(display, nullptr);
    (void)copy->SetID(number, 0);
    // The caller goes on with the copy; the default unit's display stays as it is for the units
    // that share it.
    display = copy;
    return true;
}

bool TIOUnit::MakeDisplayDefault(IBlockObject*& display)
{
    // A null display or one of another unit fails here, as HasDisplay accepts only an object in
    // the own list.
    TIOUnit* defaultUnit = HasDisplay(display) ? SharedDefaultUnit() : nullptr;
    if (!defaultUnit)
        return false;
    RecordUndo(&FDisplays, u"Make Display default");
    // Read before the deletion, after which the display can't be asked any more.
    const std::uint32_t number = display->GetID();
    DeleteElement(FDisplays, display);
    // Replaces the pointer to the deleted display, with null if the default unit has none for the
    // number.
    display = defaultUnit->GetDisplay(number);
    return true;
}

}  // namespace Qvd_ns
