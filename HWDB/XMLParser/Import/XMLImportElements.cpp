/*
 * Turns one XML element into the call that adds it to its enclosing object, the data set or the
 * database. FindRow picks the row by name; its action looks at the enclosing object, calls the
 * matching add operation and answers whether the element belongs there. An accepting action must
 * also set the object for the children: Made records a new object with its kind, Keep passes the
 * enclosing one on. Later As calls compare that kind, so nesting such as SIGNAL then CHANNEL rests
 * on what the outer row recorded.
 */
#include "XMLImportElements.h"

#include <HWDB/XMLParser/Classes/XMLClass.h>
#include <HWDB/XMLParser/Classes/XMLGUIControlDef.h>
#include <HWDB/XMLParser/Classes/XMLGUIFrameDef.h>
#include <HWDB/XMLParser/Classes/XMLProperty.h>
#include <HWDB/XMLParser/Classes/XMLPropertyGroup.h>
#include <HWDB/XMLParser/Core/HWChangeMessage.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWPatch.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <HWDB/XMLParser/Parts/HWRouting.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>

#include <type_traits>

namespace Hwinfo_ns::ImportElements {

namespace {

// A class that a row asks for, with its kind.
template <class TClass, TEnclosingKind TKind>
struct TKindRow
{
    using Class = TClass;
    static constexpr TEnclosingKind Kind = TKind;
};

// The kind of the row whose class T is or derives from; Other for none.
template <class T, class... TRows>
constexpr TEnclosingKind KindAmong()
{
    // The braces turn each test into 0 or 1, so the sum counts matching rows: THWDisplay gives 1,
    // THWDisplayLine gives 0.
    static_assert((int{std::is_base_of_v<typename TRows::Class, T>} + ...) <= 1,
                  "a class of two kinds would make the rows' answers differ");
    TEnclosingKind kind = TEnclosingKind::Other;
    ((kind = std::is_base_of_v<typename TRows::Class, T> ? TRows::Kind : kind), ...);
    return kind;
}

// The kind of the objects of a class. No class is of two kinds and none derives from a class
// of a kind, so the class an add operation answers fixes what a cast of its object would find.
template <class T>
constexpr TEnclosingKind KindOf()
{
    using K = TEnclosingKind;
    // A class used with As needs a row here, or the assertion there stops the build. The test
    // looks at base classes, so T must be a complete type at this point.
    return KindAmong<T, TKindRow<THWPartInfo, K::Part>, TKindRow<THWFctBlock, K::FctBlock>,
                     TKindRow<THWPartView, K::View>, TKindRow<THWInterface, K::Interface>,
                     TKindRow<THWStringList, K::StringList>, TKindRow<THWDisplay, K::Display>,
                     TKindRow<THWSignal, K::Signal>, TKindRow<TXMLPropertyGroup, K::PropertyGroup>,
                     TKindRow<TXMLClass, K::XMLClass>, TKindRow<TXMLGUIFrameDef, K::GUIFrame>,
                     TKindRow<TXMLGUIControlDef, K::GUIControl>>();
}

}  // namespace

bool TElementContext::TopLevel() const
{
    // With no enclosing object, or with the data set itself, the element counts as top level. The
    // cast takes the data set's THWInfo base before the addresses are compared.
    return Enclosing.Object == nullptr
           || static_cast<THWInfo*>(Importer.GetDataSet()) == Enclosing.Object;
}

template <class T>
T* TElementContext::As() const
{
    static_assert(KindOf<T>() != TEnclosingKind::Other, "no row asks for this class");
    // The kind replaces a run-time type test, so the static_cast is right only while
    // Enclosing.Kind describes Enclosing.Object. A null object of the matching kind also gives
    // null, so callers need just one check.
    return Enclosing.Kind == KindOf<T>() ? static_cast<T*>(Enclosing.Object) : nullptr;
}

template <class T>
void TElementContext::Made(T* object)
{
    // The kind comes from the declared type T, not from the object, so it is set even for null. A
    // THWDisplay is recorded as Display and lets LINE in; the THWDisplayLine made there is
    // recorded as Other, so As gives null for its children.
    Next = {object, KindOf<T>()};
}

namespace {

// Each row tries the function block before the part: a block sits inside a part.
template <class TResult>
bool ToBlockOrPart(TElementContext& c,
                   TResult* (THWFctBlock::*blockAdd)(const Platform::Xml::TXmlNode&),
                   TResult* (THWPartInfo::*partAdd)(const Platform::Xml::TXmlNode&))
{
    // A kind matches one class at most, so a single branch runs. On refusal Next is left as it
    // was.
    if (auto* block = c.As<THWFctBlock>())
        c.Made((block->*blockAdd)(c.Node));
    else if (auto* part = c.As<THWPartInfo>())
        c.Made((part->*partAdd)(c.Node));
    else
        return false;
    return true;
}

// The same for the operations that answer nothing: the children stay with P.
bool ToBlockOrPartKeep(TElementContext& c,
                       void (THWFctBlock::*blockAdd)(const Platform::Xml::TXmlNode&),
                       void (THWPartInfo::*partAdd)(const Platform::Xml::TXmlNode&))
{
    // Refusal returns before Keep, so a caller that accepts the element anyway has to call Keep
    // itself, as DoAutoConnect does.
    if (auto* block = c.As<THWFctBlock>())
        (block->*blockAdd)(c.Node);
    else if (auto* part = c.As<THWPartInfo>())
        (part->*partAdd)(c.Node);
    else
        return false;
    c.Keep();
    return true;
}

// A block has one add operation that is told which list to fill, while a part has one operation
// per list. Hence the vector getter: SUBPART passes GetSubParts for a block and AddSubPart for a
// part.
bool ToCombination(TElementContext& c,
                   THWDBObjectVector& (THWFctBlock::*vector)(),
                   THWPartCombi* (THWPartInfo::*partAdd)(const Platform::Xml::TXmlNode&))
{
    if (auto* block = c.As<THWFctBlock>())
        c.Made(block->AddPartCombi(c.Node, (block->*vector)()));
    else if (auto* part = c.As<THWPartInfo>())
        c.Made((part->*partAdd)(c.Node));
    else
        return false;
    return true;
}

// A row whose element only one kind of P takes; the object it answers holds the children.
template <class TOwner, class TResult>
bool ToOwner(TElementContext& c, TResult* (TOwner::*add)(const Platform::Xml::TXmlNode&))
{
    // TOwner is deduced from the member pointer: &THWPartInfo::AddPatch asks for a part. An
    // operation inherited from a base class would deduce that base, which As rejects at compile
    // time unless it has a kind.
    auto* owner = c.As<TOwner>();
    if (!owner)
        return false;
    c.Made((owner->*add)(c.Node));
    return true;
}

// Upper-cased because the caller compares with upper-case names, so Conflicts and CONFLICTS count
// as the same parent.
Platform::UString ParentName(const Platform::Xml::TXmlNode& node)
{
    return Platform::UpperCase(node.Parent().Name());
}

bool DoInfo(TElementContext& c)
{
    if (!c.TopLevel())
        return false;
    // Only this row and INCLUDE write State; the value is what the importer answers.
    c.State = c.Importer.ImportInfo(c.Node);
    c.Keep();
    return true;
}

bool DoInclude(TElementContext& c)
{
    c.State = c.Importer.ImportInclude(c.Node, c.Enclosing);
    c.Keep();
    return true;
}

// The enclosing object is not looked at, so the part is added to the data set wherever the element
// stands. StepPart runs before AddPart, and the new part then takes the children.
bool DoPart(TElementContext& c)
{
    c.Importer.StepPart();
    c.Made(c.Importer.GetDataSet()->AddPart(c.Node));
    return true;
}

bool DoPartInfo(TElementContext& c)
{
    c.Keep();
    return c.As<THWPartInfo>() != nullptr;
}

bool DoDefaultMode(TElementContext& c)
{
    if (auto* part = c.As<THWPartInfo>()) {
        // Text that is not a number counts as 0. The cast wraps negative values, so -1 is passed
        // as 4294967295.
        part->SetDefaultMode(static_cast<std::uint32_t>(Platform::StrToIntDef(c.Node.Text(), 0)));
    }
    // Outside a part the element is accepted without effect, so its row needs no message.
    c.Keep();
    return true;
}

bool DoPartMode(TElementContext& c)
{
    auto* part = c.As<THWPartInfo>();
    if (!part)
        return false;
    c.Made(part->AddPartMode(&c.Node));
    return true;
}

bool DoFunctionBlock(TElementContext& c)
{
    return ToOwner(c, &THWPartInfo::AddPartFctBlock);
}

bool DoPatch(TElementContext& c)
{
    return ToOwner(c, &THWPartInfo::AddPatch);
}

bool DoView(TElementContext& c)
{
    return ToOwner(c, &THWPartInfo::AddView);
}

bool DoDraw(TElementContext& c)
{
    return ToOwner(c, &THWPartView::AddPaintCmd);
}

bool DoSubPart(TElementContext& c)
{
    return ToCombination(c, &THWFctBlock::GetSubParts, &THWPartInfo::AddSubPart);
}

bool DoRelatedPart(TElementContext& c)
{
    return ToCombination(c, &THWFctBlock::GetRelatedParts, &THWPartInfo::AddRelatedPart);
}

bool DoComponent(TElementContext& c)
{
    return ToCombination(c, &THWFctBlock::GetComponents, &THWPartInfo::AddComponent);
}

bool DoResource(TElementContext& c)
{
    // An interface is tested first, so a resource inside it goes to the interface whatever the XML
    // parent is called.
    if (auto* port = c.As<THWInterface>()) {
        c.Made(port->AddResource(c.Node));
        return true;
    }
    // CONFLICTS and DEFINES have no row, so the kind of P cannot tell these cases apart and the
    // parent's name decides. In a part, a RESOURCE under CONFLICTS calls AddRule, under DEFINES
    // AddConst and under other names AddResource.
    const Platform::UString parent = ParentName(c.Node);
    if (parent == u"CONFLICTS")
        return ToBlockOrPart(c, &THWFctBlock::AddRule, &THWPartInfo::AddRule);
    if (parent == u"DEFINES")
        return ToBlockOrPart(c, &THWFctBlock::AddConst, &THWPartInfo::AddConst);
    return ToBlockOrPart(c, &THWFctBlock::AddResource, &THWPartInfo::AddResource);
}

bool DoInterface(TElementContext& c)
{
    return ToBlockOrPart(c, &THWFctBlock::AddInterface, &THWPartInfo::AddInterface);
}

bool DoAutoConnect(TElementContext& c)
{
    // Elsewhere the element is ignored.
    (void)ToBlockOrPartKeep(c, &THWFctBlock::AddAutoConnect, &THWPartInfo::AddAutoConnect);
    // Needed for the ignored case, where the helper returned before its own Keep and Next would
    // not be set to P.
    c.Keep();
    return true;
}

bool DoStringList(TElementContext& c)
{
    // The list belongs to the database, hence the row's OutsideDataSet flag. If the cast fails,
    // Made gets null, and STRING children are refused because As gives null for them.
    auto* database = Bo_ns::CachedCast<THWInfoDBImpl>(c.Importer.GetHWInfoDB());
    c.Made(database ? database->AddStringList(c.Node) : nullptr);
    return true;
}

bool DoString(TElementContext& c)
{
    auto* list = c.As<THWStringList>();
    if (!list)
        return false;
    list->ImportString(c.Node);
    c.Keep();
    return true;
}

bool DoDefine(TElementContext& c)
{
    if (!c.TopLevel())
        return false;
    c.Made(c.Importer.GetDataSet()->AddDefine(c.Node));
    return true;
}

bool DoConfig(TElementContext& c)
{
    // Inside a block the element is accepted but adds nothing, and its children are handled with
    // the block as P.
    if (c.As<THWFctBlock>()) {
        c.Keep();
        return true;
    }
    auto* part = c.As<THWPartInfo>();
    if (!part)
        return false;
    c.Made(part->AddConfig(c.Node));
    return true;
}

bool DoKey(TElementContext& c)
{
    return ToBlockOrPart(c, &THWFctBlock::AddKey, &THWPartInfo::AddKey);
}

bool DoDisplay(TElementContext& c)
{
    return ToBlockOrPart(c, &THWFctBlock::AddDisplay, &THWPartInfo::AddDisplay);
}

bool DoLine(TElementContext& c)
{
    return ToOwner(c, &THWDisplay::AddLine);
}

bool DoEncoder(TElementContext& c)
{
    return ToBlockOrPart(c, &THWFctBlock::AddEncoder, &THWPartInfo::AddEncoder);
}

bool DoSignal(TElementContext& c)
{
    return ToBlockOrPart(c, &THWFctBlock::AddSignal, &THWPartInfo::AddSignal);
}

bool DoLogic(TElementContext& c)
{
    return ToBlockOrPart(c, &THWFctBlock::AddLogic, &THWPartInfo::AddLogic);
}

bool DoChannel(TElementContext& c)
{
    return ToOwner(c, &THWSignal::ImportChannel);
}

// The order of the tests picks the receiver: top level, interface, view, then block or part. None
// of these calls hands on an object for the children, so P is kept.
bool DoRelation(TElementContext& c)
{
    if (c.TopLevel()) {
        c.Importer.GetDataSet()->AddRelation(c.Node);
        c.Keep();
        return true;
    }
    if (auto* port = c.As<THWInterface>()) {
        port->AddKeyValue(c.Node);
        c.Keep();
        return true;
    }
    if (auto* view = c.As<THWPartView>()) {
        view->AddKeyValue(c.Node);
        c.Keep();
        return true;
    }
    return ToBlockOrPartKeep(c, &THWFctBlock::AddKeyValue, &THWPartInfo::AddKeyValue);
}

bool DoConfigAction(TElementContext& c)
{
    if (!c.TopLevel())
        return false;
    c.Importer.GetDataSet()->AddConfigControlAction(c.Node);
    c.Keep();
    return true;
}

bool DoProperty(TElementContext& c)
{
    // In a property group the new property becomes the object for the children; in a part the
    // answer is dropped and the children stay with the part.
    if (auto* group = c.As<TXMLPropertyGroup>()) {
        c.Made(group->AddProperty(c.Node));
        return true;
    }
    auto* part = c.As<THWPartInfo>();
    if (!part)
        return false;
    (void)part->AddProperty(c.Node);
    c.Keep();
    return true;
}

bool DoXMLClass(TElementContext& c)
{
    if (!c.TopLevel())
        return false;
    c.Made(c.Importer.GetDataSet()->AddXMLClass(c.Node));
    return true;
}

bool DoSubBlock(TElementContext& c)
{
    return ToOwner(c, &TXMLClass::AddPropertyGroup);
}

bool DoGUIFrame(TElementContext& c)
{
    return ToOwner(c, &TXMLClass::AddGUIFrame);
}

// Nested editors are controls of the same frame, with the enclosing control as parent.
bool DoEditor(TElementContext& c)
{
    // A control directly in the frame has no parent control. For an EDITOR nested in it, P is that
    // control: its frame is fetched, and the new control joins the same frame with the outer one
    // as parent.
    if (auto* frame = c.As<TXMLGUIFrameDef>()) {
        c.Made(frame->AddControl(c.Node, nullptr));
        return true;
    }
    auto* enclosing = c.As<TXMLGUIControlDef>();
    TXMLGUIFrameDef* frame = enclosing ? enclosing->GetFrame() : nullptr;
    if (!frame)
        return false;
    c.Made(frame->AddControl(c.Node, enclosing));
    return true;
}

bool DoStaticRouting(TElementContext& c)
{
    return ToBlockOrPart(c, &THWFctBlock::AddRouting, &THWPartInfo::AddRouting);
}

bool DoMessage(TElementContext& c)
{
    // The kinds are tested before the call, so ToBlockOrPart cannot refuse here and a message at
    // top level goes on to the data set.
    if (c.As<THWFctBlock>() || c.As<THWPartInfo>())
        return ToBlockOrPart(c, &THWFctBlock::AddMessage, &THWPartInfo::AddMessage);
    if (!c.TopLevel())
        return false;
    c.Importer.GetDataSet()->AddChangeMessage(c.Node);
    c.Keep();
    return true;
}

// One row per element name, upper case. Names not listed here set a property of P or draw
// the keyword warning.
constexpr TElementRow ElementTable[] = {
    {u"INFO", &DoInfo, nullptr},
    {u"INCLUDE", &DoInclude, nullptr},
    {u"PART", &DoPart, nullptr},
    {u"PARTINFO", &DoPartInfo, u"<PARTINFO> is only valid in part definition"},
    {u"DEFAULTMODE", &DoDefaultMode, nullptr},
    {u"PARTMODE", &DoPartMode, u"<PARTMODE> is only valid in part definition"},
    {u"FUNCTIONBLOCK", &DoFunctionBlock, u"<FUNCTIONBLOCK> is only valid in part definition"},
    {u"PATCH", &DoPatch, u"<PATCH> is only valid in part definition"},
    {u"VIEW", &DoView, u"<VIEW> is only valid in part definition"},
    {u"SUBPART", &DoSubPart, u"<SUBPART> is only valid in <PART> or <FUNCTIONBLOCK>"},
    {u"RELATEDPART", &DoRelatedPart, u"<RELATEDPART> is only valid in <PART> or <FUNCTIONBLOCK>"},
    {u"COMPONENT", &DoComponent, u"<COMPONENT> is only valid in <PART> or <FUNCTIONBLOCK>"},
    {u"DRAW", &DoDraw, u"<DRAW> is only valid in <VIEW>"},
    {u"RESOURCE", &DoResource, u"<RESOURCE> is only valid in part definitions"},
    {u"INTERFACE", &DoInterface, u"<INTERFACE> is only valid in part definitions"},
    {u"AUTOCONNECT", &DoAutoConnect, nullptr},
    {u"STRINGLIST", &DoStringList, nullptr, true},
    {u"STRING", &DoString, u"<STRING> is only valid in <STRINGLIST>"},
    {u"DEFINE", &DoDefine, nullptr},
    {u"CONFIG", &DoConfig, u"<CONFIG> is only valid in part definitions"},
    {u"KEY", &DoKey, nullptr},
    {u"DISPLAY", &DoDisplay, u"<DISPLAY> is only valid in part definition"},
    {u"LINE", &DoLine, u"<LINE> is only valid in <DISPLAY>"},
    {u"ENCODER", &DoEncoder, u"<ENCODER> is only valid in part definition"},
    {u"SIGNAL", &DoSignal, u"<SIGNAL> is only valid in part definition"},
    {u"LOGIC", &DoLogic, u"<LOGIC> is only valid in part definition"},
    {u"CHANNEL", &DoChannel, u"<CHANNEL> is only valid in <SIGNAL>"},
    {u"RELATION", &DoRelation, u"<RELATION> is only valid in part definition, view or XMLClass"},
    {u"CONFIGACTION", &DoConfigAction, u"<CONFIGACTION> is only valid in <ROOT>"},
    {u"PROPERTY", &DoProperty, u"<PROPERTY> is only valid in part definition or XMLClass"},
    {u"STATICROUTING", &DoStaticRouting, u"<STATICROUTING> is only valid in part definition"},
    {u"XMLCLASS", &DoXMLClass, u"<XMLClass> is only valid in <ROOT>"},
    {u"SUBBLOCK", &DoSubBlock, u"<SUBBLOCK> is only valid in <XMLCLASS>"},
    {u"GUIFRAME", &DoGUIFrame, u"<GUIFRAME> is only valid in XMLClass"},
    {u"EDITOR", &DoEditor, u"<EDITOR> is only valid in <XMLCLASS> or <EDITOR>"},
    {u"MESSAGE", &DoMessage, u"<MESSAGE> is only valid in <DATASET>, <PARTINFO> or <FCTBLOCK>"},
};

}  // namespace

// Compares exactly, so the caller must pass upper case: PART finds its row, part finds none. The
// first match wins, so a second row of the same name would not be reached. The pointer refers to
// the static table and stays valid.
const TElementRow* FindRow(Platform::UStringView name)
{
    for (const TElementRow& row : ElementTable)
        if (row.Name == name)
            return &row;
    return nullptr;
}

}  // namespace Hwinfo_ns::ImportElements
