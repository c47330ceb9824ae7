/*
 * Keeps the elements of the latest copy or cut as one set with a single mode and source type, and
 * completes a cut by deleting the originals through a temporary controller. AddObject either
 * extends the present set or starts a new one when the mode or source type changes. Clear,
 * AddObject and FinishCut all go through Touch, which renews the stamp and forgets the cached
 * paste answers. Until FinishCut runs, a cut has removed nothing from its source; the set must
 * still be in place then, because its elements, source type and source context steer the removal.
 */
#include "EditClipboard.h"

#include <Components/QXMObjectEditor/Core/Container/EditControllerFactoryIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/UID.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qxm_ctrls {

TQXMEditClipboard::TQXMEditClipboard(IQXMEditControllerFactory* factory,
                                     IQXMEC_Container* container)
    : FContainer(container)
    , FFactory(factory)
{}

TQXMEditClipboard::~TQXMEditClipboard()
{
    FPasteAnswers.clear();
}

void TQXMEditClipboard::Clear()
{
    // Owned copies go with their elements; references are dropped without being looked at,
    // since their objects may be gone already.
    FObjects.Clear();
    // The mode and the paste-running flag keep their values. With the source type reset, the next
    // add that names a source starts a new set even in the same mode.
    FSourceContext = nullptr;
    FSourceType = ClipboardNoSourceType;
    Touch();
}

void TQXMEditClipboard::AddObject(IQXMEditController* source,
                                  std::int32_t mode,
                                  Bo_ns::IQXMEditObject* object)
{
    const bool otherMode = mode != FMode;
    // After two adds in mode 1 from one controller type, an add in mode 1 from another type drops
    // both and begins afresh. An add without a source in the same mode joins the present set. The
    // source context is taken only when a set starts, not from later adds that join it.
    if (otherMode || (source && source->GetControllerTypeID() != FSourceType)) {
        Clear();
        FMode = mode;
        if (source) {
            FSourceType = source->GetControllerTypeID();
            FSourceContext = source->GetContext();
        }
    }
    if (object && !FObjects.ContainsEditObject(object)) {
        // A controller that owns its list objects destroys them with its lists, so the
        // clipboard keeps a copy of its own.
        const TQXMECActionSet* options = source ? source->GetOptions() : nullptr;
        const bool copy = options && options->Contains(ecoOwnListObjects);
        Bo_ns::TListObject element(nullptr, object, copy);
        // An object that cannot be copied is not kept: its original goes with its source.
        if (element.GetEditObject())
            FObjects.Add(element);
    }
    // Reached for a null, duplicate or uncopyable object too, so the stamp is renewed and the
    // paste answers go even when the set did not grow.
    Touch();
}

const Platform::TGUID* TQXMEditClipboard::GetClassID()
{
    if (FObjects.Empty())
        return &Bo_ns::EmptyClassID;
    // The first element speaks for the whole set. Each step that yields nothing falls back to the
    // empty class ID, so the result is never null.
    const auto* identity = dynamic_cast<const Bo_ns::IQXMClass*>(FObjects.Front().GetEditObject());
    const Bo_ns::TQXMClassInfo* info = identity ? identity->GetClassInfo() : nullptr;
    const Platform::TGUID* classID = info ? info->GetClassID() : nullptr;
    return classID ? classID : &Bo_ns::EmptyClassID;
}

std::uint32_t TQXMEditClipboard::GetCount()
{
    return FObjects.Count();
}

Bo_ns::IBlockObject* TQXMEditClipboard::GetSourceContext()
{
    return FSourceContext;
}

Platform::UString TQXMEditClipboard::GetText()
{
    // One element labelled Pump gives "Pump" in quotes, three give (3 Elements), and an empty
    // clipboard gives an empty text.
    if (FObjects.Count() == 1) {
        const Bo_ns::IQXMEditObject* object = FObjects.Front().GetEditObject();
        return u"\"" + (object ? object->GetLabel() : Platform::UString()) + u"\"";
    }
    if (FObjects.Count() > 1)
        return Platform::Format(u"(%d Elements)", static_cast<std::int32_t>(FObjects.Count()));
    return Platform::UString();
}

void TQXMEditClipboard::CopyObjects(Bo_ns::TObjectsList& list)
{
    list.Assign(FObjects);
}

Bo_ns::TObjectsList& TQXMEditClipboard::GetObjects()
{
    // This is the live list: a change made through the reference neither renews the stamp nor
    // drops the paste answers, so whoever makes one has to call Touch.
    return FObjects;
}

std::int32_t TQXMEditClipboard::GetMode()
{
    return FMode;
}

// The mode is not checked here; the caller decides that a cut is due for completion. Elements in
// the skip list stay at their source, but they leave the clipboard with the others.
void TQXMEditClipboard::FinishCut(Bo_ns::TObjectsList& skipList)
{
    IQXMEditController* made = nullptr;
    if (FFactory) {
        // The temporary controller shows nothing.
        const Bo_ns::TQXMEditCtrlBaseInit init;
        made = FFactory->CreateController(FContainer, FSourceType, &init);
    }
    TQXMEditControllerBase* controller = made ? made->AsEditControllerBase() : nullptr;
    if (!controller) {
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
            u"TQXMEditClipboard::FinishCut - no controller of type 0x%08X: the cut elements stay",
            FSourceType);
    }
    // Tests the created controller and not its base pointer: one that answers no
    // TQXMEditControllerBase has to be destroyed as well. A created controller also implies that
    // there is a factory.
    const auto destroy = [this, made] {
        if (made)
            (void)FFactory->DestroyController(FContainer, made);
    };
    try {
        if (controller)
            RemoveThrough(*controller, skipList);
        Touch();
    } catch (...) {
        // The temporary controller goes whatever happens while it removes the elements.
        destroy();
        throw;
    }
    destroy();
}

void TQXMEditClipboard::RemoveThrough(TQXMEditControllerBase& controller,
                                      Bo_ns::TObjectsList& skipList)
{
    // A local copy, because Clear below resets FSourceContext before the delete runs, and the
    // handler may still be asked for the context then.
    Bo_ns::IBlockObject* const context = FSourceContext;
    controller.FOnResolveContext = [context](IQXMEditController*, IQXMEditController*,
                                             Bo_ns::IBlockObject*& resolved) {
        resolved = context;
        return true;
    };
    // The selection is cleared after the switch to cmEdit, so whatever the switch may have
    // selected is dropped. The delete at the end runs even when no cut element was found, and
    // relies on nothing else being selected.
    controller.SetEditMode(TQXMControllerMode::cmEdit);
    (void)controller.ClearSelection(false);
    Bo_ns::TObjectsList selection;
    for (const Bo_ns::TListObject& element : FObjects) {
        Bo_ns::IQXMEditObject* object = element.GetEditObject();
        if (!object || skipList.ContainsEditObject(object))
            continue;
        // The element as the controller lists it, which may be a copy of the clipboard's.
        if (const Bo_ns::TListObject* listed =
                controller.FindListObject(object, nullptr, nullptr, true))
            selection.Add(Bo_ns::TListObject(listed->GetEditObject()));
    }
    if (!selection.Empty())
        (void)controller.SelectList(&selection, true);
    // Emptied before the delete, since the clipboard may hold mere references to the very objects
    // that the controller is about to remove.
    Clear();
    (void)controller.PerformAction(ecaDelete, nullptr);
}

void TQXMEditClipboard::Touch()
{
    FStamp = Platform::GetTickCount();
    FPasteAnswers.clear();
}

std::uint32_t TQXMEditClipboard::GetStamp()
{
    return FStamp;
}

void TQXMEditClipboard::SetPasteRunning(bool running)
{
    // A plain flag without nesting: a single false ends it, however often true was set before.
    FPasteRunning = running;
}

bool TQXMEditClipboard::IsPasteRunning()
{
    return FPasteRunning;
}

namespace {

/// Answers are kept by the hash of the context's UID: a context re-created on the same path
/// finds its answer again.
std::uint32_t PasteAnswerKey(const Bo_ns::IBlockObject& context)
{
    Bo_ns::TUID uid;
    (void)context.GetUID(uid);
    return uid.GetHash();
}

}  // namespace

void TQXMEditClipboard::SetCanPaste(Bo_ns::IBlockObject* context, bool canPaste)
{
    if (context)
        FPasteAnswers[PasteAnswerKey(*context)] = canPaste;
}

bool TQXMEditClipboard::GetCanPaste(Bo_ns::IBlockObject* context)
{
    if (!context)
        return false;
    // Looked up with find so that asking adds no entry. An unknown context answers false just like
    // a refused one; callers cannot tell the two apart.
    const auto found = FPasteAnswers.find(PasteAnswerKey(*context));
    return found != FPasteAnswers.end() && found->second;
}

}  // namespace Qxm_ctrls
