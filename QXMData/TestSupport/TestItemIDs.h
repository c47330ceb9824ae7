#pragma once

// Small providers and references of item IDs for the tests of the item register and its
// cache. They speak to the register as the real ones do: they enter it and the cache for
// their lifetime and report every change of a reference's ID around the change.

#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/RegisteredValue.h>

#include <cstdint>

namespace Bo_ns {
class IItemRegister;
class TQXMItemIDDef;
class TQXMItemIDBitsDef;
}  // namespace Bo_ns

namespace Testing {

extern const Bo_ns::TQXMClassID ClassID_TTestProvider;
extern const Bo_ns::TQXMClassID ClassID_TTestReference;

/// A provider of one ID of a schema, registered under the schema's number while it lives.
/// Its scope is a number: 0 is seen by every reference, any other only by references of the
/// same scope.
class TTestProvider : public Bo_ns::IQXMClass, public Bo_ns::IItemIDProvider
{
public:
    TTestProvider(Bo_ns::IItemRegister& itemRegister,
                  const Bo_ns::TObjectIDSchema& schema,
                  std::uint32_t id,
                  Platform::UString text = {},
                  int scope = 0);
    ~TTestProvider() override;
    TTestProvider(const TTestProvider&) = delete;
    TTestProvider& operator=(const TTestProvider&) = delete;

    void SetActive(bool active) { FState.set(Bo_ns::ipsActive, active); }
    void SetOwner(Bo_ns::IBlockObject* owner) { FOwner = owner; }

    Bo_ns::IBlockValue* GetValueObject() override { return nullptr; }
    const Bo_ns::IBlockValue* GetValueObject() const override { return nullptr; }
    Bo_ns::IQXMClass* GetClassObject() override { return this; }
    const Bo_ns::IQXMClass* GetClassObject() const override { return this; }
    std::uint32_t GetIDValue() const override { return FID; }
    void SetIDEx(std::uint32_t value, bool /*notify*/) override { FID = value; }
    Bo_ns::IItemIDProvider* GetParent() const override { return nullptr; }
    /// The register's links, whatever the test.
    void CollectReferences(Bo_ns::TValueRegister& values,
                           const Bo_ns::TItemIDRefTest& test) override;
    void Release() override { SetActive(false); }
    void AllocateID() override { SetActive(true); }
    void SetNone() override;
    bool SetIDValue(std::uint32_t value) override;
    const Bo_ns::TObjectIDSchema* GetSchema() const override { return &FSchema; }
    bool IsProviderOf(const Bo_ns::IItemIDRefBase* reference) const override;
    bool IDPathMatch(const Bo_ns::IItemIDRefBase* reference) const override;
    bool IDPathMatch(const Bo_ns::IItemIDProvider* other) const override;
    Bo_ns::IBlockObject* GetOwner() const override { return FOwner; }
    Platform::UString GetGenericText(const Bo_ns::IQXMClass* context) const override;
    Bo_ns::IQXMPropertyManager* GetPropertyManager() const override { return nullptr; }
    const Bo_ns::TItemIDStateBits& GetStateBits() const override { return FState; }
    void Activate() override { SetActive(true); }
    void ForceID(std::uint32_t value) override { FID = value; }
    void ValidateReferences() override {}
    void Deactivate() override { SetActive(false); }

private:
    Bo_ns::IItemRegister& FRegister;
    const Bo_ns::TObjectIDSchema& FSchema;
    std::uint32_t FID;
    Platform::UString FText;
    int FScope;
    Bo_ns::TItemIDStateBits FState{1u << Bo_ns::ipsActive};
    Bo_ns::IBlockObject* FOwner = nullptr;
};

/// What both test references share: the registered number, the definition, the register and
/// the scope.
class TTestReference : public Bo_ns::IQXMClass,
                       public Bo_ns::THexNumRegistered<unsigned int>,
                       public Bo_ns::IItemIDRefBase
{
public:
    ~TTestReference() override;
    TTestReference(const TTestReference&) = delete;
    TTestReference& operator=(const TTestReference&) = delete;

    /// Sets the number between the changing and changed reports.
    void SetID(std::uint32_t id) { SetID(id, true); }
    int GetScope() const { return FScope; }

    Bo_ns::IBlockValue* GetValueObject() override { return this; }
    const Bo_ns::IBlockValue* GetValueObject() const override { return this; }
    Bo_ns::IRegisteredValue* GetRegisteredValue() override { return this; }
    const Bo_ns::IRegisteredValue* GetRegisteredValue() const override { return this; }
    bool SetID(std::uint32_t id, bool notify) override;
    std::uint32_t GetID() const override { return GetValue(); }
    Bo_ns::IQXMClass* GetClassObject() override { return this; }
    const Bo_ns::IQXMClass* GetClassObject() const override { return this; }
    bool IsAssigned() const override;
    const Bo_ns::IQXMItemIDDef* GetDef() const override { return &FDef; }
    Bo_ns::IItemIDProvider* GetContext() const override { return nullptr; }
    bool SetContext(Bo_ns::IItemIDProvider* /*context*/) override { return false; }
    Bo_ns::IItemRegister* GetItemRegister() const override { return &FRegister; }
    void NotifyRegister(std::int32_t reason) override;

protected:
    TTestReference(Bo_ns::IItemRegister& itemRegister,
                   const Bo_ns::IQXMItemIDDef& definition,
                   std::uint32_t id,
                   int scope);

    Bo_ns::IItemRegister& FRegister;

private:
    const Bo_ns::IQXMItemIDDef& FDef;
    int FScope;
};

/// A reference to the one provider of its ID.
class TTestItemID final : public TTestReference, public Bo_ns::IItemID
{
public:
    TTestItemID(Bo_ns::IItemRegister& itemRegister,
                const Bo_ns::TQXMItemIDDef& definition,
                std::uint32_t id,
                int scope = 0);

    Bo_ns::IItemIDRefBase* GetRefBase() override { return this; }
    const Bo_ns::IItemIDRefBase* GetRefBase() const override { return this; }
    Bo_ns::IValidateData* GetValidateData() override { return nullptr; }
    void ClearValue() override;
    /// The cached provider, else the register's search.
    Bo_ns::IItemIDProvider* GetProvider(const std::uint32_t* bit) override;
};

/// A reference to the providers of the set bits: bit n stands for the definition's first ID
/// plus n.
class TTestItemIDBits final : public TTestReference, public Bo_ns::IItemIDBits
{
public:
    TTestItemIDBits(Bo_ns::IItemRegister& itemRegister,
                    const Bo_ns::TQXMItemIDBitsDef& definition,
                    std::uint32_t bits,
                    int scope = 0);

    bool CollectIfReferences(const Bo_ns::IItemIDProvider* provider,
                             Bo_ns::TValueRegister& values) override;
    Bo_ns::IItemIDRefBase* GetRefBase() override { return this; }
    const Bo_ns::IItemIDRefBase* GetRefBase() const override { return this; }
    void AddID(const std::uint32_t* id) override;
    void ReplaceID(const std::uint32_t* oldID, const std::uint32_t* newID) override;
    bool RemoveID(const std::uint32_t* id) override;
    bool HasID(const std::uint32_t* id) const override;
    /// The register's search for the bit's ID.
    Bo_ns::IItemIDProvider* GetProvider(const std::uint32_t* bit) override;

private:
    std::uint32_t FFirstID;
};

/// An id filter that accepts nothing.
class TRefuseAll final : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass*,
                const Bo_ns::IItemIDProvider*,
                const Bo_ns::TObjectIDSchema&) const override
    {
        return false;
    }
    Platform::UString GetDescription() const override { return u"refuses all"; }
};

}  // namespace Testing
