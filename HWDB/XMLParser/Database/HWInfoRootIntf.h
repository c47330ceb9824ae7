#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/HWDBMessageProviderIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Platform {
class TMemoryStream;
}  // namespace Platform

namespace Hwinfo_ns {

class IHWDefines;
class IHWFctBlock;
class IHWMetafiles;
class IHWPartInfo;

// Where a data set came from.
constexpr std::uint32_t dsCompiledIn = 1;
constexpr std::uint32_t dsExternalFile = 2;
constexpr std::uint32_t dsXML = 3;
/// Loaded from the copy a project file carries: it serves that project only.
constexpr std::uint32_t dsProjectCopy = 4;

/// What identifies a data set. Version is the database version 0xMMmmpprr and the data set's
/// id; Timestamp a DOS date (high 16 bits) and time (low 16 bits).
struct THWInfoRootInfo
{
    std::uint32_t Version = 0;
    std::uint32_t Timestamp = 0;
    /// dsCompiledIn, dsExternalFile, dsXML or dsProjectCopy.
    std::uint32_t DataSource = 0;
    Bo_ns::TBVarString2 Comment{nullptr};
};

/// One data set of the hardware database, as the database and the objects below it see it.
class IHWInfoRoot : public Bo_ns::IHWDBMessageProvider
{
public:
    ~IHWInfoRoot() override = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// The define's value (state 4) when it exists and has a value, else the not-found
    /// record.
    virtual Bo_ns::TResourceValue GetDefineByName(Platform::UStringView name) = 0;
    /// The define with that id: its value (state 4) when it has one, else the not-found
    /// record.
    virtual Bo_ns::TResourceValue GetDefineByID(std::uint32_t id) = 0;
    /// The root info, its Version set from the id first; callers read and write DataSource
    /// through it.
    virtual THWInfoRootInfo& GetRootInfo() = 0;
    /// The data set's block as it was last read, in the 32-bit binary form behind a "BO"
    /// header; null before the first read, empty when it could not be kept.
    virtual Platform::TMemoryStream* GetCachedStream() = 0;
    /// The part of the type id, or null.
    virtual IHWPartInfo* GetPart(std::uint32_t typeID) = 0;
    /// Whether a define of the name exists and has a value.
    virtual bool HasDefine(Platform::UStringView name) = 0;
    /// The first function block, parts and blocks in vector order, whose constant
    /// "RESOURCE.ARTIKELNUMMER" is the value; null when none is.
    virtual IHWFctBlock* FindFctBlockByArticle(std::int32_t value) = 0;
    /// The collection of the global defines.
    virtual IHWDefines* GetDefines() = 0;
    /// The stored picture files.
    virtual IHWMetafiles* GetMetafiles() = 0;
    /// Lets every pooled paint command give its cached image back, in order, up to the first
    /// that still has users; whether all did.
    virtual bool ArePaintCmdsReady() = 0;
    /// The pooled paint commands.
    virtual Bo_ns::IBOBaseVector* GetPaintCmds() = 0;
    /// The cached XML class definitions by upper-case class name.
    virtual Bo_ns::TGlobalDefBuffer* GetXMLClassDefs() = 0;
};

}  // namespace Hwinfo_ns
