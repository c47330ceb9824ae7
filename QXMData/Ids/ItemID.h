#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/OwnerDataID.h>
#include <QXMData/Results/ValidateData.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace Bo_ns {

class IItemIDRefBase;
class IValidateData;
class tpres;

/// A reference to one provider by its ID.
class IItemID
{
public:
    virtual ~IItemID() = default;
    virtual IItemIDRefBase* GetRefBase() = 0;
    virtual const IItemIDRefBase* GetRefBase() const = 0;
    virtual IValidateData* GetValidateData() = 0;
    /// Stores the filter's default id directly: neither property nor register is told.
    virtual void ClearValue() = 0;
};

/// A reference to one provider of its schema (class id: the type GUID of TQXMItemIDDef), found
/// through the register's cache or its search; validates against the definition's filter and clears
/// itself when the provider is gone or refused.
class TItemID : public TItemIDRefBase,
                public IItemID,
                public IValidateData,
                public TOwnerDataID<TItemID>
{
public:
    TItemID(IBlockObject* owner,
            IItemRegister* itemRegister,
            IItemIDProvider* context,
            const IQXMItemIDDef* definition);
    /// The class broker's form: parameters 0 the register, 1 the definition, 2 the context,
    /// 3 the starting ID by its value type.
    TItemID(IBlockObject* owner, TQXMClassInfo** classInfo);
    ~TItemID() override;

    static std::unique_ptr<IQXMClass> Create(IBlockObject* owner, TQXMClassInfo** classInfo);

    /// Another TItemID, a provider, or a string value with a decimal number; an empty text
    /// answers false and changes nothing, a number outside the schema's range or no number
    /// gives the default id.
    bool Assign(const IQXMClass& source) override;

    IItemIDRefBase* GetRefBase() override { return this; }
    const IItemIDRefBase* GetRefBase() const override { return this; }
    IValidateData* GetValidateData() override { return this; }
    void ClearValue() override;
    /// The cached provider, else the register's search; bit is not used.
    IItemIDProvider* GetProvider(const std::uint32_t* bit) override;

    /// The provider's text, else "(no provider)"; with number, the ID first in the
    /// converter's width.
    Platform::UString GetText(bool withNumber);

    /// 1 valid, -2 no provider, -3 the filter refuses the provider.
    std::int32_t Validate() override;
    /// -2 and -3 set the result (severity 3), log it and reset the reference: 1. Others: 0.
    std::int32_t Fix(IQXMResultInfo& result, std::int32_t code) override;
    IDataID* GetDataID() override { return this; }
    /// The owner's path (false without an owner); the id is the reference's own.
    std::uint32_t GetID() const override { return TItemIDRefBase::GetID(); }

    // The block value.
    void Clear() override { ClearValue(); }
    Platform::UString GetAsText(bool /*applicationMode*/) override { return GetText(false); }
    /// The ID of IDOfText; a text that stands for none leaves the ID alone and answers false.
    bool SetFromText(Platform::UStringView text) override;
    bool IsReadableText(Platform::UStringView text) override { return IDOfText(text).has_value(); }

    /// The ID a text of GetText (without number) stands for: "0x" and up to eight
    /// hexadecimal digits; the text of an active provider of the schema in the reference's
    /// scope (of several with that text the one at the current ID, else the lowest ID); "(no
    /// provider)" the default id. None for any other text.
    std::optional<std::uint32_t> IDOfText(Platform::UStringView text);
};

/// Presentations of reference properties: the text of the value object, and the same only
/// while the reference is assigned. Made at their first use.
tpres& tpresItemIDValueText();
tpres& tpresItemIDAssignedText();

}  // namespace Bo_ns
