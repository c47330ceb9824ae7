#include "Password.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMUtil/Text/MD5.h>
#include <QXMUtil/Text/StringUtils.h>

#include <string>

namespace Bo_ns {

const TQXMClassID ClassID_TPassword{
    0x7E8ED85C, 0xADD7, 0x429A, {0xB7, 0xAF, 0xF2, 0xB4, 0xC8, 0x2F, 0x7A, 0x72}};

namespace {

// The clear text's bytes must not linger in freed memory; volatile keeps the stores.
void Wipe(std::string& bytes)
{
    volatile char* at = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        at[i] = 0;
}

std::uint32_t LittleEndianWord(const Qxmutil_ns::TMD5Digest& digest, std::size_t word)
{
    const std::size_t at = 4 * word;
    return static_cast<std::uint32_t>(digest[at]) | static_cast<std::uint32_t>(digest[at + 1]) << 8
           | static_cast<std::uint32_t>(digest[at + 2]) << 16
           | static_cast<std::uint32_t>(digest[at + 3]) << 24;
}

}  // namespace

TPassword::TPassword()
    : IQXMClass(&ClassID_TPassword)
{}

TPassword::TPassword(const TPassword& other)
    : THexInt64(other)
    , IQXMClass(other)
    , IPassword()
{}

TPassword::~TPassword() = default;

std::unique_ptr<IQXMClass> TPassword::Create(IBlockObject* /*owner*/, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TPassword>();
}

std::uint64_t TPassword::Hash(Platform::UStringView text)
{
    std::string bytes = Qxmutil_ns::StringToAnsi1252(text);
    const Qxmutil_ns::TMD5Digest digest = Qxmutil_ns::MD5String(bytes);
    Wipe(bytes);
    const std::uint64_t low = LittleEndianWord(digest, 0) ^ LittleEndianWord(digest, 2);
    const std::uint64_t high = LittleEndianWord(digest, 1) ^ LittleEndianWord(digest, 3);
    return high << 32 | low;
}

void TPassword::Set(Platform::UStringView text)
{
    SetValue(static_cast<std::int64_t>(Hash(text)));
}

bool TPassword::Check(Platform::UStringView text) const
{
    const std::uint64_t difference = Hash(text) ^ static_cast<std::uint64_t>(GetValue());
    return difference == 0;
}

bool TPassword::Assign(const IQXMClass& source)
{
    const auto* other = dynamic_cast<const TPassword*>(&source);
    if (!other)
        return false;
    return SetValue(other->GetValue());
}

std::unique_ptr<IQXMClass> TPassword::Clone() const
{
    TQXMClassInfo* info = GetClassInfo();
    std::unique_ptr<IQXMClass> clone =
        TQXMClassBroker::GetInstance().CreateObject(&ClassID_TPassword, nullptr, &info, false);
    if (clone)
        (void)clone->Assign(*this);
    return clone;
}

}  // namespace Bo_ns
