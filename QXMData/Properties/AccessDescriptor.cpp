/*
 * Packs how a property is read and written into one byte, and keeps the accessor functions and
 * change callbacks that go with it. The constructors fix the access kinds and the accessors;
 * afterwards only the event texts can change. CallRead and CallWrite run the stored functions,
 * while the callbacks are merely held here for the property code to fetch through GetEvents and
 * call itself.
 */
#include "AccessDescriptor.h"

#include <QXMData/Properties/PropertyData.h>

namespace Bo_ns {

taccfct::taccfct()
    : Params(TQXMPropertyData(0))
{}

taccfct::taccfct(TFunction function, std::uintptr_t userData, const TQXMVarParam& params)
    : Function(function)
    , UserData(userData)
    , Params(params)
{}

// Each kind is cut to four bits so that neither spills into the other's nibble: read 2 with write
// 1 gives 0x12. No accessors are stored here, so even kind 2 leaves HasReadFunction and
// HasWriteFunction false.
tacc::tacc(std::uint8_t readKind,
           std::uint8_t writeKind,
           TPropertyChangeCallback changing,
           std::uintptr_t changingData,
           TPropertyChangeCallback changed,
           std::uintptr_t changedData)
    : FAccess(static_cast<std::uint8_t>((readKind & 0x0F) | (writeKind & 0x0F) << 4))
{
    SetEvents(changing, changingData, changed, changedData);
}

tacc::tacc(TPropertyChangeCallback changing,
           std::uintptr_t changingData,
           TPropertyChangeCallback changed,
           std::uintptr_t changedData)
    : tacc(takDirect, takDirect, changing, changingData, changed, changedData)
{}

tacc::tacc(taccfct::TFunction readFunction,
           std::uintptr_t readData,
           const TQXMVarParam& readParams,
           taccfct::TFunction writeFunction,
           std::uintptr_t writeData,
           const TQXMVarParam& writeParams,
           TPropertyChangeCallback changing,
           std::uintptr_t changingData,
           TPropertyChangeCallback changed,
           std::uintptr_t changedData)
    : FAccess(static_cast<std::uint8_t>((readFunction ? takFunction : takNone)
                                        | (writeFunction ? takFunction : takNone) << 4))
{
    if (readFunction) {
        // The position gives the role: index 0 is the reader and index 1 the writer. A writer is
        // therefore added only behind a reader; given alone it sets FAccess to 0x20 but is not
        // kept.
        FAccessors.emplace_back(readFunction, readData, readParams);
        if (writeFunction)
            FAccessors.emplace_back(writeFunction, writeData, writeParams);
    }
    SetEvents(changing, changingData, changed, changedData);
}

// The events are copied into a new object, so SetEventTexts on one descriptor leaves the other's
// texts alone.
tacc::tacc(const tacc& other)
    : FAccess(other.FAccess)
    , FEvents(other.FEvents ? std::make_unique<taccevents>(*other.FEvents) : nullptr)
    , FAccessors(other.FAccessors)
{}

tacc::~tacc() = default;

void tacc::SetEvents(TPropertyChangeCallback changing,
                     std::uintptr_t changingData,
                     TPropertyChangeCallback changed,
                     std::uintptr_t changedData)
{
    // FEvents stays null without callbacks. With just one of them the other pointer is null, so
    // users must test each before calling it.
    if (!changing && !changed)
        return;
    FEvents = std::make_unique<taccevents>();
    FEvents->Changing = changing;
    FEvents->ChangingData = changingData;
    FEvents->Changed = changed;
    FEvents->ChangedData = changedData;
}

void tacc::SetEventTexts(Platform::UStringView first,
                         Platform::UStringView second,
                         Platform::UStringView third)
{
    if (!FEvents)
        return;
    FEvents->Texts[0] = first;
    FEvents->Texts[1] = second;
    FEvents->Texts[2] = third;
}

bool tacc::HasReadFunction() const
{
    return !FAccessors.empty() && GetReadKind() == takFunction;
}

bool tacc::HasWriteFunction() const
{
    // One accessor is a reader alone, hence more than one is needed here.
    return FAccessors.size() > 1 && GetWriteKind() == takFunction;
}

bool tacc::CallRead(TQXMPropertyData& value) const
{
    if (!HasReadFunction() || !FAccessors[0].Function)
        return false;
    return FAccessors[0].Function(FAccessors[0].UserData, value, FAccessors[0].Params);
}

bool tacc::CallWrite(TQXMPropertyData& value) const
{
    if (!HasWriteFunction() || !FAccessors[1].Function)
        return false;
    return FAccessors[1].Function(FAccessors[1].UserData, value, FAccessors[1].Params);
}

bool tacc::operator==(const tacc& other) const
{
    if (GetReadKind() != other.GetReadKind())
        return false;
    if (FAccessors.empty() != other.FAccessors.empty())
        return false;
    if (HasReadFunction() != other.HasReadFunction()
        || HasWriteFunction() != other.HasWriteFunction())
        return false;
    // Params take no part, so accessors differing only in them count as the same.
    const auto same = [](const taccfct& a, const taccfct& b) {
        return a.Function == b.Function && a.UserData == b.UserData;
    };
    // Both sides agreed on HasReadFunction above, so index 0 exists in the other descriptor too.
    if (HasReadFunction() && !same(FAccessors[0], other.FAccessors[0]))
        return false;
    if (HasWriteFunction() && !same(FAccessors[1], other.FAccessors[1]))
        return false;
    return true;
}

}  // namespace Bo_ns
