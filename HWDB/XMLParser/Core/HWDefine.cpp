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
    const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
    (void)filter->DoIO(u"ValName", static_cast<Bo_ns::IBlockValue&>(FValName), nullptr);
    unsigned int value = FValue;
    (void)filter->DoIO(u"Value", value);
    FValue = value;
}

bool THWDefine::IsInNamespace(Platform::UStringView nameSpace) const
{
    const Platform::UStringView name = GetValName();
    const std::size_t dot = name.find(u'.');
    if (dot == Platform::UStringView::npos)
        return nameSpace.empty();
    return name.substr(0, dot) == Platform::UpperCase(nameSpace);
}

void THWDefine::SetValName(Platform::UStringView name)
{
    const Platform::UString key = NameKey(name);
    (void)FValName.SetText(key);
    (void)SetID(HashName(key), 0);
}

}  // namespace Hwinfo_ns
