#include "InstallItem.h"

#include <Platform/Io/FileStream.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMInstaller/InstallErrors.h>
#include <QXMUtil/Files/VersionInfo.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Inst_ns {

using namespace Bo_ns;
using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t LoadTraceFlags = 0x2005;
constexpr std::uint32_t DestinationErrorFlags = 0x2002;
constexpr std::uint32_t FileDataID = 0;

// Every "${name}" becomes the text of the item's property of that name; an unknown name
// becomes empty, as the property manager answers it.
UString ReplaceReferences(UStringView pattern, TQXMPropertyManager& properties)
{
    UString result;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find(u"${", at);
        if (open == UStringView::npos)
            break;
        const std::size_t close = pattern.find(u'}', open + 2);
        if (close == UStringView::npos)
            break;
        result.append(pattern.substr(at, open - at));
        result +=
            properties.GetPropertyText(pattern.substr(open + 2, close - open - 2), nullptr, u"");
        at = close + 1;
    }
    result.append(pattern.substr(at));
    return result;
}

bool StartsWith(UStringView text, UStringView prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

UString FullInstallPath(const UString& path)
{
    UString full = path;
    for (char16_t& c : full) {
        if (c == u'\\')
            c = u'/';
    }
    if (!full.empty() && full.front() == u'/')
        return full;
    UString folder = Platform::GetCurrentDirectory();
    if (folder.empty() || folder.back() != u'/')
        folder.push_back(u'/');
    return folder + full;
}

UString ExpandSupportDestination(UStringView destination)
{
    const auto refuse = [&destination]() {
        return EQXMInstallItemErr(Platform::Format(
            u"TQXMInstallItem::GetDestination - Destination(%s) is no path in the support folder!",
            UString(destination)));
    };
    UStringView rest;
    if (StartsWith(destination, u"%TEMP%\\QXM\\"))
        rest = destination.substr(11);
    else if (StartsWith(destination, u"%TEMP%\\"))
        rest = destination.substr(7);
    else
        throw refuse();
    if (rest.empty() || rest.find(u'%') != UStringView::npos || rest.front() == u'\\'
        || rest.front() == u'/')
        throw refuse();
    UString relative(rest);
    for (char16_t& c : relative) {
        if (c == u'\\')
            c = u'/';
    }
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find(u'/', start);
        if (end == UString::npos)
            end = relative.size();
        const UStringView part = UStringView(relative).substr(start, end - start);
        if (part.empty() || part == u"." || part == u"..")
            throw refuse();
        start = end + 1;
    }
    return Platform::SupportFolderPath() + relative;
}

TQXMInstallItemPM::TQXMInstallItemPM(IBlockObject* parent, std::uint32_t* version)
    : TQXMPropertyManager(parent)
    , IQXMClass(&EmptyClassID)
{
    struct TVersionView
    {
        const char16_t* Name;
        std::int16_t Shift;
        std::uint16_t Width;
    };
    static constexpr TVersionView Views[] = {
        {u"Version", 0, 32}, {u"V4", 0, 8}, {u"V3", 8, 8}, {u"V2", 16, 8}, {u"V1", 24, 8}};
    for (const TVersionView& view : Views) {
        TQXMPropertyInfoTypesEx info(view.Name, ttypUInt32(),
                                     tstor(version, view.Shift, view.Width), &taccReadWrite(),
                                     &tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }
}

TQXMInstallItemPM::~TQXMInstallItemPM() = default;

TQXMInstallItem::TQXMInstallItem(IBlockObject* parent)
    : TBlockObject(parent, 0, false, 0)
    , FDescription(this, DescriptionMaxLength, u"", vsoBigSize, nullptr)
    , FLabel(this, LabelMaxLength, u"", 0, nullptr)
    , FFileData(std::make_unique<TBlockStream>(this, FileDataID, 0))
    , FFileName(this, PathMaxLength, u"", vsoBigSize, nullptr)
    , FDestination(this, PathMaxLength, u"", vsoBigSize, nullptr)
    , FProperties(std::make_unique<TQXMInstallItemPM>(this, &FVersion))
{}

TQXMInstallItem::~TQXMInstallItem() = default;

void TQXMInstallItem::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"Version", FVersion);
        (void)filter->DoIO(u"CRC", FCRC);
        (void)filter->DoIO(u"FileType", FFileType);
        (void)filter->DoIO(u"Label", FLabel, nullptr);
        (void)filter->DoIO(u"Description", FDescription, nullptr);
        (void)filter->DoIO(u"FileName", FFileName, nullptr);
        (void)filter->DoIO(u"Destination", FDestination, nullptr);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* data = FFileData.get();
    (void)filter->DoIONamedBO(u"&File", data, FileDataID);
}

bool TQXMInstallItem::SetFileType(std::int32_t type)
{
    if (FFileType == type)
        return false;
    FFileType = type;
    return true;
}

bool TQXMInstallItem::SetVersion(std::uint32_t version)
{
    if (FVersion == version)
        return false;
    FVersion = version;
    return true;
}

void TQXMInstallItem::SetLabel(UStringView label)
{
    (void)FLabel.SetText(label.substr(0, LabelMaxLength));
}

void TQXMInstallItem::SetDescription(UStringView description)
{
    (void)FDescription.SetText(description.substr(0, DescriptionMaxLength));
}

void TQXMInstallItem::SetDestination(UStringView destination)
{
    (void)FDestination.SetText(destination.substr(0, PathMaxLength));
}

Platform::TMemoryStream* TQXMInstallItem::GetFileData()
{
    return FFileData ? &FFileData->GetStream() : nullptr;
}

void TQXMInstallItem::LoadFile(const UString& path)
{
    const UString full = FullInstallPath(path);
    if (!Platform::PathExists(full))
        throw EQXMInstallItemErr(Platform::Format(
            u"TQXMInstallItem::LoadFile - Item-Label(%s) ID(%u) Got invalid path(%s)!",
            FLabel.GetText(), GetID(), path));
    (void)FFileName.SetText(Platform::ExtractFileName(full));
    try {
        Qxminfo_ns::LogMessage(LoadTraceFlags,
                               u"TQXMInstallItem::LoadFile - Open file : \"%s\" ...", full);
        Platform::TFileStream file(full, Platform::fmOpenRead | Platform::fmShareDenyWrite);
        if (!FFileData)
            throw EQXMInstallItemErr(
                Platform::Format(u"TQXMInstallItem::LoadFile - Item-Label(%s) ID(%u) Got NO data "
                                 u"destination, path(%s)! UNKOWN error",
                                 FLabel.GetText(), GetID(), path));
        FSourcePath = full;
        Platform::TMemoryStream& data = FFileData->GetStream();
        data.Clear();
        data.LoadFromStream(file);
        data.SetPosition(0);
        {
            // The profile keeps only a pointer to its name, so the name outlives it.
            const UString profileName =
                Platform::Format(u"TQXMInstallItem::LoadFile(%s, %d bytes)", FFileName.GetText(),
                                 static_cast<std::int64_t>(data.GetSize()));
            const Qxminfo_ns::TFunctionProf profile(profileName.c_str());
            FCRC = Platform::Crc32(data.Bytes());
        }
        if (FVersion == 0) {
            const std::uint32_t version = Qxmutil_ns::GetFileVersionNumber(full);
            if (version != 0) {
                Qxminfo_ns::LogMessage(
                    LoadTraceFlags,
                    u"TQXMInstallItem::LoadFile - Auto set version : 0x%08x for file- : \"%s\" ...",
                    version, full);
                FVersion = version;
            }
        }
    } catch (const EQXMInstallItemErr&) {
        throw;
    } catch (const Platform::Exception& error) {
        throw EQXMInstallItemErr(Platform::Format(u"TQXMInstallItem::LoadFile - Item-Label(%s) "
                                                  u"ID(%u) Failed to open file, path(%s)!\nErr: %s",
                                                  FLabel.GetText(), GetID(), path,
                                                  error.Message()));
    } catch (...) {
        throw EQXMInstallItemErr(Platform::Format(u"TQXMInstallItem::LoadFile - Item-Label(%s) "
                                                  u"ID(%u) Failed to load file, path(%s)! UNKOWN "
                                                  u"error",
                                                  FLabel.GetText(), GetID(), path));
    }
}

std::unique_ptr<Platform::TFileStream> TQXMInstallItem::OpenInstallFile(const UString& path)
{
    if (!FFileData)
        throw EQXMInstallItemErr(Platform::Format(
            u"TQXMInstallItem::CreateInstallFile - Failed to create file, NO FileData available! "
            u"Item-Label(%s) ID(%u) path(%s)",
            FLabel.GetText(), GetID(), path));
    // A link at the path is removed first, so the bytes never go where it leads.
    (void)Platform::DeleteFile(path);
    auto file = std::make_unique<Platform::TFileStream>(path, Platform::fmCreate);
    if (!file)
        throw EQXMInstallItemErr(Platform::Format(
            u"TQXMInstallItem::CreateInstallFile - Failed to write file, Could NOT create file! "
            u"Item-Label(%s) ID(%u) path(%s)",
            FLabel.GetText(), GetID(), path));
    const std::span<const std::uint8_t> bytes = FFileData->GetStream().Bytes();
    file->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return file;
}

void TQXMInstallItem::CreateInstallFile(const UString& path)
{
    (void)OpenInstallFile(path);
}

UString TQXMInstallItem::GetDestination(bool expand)
{
    const UString replaced = ReplaceReferences(FDestination.GetText(), *FProperties);
    if (!expand)
        return replaced;
    return ExpandSupportDestination(replaced);
}

}  // namespace Inst_ns
