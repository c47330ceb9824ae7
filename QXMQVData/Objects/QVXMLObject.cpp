/*
 * Gives project objects a property set that is defined by an XML class of the hardware database.
 * Both constructors bind the object to its class definition; the registry's form then applies an
 * initial text from the class parameters. A change of data version looks the definition up again
 * and rebuilds the properties. Definitions and conditions go through the global database, which is
 * fetched at the time of each call.
 */
#include "QVXMLObject.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <Platform/Base/Guid.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/XMLDefdData.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t PropGroupName[] = u"PROPGROUP_1";

// The XML class name the data-type definition of class parameter 0 names; empty without one.
Platform::UString XMLClassNameOf(const TQXMClassInfo* classInfo)
{
    if (!classInfo || classInfo->GetParamCount() < 1)
        return {};
    // The void pointer may only be cast to the base type, because that is how
    // DefinedObjectClassFunction stores it. The checked cast after it then rejects other
    // definitions.
    const auto* definition =
        static_cast<const TBaseQXMDataTypeDef*>(classInfo->GetParams()[0].AsPointer());
    const auto* objectDef = dynamic_cast<const TQXMXMLObjectDef*>(definition);
    return objectDef ? objectDef->GetName() : Platform::UString();
}

}  // namespace

// The base receives the empty class id because the parsed one is a member and does not exist yet;
// GetClassID answers with the member.
TQXMXMLObjectDef::TQXMXMLObjectDef(Platform::UStringView xmlClassName,
                                   Platform::UStringView classIDText)
    : TBaseQXMDataTypeDef(&EmptyClassID, TypeCode)
    , FXMLClassName(xmlClassName)
    , FClassIDText(classIDText)
    , FClassID(Platform::ParseGuid(classIDText).value_or(EmptyClassID))
{}

TQVXMLObject::TQVXMLObject(IBlockObject* parent,
                           std::uint32_t id,
                           bool registered,
                           std::uint8_t options,
                           Platform::UStringView xmlClassName)
    : TQVObject(parent, id, registered, options)
{
    BindClass(xmlClassName);
    if ((options & OptionClassElemName) != 0) {
        // The name is copied into the member first, since the argument is only a view that may end
        // with the call.
        FElemName = Platform::UString(xmlClassName);
        SetElemName(FElemName.c_str());
    }
}

TQVXMLObject::TQVXMLObject(IBlockObject* parent, TQXMClassInfo* classInfo)
    : TQVObject(parent, classInfo)
{
    const TQXMClassInfo* info = GetClassInfo();
    // Binding comes before the parameter, as the text may set properties that the class brings.
    // Without class information the class name is empty.
    BindClass(XMLClassNameOf(info));
    if (info && info->GetParamCount() > 1)
        ApplyClassParameter(info->GetParams()[1].ToString());
}

TQVXMLObject::~TQVXMLObject() = default;

std::unique_ptr<IQXMClass> TQVXMLObject::Create(IBlockObject* parent, TQXMClassInfo** classInfo)
{
    return std::make_unique<TQVXMLObject>(
        parent, ClassInfoOrNew(classInfo ? *classInfo : nullptr, &ClassID_TQVXMLObject));
}

void TQVXMLObject::BindClass(Platform::UStringView xmlClassName)
{
    (void)SetClassName(xmlClassName);
    // An unknown class leaves the block option as it is. Of the flags only the low eight bits are
    // kept, so 0x102 would arrive as 0x02.
    if (const TXMLClassDef* definition = GetClassDef())
        SetBlockOption(static_cast<std::uint8_t>(definition->BlockFilterFlags));
}

void TQVXMLObject::ApplyClassParameter(const Platform::UString& text)
{
    // A colon marks a text for the expression parser, which works on the object itself. Any other
    // text is evaluated as one integer for PROPGROUP_1: the text 3 stores 3, provided the object
    // has that property.
    if (text.find(u':') != Platform::UString::npos) {
        (void)Qxmparser::ParseAndEvaluateText(text, static_cast<TQVObject*>(this));
        return;
    }
    if (!HasProperty(PropGroupName, false))
        return;
    const std::int32_t value =
        Hwinfo_ns::ParseExpression(static_cast<TQVObject*>(this), text, u"", 0);
    (void)SetPropValue(PropGroupName, value);
}

void TQVXMLObject::DoIOObject(TBlockFilter*& filter)
{
    DoIO(filter, this);
}

bool TQVXMLObject::CanUpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/)
{
    // Fetched before the lookup, which may change it. An object that had a definition is thus
    // built again even when the lookup now finds none.
    const TXMLClassDef* before = GetClassDef();
    // The build compares what it applied with the definition, so an unchanged class costs
    // little and one that gained or lost properties is brought in line.
    if (LookupClassDef(true) || before || GetData().GetNeedsRebuild()) {
        // Cleared before the build, so that a request raised during the build is not lost.
        GetData().SetNeedsRebuild(false);
        InitXMLProperties(BuildKeyedGroups());
    }
    return true;
}

Platform::UString TQVXMLObject::GetXMLClassName() const
{
    Platform::UString name = TQXMXMLDefined::GetClassName(false);
    return name.empty() ? TBlockObject::GetClassName() : name;
}

IQXMXMLDefinitionProvider* TQVXMLObject::GetXMLDefinitionProvider()
{
    return ActiveXMLDefinitions();
}

bool TQVXMLObject::EvaluateCondition(Platform::UStringView text)
{
    return EvaluateXMLCondition(*this, text);
}

TItemRegister* TQVXMLObject::GetItemRegister()
{
    IQVProject* project = GetProject();
    return project ? project->AsIR() : nullptr;
}

IQXMXMLDefinitionProvider* ActiveXMLDefinitions()
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    return database ? database->AsXMLDefinitionProvider() : nullptr;
}

bool EvaluateXMLCondition(TQVObject& object, Platform::UStringView text)
{
    if (text.empty())
        return true;
    // Only 1 counts as true. An expression that gives 2 is as false as one that gives 0.
    return Hwinfo_ns::ParseExpression(&object, text, u"", 0) == 1;
}

}  // namespace Qvd_ns
