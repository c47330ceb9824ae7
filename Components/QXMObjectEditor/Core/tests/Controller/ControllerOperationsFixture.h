/*
 * These helpers run a real edit controller against in-memory elements and record what it asks of
 * its surroundings. The ControllerOperations fixture connects a TOpsController to an undo history
 * and a clipboard, and collects the element-change events the controller raises. A test fills the
 * element vector, selects by index, runs an action, and then compares labels, counters and events.
 * Overrides that wrap a base behaviour record first or afterwards and still forward to it, while
 * switches such as FailCreate and ThrowStd force the failure paths. The item-ID fakes stand apart
 * from the fixture and are created by the tests themselves.
 */
#pragma once

// The fakes of the element-operation tests: a controller whose element creation and deletion
// work on its own vector, an undo history that also counts the saved images of the open step
// and the outermost steps, a clipboard that records how a cut is finished, and item-ID fakes
// for the assign action.

#include "ControllerActionsFixture.h"

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Platform/Base/Exception.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDProvider.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The recording history, with the images of the open step as a net count (a discard takes
/// one back) and the texts of the steps that were not nested in another.
class TOpsUndoHistory : public TRecordingUndoManager
{
public:
    using TRecordingUndoManager::TRecordingUndoManager;

    // Each step gets its own counter on a stack, so saves in a nested step do not add to the step
    // around it.
    void BeginEditOperation() override
    {
        TRecordingUndoManager::BeginEditOperation();
        OpenSaved.push_back(0);
    }
    void SaveObject(Bo_ns::IBlockObject* object,
                    Platform::UStringView text,
                    Platform::UStringView propertyName,
                    Platform::UStringView value) override
    {
        TRecordingUndoManager::SaveObject(object, text, propertyName, value);
        // A save outside an open step still reaches the base history but is not counted here.
        if (!OpenSaved.empty())
            ++OpenSaved.back();
    }
    // Only the two counters change. The call is not forwarded, so what the base class recorded for
    // the save stays in place.
    void DiscardLastSavedObject() override
    {
        ++Discarded;
        if (!OpenSaved.empty())
            --OpenSaved.back();
    }
    void EndEditOperation(Platform::UStringView text) override
    {
        // The count must be copied before the pop removes it. With two saves in an outer step and
        // one in a nested step, closing the nested step gives 1 and closing the outer one gives 2,
        // not 3.
        LastClosedSaved = OpenSaved.empty() ? 0 : OpenSaved.back();
        if (!OpenSaved.empty())
            OpenSaved.pop_back();
        // The base call has to come first, because the check below reads Depth and Steps as they
        // stand after the close. A nested step ends at depth 1 and is left out; the outer one
        // reaches 0 and its text is kept.
        TRecordingUndoManager::EndEditOperation(text);
        if (Depth == 0)
            TopSteps.push_back(Steps.back());
    }
    // Answers for the innermost open step whatever the flag says, and 0 when no step is open.
    std::int32_t GetSavedCount(bool /*all*/) const override
    {
        return OpenSaved.empty() ? 0 : OpenSaved.back();
    }

    // One net count per open step, innermost last; empty outside a step.
    std::vector<std::int32_t> OpenSaved;
    std::int32_t LastClosedSaved = 0;
    int Discarded = 0;
    std::vector<std::string> TopSteps;
};

/// The edit clipboard with the skip lists its cuts were finished with, by label, and a stamp
/// a test may fix.
class TOpsClipboard : public TQXMEditClipboard
{
public:
    TOpsClipboard()
        : TQXMEditClipboard(nullptr, nullptr)
    {}
    void FinishCut(Bo_ns::TObjectsList& skipList) override
    {
        // The labels are copied before the base class gets the list, so the record shows the skip
        // list as it was handed over. An entry without an edit object appears as "?".
        std::vector<std::string> labels;
        for (const Bo_ns::TListObject& entry : skipList) {
            const Bo_ns::IQXMEditObject* object = entry.GetEditObject();
            labels.push_back(object ? Platform::UStringToUtf8(object->GetLabel()) : "?");
        }
        FinishedCuts.push_back(labels);
        TQXMEditClipboard::FinishCut(skipList);
    }
    std::uint32_t GetStamp() override
    {
        return FixedStamp != 0 ? FixedStamp : TQXMEditClipboard::GetStamp();
    }

    std::vector<std::vector<std::string>> FinishedCuts;
    // Zero means not fixed, so the real stamp is used; a test therefore cannot fix the stamp at 0.
    std::uint32_t FixedStamp = 0;
};

/// A controller over its own vector: it creates an element labelled NewLabel, deletes an
/// element unless its label is in Undeletable, reaches every element's properties as its
/// action object, and counts its rebuilds.
class TOpsController : public TTestController
{
public:
    TOpsController()
        : TTestController(nullptr, nullptr, "ops")
    {
        SetModeDirectly(TQXMControllerMode::cmEdit);
        ListEditObjects = true;
        for (const TQXMEditControllerAction id :
             {ecaAdd, ecaCopy, ecaPaste, ecaCut, ecaDelete, ecaMultiSelect})
            EnabledActions().Include(id);
    }
    // Parameter objects are freed here, while Elements and the other members of this class still
    // exist.
    ~TOpsController() override { FreeActionParams(); }

    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         TQXMEditCtrlDragObject* /*params*/,
                         Bo_ns::IQXMEditObject* source) override
    {
        // The source is noted before the failure switch is read, so refused creations are listed
        // too. On failure newObject is left as the caller passed it.
        Sources.push_back(source);
        if (FailCreate)
            return false;
        newObject = Elements.Add(NewLabel);
        return true;
    }
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override
    {
        // The cast gives null for a missing object or one of another type, and both count as a
        // refused deletion, as does a label in Undeletable.
        auto* element = dynamic_cast<Testing::TTestElement*>(GetElementOfListObject(listObject));
        if (!element || Undeletable.count(Platform::UStringToUtf8(element->Label)) > 0)
            return false;
        const std::int32_t index = Elements.GetIndexOf(element);
        // A negative index must be stopped before the cast below: -1 would become 4294967295.
        if (index < 0)
            return false;
        Elements.Delete(static_cast<std::uint32_t>(index));
        return true;
    }
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         TQXMEditControllerAction /*actionID*/) override
    {
        // A cross-cast between two interfaces of the same element; the result is null when the
        // object does not implement IBlockObject.
        return dynamic_cast<Bo_ns::IBlockObject*>(object);
    }
    void UpdateObjectsList() override
    {
        ++Rebuilds;
        TTestController::UpdateObjectsList();
    }
    void DoAfterPasteElement(Bo_ns::IQXMEditObject* element) override
    {
        // The label is recorded before a throw, so Pasted also names the element whose paste was
        // refused. If both switches are set, the Platform exception wins.
        Pasted.push_back(element ? Platform::UStringToUtf8(element->GetLabel()) : "?");
        if (ThrowPlatform)
            throw Platform::Exception(u"the target refused");
        if (ThrowStd)
            throw std::runtime_error("the target refused");
    }
    bool CanPasteClipboard(Bo_ns::IBlockObject* context) override
    {
        ++PasteQuestions;
        return TTestController::CanPasteClipboard(context);
    }

    // The pointer is stored as it is; the fixture passes the address of its own member, which has
    // to outlive the controller's use of it.
    void SetUndoManager(Bo_ns::IUndoManager* manager) { FUndoManager = manager; }
    void SetClipboard(Bo_ns::IQXMEditClipboard* clipboard) { FClipboard = clipboard; }
    void SetGUIUpdating(bool updating) { FGUIUpdating = updating; }
    void SetOption(std::uint32_t option, bool on)
    {
        if (on)
            FOptions.Include(option);
        else
            FOptions.Exclude(option);
    }
    // Returns a reference, so a test reads and changes the controller's own list, not a copy.
    Bo_ns::TObjectsList& ReselectList() { return TestData().FReselectOL; }
    using TTestController::FOnElementsChanged;
    using TTestController::FOnMultiSelect;
    using TTestController::FOnRemoveObjects;

    // Labels in vector order, which lets one comparison check both content and position.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (std::uint32_t i = 0; i < Elements.Size(); ++i) {
            const auto* element =
                dynamic_cast<const Testing::TTestElement*>(Elements.GetByIndex(i));
            labels.push_back(element ? Platform::UStringToUtf8(element->Label) : "?");
        }
        return labels;
    }
    std::vector<std::string> SelectedLabels()
    {
        std::vector<std::string> labels;
        for (const Bo_ns::TListObject& entry : *GetSelectedList()) {
            const Bo_ns::IQXMEditObject* object = entry.GetEditObject();
            labels.push_back(object ? Platform::UStringToUtf8(object->GetLabel()) : "?");
        }
        return labels;
    }
    Testing::TTestElement* At(std::uint32_t index) const
    {
        return dynamic_cast<Testing::TTestElement*>(Elements.GetByIndex(index));
    }

    UString NewLabel = u"new";
    bool FailCreate = false;
    bool ThrowPlatform = false;
    bool ThrowStd = false;
    std::set<std::string> Undeletable;
    // The source arguments as passed, one per creation attempt, null included. They are not owned.
    std::vector<Bo_ns::IQXMEditObject*> Sources;
    std::vector<std::string> Pasted;
    int Rebuilds = 0;
    int PasteQuestions = 0;
};

/// An item-ID bit set that holds the ids themselves.
class TOpsIDBits : public Bo_ns::IQXMClass, public Bo_ns::IItemIDBits
{
public:
    TOpsIDBits()
        : Bo_ns::IQXMClass(&Bo_ns::EmptyClassID)
    {}
    bool CollectIfReferences(const Bo_ns::IItemIDProvider* /*provider*/,
                             Bo_ns::TValueRegister& /*values*/) override
    {
        return false;
    }
    Bo_ns::IItemIDRefBase* GetRefBase() override { return nullptr; }
    const Bo_ns::IItemIDRefBase* GetRefBase() const override { return nullptr; }
    // Ids are taken by value from the pointer, which must not be null. Adding the same id twice
    // keeps one entry.
    void AddID(const std::uint32_t* id) override { Ids.insert(*id); }
    // Does nothing: after a replace the old id is still held and the new one is not added.
    void ReplaceID(const std::uint32_t* /*oldID*/, const std::uint32_t* /*newID*/) override {}
    // True only if the id was held, so a second removal of the same id returns false.
    bool RemoveID(const std::uint32_t* id) override { return Ids.erase(*id) > 0; }
    bool HasID(const std::uint32_t* id) const override { return Ids.count(*id) > 0; }

    std::set<std::uint32_t> Ids;
};

/// A provider that only answers its id.
class TOpsProvider : public Bo_ns::IQXMClass, public Bo_ns::IItemIDProvider
{
public:
    explicit TOpsProvider(std::uint32_t id)
        : Bo_ns::IQXMClass(&Bo_ns::EmptyClassID)
        , FID(id)
    {}
    Bo_ns::IBlockValue* GetValueObject() override { return nullptr; }
    const Bo_ns::IBlockValue* GetValueObject() const override { return nullptr; }
    Bo_ns::IQXMClass* GetClassObject() override { return this; }
    const Bo_ns::IQXMClass* GetClassObject() const override { return this; }
    std::uint32_t GetIDValue() const override { return FID; }
    // The notify flag is ignored; the id changes silently, just as with ForceID.
    void SetIDEx(std::uint32_t value, bool /*notify*/) override { FID = value; }
    Bo_ns::IItemIDProvider* GetParent() const override { return nullptr; }
    void CollectReferences(Bo_ns::TValueRegister& /*values*/,
                           const Bo_ns::TItemIDRefTest& /*test*/) override
    {}
    void Release() override {}
    void AllocateID() override {}
    // Leaves the id as it is, like Release and AllocateID; only SetIDEx, SetIDValue and ForceID
    // change it.
    void SetNone() override {}
    // The new id is stored although the result is false, so the return value does not tell whether
    // the id changed.
    bool SetIDValue(std::uint32_t value) override
    {
        FID = value;
        return false;
    }
    const Bo_ns::TObjectIDSchema* GetSchema() const override { return nullptr; }
    bool IsProviderOf(const Bo_ns::IItemIDRefBase* /*reference*/) const override { return false; }
    bool IDPathMatch(const Bo_ns::IItemIDRefBase* /*reference*/) const override { return false; }
    bool IDPathMatch(const Bo_ns::IItemIDProvider* /*other*/) const override { return false; }
    Bo_ns::IBlockObject* GetOwner() const override { return nullptr; }
    UString GetGenericText(const Bo_ns::IQXMClass* /*context*/) const override { return UString(); }
    Bo_ns::IQXMPropertyManager* GetPropertyManager() const override { return nullptr; }
    const Bo_ns::TItemIDStateBits& GetStateBits() const override { return FState; }
    void Activate() override {}
    void ForceID(std::uint32_t value) override { FID = value; }
    void ValidateReferences() override {}
    void Deactivate() override {}

private:
    std::uint32_t FID;
    Bo_ns::TItemIDStateBits FState;
};

/// One element-change event as the test sees it.
struct TOpsChange
{
    std::string Label;
    std::int32_t Kind;
    friend bool operator==(const TOpsChange& a, const TOpsChange& b)
    {
        return a.Label == b.Label && a.Kind == b.Kind;
    }
    // Gives failed comparisons a readable form: label "a" with kind 2 prints as a/2.
    friend std::ostream& operator<<(std::ostream& out, const TOpsChange& change)
    {
        return out << change.Label << "/" << change.Kind;
    }
};

// Members are destroyed in reverse order of declaration, so Ctrl, declared last, goes first, while
// the history, the clipboard and the Changes list its handler writes to still exist. Keep Ctrl at
// the end, and Log ahead of Undo, which is built from it.
class ControllerOperations : public Testing::TQXMDataTest
{
protected:
    ControllerOperations()
    {
        InitParamTypeInfos();
        Ctrl.SetUndoManager(&Undo);
        Ctrl.SetClipboard(&Clipboard);
        Ctrl.FOnElementsChanged = [this](TQXMEditControllerBase*, Bo_ns::IBlockObject* element,
                                         std::int32_t kind) {
            // An event without an element, or with one that is not a test element, is recorded
            // under "-".
            const auto* listed = dynamic_cast<const Testing::TTestElement*>(element);
            Changes.push_back({listed ? Platform::UStringToUtf8(listed->Label) : "-", kind});
        };
    }
    ~ControllerOperations() override { DeinitParamTypeInfos(); }

    /// The elements as the context, nothing selected.
    void Fill(const std::vector<const char16_t*>& labels)
    {
        // Labels are added to what the vector already holds, so a second call extends the
        // elements. The selection is cleared after the context is set, so nothing selected by that
        // step remains.
        for (const char16_t* label : labels)
            (void)Ctrl.Elements.Add(label);
        Ctrl.SetContext(&Ctrl.Elements, true, nullptr);
        (void)Ctrl.ClearSelection(false);
    }
    // Replaces the selection: the old one is cleared first, so indices from an earlier call do not
    // stay selected.
    void Select(const TECIndexSet& indices)
    {
        (void)Ctrl.ClearSelection(false);
        (void)Ctrl.SelectIndices(indices, false, false);
    }
    /// A parameter object kept after its action, listing the objects.
    TQXMEditCtrlDragObject* KeptParams(TQXMEditControllerAction actionID,
                                       const std::vector<Bo_ns::IQXMEditObject*>& objects)
    {
        TQXMEditCtrlDragObject* params =
            Ctrl.CreateActionParams(actionID, TControlHandle(), false, false);
        for (Bo_ns::IQXMEditObject* object : objects)
            params->AddSrcObject(object, false);
        return params;
    }

    TCapturedFormatter Trace{u"-debug:0x22005"};
    TCallLog Log;
    TOpsUndoHistory Undo{Log};
    TOpsClipboard Clipboard;
    std::vector<TOpsChange> Changes;
    TOpsController Ctrl;
};

}  // namespace
