#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Ids/IDProviderCollection.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace Qvd_ns {

class IQVProject;

/// One value type whose database list becomes static providers.
struct TValueTypeList
{
    const char16_t* ValueType;
    const char16_t* List;
};

/// The project's providers: one fixed provider for each scheme whose items are the
/// project's own objects, and the static providers of the value types' database lists,
/// loaded again on every data upgrade.
class TGlobalIDProvider : public TIDProviderCollection
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalIDProvider")

    static constexpr std::size_t ProviderCount = 27;

    /// Under the project's block part; the providers enter the project's item register,
    /// then the value types' lists are loaded.
    TGlobalIDProvider(IQVProject* project, std::uint32_t id);
    ~TGlobalIDProvider() override;

    /// The provider that serves the scheme number: "Talk Member" also serves 12, the
    /// "PFader" of id 254, "Combined Logic Number" and "Color Palette" serve none, every
    /// other number gets "NONE".
    Bo_ns::IItemIDProvider* GetProviderForScheme(std::uint32_t scheme) override;
    /// Loads the lists of all value types; true.
    bool RegisterValueTypes();
    void ReloadValueTypes() override { (void)RegisterValueTypes(); }
    /// The data upgrade loads the lists again.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;

    /// The fixed provider at the member position (0 to 26).
    Bo_ns::TItemIDProvider* GetProviderAt(std::size_t index) const;

    /// The value types and their lists, in loading order.
    static std::span<const TValueTypeList> ValueTypeLists();

private:
    std::array<std::unique_ptr<Bo_ns::TItemIDProvider>, ProviderCount> FProviders;
};

}  // namespace Qvd_ns
