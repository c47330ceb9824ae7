/*
 * Decides which colour codes an object may take and which code a reference starts with. Accept
 * turns the context into the object whose colours count, then either lets every code through or
 * looks the candidate's ID up in one named hardware list. GetDefaultID starts from the reference
 * instead and reaches the owning object through its registered value.
 */
#include "ColorCodeFilter.h"

#include "ObjectFilterTests.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorRef.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Wizard/WizardData.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t KeyTypeAnyColor = 8;

/// The object whose colours count: the owner of a colour reference, else the context.
IQVObject* ColoredObjectOf(const IQXMClass* context)
{
    // A colour reference stands for its owner, so Accept judges the object behind it and not the
    // reference itself.
    if (auto* reference = ContextAs<IColorRef>(context))
        return ColorRefOwner(*reference);
    return ContextAs<IQVObject>(context);
}

// Compares identity, not type: the object must be the very one its project's global data holds. A
// null object or a missing link in the chain gives false.
bool IsTalkbackSystemOfProject(IQVObject* object)
{
    IQVProject* project = object ? object->GetProject() : nullptr;
    IGlobalData* globalData = project ? project->GetGlobalData() : nullptr;
    ITalkbackSystem* talkback = globalData ? globalData->GetTalkbackSystem() : nullptr;
    return talkback && talkback->AsQVO() == object;
}

}  // namespace

bool TColorCodeFilter::Accept(const IQXMClass* context,
                              const IItemIDProvider* candidate,
                              const TObjectIDSchema& /*schema*/) const
{
    if (!candidate)
        return false;
    // Without a coloured object the pointer is null, every cast below gives null too, and the
    // candidate is looked up in COLOR_CODES.
    IQVObject* object = ColoredObjectOf(context);
    if (dynamic_cast<ITFTControl*>(object) || dynamic_cast<IFaderCh*>(object)
        || dynamic_cast<IWizardData*>(object))
        return true;
    const std::uint32_t id = candidate->GetIDValue();
    if (const auto* key = dynamic_cast<const IKey*>(object)) {
        if (key->GetKeyType() == KeyTypeAnyColor)
            return true;
        const Platform::UString xmlClass = key->GetXMLClassName();
        // The list name is built from the class: a class Abc reads Abc.SupportedColors, and an
        // empty class name falls back to the shared list.
        return HWListContains(xmlClass.empty() ? Platform::UString(u"KEY_COLORS")
                                               : xmlClass + u".SupportedColors",
                              id);
    }
    return HWListContains(IsTalkbackSystemOfProject(object) ? u"KEY_TB_COLORS" : u"COLOR_CODES",
                          id);
}

std::uint32_t TColorCodeFilter::GetDefaultID(const IItemIDRefBase& reference) const
{
    // Fetched before the tests because it is the result of each early exit and also the last
    // argument given to GetConst.
    const std::uint32_t schemeDefault = TObjectIDFilter::GetDefaultID(reference);
    const IRegisteredValue* value = reference.GetRegisteredValue();
    IBlockObject* owner = value ? value->GetOwner() : nullptr;
    if (!owner || !IBlockObject::IsBlockObject(owner, "TColorCodeFilter::GetDefaultID"))
        return schemeDefault;
    auto* control = dynamic_cast<IQVObject*>(owner);
    if (!control || !dynamic_cast<ITFTControl*>(owner))
        return schemeDefault;
    return static_cast<std::uint32_t>(
        control->GetConst(u"$KeyColorCode.kcYellow", nullptr, schemeDefault));
}

}  // namespace Qvd_ns
