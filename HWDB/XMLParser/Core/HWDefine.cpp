#include "HWDefine.h"

#include <HWDB/XMLParser/Core/NameHash.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>

namespace Hwinfo_ns {

THWDefine::THWDefine(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FValName(this)
{}

THWDefine::~THWDefine() = default;

Platform::UString THWDefine::GetName() const
{
    return Platform::Format(u"%s: %d", GetValName(), static_cast<std::int32_t>(FValue));
}

void THWDefine::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOAttributeNames(filter);
    const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
    (void)filter->DoIO(u"ValName", static_cast<Bo_ns::IBlockValue&>(FValName), nullptr);
    unsigned int value = FValue;
    (void)filter->DoIO(u"Value", value);
    FValue = value;
    // A key type's measures follow its value; a definition without them ends here.
    if (HasAttributeProperties())
        (void)filter->DoIOPropertyList(*this);
}

bool THWDefine::IsInNamespace(Platform::UStringView nameSpace) const
{
    return IsInUpperNamespace(Platform::UpperCase(nameSpace));
}

bool THWDefine::IsInUpperNamespace(Platform::UStringView upperNamespace) const
{
    const Platform::UStringView name = GetValName();
    const std::size_t length = upperNamespace.size();
    if (length != 0) {
        // The whole namespace and a dot begin the name: a namespace may hold dots of its own
        // (a class's "<class>.SupportedColors"). Most defines of a walk differ in the first
        // unit.
        return name.size() > length && name[length] == u'.'
               && name.substr(0, length) == upperNamespace;
    }
    // Upper-casing never empties a text: an empty upper-cased namespace was empty, which
    // holds the names without a dot and those that begin with one.
    const std::size_t dot = name.find(u'.');
    return dot == Platform::UStringView::npos || dot == 0;
}

void THWDefine::SetValName(Platform::UStringView name)
{
    const Platform::UString key = NameKey(name);
    (void)FValName.SetText(key);
    (void)SetID(HashName(key), 0);
}

}  // namespace Hwinfo_ns
