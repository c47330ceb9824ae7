#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TFileStream;
class TMemoryStream;
}  // namespace Platform

namespace Inst_ns {

class TQXMInstallItemPM;

/// One support file as the installer's users see it.
class IQXMInstallItem
{
public:
    virtual ~IQXMInstallItem() = default;

    /// Writes the bytes to the path (replacing a file there) and closes the file.
    virtual void CreateInstallFile(const Platform::UString& path) = 0;
    virtual Platform::UString GetFileName() const = 0;
    /// The path the bytes were loaded from; empty for an item read from a container.
    virtual Platform::UString GetSourcePath() const = 0;
    /// The destination with ${…} references replaced; with expand, as a path in the support
    /// folder.
    virtual Platform::UString GetDestination(bool expand) = 0;
    virtual std::uint32_t GetVersion() const = 0;
    virtual std::uint32_t GetCRC() const = 0;
    virtual std::uint32_t GetID() const = 0;
    virtual std::int32_t GetFileType() const = 0;
    /// True when the type changed.
    virtual bool SetFileType(std::int32_t type) = 0;
    /// The bytes; null when the item has none.
    virtual Platform::TMemoryStream* GetFileData() = 0;
    virtual Platform::UString GetDescription() const = 0;
    virtual TQXMInstallItemPM* GetPropertyManager() = 0;
};

/// The properties a destination pattern names: the packed version and its four bytes.
class TQXMInstallItemPM : public Bo_ns::TQXMPropertyManager, public Bo_ns::IQXMClass
{
public:
    QXM_CLASS_NAME("Inst_ns::TQXMInstallItemPM")

    /// version: the item's version word, which the properties read and write.
    TQXMInstallItemPM(Bo_ns::IBlockObject* parent, std::uint32_t* version);
    ~TQXMInstallItemPM() override;
};

/// One support file: its bytes with id, version, CRC-32, type, label, description, file name
/// and destination pattern.
class TQXMInstallItem : public Bo_ns::TBlockObject, public IQXMInstallItem
{
public:
    QXM_BLOCK_CLASS_NAME("Inst_ns::TQXMInstallItem")

    static constexpr std::uint16_t LabelMaxLength = 64;
    static constexpr std::uint16_t DescriptionMaxLength = 255;
    static constexpr std::uint16_t PathMaxLength = 1024;

    explicit TQXMInstallItem(Bo_ns::IBlockObject* parent);
    ~TQXMInstallItem() override;

    /// "Values" with the numbers and texts, then the bytes as "&File" unless the filter
    /// writes values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    // IQXMInstallItem
    void CreateInstallFile(const Platform::UString& path) override;
    Platform::UString GetFileName() const override { return FFileName.GetText(); }
    Platform::UString GetSourcePath() const override { return FSourcePath; }
    Platform::UString GetDestination(bool expand) override;
    std::uint32_t GetVersion() const override { return FVersion; }
    std::uint32_t GetCRC() const override { return FCRC; }
    std::uint32_t GetID() const override { return TBlockObject::GetID(); }
    std::int32_t GetFileType() const override { return FFileType; }
    bool SetFileType(std::int32_t type) override;
    Platform::TMemoryStream* GetFileData() override;
    Platform::UString GetDescription() const override { return FDescription.GetText(); }
    TQXMInstallItemPM* GetPropertyManager() override { return FProperties.get(); }

    /// Loads the file's bytes, name and CRC-32 (and its version while Version is 0); throws
    /// EQXMInstallItemErr.
    void LoadFile(const Platform::UString& path);
    /// Writes the bytes to the path and answers the still open file; throws
    /// EQXMInstallItemErr without bytes and EStreamError when the file cannot be made.
    std::unique_ptr<Platform::TFileStream> OpenInstallFile(const Platform::UString& path);
    /// True when the version changed.
    bool SetVersion(std::uint32_t version);
    /// Texts longer than their field are cut.
    void SetLabel(Platform::UStringView label);
    void SetDescription(Platform::UStringView description);
    void SetDestination(Platform::UStringView destination);
    Platform::UString GetLabel() const { return FLabel.GetText(); }
    Platform::UString GetDestinationPattern() const { return FDestination.GetText(); }

private:
    Bo_ns::TBVarString2 FDescription;
    Bo_ns::TBVarString2 FLabel;
    std::uint32_t FVersion = 0;
    std::unique_ptr<Bo_ns::TBlockStream> FFileData;
    Bo_ns::TBVarString2 FFileName;
    Bo_ns::TBVarString2 FDestination;
    Platform::UString FSourcePath;
    std::uint32_t FCRC = 0;
    std::int32_t FFileType = 0;
    std::unique_ptr<TQXMInstallItemPM> FProperties;
};

/// The path made absolute against the working directory, with "/" for "\\".
Platform::UString FullInstallPath(const Platform::UString& path);

/// The destination text as a path in the support folder: a leading "%TEMP%\QXM\" or "%TEMP%\"
/// names the support folder. Any other "%…%", an absolute path, a ".." component or an empty
/// name throws EQXMInstallItemErr, so nothing is placed outside the folder.
Platform::UString ExpandSupportDestination(Platform::UStringView destination);

}  // namespace Inst_ns
