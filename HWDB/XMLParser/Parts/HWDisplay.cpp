/*
 * Describes a character display and its lines through fixed properties, and fills the lines from
 * XML. Each class has one static set of shapes, built on first use, and its constructor joins that
 * set to the object's own storages and values. A display owns its lines in a vector, so AddLine
 * both creates a line and fills it, while naming and storing read the same properties back.
 */
#include "HWDisplay.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMUtil/Log/FunctionProf.h>

namespace Hwinfo_ns {

namespace {

// The three values match the three entries of FStorages and FValues in THWDisplayLine; a further
// property needs room in both arrays.
const TFixedPropertyShapes& DisplayLineShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Indexed()
            .Value(u"DefaultMode", Bo_ns::ttypUInt32())
            .Value(u"DefaultParams", Bo_ns::ttypUInt32())
            .Value(u"DefaultOptions", Bo_ns::ttypUInt32());
        return made;
    }();
    return shapes;
}

const TFixedPropertyShapes& DisplayShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        // "X" and "Y" are signed, so a position may be negative; the other five are unsigned. The
        // seven values match the array sizes in THWDisplay.
        made.Indexed()
            .Value(u"Type", Bo_ns::ttypUInt32())
            .Value(u"X", Bo_ns::ttypInt32())
            .Value(u"Y", Bo_ns::ttypInt32())
            .Value(u"Width", Bo_ns::ttypUInt32())
            .Value(u"Height", Bo_ns::ttypUInt32())
            .Value(u"DefaultMode", Bo_ns::ttypUInt32())
            .Value(u"DefaultOptions", Bo_ns::ttypUInt32());
        return made;
    }();
    return shapes;
}

}  // namespace

THWDisplayLine::THWDisplayLine(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    DisplayLineShapes().AddTo(*this, FStorages, FValues);
}

THWDisplayLine::~THWDisplayLine() = default;

Platform::UString THWDisplayLine::GetName() const
{
    // The values are unsigned, so they are cast to fit %d. Id 2 with mode 1 and parameter 0 gives
    // "Line2:  Mode= 1, Param= 0".
    return Platform::Format(u"Line%d:  Mode= %d, Param= %d", static_cast<std::int32_t>(GetID()),
                            static_cast<std::int32_t>(FixedUInt(*this, u"DefaultMode")),
                            static_cast<std::int32_t>(FixedUInt(*this, u"DefaultParams")));
}

void THWDisplayLine::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

THWDisplay::THWDisplay(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FLineInfos(&ClassID_THWDisplayLine, this, 2, u"DisplayLine", 0)
{
    DisplayShapes().AddTo(*this, FStorages, FValues);
}

THWDisplay::~THWDisplay() = default;

Platform::UString THWDisplay::GetName() const
{
    return Platform::Format(u"Display %d (Type=%d, Lines= %d)", static_cast<std::int32_t>(GetID()),
                            static_cast<std::int32_t>(FixedUInt(*this, u"Type")),
                            static_cast<std::int32_t>(FLineInfos.Size()));
}

void THWDisplay::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
    // The properties are already handled at this point, so a values-only filter skips just the
    // lines. The order of the two steps is the order of the stored form and has to stay.
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
        return;
    Bo_ns::IBlockObject* lines = &FLineInfos;
    (void)filter->DoIONamedBO(u"&LineInfos", lines, 2);
}

THWDisplayLine* THWDisplay::AddLine(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWDisplay::AddLine");
    // The vector was constructed with the class id of THWDisplayLine, so inserting at the end
    // makes a line. A null result is handed back before any attribute is read.
    auto* line = Bo_ns::CachedCast<THWDisplayLine>(FLineInfos.Insert(Bo_ns::END));
    if (!line)
        return nullptr;
    (void)line->SetID(static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"ID", 0)), 0);
    (void)line->SetPropValue(u"DefaultMode",
                             GetXMLIntAttribute(this, element, u"mode", 0, u"DisplayLineMode"));
    (void)line->SetPropValue(u"DefaultParams", GetXMLIntAttribute(this, element, u"params", 0));
    (void)line->SetPropValue(u"DefaultOptions", GetXMLIntAttribute(this, element, u"options", 0));
    // An element with ID 2 and mode 1 alone gives id 2, "DefaultMode" 1, and 0 for "DefaultParams"
    // and "DefaultOptions". The results of the setters are dropped, so the line is returned even
    // if one of them reports a failure.
    return line;
}

}  // namespace Hwinfo_ns
