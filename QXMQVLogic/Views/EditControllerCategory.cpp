// The categories view: its context, its limit and which actions the limit and the clipboard
// leave enabled.

#include "EditControllerCategory.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// Null passes through, so ResolveContext and OwnerOfVector can chain their lookups without checks
// of their own.
Bo_ns::IBlockObject* BlockOfVector(Bo_ns::IBOBaseVector* vector)
{
    return vector ? vector->GetBlockObject() : nullptr;
}

/// The project object the vector belongs to; null for a vector without owner.
Qvd_ns::IQVObject* OwnerOfVector(Bo_ns::IBOBaseVector* vector)
{
    Bo_ns::IBlockObject* block = BlockOfVector(vector);
    return block ? dynamic_cast<Qvd_ns::IQVObject*>(block->GetParent()) : nullptr;
}

}  // namespace

TEditControllerCategory::TEditControllerCategory(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    // The switch in IsActionEnabled decides each of these seven. InitActions gives five of them an
    // entry; the delete key and multiple selection have none there.
    for (const TQXMEditControllerAction action :
         {ecaAdd, ecaCopy, ecaPaste, ecaCut, ecaDelete, ecaDeleteKey, ecaMultiSelect})
        FEnabledActions.Include(action);
}

TEditControllerCategory::~TEditControllerCategory() = default;

std::uint32_t TEditControllerCategory::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerCategory::GetElementTypeName()
{
    return u"Category";
}

// The result tells whether the context differs from the current FContext. InitContext later takes
// the vector and the limit from FContext.
bool TEditControllerCategory::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    // The context is assigned only once a block is found, so a missing project, global data or
    // vector leaves the caller's value in place.
    if (Bo_ns::IBlockObject* categories = BlockOfVector(global ? global->GetCategories() : nullptr))
        context = categories;
    return context != FContext;
}

// A context that is no vector gives null categories and a limit of 0, which clears the state of
// the previous context.
bool TEditControllerCategory::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* categories = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    Qvd_ns::IQVObject* owner = OwnerOfVector(categories);
    // Without an owner the limit is 0. HasRoom is then false for every size, so adding and pasting
    // are disabled.
    const std::uint32_t limit = owner ? owner->GetConst(LimitName, nullptr, 0) : 0;
    // The comparison needs the old members, so it comes before the assignments. The limit is part
    // of it because the same vector can come back with another limit.
    const bool changed = categories != FCategories || limit != FLimit;
    FCategories = categories;
    FLimit = limit;
    return changed;
}

void TEditControllerCategory::InitOptions()
{}

bool TEditControllerCategory::HasRoom() const
{
    // The comparison is strict, as room is needed for one more: with a limit of 10, nine
    // categories leave room and ten do not. Without a vector there is no room.
    return FCategories && FCategories->Size() < FLimit;
}

bool TEditControllerCategory::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return HasRoom();
    case ecaCopy:
    case ecaCut:
    case ecaDelete:
        // These three work on the selection, so they need at least one selected row; the limit
        // plays no part.
        return GetSelectedCount() > 0;
    case ecaPaste: {
        // The clipboard state is updated only if there is room, as a full vector rules out pasting
        // whatever the clipboard holds.
        if (!HasRoom() || !UpdateClipboardState())
            return false;
        // A cut from this very vector would only come back to where it is.
        Bo_ns::IQXMEditClipboard* clipboard = GetClipboard();
        // Only a cut with this vector's block as its source is refused. A copy from this vector
        // and a cut from another one can be pasted. The vector is not null here, since HasRoom has
        // checked it.
        return !(clipboard && clipboard->GetMode() == ecaCut
                 && clipboard->GetSourceContext() == BlockOfVector(FCategories));
    }
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

// The object arrives as an edit object, so the id needs a cast to the block: block 12 reads "12",
// and an object without a block reads blank. Columns from 2 on are blank.
UString TEditControllerCategory::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    switch (column) {
    case 0: {
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
        return block ? Platform::Format(u"%u", block->GetID()) : UString();
    }
    case 1:
        return object ? object->GetLabel() : UString();
    default:
        return UString();
    }
}

bool TEditControllerCategory::HasClipboardContent(Bo_ns::IBlockObject* context)
{
    // The base class must accept the content first, because the next line uses the clipboard
    // without a null check.
    if (!TEditControllerQVBOBase::HasClipboardContent(context))
        return false;
    const Platform::TGUID* classID = GetClipboard()->GetClassID();
    // Content without a class id counts as foreign, just like content of another class.
    return classID && *classID == Qvd_ns::ClassID_TCategory;
}

void TEditControllerCategory::InitActions()
{
    using Platform::Ui::scCtrl;
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_DEL", u"Remove", nullptr, 0, u"");
    (void)AddAction(ecaCut, u"ECA_CUT", u"Cut", nullptr, scCtrl | u'X', u"");
    (void)AddAction(ecaCopy, u"ECA_COPY", u"Copy", nullptr, scCtrl | u'C', u"");
    (void)AddAction(ecaPaste, u"ECA_PASTE", u"Paste", nullptr, scCtrl | u'V', u"");
}

}  // namespace Qvlogic_ns
