/*
 * Keeps picture files in a data set list and turns them into bitmaps on request. An entry is found
 * by a checksum of its upper-cased path; it holds the file's bytes and can keep one decoded bitmap
 * with a count of its users. Adding a file loads it into a new entry, and asking for an image
 * looks the entry up, decodes its bytes through the entry's stream adapter and may keep the
 * result. The list methods that touch cached bitmaps hold the list's lock, because the entry's own
 * counting methods take none. A cached bitmap can be dropped only when its count is zero.
 */
#include "HWMetafile.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/StreamAdapter.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <cstdint>

namespace Hwinfo_ns {

namespace {

constexpr std::uint32_t MetafileLogDebug = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t MetafileLogError = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError;

// The texts of one kind of stored picture.
struct TImageTexts
{
    const char16_t* Exists;
    const char16_t* NoAdapter;
    const char16_t* NoGraphics;
    const char16_t* NoBitmap;
    const char16_t* DrawFailed;
    // The two closing texts are logged after failed attempts too; then the address is zero and the
    // last placeholder reads "Failed".
    const char16_t* CreatedCached;
    const char16_t* CreatedOwn;
    // Only metafile lines name the thread and the byte count.
    bool WithSize;
};

// The order of the texts follows the fields of TImageTexts. The last value must agree with the two
// closing texts: true means five placeholders (address, thread, bytes, name, outcome), false means
// three.
constexpr TImageTexts MetafileTexts{
    u"Bitmap from WMF %s: exists",
    u"Failed to create Bitmap from WMF %s, failed to create streamadapter!",
    u"Failed to create Bitmap from WMF %s, got none or invalid state gdi-graphics instance!",
    u"Create new Bitmap failed, for WMF %s!",
    u"Failed to create Bitmap from WMF %s, DRAW-image failed!",
    u"Created cached Bitmap(0x%08X) tid(%u), bytes(%u) from WMF %s: %s",
    u"Created Bitmap(0x%08X) (not cached) tid(%u), bytes(%u) from WMF %s: %s",
    true,
};

constexpr TImageTexts ImageFileTexts{
    u"Bitmap from ImageFile %s: exists",
    u"Failed to create Bitmap from ImageFile %s, failed to create streamadapter!",
    u"Failed to create Bitmap from ImageFile %s, got none or invalid state gdi-graphics instance!",
    u"Create new Bitmap failed, for ImageFile %s!",
    u"Failed to create Bitmap from ImageFile %s, DRAW-image failed!",
    u"Created cached Bitmap(0x%08X) from ImageFile %s: %s",
    u"Created Bitmap(0x%08X) (not cached) from ImageFile %s: %s",
    false,
};

// Bitmaps are told apart in the log by their addresses.
std::uintptr_t BitmapIdentity(const Platform::Ui::IBitmap* bitmap)
{
    return reinterpret_cast<std::uintptr_t>(bitmap);
}

// The whole regular file at the path into the stream; false for what is no regular file,
// cannot be read or is larger than a data set keeps.
bool LoadPictureFile(Platform::UStringView path, Platform::TMemoryStream& target)
{
    try {
        Platform::TFileStream file{Platform::UString(path), Platform::fmOpenRead};
        const std::int64_t size = file.GetSize();
        // A file of exactly MaxFileSize bytes is still accepted. A refused one leaves the target
        // stream as it was.
        if (size < 0 || size > THWMetafiles::MaxFileSize)
            return false;
        target.SetSize(size);
        // An empty file counts as loaded, with a stream of size zero; asking for its image later
        // gives null.
        if (size > 0)
            file.ReadBuffer(target.Memory(), size);
        (void)target.Seek(0, Platform::TSeekOrigin::soBeginning);
        return true;
    } catch (const Platform::EStreamError&) {
        // Reading may fail after the stream was sized, so the partly filled buffer is dropped.
        target.Clear();
        return false;
    }
}

}  // namespace

THWMetafile::THWMetafile(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FFilename(this)
    , FData(this, 0, 0)
{}

THWMetafile::~THWMetafile()
{
    if (FCachedImage)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelDebug,
                               u"HWMF: Delete cached Image(0x%08X) from WMF/Image %s:",
                               BitmapIdentity(FCachedImage.get()), FFilename.GetText());
    FCachedImage.reset();
    // The adapter works on the stream inside FData, so it goes here, before the members themselves
    // are destroyed.
    FAdapter.reset();
}

Platform::UString THWMetafile::GetName() const
{
    return u"Metafile";
}

void THWMetafile::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        // The inner braces end this scope object, and with it the "Values" block, before "&MFData"
        // follows. The cached bitmap, its user count and the adapter are not stored.
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"Filename", static_cast<Bo_ns::IBlockValue&>(FFilename), nullptr);
    }
    DoIONamedMembers(filter, {{u"&MFData", &FData, 0}});
}

Platform::TStreamAdapter* THWMetafile::GetStreamAdapter()
{
    // The entry's own lock keeps two threads from each building an adapter. Callers get a borrowed
    // pointer to one shared adapter, including its read position.
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (!FAdapter)
        FAdapter = std::make_unique<Platform::TStreamAdapter>(FData.GetStream());
    return FAdapter.get();
}

std::int32_t THWMetafile::AddRef()
{
    // Without a cached bitmap there is nothing to count: the result is 0 and the count stays
    // unchanged.
    if (!FCachedImage)
        return 0;
    return ++FRefCount;
}

std::int32_t THWMetafile::Release()
{
    if (!FCachedImage)
        return 0;
    // Each call must pair with an earlier AddRef, since the count is not held at zero and
    // FreeCachedImage refuses any value other than 0.
    return --FRefCount;
}

// True means that no bitmap is held afterwards, which includes the case that there was none
// before.
bool THWMetafile::FreeCachedImage()
{
    if (!FCachedImage)
        return true;
    if (FRefCount.load() != 0)
        return false;
    FCachedImage.reset();
    return true;
}

void THWMetafile::SetCachedImage(std::shared_ptr<Platform::Ui::IBitmap> image)
{
    // Leaves the user count alone; GetImage adds the user itself once the bitmap is in place.
    FCachedImage = std::move(image);
}

THWMetafiles::THWMetafiles(Bo_ns::IBlockObject* parent, std::uint32_t id, const char16_t* elemName)
    : THWDBObjectVector(&ClassID_THWMetafile, parent, id, elemName, 0)
{}

THWMetafiles::~THWMetafiles() = default;

std::uint32_t THWMetafiles::FileKey(Platform::UStringView name)
{
    // Upper case makes the key independent of spelling: "Logo.wmf" and "LOGO.WMF" share one entry.
    // The path is not normalised otherwise, so the same file named with and without its folder
    // gives two keys.
    return Platform::Crc32Utf16Le(Platform::UpperCase(name));
}

THWMetafile* THWMetafiles::Find(Platform::UStringView name) const
{
    // Null when no entry has the key or the element is of another class.
    return dynamic_cast<THWMetafile*>(GetByID(FileKey(name)));
}

Bo_ns::TBlockStream* THWMetafiles::GetStream(Platform::UStringView name)
{
    THWMetafile* file = Find(name);
    return file ? file->GetStream() : nullptr;
}

Platform::TStreamAdapter* THWMetafiles::GetStreamAdapter(Platform::UStringView name)
{
    THWMetafile* file = Find(name);
    return file ? file->GetStreamAdapter() : nullptr;
}

IHWMetafile* THWMetafiles::GetMetafile(Platform::UStringView name)
{
    return Find(name);
}

IHWMetafile* THWMetafiles::AddMetafile(Platform::UStringView path)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWMetafiles::AddMetafile");
    const std::uint32_t key = FileKey(path);
    // A known key returns its entry at once, and the file is not read again even if it has changed
    // on disk.
    if (THWMetafile* stored = dynamic_cast<THWMetafile*>(GetByID(key)))
        return stored;
    // The entry is created first so that the file can be read straight into its own stream. It
    // gets its key and name only after a successful load; a failed one is deleted again below.
    auto* file = Bo_ns::CachedCast<THWMetafile>(Insert(Bo_ns::END));
    if (file && LoadPictureFile(path, file->GetStream()->GetStream())) {
        (void)file->SetID(key, 0);
        file->SetFilename(path);
        Qxminfo_ns::LogMessage(MetafileLogDebug,
                               u"Added new metafile(%s), hash(0x%08X) to global hw-dataset list.",
                               file->GetFilename(), key);
        return file;
    }
    Qxminfo_ns::LogMessage(MetafileLogError,
                           u"Failed to load new metafile(%s), remove it from list.",
                           Platform::UString(path));
    if (file)
        DeleteElem(file);
    return nullptr;
}

std::shared_ptr<Platform::Ui::IBitmap>
THWMetafiles::GetFileImage(Platform::UStringView name,
                           const Platform::Ui::IReferenceGraphics* graphics,
                           std::int32_t width,
                           std::int32_t height,
                           bool cache)
{
    return GetImage(Platform::Ui::TImageKind::ikMetafile, name, graphics, width, height, cache);
}

std::shared_ptr<Platform::Ui::IBitmap>
THWMetafiles::GetBitmapFileImage(Platform::UStringView name,
                                 const Platform::Ui::IReferenceGraphics* graphics,
                                 std::int32_t width,
                                 std::int32_t height,
                                 bool cache)
{
    return GetImage(Platform::Ui::TImageKind::ikBitmap, name, graphics, width, height, cache);
}

std::shared_ptr<Platform::Ui::IBitmap>
THWMetafiles::GetImage(Platform::Ui::TImageKind kind,
                       Platform::UStringView name,
                       const Platform::Ui::IReferenceGraphics* graphics,
                       std::int32_t width,
                       std::int32_t height,
                       bool cache)
{
    // Held while decoding too, so a second thread asking to cache the same picture waits and then
    // finds the finished bitmap. GetStreamAdapter takes the entry's lock inside this one; code
    // needing both must keep that order.
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    const TImageTexts& texts =
        kind == Platform::Ui::TImageKind::ikMetafile ? MetafileTexts : ImageFileTexts;
    const std::uint32_t thread = Platform::GetCurrentThreadId();
    THWMetafile* file = Find(name);
    if (!file)
        return nullptr;
    const Platform::UString shown(name);
    std::shared_ptr<Platform::Ui::IBitmap> result;
    // A hit returns the bitmap in the size and kind it was first decoded with; kind, graphics,
    // width and height are not looked at. Without cache the picture is decoded anew, and the
    // stored bitmap is left alone.
    if (cache && file->GetCachedImage()) {
        Qxminfo_ns::LogMessage(MetafileLogDebug, texts.Exists, shown);
        result = file->GetCachedImage();
    } else {
        std::uint32_t bytes = 0;
        Platform::TStreamAdapter* adapter = file->GetStreamAdapter();
        // The adapter is shared between calls, so its position is set back to the start each time.
        if (adapter)
            (void)adapter->Seek(0, Platform::TSeekOrigin::soBeginning);
        if (!adapter) {
            Qxminfo_ns::LogMessage(MetafileLogError, texts.NoAdapter, shown);
        } else if (adapter->Bytes().empty()) {
            // Nothing to decode: only the closing line tells.
        } else if (!graphics || !graphics->IsOk()) {
            // The graphics object is only a condition here; Decode gets just the bytes, the kind
            // and the size.
            Qxminfo_ns::LogMessage(MetafileLogError, texts.NoGraphics, shown);
        } else if (width <= 0 || height <= 0) {
            Qxminfo_ns::LogMessage(MetafileLogError, texts.NoBitmap, shown);
        } else {
            Platform::Ui::IImageFactory* factory = Platform::Ui::GetImageFactory();
            // A missing factory is handled like a failed decoding.
            result = factory ? factory->Decode(adapter->Bytes(), kind, width, height) : nullptr;
            if (!result) {
                Qxminfo_ns::LogMessage(MetafileLogError, texts.DrawFailed, shown);
            } else {
                if (cache)
                    file->SetCachedImage(result);
                // Multiplied in 64 bits before dividing, so the product does not overflow in 32. A
                // bitmap of 100 by 50 at 32 bits per pixel gives 160000 bits, or 20000 bytes. The
                // number is only logged.
                bytes = static_cast<std::uint32_t>(static_cast<std::uint64_t>(width)
                                                   * static_cast<std::uint64_t>(height)
                                                   * result->GetBitsPerPixel() / 8);
            }
        }
        const Platform::UString outcome(result ? u"Success" : u"Failed");
        const char16_t* closing = cache ? texts.CreatedCached : texts.CreatedOwn;
        if (texts.WithSize)
            Qxminfo_ns::LogMessage(MetafileLogDebug, closing, BitmapIdentity(result.get()), thread,
                                   bytes, shown, outcome);
        else
            Qxminfo_ns::LogMessage(MetafileLogDebug, closing, BitmapIdentity(result.get()), shown,
                                   outcome);
    }
    // Covers both a hit and a bitmap stored just now; after a failed decoding nothing is cached
    // and no user is added. Callers who asked for caching give their use back through
    // ReleaseCachedImage.
    if (cache && file->GetCachedImage())
        (void)file->AddRef();
    return result;
}

// Adds a user without decoding anything; 0 means an unknown name or a file with no cached bitmap.
std::int32_t THWMetafiles::AcquireCachedImage(Platform::UStringView name)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    THWMetafile* file = Find(name);
    return file ? file->AddRef() : 0;
}

std::int32_t THWMetafiles::ReleaseCachedImage(Platform::UStringView name)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    THWMetafile* file = Find(name);
    return file ? file->Release() : 0;
}

// Stops at the first bitmap still in use. With user counts 0, 2 and 0 the first is freed, the
// second is logged and ends the call with false, and the third keeps its bitmap.
bool THWMetafiles::ClearCachedImages()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    for (auto it = Begin(); it != End(); ++it) {
        auto* file = dynamic_cast<THWMetafile*>(*it);
        if (!file || file->FreeCachedImage())
            continue;
        Qxminfo_ns::LogMessage(
            MetafileLogError,
            u"THWMetafiles::ClearCachedImages - image(%s/0x%08x) cache could not be cleared, "
            u"RefCnt(%i)",
            file->GetFilename(), BitmapIdentity(file->GetCachedImage().get()), file->GetRefCount());
        return false;
    }
    return true;
}

}  // namespace Hwinfo_ns
