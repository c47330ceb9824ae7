/*
 * Holds one text and stores it as the value "String"; GetName answers the same text, so name, text
 * and stored form cannot differ.
 */
#include "HWStringInfo.h"

#include <QXMData/Filters/BlockFilter.h>

namespace Hwinfo_ns {

THWStringInfo::THWStringInfo(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FText(this)
{}

THWStringInfo::~THWStringInfo() = default;

Platform::UString THWStringInfo::GetName() const
{
    return GetText();
}

void THWStringInfo::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    (void)filter->DoIO(u"String", static_cast<Bo_ns::IBlockValue&>(FText), nullptr);
}

}  // namespace Hwinfo_ns
