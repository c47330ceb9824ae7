#pragma once

// The element table of the XML import: one row per element name, shared by the walk over the
// sources and the rows' actions.

#include <HWDB/XMLParser/Import/XMLImport.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <string_view>

namespace Hwinfo_ns::ImportElements {

// What one row of the element table sees: the node, the enclosing object P and, once it
// accepted the element, the object for the children.
struct TElementContext
{
    TXMLImport& Importer;
    const Platform::Xml::TXmlNode& Node;
    TEnclosing Enclosing;
    TEnclosing Next;
    std::int32_t State;

    bool TopLevel() const;
    // P as an object of class T; null when P is of another kind.
    template <class T>
    T* As() const;
    // The children go to the new object, whose class the add operation's answer tells.
    template <class T>
    void Made(T* object);
    void Keep() { Next = Enclosing; }
};

// A row's action: false when P is no accepted context, so that the row's message is given.
using TElementAction = bool (*)(TElementContext& context);

struct TElementRow
{
    std::u16string_view Name;
    TElementAction Action;
    // Given to the import messages when the action refused its context; may be empty.
    const char16_t* Refusal;
    // The element and its children make objects of the database, not of the data set: they
    // must not come from the data set's arena.
    bool OutsideDataSet = false;
};

// The row of an upper-case element name; null for a name without one.
const TElementRow* FindRow(Platform::UStringView name);

}  // namespace Hwinfo_ns::ImportElements
