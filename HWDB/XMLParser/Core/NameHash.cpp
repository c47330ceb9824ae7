/*
 * Reduces names to keys and hashes the keys, so "$Foo", "foo" and "$$FOO" all become "FOO" and
 * share one id. A name made only of "$" gives the empty key.
 */
#include "NameHash.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Hwinfo_ns {

Platform::UStringView WithoutDollars(Platform::UStringView name)
{
    const std::size_t first = name.find_first_not_of(u'$');
    return first == Platform::UStringView::npos ? Platform::UStringView() : name.substr(first);
}

Platform::UString NameKey(Platform::UStringView name)
{
    return Platform::UpperCase(WithoutDollars(name));
}

std::uint32_t HashName(Platform::UStringView name)
{
    return Platform::Crc32Utf16Le(NameKey(name));
}

std::uint32_t StringHash(Bo_ns::IHWInfoDB* database, Platform::UStringView name)
{
    return database ? database->GetStringHash(name) : HashName(name);
}

}  // namespace Hwinfo_ns
