/*
 * Keeps one table that pairs each class id with its registered name and two factories, and uses it
 * to enter the classes into the class broker and take them out again. Both factories end in Make,
 * which builds the object while a scope offers the class info shared by that class; Create only
 * wraps the result for the broker. FindRegisteredHWInfoMaker compares the broker's answer with the
 * table before it hands out the direct maker. RegisterHWInfoTypes and UnregisterHWInfoTypes share
 * one flag, so a repeated call in the same direction changes nothing.
 */
#include "HWInfoTypes.h"

#include <HWDB/XMLParser/Actions/HWConfigControlAction.h>
#include <HWDB/XMLParser/Classes/XMLClass.h>
#include <HWDB/XMLParser/Classes/XMLGUIControlDef.h>
#include <HWDB/XMLParser/Classes/XMLGUIFrameDef.h>
#include <HWDB/XMLParser/Classes/XMLProperty.h>
#include <HWDB/XMLParser/Classes/XMLPropertyGroup.h>
#include <HWDB/XMLParser/Core/HWChangeMessage.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Core/HWStringInfo.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Drawing/HWMetafile.h>
#include <HWDB/XMLParser/Fitting/HWFitCondition.h>
#include <HWDB/XMLParser/Fitting/HWFitConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitPart.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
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
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <HWDB/XMLParser/Parts/HWRouting.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>

#include <cassert>
#include <memory>
#include <type_traits>

namespace Hwinfo_ns {

namespace {

// Builds the object under the parent with the class info of its class: the constructors
// leave the null id, so that only objects made through the registry carry their class's. No
// database object changes its class info, so every object of a class shares one; it is never
// freed, as objects may outlive the statics at the end of the run.
template <class T, const Bo_ns::TQXMClassID* ClassID>
THWInfo* Make(Bo_ns::IBlockObject* parent)
{
    static_assert(std::is_base_of_v<THWInfo, T>, "only a database object takes the shared info");
    // A static local of a template exists once per instantiation, so each pair of class and id
    // gets its own info, built on the first call. Create goes through Make with the same arguments
    // and therefore shares it.
    static Bo_ns::TQXMClassInfo* const shared =
        new Bo_ns::TQXMClassInfo(ClassID, Bo_ns::TQXMVarParam(), Bo_ns::TQXMClassInfo::cfShared);
    // The scope has to be open before the constructor runs and still be open at the assertion,
    // which asks whether the construction took the offered info.
    const TSharedClassInfoScope scope(*shared);
    auto* object = new T(parent);
    // The check vanishes when NDEBUG is defined; nothing after it depends on its evaluation.
    assert(TSharedClassInfoScope::Taken() && "the object took the class info");
    // The caller gets a raw pointer and with it the question of ownership: Create puts it into a
    // unique_ptr at once, while a direct caller of Make has to place it itself.
    return object;
}

// Adapts Make to the broker's factory signature. The class info argument stays unused because Make
// supplies the shared info itself, so nothing is written back through it.
template <class T, const Bo_ns::TQXMClassID* ClassID>
std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                         Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::unique_ptr<Bo_ns::IQXMClass>(Make<T, ClassID>(parent));
}

// The registration order.
const THWInfoClass Classes[] = {
    {&ClassID_THWChannel, "Hwinfo_ns::THWChannel", &Create<THWChannel, &ClassID_THWChannel>,
     &Make<THWChannel, &ClassID_THWChannel>},
    {&ClassID_THWEncoder, "Hwinfo_ns::THWEncoder", &Create<THWEncoder, &ClassID_THWEncoder>,
     &Make<THWEncoder, &ClassID_THWEncoder>},
    {&ClassID_THWDisplay, "Hwinfo_ns::THWDisplay", &Create<THWDisplay, &ClassID_THWDisplay>,
     &Make<THWDisplay, &ClassID_THWDisplay>},
    {&ClassID_THWDisplayLine, "Hwinfo_ns::THWDisplayLine",
     &Create<THWDisplayLine, &ClassID_THWDisplayLine>,
     &Make<THWDisplayLine, &ClassID_THWDisplayLine>},
    {&ClassID_THWPaintCmd, "Hwinfo_ns::THWPaintCmd", &Create<THWPaintCmd, &ClassID_THWPaintCmd>,
     &Make<THWPaintCmd, &ClassID_THWPaintCmd>},
    {&ClassID_THWPartView, "Hwinfo_ns::THWPartView", &Create<THWPartView, &ClassID_THWPartView>,
     &Make<THWPartView, &ClassID_THWPartView>},
    {&ClassID_THWKeyInfo, "Hwinfo_ns::THWKeyInfo", &Create<THWKeyInfo, &ClassID_THWKeyInfo>,
     &Make<THWKeyInfo, &ClassID_THWKeyInfo>},
    {&ClassID_THWLogic, "Hwinfo_ns::THWLogic", &Create<THWLogic, &ClassID_THWLogic>,
     &Make<THWLogic, &ClassID_THWLogic>},
    {&ClassID_THWPartCombi, "Hwinfo_ns::THWPartCombi", &Create<THWPartCombi, &ClassID_THWPartCombi>,
     &Make<THWPartCombi, &ClassID_THWPartCombi>},
    {&ClassID_THWFctBlock, "Hwinfo_ns::THWFctBlock", &Create<THWFctBlock, &ClassID_THWFctBlock>,
     &Make<THWFctBlock, &ClassID_THWFctBlock>},
    {&ClassID_THWPartInfo, "Hwinfo_ns::THWPartInfo", &Create<THWPartInfo, &ClassID_THWPartInfo>,
     &Make<THWPartInfo, &ClassID_THWPartInfo>},
    {&ClassID_THWPartMode, "Hwinfo_ns::THWPartMode", &Create<THWPartMode, &ClassID_THWPartMode>,
     &Make<THWPartMode, &ClassID_THWPartMode>},
    {&ClassID_THWRelation, "Hwinfo_ns::THWRelation", &Create<THWRelation, &ClassID_THWRelation>,
     &Make<THWRelation, &ClassID_THWRelation>},
    {&ClassID_THWResource, "Hwinfo_ns::THWResource", &Create<THWResource, &ClassID_THWResource>,
     &Make<THWResource, &ClassID_THWResource>},
    {&ClassID_THWSignal, "Hwinfo_ns::THWSignal", &Create<THWSignal, &ClassID_THWSignal>,
     &Make<THWSignal, &ClassID_THWSignal>},
    {&ClassID_THWInterface, "Hwinfo_ns::THWInterface", &Create<THWInterface, &ClassID_THWInterface>,
     &Make<THWInterface, &ClassID_THWInterface>},
    {&ClassID_THWStringInfo, "Hwinfo_ns::THWStringInfo",
     &Create<THWStringInfo, &ClassID_THWStringInfo>, &Make<THWStringInfo, &ClassID_THWStringInfo>},
    {&ClassID_THWStringList, "Hwinfo_ns::THWStringList",
     &Create<THWStringList, &ClassID_THWStringList>, &Make<THWStringList, &ClassID_THWStringList>},
    {&ClassID_THWProperty, "Hwinfo_ns::THWProperty", &Create<THWProperty, &ClassID_THWProperty>,
     &Make<THWProperty, &ClassID_THWProperty>},
    {&ClassID_THWInfoRoot, "Hwinfo_ns::THWInfoRoot", &Create<THWInfoRoot, &ClassID_THWInfoRoot>,
     &Make<THWInfoRoot, &ClassID_THWInfoRoot>},
    {&ClassID_THWConfigControlActionBehavior, "Hwinfo_ns::THWConfigControlActionBehavior",
     &Create<THWConfigControlActionBehavior, &ClassID_THWConfigControlActionBehavior>,
     &Make<THWConfigControlActionBehavior, &ClassID_THWConfigControlActionBehavior>},
    {&ClassID_THWFitter, "Hwinfo_ns::THWFitter", &Create<THWFitter, &ClassID_THWFitter>,
     &Make<THWFitter, &ClassID_THWFitter>},
    {&ClassID_THWFitPart, "Hwinfo_ns::THWFitPart", &Create<THWFitPart, &ClassID_THWFitPart>,
     &Make<THWFitPart, &ClassID_THWFitPart>},
    {&ClassID_THWFitConnect, "Hwinfo_ns::THWFitConnect",
     &Create<THWFitConnect, &ClassID_THWFitConnect>, &Make<THWFitConnect, &ClassID_THWFitConnect>},
    {&ClassID_THWFitCondition, "Hwinfo_ns::THWFitCondition",
     &Create<THWFitCondition, &ClassID_THWFitCondition>,
     &Make<THWFitCondition, &ClassID_THWFitCondition>},
    {&ClassID_THWPatch, "Hwinfo_ns::THWPatch", &Create<THWPatch, &ClassID_THWPatch>,
     &Make<THWPatch, &ClassID_THWPatch>},
    {&ClassID_THWRouting, "Hwinfo_ns::THWRouting", &Create<THWRouting, &ClassID_THWRouting>,
     &Make<THWRouting, &ClassID_THWRouting>},
    {&ClassID_THWMetafile, "Hwinfo_ns::THWMetafile", &Create<THWMetafile, &ClassID_THWMetafile>,
     &Make<THWMetafile, &ClassID_THWMetafile>},
    {&ClassID_THWDefine, "Hwinfo_ns::THWDefine", &Create<THWDefine, &ClassID_THWDefine>,
     &Make<THWDefine, &ClassID_THWDefine>},
    {&ClassID_THWConfigControlAction, "Hwinfo_ns::THWConfigControlAction",
     &Create<THWConfigControlAction, &ClassID_THWConfigControlAction>,
     &Make<THWConfigControlAction, &ClassID_THWConfigControlAction>},
    {&ClassID_TXMLProperty, "Hwinfo_ns::TXMLProperty", &Create<TXMLProperty, &ClassID_TXMLProperty>,
     &Make<TXMLProperty, &ClassID_TXMLProperty>},
    {&ClassID_TXMLPropertyGroup, "Hwinfo_ns::TXMLPropertyGroup",
     &Create<TXMLPropertyGroup, &ClassID_TXMLPropertyGroup>,
     &Make<TXMLPropertyGroup, &ClassID_TXMLPropertyGroup>},
    {&ClassID_TXMLGUIFrameDef, "Hwinfo_ns::TXMLGUIFrameDef",
     &Create<TXMLGUIFrameDef, &ClassID_TXMLGUIFrameDef>,
     &Make<TXMLGUIFrameDef, &ClassID_TXMLGUIFrameDef>},
    {&ClassID_TXMLGUIControlDef, "Hwinfo_ns::TXMLGUIControlDef",
     &Create<TXMLGUIControlDef, &ClassID_TXMLGUIControlDef>,
     &Make<TXMLGUIControlDef, &ClassID_TXMLGUIControlDef>},
    {&ClassID_TXMLClass, "Hwinfo_ns::TXMLClass", &Create<TXMLClass, &ClassID_TXMLClass>,
     &Make<TXMLClass, &ClassID_TXMLClass>},
    {&ClassID_THWChangeMessage, "Hwinfo_ns::THWChangeMessage",
     &Create<THWChangeMessage, &ClassID_THWChangeMessage>,
     &Make<THWChangeMessage, &ClassID_THWChangeMessage>},
};

// True while the table's classes are entered. It covers the classes only: the value type stays
// registered when the flag goes back to false, and a later registration starts from that state.
bool Registered = false;

// The value type's own filter: it must live as long as the definition, which the class
// registry keeps after the database's classes are gone.
const Bo_ns::TObjectIDFilter& HWFitterFilter()
{
    // Built on the first call and kept in static storage, so the address given to the value type
    // definition is the same in every round of registration.
    static const Bo_ns::TNoFilter filter;
    return filter;
}

}  // namespace

// The span views the static table itself, so it stays valid for the whole run and copies nothing.
// A new class needs an entry in that table, and its position there decides its place in the
// registration order.
std::span<const THWInfoClass> HWInfoClasses()
{
    return Classes;
}

// Gives out one schema object. The value type definition and the database's item id provider both
// take its address, so they work by the same id rules.
const Bo_ns::TObjectIDSchema& HWFitterIDSchema()
{
    // The schema lives for the whole run, longer than the framework's start-up converters,
    // so it holds a 32-bit converter of its own.
    static const Bo_ns::TItemIDConverter converter(Bo_ns::icmUInt32);
    // The schema keeps the converter's address, so the converter is declared first: function
    // statics are destroyed in reverse order of construction, which lets the converter outlast the
    // schema that points to it.
    static const Bo_ns::TObjectIDSchema schema(u"HWFitter", 0x1001, 1, 0xFE, 0, u"(None)", 0xFF,
                                               Bo_ns::oikFirstFreeInRange, &converter);
    return schema;
}

// Answers with the direct maker only if it would build the same object as the broker's factory.
// The broker is asked first and the table second, because a class may be in the table without
// being entered, or be entered with another factory.
THWInfoMakeFunction FindRegisteredHWInfoMaker(const Bo_ns::TQXMClassID* classID)
{
    const Bo_ns::TQXMCreateFunction registered =
        Bo_ns::TQXMClassBroker::GetInstance().GetCreateFunction(classID);
    // No factory in the broker means the class is not entered at present, so the table entry must
    // not be used either.
    if (!registered)
        return nullptr;
    // Ids are compared by address, not by content, so the caller has to pass the very constant
    // that the table names. Example: if the broker holds a different factory for
    // ClassID_THWChannel, the entry is found but its Create differs from the registered one, and
    // the answer is null instead of Make.
    for (const THWInfoClass& entry : Classes)
        if (entry.ClassID == classID)
            return entry.Create == registered ? entry.Make : nullptr;
    return nullptr;
}

// Enters the classes in table order and the value type last. The definition of the value type
// receives plain addresses of the schema and the filter, which is why both are statics and not
// locals.
void RegisterHWInfoTypes()
{
    if (Registered)
        return;
    // Set before the loop, so a nested call made while classes are being entered returns at once,
    // and an unregistration after a failure midway still walks the whole table.
    Registered = true;
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    // The answer for the value type after the loop is dropped on purpose of the cycle: after an
    // unregistration the name is still known, and a new round offers a definition for it again.
    for (const THWInfoClass& entry : Classes)
        broker.RegisterClass(entry.ClassID, entry.Create, entry.Name);
    (void)broker.RegisterDataTypeDef(
        u"HWI_HWFITTER",
        std::make_unique<Bo_ns::TQXMItemIDDef>(&HWFitterIDSchema(), &HWFitterFilter(), 0));
}

// Clears the flag first and then removes the classes by id alone, so a later RegisterHWInfoTypes
// can enter them again.
void UnregisterHWInfoTypes()
{
    if (!Registered)
        return;
    Registered = false;
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    // The result is dropped, so a class that the broker does not remove does not keep the
    // remaining ones from being taken out.
    for (const THWInfoClass& entry : Classes)
        (void)broker.UnregisterClass(entry.ClassID);
}

}  // namespace Hwinfo_ns
