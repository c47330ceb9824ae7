// The listings over whole property sets: properties of one value class, the dump of a set and
// the properties that several objects have in common.

#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/TypeDescriptor.h>

#include <algorithm>

namespace Bo_ns {

using namespace Platform;

namespace {

// Hashes with the type code: two properties match when name and type code do.
constexpr std::uint32_t MatchHash = 1;

std::uint32_t HashOf(const TListObject& element)
{
    IQXMProperty* property = element.GetObject<IQXMProperty>();
    return property ? property->GetHash(MatchHash) : 0;
}

void SortByHash(TObjectsList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const TListObject& a, const TListObject& b) {
        return HashOf(a) < HashOf(b);
    });
}

IQXMPropertyManager* ManagerOf(const TListObject& element)
{
    return dynamic_cast<IQXMPropertyManager*>(element.GetEditObject());
}

// The elements of from whose hash the sorted list common has, in from's order; both sorted.
void Intersect(const TObjectsList& from, const TObjectsList& common, TObjectsList& into)
{
    auto a = from.begin();
    auto b = common.begin();
    while (a != from.end() && b != common.end()) {
        const std::uint32_t ha = HashOf(*a);
        const std::uint32_t hb = HashOf(*b);
        if (ha < hb) {
            ++a;
        } else if (hb < ha) {
            ++b;
        } else {
            into.Add(*a);
            ++a;
            ++b;
        }
    }
}

}  // namespace

std::uint32_t
ListPropertiesOfClass(IQXMPropertyManager* manager, TObjectsList& list, const TQXMClassID* classID)
{
    if (manager)
        manager->ListProperties(list, true, u"");
    if (classID) {
        for (auto element = list.begin(); element != list.end();) {
            IQXMProperty* property = element->GetObject<IQXMProperty>();
            const ttyp* type = property ? property->GetInfo().GetType() : nullptr;
            const IQXMClass* object = property ? property->GetCachedValue().AsObject() : nullptr;
            const TQXMClassInfo* info = object ? object->GetClassInfo() : nullptr;
            const bool other = !type || type->GetTypeCode() != VT_USERDEFINED
                               || (info && info->GetClassID() != classID);
            element = other ? list.Erase(element) : element + 1;
        }
    }
    return list.Count();
}

UString DumpPropertyManager(IQXMPropertyManager* manager, bool detailed)
{
    if (!manager)
        return u"!!! INVALID property manager!!!";
    if (!detailed)
        return manager->GetValuesText();
    TObjectsList list(u"DmpProps", nullptr);
    manager->ListProperties(list, true, u"");
    SortByHash(list);
    UString text = Format(u"HashOrderd properties(%u) all-hash(0x%08x): ", list.Count(),
                          manager->GetHash(MatchHash));
    for (const TListObject& element : list) {
        IQXMProperty* property = element.GetObject<IQXMProperty>();
        if (!property) {
            text += Format(u"%s(!!!! NO OBJECT !!!!)", element.GetCaption());
            continue;
        }
        UString value;
        (void)property->GetValueText(value, nullptr);
        text +=
            Format(u"%s(0x%08x/%s), ", element.GetCaption(), property->GetHash(MatchHash), value);
    }
    return text;
}

std::uint32_t IntersectProperties(const TObjectsList& objects, TObjectsList& out)
{
    if (objects.Empty())
        return 0;
    IQXMPropertyManager* first = ManagerOf(objects.Front());
    if (!first)
        return 0;
    if (objects.Count() == 1) {
        first->ListProperties(out, true, u"");
        return first->GetHash(MatchHash);
    }
    TObjectsList a(u"PropsI_A", nullptr);
    TObjectsList b(u"PropsI_B", nullptr);
    TObjectsList c(u"PropsI_C", nullptr);
    first->ListProperties(b, true, u"");
    SortByHash(b);
    TObjectsList* common = &b;
    TObjectsList* next = &c;
    for (std::uint32_t i = 1; i < objects.Count() && !common->Empty(); ++i) {
        IQXMPropertyManager* manager = ManagerOf(objects[i]);
        if (!manager)
            continue;
        manager->ListProperties(a, true, u"");
        SortByHash(a);
        Intersect(a, *common, *next);
        a.Clear();
        common->Clear();
        std::swap(common, next);
    }
    if (common->Empty())
        return 0;
    out.Clear();
    UString hashes;
    for (const TListObject& element : *common) {
        out.Add(element);
        hashes += Format(u"_%u", HashOf(element));
    }
    return Crc32Utf16Le(hashes);
}

}  // namespace Bo_ns
