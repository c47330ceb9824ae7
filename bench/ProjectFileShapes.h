#pragma once

// The project shapes that the open and save benchmarks measure, built through the project's
// API and written as project files of this program ("QP8A", the 32-bit filter behind its
// header, flags 0x42):
// - object-heavy: many small objects, half of them location names, half history entries;
// - byte-heavy: a few embedded files of many bytes and the copy of a data set of the
//   hardware database that the project carries in its file;
// - logic-heavy: many global logics, each a logic of the project that others can refer to;
// - device-heavy: one clone device's block repeated in its list, far more devices than there
//   are device numbers, as no project of this program holds them.
// A benchmark keeps the project built here to compare with the one it opens.

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bench {

/// The data version the files are written with.
constexpr std::uint32_t ShapeFileDataVersion = 0x08020000;
/// The project's IO word while it is written as a file: only then does the binding write its
/// copy of the data set.
constexpr std::int32_t ShapeFileIOWord = 2;

/// The classes and data objects that a project of the shapes needs; again does nothing.
inline void InitShapeClasses()
{
    Bo_ns::InitQXMData();
    Qvd_ns::RegisterQVTypes();
    (void)Bo_ns::InitQXMDataObjects();
}

/// Gives the data set of the database `defines` constants and reads it back from its own
/// image, so that it carries the cached image a project copies into its file. Throws when the
/// image does not read.
inline void FillDataSetWithImage(Hwinfo_ns::THWInfoDBImpl& database,
                                 Hwinfo_ns::THWInfoRoot& dataSet,
                                 std::int64_t defines)
{
    Hwinfo_ns::THWDefines& consts = dataSet.GetConsts();
    for (std::int64_t index = 0; index < defines; ++index) {
        auto* define = dynamic_cast<Hwinfo_ns::THWDefine*>(consts.Insert(Bo_ns::END));
        if (!define)
            throw std::runtime_error("no define");
        define->SetValName(Platform::Format(u"BENCH_CONSTANT_%d", index));
        define->SetValue(static_cast<std::int32_t>(index));
    }
    Platform::TMemoryStream image;
    {
        const auto writer = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, image, 0,
                                                     &Bo_ns::HWInfoDBVersion());
        Bo_ns::IBlockObject* root = dataSet.AsHWInfo()->AsBlockObject();
        if (!writer || !Bo_ns::IsFilterSuccess(writer->Write(u"BO", root)))
            throw std::runtime_error("data set not written");
    }
    image.SetPosition(0);
    if (database.ReadDataSetFromStream(&image, &dataSet, nullptr) >= 999
        || !dataSet.GetCachedStream() || dataSet.GetCachedStream()->GetSize() == 0)
        throw std::runtime_error("data set image not read");
}

/// Appends objects / 2 location names and objects - objects / 2 hidden history entries.
inline void AddSmallObjects(Qvd_ns::TQVProject& project, std::int64_t objects)
{
    const std::int64_t names = objects / 2;
    for (std::int64_t index = 0; index < names; ++index) {
        auto* name =
            dynamic_cast<Qvd_ns::TQVObject*>(project.GetLocationNames()->Insert(Bo_ns::END));
        if (!name)
            throw std::runtime_error("no location name");
        (void)name->SetID(static_cast<std::uint32_t>(index + 1), 0);
        (void)name->SetPropValue(u"Label", Platform::Format(u"Location %d", index));
    }
    for (std::int64_t index = names; index < objects; ++index)
        project.AddHistoryMessage(Platform::Format(u"Edited step %d", index), true);
}

/// Embeds `files` files of `bytes` bytes each (pseudo-random, so that no two are alike).
inline void AddEmbeddedFiles(Qvd_ns::TQVProject& project, int files, std::int64_t bytes)
{
    auto* manager = dynamic_cast<Qvd_ns::TQVFileManager*>(project.GetExtraData()->GetFileManager());
    if (!manager)
        throw std::runtime_error("no file manager");
    std::uint32_t state = 0x2545F491;
    std::vector<std::uint8_t> content(static_cast<std::size_t>(bytes));
    for (int file = 0; file < files; ++file) {
        for (std::uint8_t& byte : content) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(state >> 24);
        }
        Platform::TMemoryStream stream;
        stream.WriteBuffer(content.data(), bytes);
        stream.SetPosition(0);
        Qvd_ns::TQVFileRessourceInfo* item = nullptr;
        if (!manager->AddFileFromStream(stream, Platform::Format(u"Picture %d.bin", file), item))
            throw std::runtime_error("file not embedded");
    }
}

/// Writes the project as the bytes of a project file, with its copy of the data set when
/// asked (a saved file always has it; a shape that measures objects leaves it out); throws on
/// failure.
inline void WriteProjectStream(Qvd_ns::TQVProject& project,
                               Platform::TMemoryStream& stream,
                               bool withDataSetCopy = true)
{
    Bo_ns::TBlockFilterVersion version;
    version.Values[Bo_ns::bfvDataVersion] = ShapeFileDataVersion;
    const std::int32_t word = project.GetIOWord();
    if (withDataSetCopy)
        project.GetIOWord() = ShapeFileIOWord;
    Bo_ns::TFilterResult result = Bo_ns::frOk;
    {
        Bo_ns::TBinaryFilter32 writer(&stream, Qvd_ns::ProjectOpenFilterFlags, &version);
        result = writer.Write(u"QP8A", &project);
    }
    project.GetIOWord() = word;
    if (!Bo_ns::IsFilterSuccess(result))
        throw std::runtime_error("project not written");
}

/// The project as a project file; throws on failure.
inline void
WriteProjectFile(Qvd_ns::TQVProject& project, const std::string& path, bool withDataSetCopy = true)
{
    Platform::TMemoryStream stream;
    WriteProjectStream(project, stream, withDataSetCopy);
    stream.SaveToFile(Platform::Utf8ToUString(path));
}

/// The object-heavy project file of that many objects, without the data-set copy.
inline void WriteObjectHeavyFile(const std::string& path, std::int64_t objects)
{
    Qvd_ns::TQVProject project(nullptr, 2, nullptr);
    AddSmallObjects(project, objects);
    WriteProjectFile(project, path, false);
}

/// The logic-heavy project file of that many global logics, numbered from 1, without the
/// data-set copy.
inline void WriteLogicHeavyFile(const std::string& path, std::int64_t logics)
{
    Qvd_ns::TQVProject project(nullptr, 2, nullptr);
    for (std::int64_t id = 1; id <= logics; ++id) {
        if (!project.GlobalData().AddGlobalLogic(static_cast<std::uint32_t>(id)))
            throw std::runtime_error("no global logic");
    }
    WriteProjectFile(project, path, false);
}

/// The device-heavy project file: the block of one clone device `listings` times in its
/// list, without the data-set copy. The program writes no such file, so the block is repeated
/// in the bytes of a file of one device; the root's size and the trailer are renewed.
inline void WriteDeviceHeavyFile(const std::string& path, std::int64_t listings)
{
    Qvd_ns::TQVProject project(nullptr, 2, nullptr);
    if (!project.GetCloneDevices()->Insert(Bo_ns::END))
        throw std::runtime_error("no clone device");
    Platform::TMemoryStream written;
    WriteProjectStream(project, written, false);
    std::vector<std::uint8_t> bytes(written.Memory(), written.Memory() + written.GetSize());
    const auto word = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16
               | bytes[at + 2] << 8 | bytes[at + 3];
    };
    // Below the 32-byte file header, which holds the root's block header, a block's header is
    // its id, option and size.
    constexpr std::size_t Children = Bo_ns::TBigBinStreamHeader32::Size;
    std::size_t list = Children;
    while (word(list) != Qvd_ns::BID_Project_CloneDevs) {
        list += 12 + word(list + 8);
        if (list + 12 > bytes.size())
            throw std::runtime_error("no clone-device list");
    }
    const std::size_t device = list + 12;
    const std::vector<std::uint8_t> block(
        bytes.begin() + static_cast<std::ptrdiff_t>(device),
        bytes.begin() + static_cast<std::ptrdiff_t>(device + 12 + word(device + 8)));
    std::vector<std::uint8_t> repeated;
    for (std::int64_t listing = 1; listing < listings; ++listing)
        repeated.insert(repeated.end(), block.begin(), block.end());
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(device), repeated.begin(),
                 repeated.end());
    const std::uint32_t listSize = word(list + 8) + static_cast<std::uint32_t>(repeated.size());
    for (int i = 0; i < 4; ++i)
        bytes[list + 8 + i] = static_cast<std::uint8_t>(listSize >> (24 - 8 * i));
    written.SetPosition(0);
    Bo_ns::TBigBinStreamHeader32 header;
    if (!Bo_ns::ReadStreamHeader(header, &written))
        throw std::runtime_error("header not read");
    Platform::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    header.BlockSize += static_cast<std::uint32_t>(repeated.size());
    if (!Bo_ns::WriteStreamHeader(header, &stream))
        throw std::runtime_error("header not renewed");
    stream.SaveToFile(Platform::Utf8ToUString(path));
}

/// The byte-heavy project: `files` embedded files of `bytes` each beside the data-set copy of
/// the database's data set in use (give it an image with FillDataSetWithImage first).
inline void BuildByteHeavyProject(Qvd_ns::TQVProject& project, int files, std::int64_t bytes)
{
    AddEmbeddedFiles(project, files, bytes);
    AddSmallObjects(project, 20);
}

inline void WriteByteHeavyFile(const std::string& path, int files, std::int64_t bytes)
{
    Qvd_ns::TQVProject project(nullptr, 2, nullptr);
    BuildByteHeavyProject(project, files, bytes);
    WriteProjectFile(project, path);
}

}  // namespace Bench
