/*
 * Imports a folder's XML hardware database, lists what it holds as text and writes it out as
 * binary or XML on request. RunHWDBTool parses the arguments and brackets Run with the QXMData
 * set-up and tear-down. Run works inside the source folder under a fixed clock, creates the
 * database, lists and writes its active data set, then releases it and goes back to the starting
 * folder. Text goes to the caller's two strings, so nothing is printed here.
 */
#include "HWDBTool.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/ObjectsList.h>

#include <cstdint>
#include <optional>

namespace {

// 2026-01-01 00:00:00 UTC: the write time of every file the tool writes.
constexpr std::int64_t FixedWriteTimeUs = 1767225600LL * 1'000'000;
// The same instant as a DOS date and time: the data set's INFO time stamp.
constexpr std::uint32_t FixedInfoTimestamp = (((2026u - 1980u) << 9 | 1u << 5 | 1u) << 16);

constexpr char Usage[] = "usage: hwdb-tool FOLDER [--qhi FILE] [--uncompressed] [--xml FILE]\n";

struct TOptions
{
    Platform::UString Folder;
    Platform::UString QhiFile;
    Platform::UString XmlFile;
    bool Compressed = true;
};

// Takes the folder and options in any order and answers nothing for a line it cannot use: an
// unknown option, a second folder, no folder, or --qhi or --xml as the last word. For "src --qhi
// a.bin", src becomes the folder, then --qhi takes a.bin and the ++i steps over it. A repeated
// option overwrites the earlier value.
std::optional<TOptions> ParseArguments(std::span<const std::string_view> arguments)
{
    TOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--qhi" && hasValue)
            options.QhiFile = Platform::Utf8ToUString(arguments[++i]);
        else if (argument == "--xml" && hasValue)
            options.XmlFile = Platform::Utf8ToUString(arguments[++i]);
        else if (argument == "--uncompressed")
            options.Compressed = false;
        else if (!argument.starts_with("--") && options.Folder.empty())
            options.Folder = Platform::Utf8ToUString(argument);
        else
            return std::nullopt;
    }
    if (options.Folder.empty())
        return std::nullopt;
    return options;
}

// Output names stay where the caller meant them once the tool works in the source folder.
Platform::UString Absolute(const Platform::UString& path, const Platform::UString& base)
{
    // An empty path must stay empty, since Run reads it as an output not asked for; testing it
    // first also keeps front() off an empty string. With base /work, "a.bin" becomes
    // "/work/a.bin".
    if (path.empty() || path.front() == u'/')
        return path;
    return base + u"/" + path;
}

void ListDataSet(Hwinfo_ns::THWInfoRoot& dataSet, std::string& out)
{
    const Hwinfo_ns::THWInfoRootInfo& info = dataSet.GetRootInfo();
    out += Platform::UStringToUtf8(
        Platform::Format(u"data set 0x%08X %s\n", info.Version, info.Comment.GetText()));
    Hwinfo_ns::THWDBObjectVector& parts = dataSet.GetParts();
    // Objects of another class fail the cast and are left out of the list without a message.
    for (std::uint32_t i = 0; i < parts.Size(); ++i)
        if (auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(parts.GetByIndex(i)))
            out += Platform::UStringToUtf8(
                Platform::Format(u"part %u %s\n", part->GetTypeID(), part->GetName()));
    Hwinfo_ns::THWDefines& defines = dataSet.GetConsts();
    for (std::uint32_t i = 0; i < defines.Size(); ++i)
        if (auto* define = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.GetByIndex(i)))
            out += Platform::UStringToUtf8(
                Platform::Format(u"define %s = %d\n", define->GetValName(),
                                 static_cast<std::int32_t>(define->GetValue())));
}

// Run puts this text in out after a good import and in err after a failed one.
std::string ImportMessages(Bo_ns::IHWInfoDB& database)
{
    Bo_ns::TObjectsList messages;
    (void)database.GetImportMessages(messages);
    std::string text;
    for (const Bo_ns::TListObject& message : messages)
        text += "message " + Platform::UStringToUtf8(message.GetCaption());
    return text;
}

int Run(const TOptions& options, std::string& out, std::string& err)
{
    const Platform::UString start = Platform::GetCurrentDirectory();
    // Both names must be made absolute before the folder changes, or relative ones would end up in
    // the source folder.
    const Platform::UString qhiFile = Absolute(options.QhiFile, start);
    const Platform::UString xmlFile = Absolute(options.XmlFile, start);
    // Nothing has been created yet at this point, so leaving early skips the release below.
    if (!Platform::SetCurrentDirectory(options.Folder)) {
        err += "hwdb-tool: no such folder: " + Platform::UStringToUtf8(options.Folder) + "\n";
        return 2;
    }
    // In force before the import and until Run returns, so both writes see the same time. The
    // scope is declared after the clock and so ends before it.
    Platform::TManualTimeSource clock(0, FixedWriteTimeUs);
    const Platform::TTimeSourceScope fixedTime(clock);
    auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
        Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcXML, u""));
    auto* dataSet =
        database ? dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database->GetActiveDataSet()) : nullptr;
    int code = 0;
    if (!dataSet) {
        err += "hwdb-tool: the import failed\n";
        if (database)
            err += ImportMessages(*database);
        code = 1;
    } else {
        // Set before either write so that both files carry it. The date half is 46 << 9 | 1 << 5 |
        // 1 = 0x5C21 and the time half 0, which gives 0x5C210000.
        dataSet->GetRootInfo().Timestamp = FixedInfoTimestamp;
        ListDataSet(*dataSet, out);
        out += ImportMessages(*database);
        // A failure here does not stop the XML write below; either one failing gives code 2, and
        // the listing in out is kept.
        if (!qhiFile.empty() && !database->WriteBinary(qhiFile, options.Compressed)) {
            err += "hwdb-tool: cannot write " + Platform::UStringToUtf8(qhiFile) + "\n";
            code = 2;
        }
        if (!xmlFile.empty() && !database->WriteXML(xmlFile)) {
            err += "hwdb-tool: cannot write " + Platform::UStringToUtf8(xmlFile) + "\n";
            code = 2;
        }
    }
    (void)Hwinfo_ns::ReleaseHWDB();
    (void)Platform::SetCurrentDirectory(start);
    // Both the failed and the good import come through here, after the release and the return to
    // the starting folder, because the current directory is shared by the whole process.
    return code;
}

}  // namespace

int RunHWDBTool(std::span<const std::string_view> arguments, std::string& out, std::string& err)
{
    // Parsed before the library is set up, so wrong usage returns with nothing to tear down.
    const std::optional<TOptions> options = ParseArguments(arguments);
    if (!options) {
        err += Usage;
        return 2;
    }
    Bo_ns::InitQXMData();
    // Run's own objects are gone when it returns, ahead of the tear-down.
    const int code = Run(*options, out, err);
    Bo_ns::DeinitQXMData();
    return code;
}
