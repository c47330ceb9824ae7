#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <map>
#include <memory>

namespace Bo_ns {
class IItemIDProvider;
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {

class TQVObjectVec;

/// The project's id providers by scheme and the static providers of the database's lists.
class IIDProviderCollection
{
public:
    virtual ~IIDProviderCollection() = default;

    /// The provider that serves the scheme number.
    virtual Bo_ns::IItemIDProvider* GetProviderForScheme(std::uint32_t scheme) = 0;
    /// Brings the static providers of the value type's scheme in line with the entries;
    /// without entries, with the database list of that name.
    virtual void LoadProviders(Platform::UStringView listName,
                               Platform::UStringView valueTypeName,
                               Bo_ns::TObjectsList* entries) = 0;
    /// Loads the lists of all value types again.
    virtual void ReloadValueTypes() = 0;
};

/// One vector of static item providers per scheme: an entry of a list becomes a provider
/// whose id is the entry's id, and a reload keeps the providers (and so every reference to
/// them) of the entries still there. A database list is the define namespace of its name:
/// its entries are the defines, by value and name. Nothing of it is stored in the project
/// file.
class TIDProviderCollection : public TQVObject, public IIDProviderCollection
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TIDProviderCollection")

    TIDProviderCollection(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TIDProviderCollection() override;

    /// An unknown value-type name, one that is no item-id type and a list the database does
    /// not have load nothing and report nothing; an empty list removes the scheme's
    /// providers.
    void LoadProviders(Platform::UStringView listName,
                       Platform::UStringView valueTypeName,
                       Bo_ns::TObjectsList* entries) override;

    /// The vector of the key; null before the first load of it.
    TQVObjectVec* GetVector(std::uint32_t key) const;
    std::size_t GetVectorCount() const { return FVectors.size(); }

private:
    TQVObjectVec& VectorFor(std::uint32_t key);

    std::map<std::uint32_t, std::unique_ptr<TQVObjectVec>> FVectors;
};

}  // namespace Qvd_ns
