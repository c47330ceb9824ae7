#include "StreamAdapter.h"

#include "MemoryStream.h"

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
    return ReadAt(bytes.data(), static_cast<std::int64_t>(bytes.size()), FPosition, buffer, count);
}

std::int64_t TStreamAdapter::Write(const void* /*buffer*/, std::int64_t /*count*/)
{
    return 0;
}

std::int64_t TStreamAdapter::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const std::int64_t target =
        SeekTarget(FPosition, static_cast<std::int64_t>(Bytes().size()), offset, origin);
    if (target >= 0)
        FPosition = target;
    return target;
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
