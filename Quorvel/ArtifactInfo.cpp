#include "ArtifactInfo.h"

#include <Quorvel/BuildInfo.h>

#include <array>
#include <cstring>
#include <string_view>

namespace Quorvel_ns {

namespace {

constexpr std::uint32_t ArtifactHeaderBytes = 40;
// The size question asks for two bytes more than a record fills, as the readers expect.
constexpr std::uint32_t ArtifactSizeSlack = 2;

// The program and the libraries it is built from; all share the one build.
constexpr std::array<std::u16string_view, 4> ArtifactModules = {u"quorvel", u"qxm_platform",
                                                                u"qxm_util", u"qxm_data"};

constexpr std::uint32_t CompilerVersionWord =
    (__GNUC__ << 24) | (__GNUC_MINOR__ << 16) | (__GNUC_PATCHLEVEL__ << 8);

#ifdef NDEBUG
constexpr std::uint8_t DebugBuild = 0;
#else
constexpr std::uint8_t DebugBuild = 1;
#endif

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
    if (!size || index >= ArtifactModules.size())
        return 1;
    const std::u16string_view name = ArtifactModules[index];
    const std::u16string_view time = BuildTimeText;
    const std::u16string_view path = BuildScmPath;
    const std::uint32_t textBytes = ByteLength(name) + ByteLength(time) + ByteLength(path);
    if (!buffer) {
        *size = textBytes + ArtifactHeaderBytes + ArtifactSizeSlack;
        return 2;
    }
    if (*size < textBytes + ArtifactHeaderBytes)
        return 0;
    auto* record = static_cast<std::uint8_t*>(buffer);
    std::memset(record, 0, ArtifactHeaderBytes);
    PutU32(record + 4, BuildVersionWord);
    PutU32(record + 12, BuildChangeCount);
    PutU32(record + 16, CompilerVersionWord);
    record[20] = DebugBuild;
    PutU32(record + 24, ByteLength(name));
    PutU32(record + 28, ByteLength(time));
    PutU32(record + 32, ByteLength(path));
    PutU32(record + 36, ArtifactHeaderBytes);
    PutText(PutText(PutText(record + ArtifactHeaderBytes, name), time), path);
    *size = textBytes + ArtifactHeaderBytes;
    return 3;
}
