/*
 * Builds the 8-bit plug-in id object and turns its number into a label. The default, pointer and
 * block-value constructors delegate to the one taking a byte, which hands the class identity to
 * its base; the copy constructor copies base by base instead. The label is looked up from the
 * current number on each call, so no name is stored.
 */
#include "DSPPluginID.h"

#include "DSPParamInfo.h"

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BVVectorImpl.h>

namespace Qxmdspinfo_ns {

using namespace Bo_ns;

const TQXMClassID ClassID_TDSPPluginID{
    0x391E3859, 0x69D6, 0x4231, {0xB1, 0xDD, 0x39, 0x3E, 0x42, 0xF7, 0xF1, 0xA6}};

namespace {

std::uint8_t ByteOf(const IBlockValue& other)
{
    // A block value of another kind or width fails the cast, which gives null and so the number 0.
    const auto* number = dynamic_cast<const THexNum<std::uint8_t>*>(&other);
    return number ? number->GetValue() : 0;
}

}  // namespace

TDSPPluginID::TDSPPluginID()
    : TDSPPluginID(std::uint8_t{0})
{}

TDSPPluginID::TDSPPluginID(std::uint8_t value)
    : THexNum<std::uint8_t>(value)
    , IQXMClass(&ClassID_TDSPPluginID)
{}

TDSPPluginID::TDSPPluginID(const std::uint8_t* value)
    : TDSPPluginID(value ? *value : std::uint8_t{0})
{}

TDSPPluginID::TDSPPluginID(const IBlockValue& other)
    : TDSPPluginID(ByteOf(other))
{}

TDSPPluginID::TDSPPluginID(const TDSPPluginID& other)
    : THexNum<std::uint8_t>(other)
    , IQXMClass(other)
    , TQXMEditObject(other)
{}

TDSPPluginID& TDSPPluginID::operator=(const TDSPPluginID& other)
{
    // The edit-object base is left untouched as well.
    THexNum<std::uint8_t>::operator=(other);
    return *this;
}

TDSPPluginID::~TDSPPluginID() = default;

std::unique_ptr<IQXMClass> TDSPPluginID::Create(IBlockObject* /*parent*/, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TDSPPluginID>();
}

Platform::UString TDSPPluginID::GetLabel() const
{
    if (const TDSPPlugInfo* info = FindDSPPlugInfo(GetValue()))
        return info->Name;
    return Platform::Format(u"(Unknown DSP Plugin: ID=%d", GetValue());
}

}  // namespace Qxmdspinfo_ns

namespace Bo_ns {
// These instantiations match the extern template declarations in the header; without them, code
// using the two containers would fail to link.
template class TBVBaseVector<Qxmdspinfo_ns::TDSPPluginID>;
template class TBVVector<Qxmdspinfo_ns::TDSPPluginID>;
}  // namespace Bo_ns
