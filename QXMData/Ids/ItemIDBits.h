#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/OwnerDataID.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Results/ValidateData.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace Bo_ns {

class IItemIDProvider;
class IItemIDRefBase;

/// A reference to several providers of one schema, one bit per ID. AddID, RemoveID and HasID
/// address the bit of the ID modulo 32, also outside the set's width.
class IItemIDBits
{
public:
    virtual ~IItemIDBits() = default;
    /// Adds the set's registered value when a set bit within the width resolves to the
    /// provider; answers whether one did.
    virtual bool CollectIfReferences(const IItemIDProvider* provider, TValueRegister& values) = 0;
    virtual IItemIDRefBase* GetRefBase() = 0;
    virtual const IItemIDRefBase* GetRefBase() const = 0;
    virtual void AddID(const std::uint32_t* id) = 0;
    /// Clears the bits of both; sets the new one when the old one was set.
    virtual void ReplaceID(const std::uint32_t* oldID, const std::uint32_t* newID) = 0;
    /// Answers whether the set changed.
    virtual bool RemoveID(const std::uint32_t* id) = 0;
    virtual bool HasID(const std::uint32_t* id) const = 0;
};

/// A reference to several providers of one schema: bit n of the number stands for the
/// provider of the definition's first ID plus n, over a width of 8 times the converter's size.
class TItemIDBits : public TItemIDRefBase,
                    public IItemIDBits,
                    public IValidateData,
                    public TOwnerDataID<TItemIDBits>
{
public:
    /// The class broker's form: parameters 0 the register, 1 the definition, 2 the context;
    /// the set starts empty.
    TItemIDBits(IBlockObject* owner, TQXMClassInfo** classInfo);
    ~TItemIDBits() override;

    static std::unique_ptr<IQXMClass> Create(IBlockObject* owner, TQXMClassInfo** classInfo);

    /// Another TItemIDBits, a provider (its ID as the number), or a string value with a
    /// decimal number (no number: the default id); anything else, or an empty text, answers
    /// false.
    bool Assign(const IQXMClass& source) override;

    bool CollectIfReferences(const IItemIDProvider* provider, TValueRegister& values) override;
    IItemIDRefBase* GetRefBase() override { return this; }
    const IItemIDRefBase* GetRefBase() const override { return this; }
    void AddID(const std::uint32_t* id) override;
    void ReplaceID(const std::uint32_t* oldID, const std::uint32_t* newID) override;
    bool RemoveID(const std::uint32_t* id) override;
    bool HasID(const std::uint32_t* id) const override;
    /// The provider of bit *bit; null for a null bit or when there is none.
    IItemIDProvider* GetProvider(const std::uint32_t* bit) override;

    /// The number of bits: 8, 16 or 32 (0 for a value that is not stored).
    std::uint32_t GetWidth() const;
    /// The providers' texts of the set bits, ", " before each (also the first, with number);
    /// with number the set first, in hexadecimal of the width; the default id's text when no
    /// bit is set.
    Platform::UString GetText(bool withNumber);

    /// 1 when every set bit has an accepted provider, else -2 (missing) or -3 (refused) for
    /// the first that has not.
    std::int32_t Validate() override;
    /// -2 and -3 clear every bit whose provider is missing or refused; when one was, the
    /// result is set (severity 3) and the answer is 1. Otherwise 0.
    std::int32_t Fix(IQXMResultInfo& result, std::int32_t code) override;
    IDataID* GetDataID() override { return this; }
    /// The owner's path (false without an owner); the id is the reference's own.
    std::uint32_t GetID() const override { return TItemIDRefBase::GetID(); }

    Platform::UString GetAsText(bool /*applicationMode*/) override { return GetText(false); }
    /// The set of IDOfText; a text that stands for none leaves the set alone and answers
    /// false.
    bool SetFromText(Platform::UStringView text) override;
    bool IsReadableText(Platform::UStringView text) override { return IDOfText(text).has_value(); }

    /// The set a text of GetText (without number) stands for: "0x" and up to eight
    /// hexadecimal digits within the width; the texts of the bits' providers, each after ", "
    /// but the first (of several readings the one with the lowest bits first), " (unknown
    /// prov.)" adding no bit; the default id's text the empty set. None for any other text.
    std::optional<std::uint32_t> IDOfText(Platform::UStringView text);

private:
    std::uint32_t GetFirstID() const;
    /// Whether bit n has no provider or the filter refuses it.
    bool IsRefused(std::uint32_t bit, std::int32_t* code);
};

}  // namespace Bo_ns
