#include "UID.h"

#include <Platform/Text/Format.h>

namespace Bo_ns {

const TQXMClassID ClassID_TUID{
    0xC7AF67BA, 0x1FBE, 0x4920, {0xAC, 0xDC, 0x4F, 0x76, 0x51, 0x56, 0x47, 0xBA}};

TUID::TUID(IBlockObject* parent)
    : TBVVector<std::uint32_t>(parent, 0, u"IDPath", 0)
    , FEditObject(this)
{
    SetClassID(&ClassID_TUID, {});
}

TUID::TUID(const TUID& source)
    : TUID()
{
    CopyIDs(source);
}

TUID& TUID::operator=(const TUID& source)
{
    if (this != &source)
        CopyIDs(source);
    return *this;
}

TUID::~TUID() = default;

std::uint32_t TUID::GetIDAt(std::uint32_t index) const
{
    if (index < Size())
        return (*this)[index];
    LogIndexOutOfRange();
    return Size() > 0 ? (*this)[0] : 0;
}

bool TUID::IsPrefixOf(const IUID& other) const
{
    if (other.Size() < Size())
        return false;
    for (std::uint32_t i = 0; i < Size(); ++i)
        if ((*this)[i] != other.GetIDAt(i))
            return false;
    return true;
}

void TUID::CopyIDs(const IUID& source)
{
    if (&source == static_cast<const IUID*>(this))
        return;
    Clear();
    for (std::uint32_t i = 0; i < source.Size(); ++i)
        Insert(END, source.GetIDAt(i));
}

std::uint32_t TUID::OverwriteIDs(std::uint32_t position, const IUID& source)
{
    const std::uint64_t end = static_cast<std::uint64_t>(position) + source.Size();
    if (end >= Size())
        return 0;
    for (std::uint32_t i = 0; i < source.Size(); ++i)
        (*this)[position + i] = source.GetIDAt(i);
    return source.Size();
}

Platform::UString TUID::DumpText() const
{
    Platform::UString text = u"<";
    for (std::uint32_t i = 0; i < Size(); ++i)
        text += Platform::Format(u"%5d ", (*this)[i]);
    return text + u">";
}

bool TUID::Assign(const IQXMClass& source)
{
    auto* other = dynamic_cast<IBVBaseVector*>(const_cast<IQXMClass*>(&source));
    if (!other)
        return false;
    const std::uint32_t count = other->Size();
    for (std::uint32_t i = 0; i < count; ++i)
        Insert(END, other->GetUInt(i));
    return true;
}

}  // namespace Bo_ns
