#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {

class IQXMClass;
class tacc;
class tpres;
class ttyp;
struct tstor;

// Ownership bits of a description: the parts it copied and deletes.
constexpr std::uint8_t pioType = 0x01;
constexpr std::uint8_t pioStorage = 0x02;
constexpr std::uint8_t pioAccess = 0x04;
constexpr std::uint8_t pioPresentation = 0x08;
constexpr std::uint8_t pioAll = 0x0F;

/// One property's description: its upper-cased name and its four descriptors, each shared (a
/// pointer) or copied and owned (a reference).
class TQXMPropertyInfoTypesEx
{
public:
    TQXMPropertyInfoTypesEx(Platform::UStringView name,
                            const ttyp& type,
                            const tstor& storage,
                            const tacc& access,
                            const tpres& presentation);
    TQXMPropertyInfoTypesEx(Platform::UStringView name,
                            const ttyp& type,
                            const tstor& storage,
                            const tacc& access,
                            tpres* presentation);
    TQXMPropertyInfoTypesEx(Platform::UStringView name,
                            const ttyp& type,
                            const tstor& storage,
                            tacc* access,
                            tpres* presentation);
    TQXMPropertyInfoTypesEx(Platform::UStringView name,
                            const ttyp& type,
                            tstor* storage,
                            const tacc& access,
                            tpres* presentation);
    TQXMPropertyInfoTypesEx(Platform::UStringView name,
                            const ttyp& type,
                            tstor* storage,
                            tacc* access,
                            tpres* presentation);
    /// The constructors that share the type mark its class identity shared.
    TQXMPropertyInfoTypesEx(Platform::UStringView name,
                            ttyp* type,
                            const tstor& storage,
                            const tacc& access,
                            tpres* presentation);
    TQXMPropertyInfoTypesEx(Platform::UStringView name,
                            ttyp* type,
                            const tstor& storage,
                            tacc* access,
                            tpres* presentation);
    TQXMPropertyInfoTypesEx(Platform::UStringView name,
                            ttyp* type,
                            tstor* storage,
                            const tacc& access,
                            tpres* presentation);
    TQXMPropertyInfoTypesEx(
        Platform::UStringView name, ttyp* type, tstor* storage, tacc* access, tpres* presentation);
    /// Takes the source's parts; the source forgets those it owned and keeps the shared ones.
    /// A property is built this way from the description it is given.
    TQXMPropertyInfoTypesEx(TQXMPropertyInfoTypesEx&& source) noexcept;
    /// A source that owns any part is copied whole and the copy owns everything; else every
    /// part is shared.
    TQXMPropertyInfoTypesEx(const TQXMPropertyInfoTypesEx& source);
    /// The shape's name, type, access and presentation, shared, on the given storage: the
    /// properties of a class built from one description per class. The shape outlives them.
    TQXMPropertyInfoTypesEx(const TQXMPropertyInfoTypesEx& shape, tstor* storage);
    TQXMPropertyInfoTypesEx& operator=(const TQXMPropertyInfoTypesEx&) = delete;
    ~TQXMPropertyInfoTypesEx();

    /// Equal types (code; range or class identity), storages (kind, mask, shift, width) and
    /// accesses; names and presentations are not compared.
    bool operator==(const TQXMPropertyInfoTypesEx& other) const;

    /// For an object storage: the type and storage of the object instead, owned; false when
    /// the storage names this object already. Other storages answer true unchanged.
    bool BindObject(IQXMClass* object);
    /// Forgets the owned parts (they are the new owner's now).
    void ReleaseOwnedParts();

    const Platform::UString& GetName() const { return *FName; }
    ttyp* GetType() const { return FType; }
    tstor* GetStorage() const { return FStorage; }
    tacc* GetAccess() const { return FAccess; }
    tpres* GetPresentation() const { return FPresentation; }
    std::uint8_t GetOwnership() const { return FOwned; }

private:
    TQXMPropertyInfoTypesEx(Platform::UStringView name,
                            ttyp* type,
                            tstor* storage,
                            tacc* access,
                            tpres* presentation,
                            std::uint8_t owned);
    void DeleteOwnedParts();

    // Every property of a class's description has the same name: it is shared, not copied
    // and upper-cased again for each object.
    std::shared_ptr<const Platform::UString> FName;
    ttyp* FType;
    tstor* FStorage;
    tacc* FAccess;
    tpres* FPresentation;
    std::uint8_t FOwned;
};

}  // namespace Bo_ns
