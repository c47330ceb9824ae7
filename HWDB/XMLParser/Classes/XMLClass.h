#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>
#include <vector>

namespace Bo_ns {
class IQXMPropertyManager;
class TObjectsList;
}  // namespace Bo_ns

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class TXMLGUIFrameDef;
class TXMLProperty;
class TXMLPropertyGroup;

/// An object class defined by the database's XML sources, as its users see it.
class IXMLClass
{
public:
    virtual ~IXMLClass() = default;

    /// The frame of the name (any case), null when the class has none. With a list, one entry
    /// per control of the frame is appended: the control, its block id, no caption, data 0.
    virtual TXMLGUIFrameDef* GetGUIFrame(Platform::UStringView frameName,
                                         Bo_ns::TObjectsList* list) = 0;
    /// The frame's hash; 0 without such a frame.
    virtual std::uint32_t GetGUIFrameHash(Platform::UStringView frameName) = 0;
    /// Builds the class's entry in its data set's definition cache anew.
    virtual void CacheClassDef() = 0;
    /// The frame's "Label"; the text "0" without such a frame.
    virtual Platform::UString GetGUIFrameLabel(Platform::UStringView frameName) = 0;
    /// The first property, over the groups and their properties in order, whose "Name" is
    /// the text exactly (case included); null when none is.
    virtual Bo_ns::IQXMPropertyManager* FindProperty(Platform::UStringView name) = 0;
};

/// An XML class of a data set: its block id is the string hash of its upper-case name. Its
/// property groups and GUI frames come from the SUBBLOCK and GUIFRAME elements of the XML
/// sources; while they are read, a name map (the letters and digits of each property name
/// in upper case) lets conditions mark the properties they refer to.
///
/// Stored form: "Values" (block id 1) with "ClassName", "Description", "DefaultLabel" and
/// "BlockFilterFlags"; then, unless the filter carries bffValuesOnly, "&Groups" (2) and
/// "&GUIFrames" (4). A class read gets the mark of the key property of its kind (see
/// DoIOObject).
class TXMLClass : public THWInfo, public IXMLClass
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::TXMLClass")

    explicit TXMLClass(Bo_ns::IBlockObject* parent = nullptr);
    ~TXMLClass() override;

    /// After a read the first of "FILEITEM_TYPE.", "KEYFUNCTION.", "ENCODERTYPE." and
    /// "TFT_ELEMENT_TYPE." that the upper-case class name contains marks "FileType",
    /// "FunctionID", "Type" or "ElemType" as referred to, and logs it.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    TXMLGUIFrameDef* GetGUIFrame(Platform::UStringView frameName,
                                 Bo_ns::TObjectsList* list) override;
    std::uint32_t GetGUIFrameHash(Platform::UStringView frameName) override;
    Platform::UString GetGUIFrameLabel(Platform::UStringView frameName) override;
    using THWInfo::FindProperty;
    Bo_ns::IQXMPropertyManager* FindProperty(Platform::UStringView name) override;
    /// Without a data set there is no cache, and nothing happens.
    void CacheClassDef() override;

    /// Reads a SUBBLOCK element into a new group; null, with an import message, for a
    /// missing id, an id above 255 or one the class already has.
    TXMLPropertyGroup* AddPropertyGroup(const Platform::Xml::TXmlNode& element);
    /// Reads a GUIFRAME element into a new frame; a frame of an existing name is not
    /// checked for.
    TXMLGUIFrameDef* AddGUIFrame(const Platform::Xml::TXmlNode& element);
    /// Enters the property under the key into the name map.
    void RegisterPropertyName(TXMLProperty* property, const Platform::UString& key);
    /// Marks every property of the name map's key as referred to.
    void MarkReferenced(const Platform::UString& key);

    THWDBObjectVector& GetGroups() { return FGroups; }
    THWDBObjectVector& GetGUIFrames() { return FGUIFrames; }

private:
    void PatchKeyProperty();

    THWDBObjectVector FGroups;
    THWDBObjectVector FGUIFrames;
    // Declared last, so that it goes first: it only lists properties the groups own.
    std::map<Platform::UString, std::vector<TXMLProperty*>> FNameMap;
};

}  // namespace Hwinfo_ns
