// Feeds arbitrary bytes to the registry file reader. A file it takes must be read to the end
// without fault, and what it writes of it must be taken again and written the same way: a
// save followed by a load never changes the settings.

#include <Platform/Io/MemoryStream.h>
#include <Platform/System/RegistryHive.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<Platform::TMemoryStream> StreamOf(const void* data, std::size_t size)
{
    auto stream = std::make_unique<Platform::TMemoryStream>();
    if (size > 0)
        stream->WriteBuffer(data, static_cast<std::int64_t>(size));
    stream->SetPosition(0);
    return stream;
}

// Reads every key's values, the lazy part of a load.
void ReadEveryKey(Platform::TRegHive& hive)
{
    std::vector<Platform::TRegHive::TKey*> pending{hive.Find(u"")};
    while (!pending.empty()) {
        Platform::TRegHive::TKey* key = pending.back();
        pending.pop_back();
        if (!key)
            continue;
        for (const Platform::TRegStoredValue& value : hive.Values(*key))
            (void)hive.FindValue(*key, value.Name);
        for (const auto& [name, subKey] : key->SubKeys)
            pending.push_back(subKey);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Platform::TRegHive first;
    if (first.Load(StreamOf(data, size)))
        return 0;
    ReadEveryKey(first);
    const std::string saved = first.Serialize();

    Platform::TRegHive second;
    if (second.Load(StreamOf(saved.data(), saved.size())))
        std::abort();  // the reader refused what the writer wrote
    ReadEveryKey(second);
    if (second.Serialize() != saved)
        std::abort();
    return 0;
}
