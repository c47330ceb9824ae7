/*
 * Shows the frame that fits the master's selection and keeps the frames made so far in FFrames,
 * filed by key. A selection change arrives in DataSource_HandleSelect, which either refreshes the
 * current frame through Update or clears FFrameValid and runs Setup. Setup chooses by the number
 * of selected elements and leaves the choice in FCurrentKey, and Update looks that key up and
 * activates the frame behind it. Setup does nothing while FFrameValid is set, so whoever wants a
 * new choice has to clear the flag first.
 */
#include "EditorContainer.h"
#include "EditorHostFrame.h"

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <QWidget>

#include <cstdint>
#include <memory>

// How the container chooses the frame for its master's selection and keeps its frames.

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

bool TQXMEditorContainer::Setup()
{
    const Qxminfo_ns::TQXMFI scope(u"TQXMEditorContainer::Setup");
    if (!FActive || FFrameValid)
        return FFrameValid;
    if (FHost)
        FHost->show();
    FFrameValid = true;
    // The frame shown so far is looked up before its key is dropped. A branch that has dealt with
    // it sets old to null, and whatever is still in old is put away at the end.
    TQXMEditorGUIFrame* old = FindFrame(FCurrentKey);
    FCurrentKey = 0;
    const std::uint32_t selected = FMaster ? FMaster->GetSelectedCount() : 0;
    if (FFrameName.empty()) {
        ShowInfoText(u"Got no GUI definition for property edit.");
        // The info frame has just become the current one, so it must not be put away as the old
        // frame below.
        if (old == FInfoFrame)
            old = nullptr;
    } else if (!FMaster || FMaster->IsGUILocked()) {
        // A missing or locked master leaves the choice open, so that the next Setup goes through
        // the selection again instead of returning early.
        FFrameValid = false;
    } else if (selected == 0) {
        UString text;
        // The hint depends on whether there is anything to select. With three elements listed and
        // only AddHint set, neither condition holds, the text stays empty and Update runs without
        // a new info text.
        const bool listsElements = FMaster->GetElementCount(nullptr, false, true) > 0;
        if (listsElements && (FHintOptions & SelectHint) != 0)
            text = u"Please select an element";
        else if (!listsElements && (FHintOptions & AddHint) != 0)
            text = u"Please add an element";
        if (!text.empty())
            ShowInfoText(text);
        else
            (void)Update();
        if (old == FInfoFrame)
            old = nullptr;
    } else if (selected == 1) {
        auto* defined = dynamic_cast<Bo_ns::IQXMXMLDefined*>(FMaster->GetFirstSelected());
        if (defined) {
            // A frame that an outer container already shows is not repeated here. The key then
            // stays 0, as it does when GetXMLFrame finds no definition, but Update still runs so
            // that its two events are raised.
            TQXMEditorGUIFrameXML* frame =
                IsShownByParent(defined->GetClassName(false), FFrameName)
                    ? nullptr
                    : GetXMLFrame(defined->GetClassName(false), FFrameName, nullptr);
            if (frame)
                FCurrentKey = frame->GetKey();
            // The old frame is put away before Update activates the new one. When two elements
            // lead to the same key, old and frame are the same object, which stays active and is
            // only refreshed.
            if (old && old != frame)
                (void)old->SetActivated(false, true);
            (void)Update();
            old = nullptr;
        }
    } else if (IsShownByParent(u"", FFrameName)) {
        if (old)
            (void)old->SetActivated(false, true);
        (void)Update();
        old = nullptr;
    } else {
        TQXMEditorGUIFrame* frame = GetGenericFrame();
        FCurrentKey = frame->GetKey();
        if (old && old != frame)
            (void)old->SetActivated(false, true);
        (void)Update();
        old = nullptr;
    }
    if (old) {
        // Hidden around the change, so that the old frame's editors go without flicker.
        const bool shown = FHost && !FHost->isHidden();
        // The test is for an explicit hide, so a host whose window is not on screen yet is still
        // hidden and shown again here.
        if (shown)
            FHost->hide();
        (void)old->SetActivated(false, true);
        if (shown)
            FHost->show();
        // Any earlier measurement in Update still counted the old frame's controls, so the ranges
        // are taken once more.
        UpdateHostRanges();
    }
    return FFrameValid;
}

// The result tells whether a frame is filed under the current key, not whether it was activated:
// with a locked master the frame is deactivated and the result is still true. Both events are
// raised even without a frame.
bool TQXMEditorContainer::Update()
{
    const Qxminfo_ns::TQXMFI scope(u"TQXMEditorContainer::Update");
    TQXMEditorGUIFrame* frame = FindFrame(FCurrentKey);
    if (OnBeforeUpdate)
        OnBeforeUpdate(*this);
    if (frame) {
        if (!FMaster || FMaster->IsGUILocked())
            (void)frame->SetActivated(false, true);
        else
            (void)frame->Update(FActive);
    }
    UpdateHostRanges();
    if (OnAfterUpdate)
        OnAfterUpdate(*this);
    return frame != nullptr;
}

void TQXMEditorContainer::DataSource_HandleSelect()
{
    const Qxminfo_ns::TQXMFI scope(u"TQXMEditorContainer::DataSource_HandleSelect");
    if (!FActive)
        return;
    if (IsCurrentFrameValid()) {
        (void)Update();
        return;
    }
    // Setup would return at once if the flag still stood from the last choice.
    FFrameValid = false;
    (void)Setup();
}

void TQXMEditorContainer::ShowInfoText(UStringView text)
{
    if (!FActive)
        return;
    auto* defined = dynamic_cast<Bo_ns::IQXMXMLDefined*>(FInfoObject);
    // The text is stored before Update refreshes the info frame.
    if (Bo_ns::IQXMPropertyManager* properties = defined ? defined->GetPropertyManager() : nullptr)
        (void)properties->SetPropValue(u"STR_INFO_001", UString(text));
    // Without the info class's frame there is nothing to show the text in.
    TQXMEditorGUIFrameXML* info = GetInfoFrame();
    FCurrentKey = info ? info->GetKey() : 0;
    (void)Update();
}

TQXMEditorGUIFrameXML* TQXMEditorContainer::GetXMLFrame(UStringView className,
                                                        UStringView frameName,
                                                        TQXMEditControllerBase* dataSource)
{
    // Both names are put in upper case before hashing, so spellings that differ only in case lead
    // to the same frame.
    const UString upperClass = Platform::UpperCase(className);
    const UString upperFrame = Platform::UpperCase(frameName);
    Bo_ns::IQXMXMLDefinitionProvider* definitions =
        FProvider ? FProvider->GetXMLDefinitionProvider() : nullptr;
    const std::uint32_t key =
        definitions ? definitions->GetXMLClassFrameHash(upperClass, upperFrame) : 0;
    // A key of 0 stands for no provider or no definition, and no XML frame is made for it.
    if (key == 0)
        return nullptr;
    if (TQXMEditorGUIFrame* filed = FindFrame(key))
        return dynamic_cast<TQXMEditorGUIFrameXML*>(filed);
    auto frame = std::make_unique<TQXMEditorGUIFrameXML>(this, upperClass, upperFrame, dataSource);
    TQXMEditorGUIFrameXML* made = frame.get();
    (void)made->SetKey(key);
    FFrames[key] = std::move(frame);
    return made;
}

bool TQXMEditorContainer::IsShownByParent(UStringView className, UStringView frameName)
{
    Bo_ns::IQXMXMLDefinitionProvider* definitions =
        FProvider ? FProvider->GetXMLDefinitionProvider() : nullptr;
    const UString upperFrame = Platform::UpperCase(frameName);
    std::uint32_t key = 0;
    if (!className.empty() && definitions)
        key = definitions->GetXMLClassFrameHash(Platform::UpperCase(className), upperFrame);
    // The walk covers all outer containers. One that shows nothing is passed over and does not end
    // the search.
    for (TQXMEditorContainer* parent = FParentContainer; parent;
         parent = parent->FParentContainer) {
        TQXMEditorGUIFrame* shown = parent->GetCurrentFrame();
        if (!shown)
            continue;
        // A class's frame is known by its key; the frame over several classes by its name and
        // the objects it is built for.
        if (key != 0 ? parent->FCurrentKey == key
                     : shown == parent->FGenericFrame && parent->FMaster == FMaster
                           && shown->GetFrameName() == upperFrame)
            return true;
    }
    return false;
}

TQXMEditorGUIFrame* TQXMEditorContainer::GetGenericFrame()
{
    // Made on first need and then reused until ClearFrames drops it. FFrames owns the frame, while
    // FGenericFrame only points to it.
    if (!FGenericFrame) {
        auto frame = std::make_unique<TQXMEditorGUIFrame>(this, FFrameName);
        FGenericFrame = frame.get();
        FFrames[FGenericFrame->GetKey()] = std::move(frame);
    }
    return FGenericFrame;
}

TQXMEditorGUIFrameXML* TQXMEditorContainer::GetInfoFrame()
{
    // If no info frame could be made, the pointer stays null and the next call tries again.
    if (!FInfoFrame)
        FInfoFrame = GetXMLFrame(u"TEditorContainerInfo", u"GENERIC_GUI_FRAME", FInfoController);
    return FInfoFrame;
}

// Decides whether a refresh is enough after a selection change. That takes exactly one selected
// element, the same class and frame key as now, and an unchanged property signature; anything else
// sends the caller through Setup.
bool TQXMEditorContainer::IsCurrentFrameValid()
{
    if (!FMaster || FMaster->GetSelectedCount() != 1 || FFrameName.empty())
        return false;
    auto* defined = dynamic_cast<Bo_ns::IQXMXMLDefined*>(FMaster->GetFirstSelected());
    if (!defined || !defined->GetPropertyManager())
        return false;
    Bo_ns::IQXMXMLDefinitionProvider* definitions =
        FProvider ? FProvider->GetXMLDefinitionProvider() : nullptr;
    if (!definitions)
        return false;
    const std::uint32_t key = definitions->GetXMLClassFrameHash(
        Platform::UpperCase(defined->GetClassName(false)), FFrameName);
    TQXMEditorGUIFrame* frame = key == FCurrentKey ? FindFrame(key) : nullptr;
    Bo_ns::TObjectsList* selection = FMaster->GetSelectedList();
    if (!frame || !selection)
        return false;
    // One look at the selection's properties, however many elements the master lists.
    Bo_ns::TObjectsList properties(u"_IS_Props", nullptr);
    return Bo_ns::IntersectProperties(*selection, properties) == frame->GetPropSignature();
}

// Only deactivates the frame. It stays filed and FCurrentKey still names it, so a later Update can
// bring it back.
void TQXMEditorContainer::HideCurrentFrame()
{
    if (TQXMEditorGUIFrame* frame = FindFrame(FCurrentKey))
        (void)frame->SetActivated(false, true);
    UpdateHostRanges();
}

void TQXMEditorContainer::UpdateHostRanges()
{
    // The scrolled extent counts only the editors now shown, not those of a frame put away.
    if (auto* host = dynamic_cast<TQXMEditorHostFrame*>(FHost))
        host->UpdateScrollRanges();
}

// Deactivation comes first, while the frames still exist. The message editor is detached from its
// parent control and the plain pointers are cleared before the map destroys the frames they refer
// to.
void TQXMEditorContainer::ClearFrames()
{
    (void)SetActive(false);
    FFrameValid = false;
    if (FMessageEditor)
        FMessageEditor->SetParentControl(nullptr);
    FGenericFrame = nullptr;
    FInfoFrame = nullptr;
    FFrames.clear();
    FMessageEditor.reset();
}

TQXMEditorGUIFrame* TQXMEditorContainer::FindFrame(std::uint32_t key) const
{
    // A lookup with find leaves the map as it is, where the index operator would file an empty
    // entry for an unknown key.
    const auto frame = FFrames.find(key);
    return frame == FFrames.end() ? nullptr : frame->second.get();
}

}  // namespace Qxm_ctrls
