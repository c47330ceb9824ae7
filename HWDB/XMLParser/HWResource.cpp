#include "HWResource.h"

#include "NameHash.h"

#include <QXMData/Expressions/HWInfoDB.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* ResourceProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        {u"Name", &Bo_ns::ttypString127(), &Bo_ns::tstorProperty(), &Bo_ns::taccReadWrite(),
         &Bo_ns::tpresDefault()},
        {u"Value", &Bo_ns::ttypInt32(), &Bo_ns::tstorProperty(), &Bo_ns::taccReadWrite(),
         &Bo_ns::tpresDefault()},
        {u"Units", &Bo_ns::ttypString127(), &Bo_ns::tstorProperty(), &Bo_ns::taccReadWrite(),
         &Bo_ns::tpresDefault()},
        {u"Condition", &Bo_ns::ttypString4096(), &Bo_ns::tstorProperty(), &Bo_ns::taccReadWrite(),
         &Bo_ns::tpresDefault()},
        {u"Description", &Bo_ns::ttypString127(), &Bo_ns::tstorProperty(), &Bo_ns::taccReadWrite(),
         &Bo_ns::tpresDefault()},
        {u"Hash", &Bo_ns::ttypInt32(), &Bo_ns::tstorProperty(), &Bo_ns::taccReadWrite(),
         &Bo_ns::tpresDefault()},
    };
    return table;
}

}  // namespace

THWResource::THWResource(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    AddProperties(ResourceProperties(), 6, FixedGroupName);
}

THWResource::~THWResource() = default;

Platform::UString THWResource::GetName() const
{
    // The property manager's readers take its lock, which reading does not change.
    return const_cast<THWResource*>(this)->GetPropertyText(u"Name", nullptr, u"");
}

void THWResource::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

void THWResource::BeforeIO(Bo_ns::TBlockFilter& filter)
{
    if (filter.GetIOState() == Bo_ns::ioWrite)
        (void)GetHash();
}

std::uint32_t THWResource::GetHash()
{
    const auto stored = GetPropValue<unsigned int>(u"Hash", false);
    if (stored != 0)
        return stored;
    const Platform::UString name = GetPropertyText(u"Name", nullptr, u"");
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    const std::uint32_t hash = database ? database->GetStringHash(name) : HashName(name);
    (void)SetPropValue(u"Hash", static_cast<int>(hash));
    return hash;
}

}  // namespace Hwinfo_ns
