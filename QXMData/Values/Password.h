#pragma once

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Values/HexNum.h>

#include <cstdint>

namespace Bo_ns {

class IBlockObject;

extern const TQXMClassID ClassID_TPassword;

/// The kind a password value answers, by which views know to hide it.
inline constexpr std::int32_t PasswordValueKind = 7;

/// A password as the devices check it: never the text, only a 64-bit fold of its MD5 digest.
class IPassword
{
public:
    virtual ~IPassword() = default;
    /// The value becomes the text's hash.
    virtual void Set(Platform::UStringView text) = 0;
    /// Whether the text's hash is the value.
    virtual bool Check(Platform::UStringView text) const = 0;
    /// The stored form, "0x" and 16 upper-case hexadecimal digits; for the password editor,
    /// which masks it. No log or label ever shows it.
    virtual Platform::UString GetText() = 0;
};

/// The block value of a password, stored and read like any 64-bit number.
class TPassword : public THexInt64, public IQXMClass, public IPassword
{
public:
    TPassword();
    TPassword(const TPassword& other);
    TPassword& operator=(const TPassword&) = delete;
    ~TPassword() override;

    static std::unique_ptr<IQXMClass> Create(IBlockObject* owner, TQXMClassInfo** classInfo);
    /// The MD5 digest of the text in code page 1252 (what it cannot hold becomes "?"), read
    /// as four little-endian words w0 to w3: (w1 xor w3) high, (w0 xor w2) low.
    static std::uint64_t Hash(Platform::UStringView text);

    std::int32_t GetKind() const override { return PasswordValueKind; }

    void Set(Platform::UStringView text) override;
    /// Compares all 64 bits, without an early exit.
    bool Check(Platform::UStringView text) const override;
    Platform::UString GetText() override { return GetAsText(false); }

    /// Takes the value of another password (answers whether it changed); false for anything
    /// else, which leaves the value as it was.
    bool Assign(const IQXMClass& source) override;
    std::unique_ptr<IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }
};

}  // namespace Bo_ns
