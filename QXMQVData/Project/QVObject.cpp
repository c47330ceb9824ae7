/*
 * Implements the common base of the objects in a project tree. An object finds its project through
 * the root of the tree, keeps that pointer, and looks it up again after a move or while it is
 * still null; undo goes through the project found this way. Device and class searches climb the
 * parent chain instead. The label is stored text, with a name built from type and number when it
 * is empty.
 */
#include <HWDB/XMLParser/GlobalHWInfoDB.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Expressions/HWInfoDB.h>
#include <QXMData/Filters/Walks/BlockFilterDataValidator.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Project/QVObject.h>
#include <QXMQVData/Project/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>

#include <atomic>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Both constructors count up and the destructor counts down, so the figure covers the objects
// alive in the whole process, not in one project.
std::atomic<std::int32_t> LiveQVObjects{0};

// Takes the id from the third class parameter: "12" gives 12, while a missing parameter, "1F" or
// "-3" gives 0.
std::uint32_t IDFromClassInfo(const TQXMClassInfo* classInfo)
{
    if (!classInfo || classInfo->GetParamCount() < 3)
        return 0;
    // Only a plain decimal number: the number reader would also take hexadecimal forms.
    const Platform::UString text = classInfo->GetParams()[2].ToString();
    // Nine digits reach at most 999,999,999, so the sum below cannot overflow 32 bits.
    if (text.empty() || text.size() > 9)
        return 0;
    std::uint32_t id = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        id = id * 10 + static_cast<std::uint32_t>(c - u'0');
    }
    return id;
}

}  // namespace

TQVObject::TQVObject(IBlockObject* parent, std::uint32_t id, bool registered, std::uint8_t options)
    : IQXMClass(&EmptyClassID)
    , TBlockObject(parent, id, registered, options)
    , TQXMPropertyManager(this)
    , FLabel(this, LabelMaxLength, u"", LabelOptions, nullptr)
{
    ++LiveQVObjects;
    SetBinaryFormat(1);
    ResolveProject();
}

TQVObject::TQVObject(IBlockObject* parent, TQXMClassInfo* classInfo)
    : IQXMClass(classInfo)
    , TBlockObject(parent, IDFromClassInfo(classInfo), false, 0)
    , TQXMPropertyManager(this)
    , FLabel(this, LabelMaxLength, u"", LabelOptions, nullptr)
{
    ++LiveQVObjects;
    SetBinaryFormat(1);
    ResolveProject();
}

TQVObject::~TQVObject()
{
    --LiveQVObjects;
}

std::int32_t TQVObject::GetInstanceCount()
{
    return LiveQVObjects;
}

bool TQVObject::Assign(const IQXMClass& source)
{
    if (const auto* edit = dynamic_cast<const IQXMEditObject*>(&source))
        AssignEditObject(*edit);
    return true;
}

void TQVObject::ResolveProject()
{
    // The cast gives null when the root is not a project, so FProject can be null again after a
    // move.
    FProject = dynamic_cast<IQVProject*>(GetRoot());
}

IQVProject* TQVObject::GetProject() const
{
    // While a project root or its members are constructed the root is not yet a project,
    // so an object that found none asks again.
    if (!FProject)
        const_cast<TQVObject*>(this)->ResolveProject();
    return FProject;
}

bool TQVObject::SetParent(IBlockObject* parent)
{
    const bool moved = TBlockObject::SetParent(parent);
    if (moved)
        ResolveProject();
    return moved;
}

IUndoManager* TQVObject::GetUndoManager()
{
    IQVProject* project = GetProject();
    return project ? project->GetUndoManager() : nullptr;
}

IBaseDevice* TQVObject::GetDevice() const
{
    // The search starts at the parent, so a device asked for its own device gets an enclosing one
    // or null.
    for (IBlockObject* node = GetParent(); node; node = node->GetParent()) {
        if (auto* device = dynamic_cast<IBaseDevice*>(node))
            return device;
    }
    return nullptr;
}

Platform::UString TQVObject::GetLabel() const
{
    const Platform::UString& text = FLabel.GetText();
    return text.empty() ? GetName() : text;
}

Platform::UString TQVObject::GetName() const
{
    // The number shown counts from one, so id 4 reads as 5, unless the parent vector has option
    // 0x80 and its ids are shown as they are.
    std::uint32_t number = GetID() + 1;
    if (const auto* vector = dynamic_cast<const TQVObjectVec*>(GetParent());
        vector && (vector->GetOptions() & 0x80) != 0)
        number = GetID();
    return Platform::Format(u"(%s %d)", GetTypeText(), static_cast<std::int32_t>(number));
}

bool TQVObject::SetLabel(Platform::UStringView label)
{
    // The undo step has to be saved before the text changes, or it would record the new label as
    // the old state.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Label", label);
    return FLabel.SetText(label);
}

TBBaseStringIntf* TQVObject::GetLabelValue() const
{
    return const_cast<TBVarString2*>(&FLabel);
}

Platform::UString TQVObject::GetInfoText() const
{
    // Uses the position among the siblings, not the id, and the stored label even when it is
    // empty.
    return Platform::Format(u"%s %d %s", GetTypeText(), GetIndexInParent() + 1, FLabel.GetText());
}

std::int32_t
TQVObject::GetConst(Platform::UStringView name, IQXMClass* /*object*/, std::uint32_t defaultValue)
{
    const Platform::UString upper = Platform::UpperCase(name);
    if (IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB()) {
        const THWConstValue found = database->GetConstByName(upper);
        if (found.HasValue())
            return found.Value;
    }
    // Until the program constants answer, a name found nowhere takes the caller's default.
    return static_cast<std::int32_t>(defaultValue);
}

bool TQVObject::ValidData()
{
    TBlockFilterDataValidator validator(2);
    return validator.Write(u"Project", this) == frOk;
}

// Compares the class id by value on each ancestor, nearest first; the object itself is not tested,
// and ancestors without class identity or id are passed over.
IQVObject* FindParentOfClass(const IBlockObject* object, const TQXMClassID& classID)
{
    for (IBlockObject* node = object ? object->GetParent() : nullptr; node;
         node = node->GetParent()) {
        auto* qvo = dynamic_cast<IQVObject*>(node);
        const IQXMClass* identity = qvo ? qvo->AsCO() : nullptr;
        if (identity && identity->GetClassInfo()->GetClassID()
            && *identity->GetClassInfo()->GetClassID() == classID)
            return qvo;
    }
    return nullptr;
}

}  // namespace Qvd_ns
