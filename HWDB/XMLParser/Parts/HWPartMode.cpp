#include "HWPartMode.h"

#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Base/VarType.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/TypeDescriptor.h>

#include <limits>

namespace Hwinfo_ns {

namespace {

// Only function block 0 is active in a new mode.
Bo_ns::ttyp& ActiveBitsType()
{
    static Bo_ns::ttyp type(Platform::VT_I4, 1, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max());
    return type;
}

// A new mode compares every bit.
Bo_ns::ttyp& BitFilterType()
{
    static Bo_ns::ttyp type(Platform::VT_UI4, 0xFFFFFFFFu, 0u, 0xFFFFFFFFu);
    return type;
}

Bo_ns::TQXMPropertyInfoTypesEx* ModeProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Name", Bo_ns::ttypString127()),
        FixedProperty(u"Description", Bo_ns::ttypString127()),
        FixedProperty(u"ActiveFctBlockBits", ActiveBitsType()),
        FixedProperty(u"Condition", Bo_ns::ttypString127()),
        FixedProperty(u"BitFilter", BitFilterType()),
    };
    return table;
}

}  // namespace

THWPartMode::THWPartMode(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    AddProperties(ModeProperties(), 5, FixedGroupName);
}

THWPartMode::~THWPartMode() = default;

Platform::UString THWPartMode::GetName() const
{
    return GetPropertyTextOf(u"Name");
}

void THWPartMode::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

std::uint32_t THWPartMode::GetActiveFctBlockBits() const
{
    return const_cast<THWPartMode*>(this)->GetPropValue<unsigned int>(u"ActiveFctBlockBits", false);
}

std::uint32_t THWPartMode::GetBitFilter() const
{
    return const_cast<THWPartMode*>(this)->GetPropValue<unsigned int>(u"BitFilter", false);
}

bool THWPartMode::MatchesFctBlockBits(std::uint32_t bits) const
{
    const std::uint32_t filter = GetBitFilter();
    return (GetActiveFctBlockBits() & filter) == (bits & filter);
}

bool THWPartMode::GetAltDescription(Platform::UString& text)
{
    const std::uint32_t bits = GetActiveFctBlockBits();
    // The mode vector's parent is the part.
    auto* part = VectorOwner<IHWPartInfo>();
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!part || !database)
        return false;
    for (std::uint32_t n = 0; n < 32; ++n) {
        if ((bits & (1u << n)) == 0)
            continue;
        IHWFctBlock* block = database->GetFctBlock(part, n);
        if (!block)
            continue;
        text = block->AsHWInfo()->AsPropertyManager()->GetPropertyText(u"altdescription", nullptr,
                                                                       u"");
        if (!text.empty())
            return true;
    }
    return false;
}

}  // namespace Hwinfo_ns
