#include "StreamAdapter.h"

#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

constexpr char16_t ReadOnlyStreamText[] = u"Stream write error";

}  // namespace

TStreamAdapter::TStreamAdapter(const TMemoryStream& source)
    : FSource(source)
{}

TStreamAdapter::~TStreamAdapter() = default;

std::span<const std::uint8_t> TStreamAdapter::Bytes() const
{
    return FSource.Bytes();
}

std::int64_t TStreamAdapter::Read(void* buffer, std::int64_t count)
{
    const std::span<const std::uint8_t> bytes = Bytes();
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (count <= 0 || FPosition >= size)
        return 0;
    const std::int64_t taken = std::min(count, size - FPosition);
    std::memcpy(buffer, bytes.data() + FPosition, static_cast<std::size_t>(taken));
    FPosition += taken;
    return taken;
}

std::int64_t TStreamAdapter::Write(const void* /*buffer*/, std::int64_t /*count*/)
{
    return 0;
}

std::int64_t TStreamAdapter::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == TSeekOrigin::soCurrent)
        base = FPosition;
    else if (origin == TSeekOrigin::soEnd)
        base = static_cast<std::int64_t>(Bytes().size());
    const std::int64_t target = base + offset;
    if (target < 0)
        return -1;
    FPosition = target;
    return FPosition;
}

std::int64_t TStreamAdapter::GetSize()
{
    return static_cast<std::int64_t>(Bytes().size());
}

void TStreamAdapter::SetSize(std::int64_t /*size*/)
{
    throw EStreamError(ReadOnlyStreamText);
}

}  // namespace Platform
