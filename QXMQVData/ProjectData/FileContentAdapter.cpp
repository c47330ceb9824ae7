#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/StreamAdapter.h>
#include <QXMQVData/ProjectData/FileContentAdapter.h>

namespace Qvd_ns {

TFileContentAdapter::TFileContentAdapter(const Platform::TMemoryStream& content)
    : FAdapter(std::make_unique<Platform::TStreamAdapter>(content))
{}

TFileContentAdapter::~TFileContentAdapter() = default;

std::int64_t TFileContentAdapter::Read(void* buffer, std::int64_t count)
{
    return FAdapter ? FAdapter->Read(buffer, count) : 0;
}

std::int64_t TFileContentAdapter::Write(const void* /*buffer*/, std::int64_t /*count*/)
{
    return 0;
}

std::int64_t TFileContentAdapter::Seek(std::int64_t offset, Platform::TSeekOrigin origin)
{
    if (FAdapter)
        return FAdapter->Seek(offset, origin);
    // A detached adapter is an empty stream: only its start can be reached.
    return offset == 0 ? 0 : -1;
}

std::int64_t TFileContentAdapter::GetSize()
{
    return FAdapter ? FAdapter->GetSize() : 0;
}

void TFileContentAdapter::SetSize(std::int64_t size)
{
    if (FAdapter) {
        FAdapter->SetSize(size);
        return;
    }
    throw Platform::EStreamError(u"Stream write error");
}

void TFileContentAdapter::Detach()
{
    FAdapter.reset();
}

}  // namespace Qvd_ns
