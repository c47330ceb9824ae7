#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace Bo_ns {

class IQXMPropertyManager;
class TBaseQXMDataTypeDef;

// Options of a property group.
constexpr std::uint32_t xpgInline = 0x1;      // its properties have no block of their own
constexpr std::uint32_t xpgList = 0x2;        // numbered elements created at run time
constexpr std::uint32_t xpgNotWritten = 0x4;  // neither written nor read

/// One property of an XML class definition. Names, conditions and storages are upper case.
struct TXMLPropDef
{
    bool HasStorage() const { return !Storage.empty(); }
    bool HasCondition() const { return !Condition.empty(); }
    bool HasEventText() const
    {
        return !AfterInit.empty() || !BeforeChange.empty() || !AfterChange.empty();
    }

    Platform::UString Name;
    Platform::UString Condition;
    /// The name of another property of the object whose bits hold this one's value.
    Platform::UString Storage;
    Platform::UString AfterInit;
    Platform::UString BeforeChange;
    Platform::UString AfterChange;
    /// A data-type definition of the class broker's registry; not owned.
    const TBaseQXMDataTypeDef* DataType = nullptr;
    /// The element the definition was read from, answering its attributes ("Value" gives the
    /// default); not owned, it lives as long as the definition.
    IQXMPropertyManager* SourceElement = nullptr;
    std::uint32_t UniqueID = 0;
    /// Of the bit field in the storage property, in bits.
    std::uint16_t Size = 0;
    std::uint16_t Offset = 0;
    std::uint16_t Flags = 0;
    std::uint16_t Index = 0;
};

/// A group of properties of an XML class definition.
struct TXMLPropGroup
{
    bool IsInline() const { return (Options & xpgInline) != 0; }
    bool IsList() const { return (Options & xpgList) != 0; }
    bool IsNotWritten() const { return (Options & xpgNotWritten) != 0; }

    /// Both or neither are lists and, for lists, their element classes and names are equal.
    friend bool operator==(const TXMLPropGroup& a, const TXMLPropGroup& b)
    {
        if (a.IsList() != b.IsList())
            return false;
        return !a.IsList() || (a.ElemClass == b.ElemClass && a.ElemName == b.ElemName);
    }

    std::vector<TXMLPropDef> Properties;
    std::uint32_t Options = 0;
    Platform::UString Name;
    /// The name of the data type of list elements in the class broker's registry.
    Platform::UString ElemClass;
    /// The name prefix of list elements.
    Platform::UString ElemName;
    std::uint16_t ID = 0;
};

/// An XML class definition: its property groups with their ids, in the order of the class's
/// group vector, and the block-filter flags of the objects built from it.
struct TXMLClassDef
{
    /// The group of the id; null when the definition has none.
    const TXMLPropGroup* FindGroup(std::uint16_t groupID) const
    {
        for (const auto& [id, group] : Groups) {
            if (id == groupID)
                return &group;
        }
        return nullptr;
    }
    TXMLPropGroup* FindGroup(std::uint16_t groupID)
    {
        return const_cast<TXMLPropGroup*>(std::as_const(*this).FindGroup(groupID));
    }

    // A deque: the groups already built stay where they are while more are appended.
    std::deque<std::pair<std::uint16_t, TXMLPropGroup>> Groups;
    std::uint32_t BlockFilterFlags = 0;
};

/// Class definitions by upper-case class name.
using TGlobalDefBuffer = std::map<Platform::UString, TXMLClassDef>;

}  // namespace Bo_ns
