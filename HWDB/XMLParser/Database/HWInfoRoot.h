#pragma once

#include <HWDB/XMLParser/Actions/HWConfigControlAction.h>
#include <HWDB/XMLParser/Core/DataSetFilling.h>
#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Drawing/HWMetafile.h>
#include <HWDB/XMLParser/Parts/HWRelations.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/XMLClassDef.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform {
class TMemoryStream;
}  // namespace Platform

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class THWDefine;
class THWPartInfo;
class TXMLClass;

/// One data set of the hardware database: the hardware description of one database version,
/// with its root info, its eight element collections and the definitions cached from its XML
/// classes. Its id is its version. A read keeps a copy of the data set's block as read.
///
/// Stored form: "Values" (block id 1) with "RootInfo.Version", "RootInfo.Timestamp",
/// "RootInfo.Comment" and "RootInfo.DataSource"; then, unless the filter carries
/// bffValuesOnly, the optional members "&Parts" (2), "&Consts" (3), "&Relations" (4),
/// "&ConfCtrlActions" (5), "&Metafiles" (6), "&XMLClasses" (7) and "&PaintCmds" (8). The
/// change messages are never stored.
class THWInfoRoot : public THWInfo, public IHWInfoRoot
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWInfoRoot")

    explicit THWInfoRoot(Bo_ns::IBlockObject* parent = nullptr);
    ~THWInfoRoot() override;

    /// A data set is never taken from the arena of another one, whatever is being filled.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* object) noexcept { ::operator delete(object); }

    /// "V<major>.<minor>.<patch> (<comment>)" from bits 16-23, 8-15 and 0-7 of the version.
    Platform::UString GetName() const override;
    bool HasDefine(Platform::UStringView name) override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// A data set older than 0x073F0000 takes the XML classes, relations and global defines
    /// of the newest other data set that has XML classes; then the class definitions are
    /// cached and the change messages sorted by id.
    void UpgradeData(Bo_ns::TBlockFilter& filter) override;

    std::uint32_t GetChangeMessages(std::uint32_t upper,
                                    std::uint32_t lower,
                                    std::int32_t ignored,
                                    Bo_ns::TObjectsList* list) override;
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    Bo_ns::TResourceValue GetDefineByName(Platform::UStringView name) override;
    Bo_ns::TResourceValue GetDefineByID(std::uint32_t id) override;
    THWInfoRootInfo& GetRootInfo() override;
    Platform::TMemoryStream* GetCachedStream() override { return FCachedStream.get(); }
    IHWPartInfo* GetPart(std::uint32_t typeID) override;
    IHWFctBlock* FindFctBlockByArticle(std::int32_t value) override;
    IHWDefines* GetDefines() override { return &FConsts; }
    IHWMetafiles* GetMetafiles() override { return &FMetafiles; }
    bool ArePaintCmdsReady() override;
    Bo_ns::IBOBaseVector* GetPaintCmds() override { return &FPaintCmds; }
    Bo_ns::TGlobalDefBuffer* GetXMLClassDefs() override { return FXMLClassDefs.get(); }

    /// Takes version, timestamp, comment and data source, and the version as block id; true
    /// when any of the four changed.
    bool SetRootInfo(const THWInfoRootInfo& info);
    /// An XMLCLASS element: a new class of the upper-case "classname", or the class of that
    /// name already there (reported); null, reported, without a name.
    TXMLClass* AddXMLClass(const Platform::Xml::TXmlNode& node);
    /// Registers the data types of the "DATATYPES_FALLBACK" relation as aliases with the
    /// class registry, then builds every class's cached definition; true.
    bool DoCacheXMLClassDefs();
    /// A PART element: a new part of its "typeid"; null, with a message, when the type id is
    /// not given ("/") or does not evaluate.
    THWPartInfo* AddPart(const Platform::Xml::TXmlNode& node);
    /// A DEFINE element: a new define of "type"."Name" with its "Value"; a second define of
    /// one name is reported and kept.
    THWDefine* AddDefine(const Platform::Xml::TXmlNode& node);
    /// A MESSAGE element directly in the data set adds a change message.
    void AddChangeMessage(const Platform::Xml::TXmlNode& node);
    /// A RELATION element directly in the data set adds to its relations.
    void AddRelation(const Platform::Xml::TXmlNode& node);
    /// A CONFIGACTION element adds a behaviour to the action of its link.
    void AddConfigControlAction(const Platform::Xml::TXmlNode& node);
    /// Whether the collection has an action for the control's link name.
    bool HasConfigControlAction(IQXMConfigurableControl* control);
    /// Binds the control to the action of its link name, with the context; false when there
    /// is none.
    bool LinkConfigControl(IQXMConfigurableControl* control, Bo_ns::IQXMClass* context);
    /// Every view of every part, in vector order, recomputes its hash.
    void UpdateViewHashes();

    THWDBObjectVector& GetParts() { return FParts; }
    THWDefines& GetConsts() { return FConsts; }
    THWRelations& GetRelations() { return FRelations; }
    THWConfigControlActions& GetConfigControlActions() { return FConfigControlActions; }
    THWDBObjectVector& GetXMLClasses() { return FXMLClasses; }
    THWDBObjectVector& GetChangeMessageVector() { return FChangeMessages; }
    /// The arena of the objects made while the data set is filled.
    TDataSetArena& GetArena() { return FArena; }

private:
    /// Keeps the block the filter is reading as a stream of its own.
    void CacheStream(Bo_ns::TBlockFilter& filter);
    /// The newest other data set of the database with XML classes, or null.
    THWInfoRoot* FindClassSource() const;

    // First, so that it goes after every member that holds objects taken from it.
    TDataSetArena FArena;
    THWInfoRootInfo FRootInfo;
    std::unique_ptr<Platform::TMemoryStream> FCachedStream;
    std::unique_ptr<Bo_ns::TGlobalDefBuffer> FXMLClassDefs;
    THWDBObjectVector FParts;
    THWDefines FConsts;
    THWRelations FRelations;
    THWConfigControlActions FConfigControlActions;
    THWMetafiles FMetafiles;
    THWDBObjectVector FXMLClasses;
    THWDBObjectVector FPaintCmds;
    THWDBObjectVector FChangeMessages;
};

}  // namespace Hwinfo_ns
