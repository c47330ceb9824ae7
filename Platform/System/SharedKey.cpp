#include "SharedKey.h"

#include <cerrno>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform {

struct TSharedKey::TImpl
{
    std::vector<std::uint8_t> Bytes;

    ~TImpl()
    {
        if (!Bytes.empty())
            OPENSSL_cleanse(Bytes.data(), Bytes.size());
    }
};

const char16_t* KeyFileCheckText(TKeyFileCheck check)
{
    switch (check) {
    case TKeyFileCheck::Usable:
        return u"usable";
    case TKeyFileCheck::Missing:
        return u"no such file";
    case TKeyFileCheck::NotRegularFile:
        return u"not a regular file";
    case TKeyFileCheck::ForeignOwner:
        return u"owned by another user";
    case TKeyFileCheck::ReadableByOthers:
        return u"open to group or others (mode 0600 needed)";
    case TKeyFileCheck::TooShort:
        return u"shorter than 32 bytes";
    case TKeyFileCheck::TooLong:
        return u"longer than 4096 bytes";
    case TKeyFileCheck::Unreadable:
        return u"not readable";
    }
    return u"refused";
}

TSharedKey::TSharedKey(std::unique_ptr<TImpl> impl)
    : FImpl(std::move(impl))
{}

TSharedKey::~TSharedKey() = default;

std::unique_ptr<TSharedKey> TSharedKey::Load(const UString& path, TKeyFileCheck& check)
{
    // The checks look at the file that is opened, not at the name: a file exchanged between
    // a check and the read is what is checked. A link is not followed. Without O_NONBLOCK a
    // named pipe put at the path would hold the caller until someone writes to it.
    const int fd =
        ::open(UStringToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        check = errno == ENOENT ? TKeyFileCheck::Missing : TKeyFileCheck::Unreadable;
        return nullptr;
    }
    struct stat info
    {};
    auto impl = std::make_unique<TImpl>();
    if (::fstat(fd, &info) != 0)
        check = TKeyFileCheck::Unreadable;
    else if (!S_ISREG(info.st_mode))
        check = TKeyFileCheck::NotRegularFile;
    else if (info.st_uid != ::getuid())
        check = TKeyFileCheck::ForeignOwner;
    else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        check = TKeyFileCheck::ReadableByOthers;
    else if (static_cast<std::size_t>(info.st_size) < MinBytes)
        check = TKeyFileCheck::TooShort;
    else if (static_cast<std::size_t>(info.st_size) > MaxBytes)
        check = TKeyFileCheck::TooLong;
    else {
        impl->Bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < impl->Bytes.size()) {
            const ssize_t count = ::read(fd, impl->Bytes.data() + done, impl->Bytes.size() - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            done += static_cast<std::size_t>(count);
        }
        check = done == impl->Bytes.size() ? TKeyFileCheck::Usable : TKeyFileCheck::Unreadable;
    }
    ::close(fd);
    if (check != TKeyFileCheck::Usable)
        return nullptr;
    return std::unique_ptr<TSharedKey>(new TSharedKey(std::move(impl)));
}

TSharedKey::TDigest TSharedKey::Sign(std::span<const std::uint8_t> bytes) const
{
    TDigest digest{};
    unsigned int size = 0;
    ::HMAC(EVP_sha256(), FImpl->Bytes.data(), static_cast<int>(FImpl->Bytes.size()), bytes.data(),
           bytes.size(), digest.data(), &size);
    return digest;
}

TSharedKey::TDigest TSharedKey::Derive(std::span<const std::uint8_t> salt,
                                       std::string_view info) const
{
    TDigest derived{};
    std::size_t size = derived.size();
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr), &EVP_PKEY_CTX_free);
    const bool done =
        context && EVP_PKEY_derive_init(context.get()) == 1
        && EVP_PKEY_CTX_set_hkdf_md(context.get(), EVP_sha256()) == 1
        && EVP_PKEY_CTX_set1_hkdf_salt(context.get(), salt.data(), static_cast<int>(salt.size()))
               == 1
        && EVP_PKEY_CTX_set1_hkdf_key(context.get(), FImpl->Bytes.data(),
                                      static_cast<int>(FImpl->Bytes.size()))
               == 1
        && EVP_PKEY_CTX_add1_hkdf_info(context.get(),
                                       reinterpret_cast<const unsigned char*>(info.data()),
                                       static_cast<int>(info.size()))
               == 1
        && EVP_PKEY_derive(context.get(), derived.data(), &size) == 1 && size == derived.size();
    // A key that could not be derived must not pass for one: the seals of both ends would then
    // share a known key.
    if (!done)
        throw std::runtime_error("HKDF-SHA-256 failed");
    return derived;
}

bool CryptoRandomBytes(std::span<std::uint8_t> bytes)
{
    return ::RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

bool ConstantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return a.size() == b.size() && ::CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Platform
