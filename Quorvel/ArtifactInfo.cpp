#include "ArtifactInfo.h"

#include <Quorvel/BuildInfo.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

namespace Quorvel_ns {

namespace {

constexpr std::uint32_t ArtifactHeaderBytes = 40;
// The size question asks for two bytes more than a record fills, as the readers expect.
constexpr std::uint32_t ArtifactSizeSlack = 2;
constexpr std::uint32_t ArtifactFormatWord = 0x20;
constexpr std::uint32_t ArtifactLayoutWord = 0x631;

/// The program and the libraries it is built from, with their record kinds; all share the
/// one build.
struct TArtifactModule
{
    std::u16string_view Name;
    std::uint32_t Kind;
};
constexpr std::array<TArtifactModule, 4> ArtifactModules{{
    {u"QXM Quorvel 8", 1},
    {u"QXM CS Library", 0x407},
    {u"QXM QVData 1 Library", 0x413},
    {u"QXM QVData 2 Library", 0x413},
}};

/// Diagnostic tools of other modules may ask from their own threads.
std::mutex& ArtifactLock()
{
    static std::mutex lock;
    return lock;
}

/// The build time as the records carry it, "yyyy/mm/dd hh:nn:ss".
std::u16string_view RecordBuildTime()
{
    static const std::u16string text = [] {
        std::u16string time(BuildTimeText);
        std::replace(time.begin(), time.end(), u'-', u'/');
        return time;
    }();
    return text;
}

void PutU32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint8_t* PutText(std::uint8_t* at, std::u16string_view text)
{
    for (const char16_t c : text) {
        *at++ = static_cast<std::uint8_t>(c & 0xFF);
        *at++ = static_cast<std::uint8_t>(c >> 8);
    }
    return at;
}

std::uint32_t ByteLength(std::u16string_view text)
{
    return static_cast<std::uint32_t>(text.size() * 2);
}

}  // namespace

}  // namespace Quorvel_ns

extern "C" std::int32_t QXMGetArtifactInfo(std::uint32_t index, std::uint32_t* size, void* buffer)
{
    using namespace Quorvel_ns;
    const std::lock_guard<std::mutex> access(ArtifactLock());
    if (!size || index >= ArtifactModules.size())
        return 1;
    const TArtifactModule& module = ArtifactModules[index];
    const std::u16string_view time = RecordBuildTime();
    // The payload of a record is reserved for the tools' own data; this build carries none.
    const std::u16string_view payload;
    const std::uint32_t textBytes =
        ByteLength(module.Name) + ByteLength(time) + ByteLength(payload);
    if (!buffer) {
        *size = textBytes + ArtifactHeaderBytes + ArtifactSizeSlack;
        return 2;
    }
    if (*size < textBytes + ArtifactHeaderBytes)
        return 0;
    auto* record = static_cast<std::uint8_t*>(buffer);
    std::memset(record, 0, ArtifactHeaderBytes);
    PutU32(record, module.Kind);
    PutU32(record + 8, ArtifactFormatWord);
    PutU32(record + 12, BuildChangeCount);
    PutU32(record + 16, ArtifactLayoutWord);
    PutU32(record + 24, ByteLength(module.Name));
    PutU32(record + 28, ByteLength(time));
    PutU32(record + 32, ByteLength(payload));
    // The texts are copied behind the header; the last word finds them from the record's
    // start, so the record stays valid wherever the caller keeps it.
    PutU32(record + 36, ArtifactHeaderBytes);
    PutText(PutText(PutText(record + ArtifactHeaderBytes, module.Name), time), payload);
    *size = textBytes + ArtifactHeaderBytes;
    return 3;
}
