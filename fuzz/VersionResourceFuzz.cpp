// Feeds arbitrary bytes to the version resource parser. Whatever it takes must be walked to
// every block, answered by path and read as text and fixed information without a read
// outside the input.

#include <Platform/System/VersionResource.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Platform::TVersionBlock> root =
        Platform::ParseVersionResource(std::span<const std::uint8_t>(data, size));
    if (!root)
        return 0;
    (void)Platform::FixedFileInfo(*root);
    // Each block is looked up again through the path of keys that leads to it.
    std::vector<std::pair<const Platform::TVersionBlock*, Platform::UString>> pending{
        {&*root, u""}};
    while (!pending.empty()) {
        const auto [block, path] = pending.back();
        pending.pop_back();
        (void)Platform::VersionBlockText(*block);
        (void)Platform::VerQueryValue(*root, path);
        for (const Platform::TVersionBlock& child : block->Children) {
            if (child.Key.find(u'\\') == Platform::UString::npos)
                pending.emplace_back(&child, path + u'\\' + child.Key);
        }
    }
    return 0;
}
