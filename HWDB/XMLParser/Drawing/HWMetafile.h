#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Values/VarString2.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace Platform {
class TStreamAdapter;
}  // namespace Platform

namespace Platform::Ui {
class IBitmap;
class IReferenceGraphics;
enum class TImageKind : std::uint8_t;
}  // namespace Platform::Ui

namespace Hwinfo_ns {

/// One picture file stored in a data set.
class IHWMetafile
{
public:
    virtual ~IHWMetafile() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// A read-only view of the stored bytes, made on first use and kept.
    virtual Platform::TStreamAdapter* GetStreamAdapter() = 0;
    /// While an image is cached: one user more, answering the new count; else 0.
    virtual std::int32_t AddRef() = 0;
    /// While an image is cached: one user less, answering the new count; else 0.
    virtual std::int32_t Release() = 0;
    /// Forgets the cached image when nobody uses it; false while users remain.
    virtual bool FreeCachedImage() = 0;
    /// The block stream that holds the bytes.
    virtual Bo_ns::TBlockStream* GetStream() = 0;
};

/// The bytes of one picture file named by the XML sources, under the key of its name, with
/// the one bitmap decoded from it for all cached requests and that bitmap's user count.
///
/// Stored form: "Values" (block id 1) with "Filename"; then, unless the filter carries
/// bffValuesOnly, the bytes as the child "&MFData" (id 0).
class THWMetafile : public THWInfo, public IHWMetafile
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWMetafile")

    explicit THWMetafile(Bo_ns::IBlockObject* parent);
    ~THWMetafile() override;

    /// "Metafile".
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    Platform::TStreamAdapter* GetStreamAdapter() override;
    std::int32_t AddRef() override;
    std::int32_t Release() override;
    bool FreeCachedImage() override;
    Bo_ns::TBlockStream* GetStream() override { return &FData; }

    const Platform::UString& GetFilename() const { return FFilename.GetText(); }
    void SetFilename(Platform::UStringView name) { (void)FFilename.SetText(name); }
    /// The cached bitmap, or null.
    const std::shared_ptr<Platform::Ui::IBitmap>& GetCachedImage() const { return FCachedImage; }
    void SetCachedImage(std::shared_ptr<Platform::Ui::IBitmap> image);
    std::int32_t GetRefCount() const { return FRefCount.load(); }

private:
    Bo_ns::TBVarString2 FFilename;
    Bo_ns::TBlockStream FData;
    std::shared_ptr<Platform::Ui::IBitmap> FCachedImage;
    std::unique_ptr<Platform::TStreamAdapter> FAdapter;
    std::atomic<std::int32_t> FRefCount{0};
};

/// The picture files of one data set, found by the key of their names.
class IHWMetafiles
{
public:
    virtual ~IHWMetafiles() = default;

    virtual Bo_ns::IBOBaseVector* GetObjectVector() = 0;
    /// The block stream of the stored file of the name, or null.
    virtual Bo_ns::TBlockStream* GetStream(Platform::UStringView name) = 0;
    /// The stream adapter of the stored file of the name, or null.
    virtual Platform::TStreamAdapter* GetStreamAdapter(Platform::UStringView name) = 0;
    /// The stored file of the path, read from disk when it is not stored yet; null when it
    /// cannot be read.
    virtual IHWMetafile* AddMetafile(Platform::UStringView path) = 0;
    virtual IHWMetafile* GetMetafile(Platform::UStringView name) = 0;
    /// A bitmap of width × height drawn from a stored metafile or image file; with cache
    /// the file's one cached bitmap (made on first use) and one user more, else a bitmap of
    /// the caller's own. Null when the file is not stored or cannot be drawn.
    virtual std::shared_ptr<Platform::Ui::IBitmap>
    GetFileImage(Platform::UStringView name,
                 const Platform::Ui::IReferenceGraphics* graphics,
                 std::int32_t width,
                 std::int32_t height,
                 bool cache) = 0;
    virtual std::shared_ptr<Platform::Ui::IBitmap>
    GetBitmapFileImage(Platform::UStringView name,
                       const Platform::Ui::IReferenceGraphics* graphics,
                       std::int32_t width,
                       std::int32_t height,
                       bool cache) = 0;
    /// The file's AddRef and Release; 0 when it is not stored.
    virtual std::int32_t AcquireCachedImage(Platform::UStringView name) = 0;
    virtual std::int32_t ReleaseCachedImage(Platform::UStringView name) = 0;
    /// Frees the cached images, in order, up to the first one still in use; whether all went.
    virtual bool ClearCachedImages() = 0;
};

/// The data set's collection of stored picture files, keyed by FileKey of their names.
class THWMetafiles : public THWDBObjectVector, public IHWMetafiles
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWMetafiles")

    /// Files larger than this are not stored: a data set holds every picture in memory.
    static constexpr std::int64_t MaxFileSize = 64 * 1024 * 1024;

    THWMetafiles(Bo_ns::IBlockObject* parent, std::uint32_t id, const char16_t* elemName);
    ~THWMetafiles() override;

    /// The CRC-32 of the UTF-16 code units of the upper-cased name: names equal apart from
    /// letter case share one stored file.
    static std::uint32_t FileKey(Platform::UStringView name);

    Bo_ns::IBOBaseVector* GetObjectVector() override { return this; }
    Bo_ns::TBlockStream* GetStream(Platform::UStringView name) override;
    Platform::TStreamAdapter* GetStreamAdapter(Platform::UStringView name) override;
    IHWMetafile* AddMetafile(Platform::UStringView path) override;
    IHWMetafile* GetMetafile(Platform::UStringView name) override;
    std::shared_ptr<Platform::Ui::IBitmap>
    GetFileImage(Platform::UStringView name,
                 const Platform::Ui::IReferenceGraphics* graphics,
                 std::int32_t width,
                 std::int32_t height,
                 bool cache) override;
    std::shared_ptr<Platform::Ui::IBitmap>
    GetBitmapFileImage(Platform::UStringView name,
                       const Platform::Ui::IReferenceGraphics* graphics,
                       std::int32_t width,
                       std::int32_t height,
                       bool cache) override;
    std::int32_t AcquireCachedImage(Platform::UStringView name) override;
    std::int32_t ReleaseCachedImage(Platform::UStringView name) override;
    bool ClearCachedImages() override;

private:
    THWMetafile* Find(Platform::UStringView name) const;
    std::shared_ptr<Platform::Ui::IBitmap>
    GetImage(Platform::Ui::TImageKind kind,
             Platform::UStringView name,
             const Platform::Ui::IReferenceGraphics* graphics,
             std::int32_t width,
             std::int32_t height,
             bool cache);
};

}  // namespace Hwinfo_ns
