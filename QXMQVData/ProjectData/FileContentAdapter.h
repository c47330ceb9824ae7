#pragma once

#include <Platform/Io/Stream.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TMemoryStream;
class TStreamAdapter;
}  // namespace Platform

namespace Qvd_ns {

/// A read-only stream over the bytes of a file item's content that its holders may keep
/// longer than the content lives: once the content goes or changes it is detached, and from
/// then on it reads no bytes and has the size 0.
class TFileContentAdapter : public Platform::TStream
{
public:
    explicit TFileContentAdapter(const Platform::TMemoryStream& content);
    ~TFileContentAdapter() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    /// Writes nothing.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, Platform::TSeekOrigin origin) override;
    std::int64_t GetSize() override;
    /// Throws EStreamError: the size belongs to the content.
    void SetSize(std::int64_t size) override;

    /// Lets go of the content for good.
    void Detach();
    bool IsAttached() const { return FAdapter != nullptr; }

private:
    std::unique_ptr<Platform::TStreamAdapter> FAdapter;
};

}  // namespace Qvd_ns
