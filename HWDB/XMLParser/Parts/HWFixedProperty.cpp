/*
 * Describes the fixed properties of a class once and gives them to each object from that shared
 * description. Own, Text, Field and Value collect descriptions through Add, which keeps the counts
 * and the longest run without an Own up to date. AddTo checks the object's arrays against those
 * counts, points value and text storages at their words and slots, then adds the properties before
 * the run, the run itself and those behind it. Finish describing before the first AddTo, which
 * tests the run once and keeps the answer. The free functions add single properties, build bit
 * field types and read numbers.
 */
#include "HWFixedProperty.h"

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Base/VarType.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/MProperty.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

namespace Hwinfo_ns {

void AddFixedProperty(Bo_ns::TQXMPropertyManager& object,
                      Platform::UStringView name,
                      const Bo_ns::ttyp& type,
                      const Bo_ns::tstor& storage)
{
    // The standard access and presentation are never changed: sharing them saves two copies
    // for each of the many fixed properties an import makes.
    Bo_ns::TQXMPropertyInfoTypesEx info(name, type, storage, &Bo_ns::taccReadWrite(),
                                        &Bo_ns::tpresDefault());
    (void)object.AddProperty(info, Bo_ns::TQXMPropertyManager::FixedGroupName);
}

void AddFixedProperty(Bo_ns::TQXMPropertyManager& object,
                      Platform::UStringView name,
                      const Bo_ns::ttyp& type,
                      const Bo_ns::tstor& storage,
                      const Bo_ns::tacc& access)
{
    Bo_ns::TQXMPropertyInfoTypesEx info(name, type, storage, access, Bo_ns::tpresDefault());
    (void)object.AddProperty(info, Bo_ns::TQXMPropertyManager::FixedGroupName);
}

// Written out because std::atomic has no copy constructor. The copy takes over the answer about
// the run, or -1 if no object has asked for it yet.
TFixedPropertyShapes::TFixedPropertyShapes(const TFixedPropertyShapes& other)
    : FInfos(other.FInfos)
    , FPlaces(other.FPlaces)
    , FIndexed(other.FIndexed)
    , FCounts(other.FCounts)
    , FRunPlain(other.FRunPlain.load(std::memory_order_relaxed))
{}

TFixedPropertyShapes& TFixedPropertyShapes::Own(Platform::UStringView name, Bo_ns::ttyp& type)
{
    Add(FixedProperty(name, type), TPlace::Own);
    return *this;
}

TFixedPropertyShapes& TFixedPropertyShapes::Text(Platform::UStringView name, Bo_ns::ttyp& type)
{
    Add(FixedProperty(name, type), TPlace::Text);
    return *this;
}

TFixedPropertyShapes& TFixedPropertyShapes::Field(Platform::UStringView name, Bo_ns::ttyp& type)
{
    // The storage stays null here because a field lies at a different place in each object; AddTo
    // supplies the object's own storage when it makes the property.
    Add(Bo_ns::TQXMPropertyInfoTypesEx(name, &type, nullptr, &Bo_ns::taccReadWrite(),
                                       &Bo_ns::tpresDefault()),
        TPlace::Field);
    return *this;
}

TFixedPropertyShapes& TFixedPropertyShapes::Value(Platform::UStringView name, Bo_ns::ttyp& type)
{
    Add(FixedProperty(name, type), TPlace::Value);
    return *this;
}

TFixedPropertyShapes& TFixedPropertyShapes::Indexed()
{
    // Only AddTo reads this flag, so the call may stand anywhere in the chain of descriptions.
    FIndexed = true;
    return *this;
}

void TFixedPropertyShapes::Add(Bo_ns::TQXMPropertyInfoTypesEx info, TPlace place)
{
    // Both vectors grow together, so one position names a description and its place.
    FInfos.push_back(std::move(info));
    FPlaces.push_back(place);
    // What every object's AddTo would find again: the counts and the longest run of fields,
    // values and texts (the last of equal ones), which this description may end or extend.
    TCounts& counts = FCounts;
    counts.Storages += place != TPlace::Own ? 1 : 0;
    counts.Values += place == TPlace::Value ? 1 : 0;
    counts.Texts += place == TPlace::Text ? 1 : 0;
    const std::size_t end = FPlaces.size();
    // An Own has no storage and cannot be part of a run; the next run can start only behind it.
    if (place == TPlace::Own) {
        counts.OpenRun = end;
        return;
    }
    // For Own, Field, Value, Own, Text, Text the run is first 1 to 3, then 4 to 6: the second
    // stretch reaches the same length of 2, and the comparison with >= lets the later one win.
    if (end - counts.OpenRun >= counts.RunEnd - counts.RunBegin) {
        counts.RunBegin = counts.OpenRun;
        counts.RunEnd = end;
        // Checked anew over the whole run, since it has either gained a name or moved to another
        // stretch.
        counts.RunUnique = Bo_ns::NamesDiffer(
            std::span(FInfos).subspan(counts.RunBegin, counts.RunEnd - counts.RunBegin));
    }
}

std::size_t TFixedPropertyShapes::StorageCount() const
{
    return FCounts.Storages;
}

std::size_t TFixedPropertyShapes::ValueCount() const
{
    return FCounts.Values;
}

std::size_t TFixedPropertyShapes::TextCount() const
{
    return FCounts.Texts;
}

void TFixedPropertyShapes::AddTo(Bo_ns::TQXMPropertyManager& object,
                                 std::span<Bo_ns::tstor> storageSpan,
                                 std::span<std::uint64_t> wordSpan,
                                 std::span<Bo_ns::TFieldText> textSpan) const
{
    // The code below walks the spans by raw pointer and relies on these counts. The test comes
    // before the first change, so a throw leaves the object as it was.
    if (storageSpan.size() != StorageCount() || wordSpan.size() != ValueCount()
        || textSpan.size() != TextCount())
        throw std::logic_error("fixed properties: storages, value words and texts do not match");
    Bo_ns::tstor* storages = storageSpan.data();
    std::uint64_t* words = wordSpan.data();
    Bo_ns::TFieldText* texts = textSpan.data();
    // The longest run of fields and values (the last of equal ones) waits for its property
    // objects.
    const std::size_t count = FInfos.size();
    // Without a run both bounds equal count: the loop before the run then adds everything and the
    // loop behind it nothing.
    const std::size_t runBegin = FCounts.RunEnd > 0 ? FCounts.RunBegin : count;
    const std::size_t runEnd = FCounts.RunEnd > 0 ? FCounts.RunEnd : count;
    // The values' storages are their words, the texts' their slots.
    Bo_ns::tstor* storage = storages;
    // An Own has no entry in storages, so storage moves apart from i: for Own, Field, Value the
    // field has storages[0] and the value storages[1]. Field entries stay as the caller filled
    // them.
    for (std::size_t i = 0; i < count; ++i) {
        if (FPlaces[i] == TPlace::Value)
            *storage = Bo_ns::tstor(words++);
        if (FPlaces[i] == TPlace::Text)
            *storage = Bo_ns::tstor::Text(texts++);
        if (FPlaces[i] != TPlace::Own)
            ++storage;
    }
    // Room is asked only for what is added one by one: with 2 properties present, 6 descriptions
    // and a run of 4, that is 4.
    object.ReserveProperties(object.GetProperties().size() + count - (runEnd - runBegin));
    // Moves storages past the entry of each description that has one. Calls must therefore follow
    // the order of i, or later fields would get the storage of another.
    const auto add = [&](std::size_t i, bool behind) {
        Bo_ns::IQXMProperty* property = nullptr;
        if (FPlaces[i] == TPlace::Field) {
            Bo_ns::TQXMPropertyInfoTypesEx made(FInfos[i], storages++);
            property = behind
                           ? object.AddBehindFixedFields(made)
                           : object.AddProperty(made, Bo_ns::TQXMPropertyManager::FixedGroupName);
        } else {
            // A value or text not waiting is held by its property, which starts from the
            // default as the word or slot would.
            if (FPlaces[i] == TPlace::Value || FPlaces[i] == TPlace::Text)
                ++storages;
            Bo_ns::TQXMPropertyInfoTypesEx made(FInfos[i]);
            property = behind
                           ? object.AddBehindFixedFields(made)
                           : object.AddProperty(made, Bo_ns::TQXMPropertyManager::FixedGroupName);
        }
        // The index is the position i, so a property that came back null does not shift the
        // indexes of those after it.
        if (property && FIndexed)
            property->SetIndex(static_cast<std::uint16_t>(i));
    };
    for (std::size_t i = 0; i < runBegin; ++i)
        add(i, false);
    const std::span<const Bo_ns::TQXMPropertyInfoTypesEx> run =
        std::span(FInfos).subspan(runBegin, runEnd - runBegin);
    // Threads that meet -1 together each do the test and store its result; the number guards no
    // other data, so relaxed order is enough.
    int plain = FRunPlain.load(std::memory_order_relaxed);
    if (plain < 0) {
        plain = 1;
        // The run holds no Own and storages now stands at its first entry, so run[i] and
        // storages[i] belong together. An empty run counts as plain.
        for (std::size_t i = 0; i < run.size() && plain == 1; ++i)
            plain = Bo_ns::TQXMMProperty::IsPlainField(run[i], storages[i]) ? 1 : 0;
        FRunPlain.store(plain, std::memory_order_relaxed);
    }
    object.AddFixedFields(run, storages,
                          FIndexed && runBegin < runEnd ? static_cast<std::uint16_t>(runBegin)
                                                        : std::uint16_t{0xFFFF},
                          plain == 1, FCounts.RunUnique);
    // Steps over the run's entries, so that the first field behind it finds its own storage.
    storages += runEnd - runBegin;
    for (std::size_t i = runEnd; i < count; ++i)
        add(i, true);
}

Bo_ns::ttyp UnsignedFieldType8(unsigned char maximum)
{
    // The casts give the numbers the width that VT_UI1 names. A 3-bit field passes 7 and takes 0
    // to 7.
    return Bo_ns::ttyp(Platform::VT_UI1, static_cast<unsigned char>(0),
                       static_cast<unsigned char>(0), maximum);
}

Bo_ns::ttyp UnsignedFieldType16(unsigned short maximum)
{
    // The same with the width of VT_UI2: a 10-bit field passes 1023.
    return Bo_ns::ttyp(Platform::VT_UI2, static_cast<unsigned short>(0),
                       static_cast<unsigned short>(0), maximum);
}

std::uint32_t FixedUInt(const Bo_ns::TQXMPropertyManager& object, Platform::UStringView name)
{
    return const_cast<Bo_ns::TQXMPropertyManager&>(object).GetPropValue<unsigned int>(name, false);
}

std::int32_t FixedInt(const Bo_ns::TQXMPropertyManager& object, Platform::UStringView name)
{
    // Read as a signed number, so this is the reader for properties that can be negative.
    return const_cast<Bo_ns::TQXMPropertyManager&>(object).GetPropValue<int>(name, false);
}

}  // namespace Hwinfo_ns
