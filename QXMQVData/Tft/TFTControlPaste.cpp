/*
 * Keeps a control's ID, address ranges and place distinct when it is pasted, converted from older
 * data or removed. AssignFromEditObject copies the source whole and then replaces what two
 * controls must not share. AssignButton takes over the key that the view carries for older data,
 * and ReleaseIDs gives up the key or encoder together with the ID. RemoveEncoders and
 * RestoreEncoders touch the encoder alone.
 */
#include "TFTControl.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t PasteOffset = 2;

/// The list of keys the view carries from data older than 7.99.
TBOBaseVector* ViewKeysOf(ITFTView* view)
{
    IKeyCarrier* carrier = view ? view->AsKeyCarrier() : nullptr;
    // The result is null without a view, a carrier or a matching vector, so callers test it before
    // use.
    return dynamic_cast<TBOBaseVector*>(carrier ? carrier->GetKeyVec() : nullptr);
}

/// One axis of a pasted copy: the offset forward, or back where the copy would reach the
/// view's edge.
std::int32_t PastedPlace(std::int32_t place, std::int32_t size, std::int32_t viewSize)
{
    // With a view size of 64 and a control size of 20, place 30 moves to 32. Place 42 would end
    // exactly at 64, so it moves back to 40.
    return place + PasteOffset + size < viewSize ? place + PasteOffset : place - PasteOffset;
}

}  // namespace

bool TTFTControl::AssignFromEditObject(const IQXMEditObject& source)
{
    auto* other = dynamic_cast<TTFTControl*>(const_cast<IQXMEditObject*>(&source));
    // Assigning a control to itself succeeds without touching it; a source of another class fails.
    if (!other || other == this)
        return other != nullptr;
    // Both IDs are read before CopyFrom, which can replace this control's ID with the source's.
    const std::uint32_t sourceID = other->GetID();
    const std::uint32_t ownID = GetID();
    (void)CopyFrom(*other, nullptr);
    // The copy keeps its own place in its vector.
    if (GetID() != ownID)
        (void)SetID(ownID, sidQuiet);
    ITFTView* view = GetView();
    // Within one view the copy is shifted so that it does not hide the original. In another view
    // it keeps the copied position, and it takes the source's ID if no control there has it.
    if (view && view == other->GetView()) {
        const TTFTPoint position = GetPosition();
        const TTFTSize size = GetSize();
        (void)SetPosition(PastedPlace(position.X, size.Width, view->GetWidth()),
                          PastedPlace(position.Y, size.Height, view->GetHeight()));
    } else if (view && !view->GetControl(sourceID)) {
        (void)FIDProvider->SetID(sourceID);
    }
    // Runs after the copy, so GetElemType already gives the source's type and the right kind of
    // range is made unique.
    DeduplicateRanges();
    LocalizeIDs();
    (void)FixData(nullptr);
    return true;
}

void TTFTControl::DeduplicateRanges()
{
    const std::uint32_t type = GetElemType();
    if (type == TypeButton) {
        if (ILogicProviderID* range = FindLogicProvider())
            (void)range->Deduplicate();
        return;
    }
    if (type != TypeUpDown)
        return;
    // Only a fresh range has no encoder yet; a range kept would share the original's.
    IPotProviderID* range = FindPotProvider();
    if (range && range->Deduplicate())
        (void)range->GetOrCreateEncoder(u"UpDown", false);
}

void TTFTControl::AssignButton(std::uint16_t base)
{
    if ((GetElemType() & 0xFF) != TypeButton)
        return;
    const std::int32_t number = Number(u"ButtonID", 0);
    TBOBaseVector* keys = ViewKeysOf(GetView());
    auto* viewKey =
        dynamic_cast<TKey*>(keys ? keys->GetByID(static_cast<std::uint32_t>(number)) : nullptr);
    ILogicProviderID* range = FindLogicProvider();
    if (viewKey) {
        if (auto* key = dynamic_cast<TKey*>(GetKey()))
            (void)key->CopyFrom(*viewKey, nullptr);
        if (ViewTypeValue() == 1) {
            // The view key's range goes to base 0 before the button's own range is placed, so that
            // the two do not claim the same address.
            if (viewKey->HasProperty(u"KeyProviderID", false))
                if (auto* keyRange = viewKey->GetPropValue<TLogicProviderID>(u"KeyProviderID"))
                    keyRange->SetBaseAddr(0, false, false);
            if (range) {
                // ButtonID counts from 1 here: base 100 and ButtonID 3 give address 102.
                range->SetBaseAddr(static_cast<std::uint16_t>(base + number - 1), false, false);
                (void)range->SetCount(1, false, false);
            }
        }
    } else if (range) {
        // Without its old key the button takes a fresh range of its own.
        (void)range->SetCount(0, true, false);
        (void)range->SetCount(1, true, false);
    }
    (void)WriteWord(u"PFaderSel", NoFaderSelection);
}

void TTFTControl::AssignNewID()
{
    FIDProvider->AllocateID();
}

void TTFTControl::ReleaseIDs()
{
    const std::uint32_t type = GetElemType();
    if (type == TypeButton) {
        TBOBaseVector* keys = ViewKeysOf(GetView());
        const auto number = static_cast<std::uint32_t>(Number(u"ButtonID", 0));
        // A view without a key list, or a list without this number, has nothing to delete.
        if (IBlockObject* key = keys ? keys->GetByID(number) : nullptr)
            keys->DeleteElem(key);
    } else if (type == TypeUpDown) {
        RemoveEncoders();
    }
    // Applies to each element type, after the key or encoder that belonged to the control is gone.
    FIDProvider->Release();
}

void TTFTControl::RemoveEncoders()
{
    if (IPotProviderID* range = FindPotProvider())
        (void)range->DeleteEncoder();
}

void TTFTControl::RestoreEncoders()
{
    // Counterpart of RemoveEncoders: the encoder is requested again with the control's current
    // label.
    if (IPotProviderID* range = FindPotProvider())
        (void)range->GetOrCreateEncoder(GetLabel(), false);
}

}  // namespace Qvd_ns
