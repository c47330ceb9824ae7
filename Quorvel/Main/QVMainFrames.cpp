/*
 * Picks and shows the editor frame for a selected object. The one-argument ShowFrame walks from
 * the object up through its parents, asking FindFrameClass for a frame class at each step, and
 * hands the result to the two-argument ShowFrame, which swaps the visible frame. Editor frames are
 * cached per class in FFrames and reused until FreeViews deletes them; GetFrame keeps its own
 * cache, FPaneFrames. ActiveFrame points into FFrames or is null, so whatever deletes a frame must
 * clear or skip it first.
 */
#include "QVMain.h"

#include <Components/Controls/Splitter/ExtSplitter.h>
#include <Platform/Base/Exception.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/FrameClass.h>

#include <QLabel>

#include <exception>

namespace Quorvel_ns {

using Bo_ns::IBlockObject;
using Qvd_ns::TQVFrameClass;

namespace {

constexpr char SourceName[] = "Quorvel/QVMain";
constexpr char16_t ShowFrameName[] = u"TQVMainForm::ShowFrame";
// Splitter height in pixels at 96 dpi; ShowDockArea scales it to the window's logical dpi.
constexpr int DockSplitterBaseHeight = 15;
constexpr std::int32_t UnitKindIOConfig = 4;
constexpr std::int32_t WizModeWizardFrame = 4;

/// Whether the class id has a row of the frame registry, built or not.
bool IsBuiltInRow(const Platform::TGUID& classID)
{
    for (const TFrameRegistryRow& row : FrameRegistryRows()) {
        if (row.ClassID == classID)
            return true;
    }
    return false;
}

/// Frames made by the switch in this process; the next frame's name carries the count.
std::uint32_t FrameCounter = 0;

/// Runs the statement in a guarded scope of the window's source; what leaves it is reported
/// and travels on as a framework exception with the report's text.
template <class F>
void RunGuarded(const char* function, int line, const char* statement, F&& run)
{
    Qxmutil_ns::TQXMExceptionStruct record(SourceName, function, line, statement);
    try {
        run();
    } catch (...) {
        (void)Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        throw Platform::Exception(record.ReportText);
    }
}

// An exception that yields no message gives "unknown exception", so the reports built from this
// text are never left without a cause.
Platform::UString FrameFailureText(const std::exception_ptr& exception)
{
    return Qxmutil_ns::ExceptionMessage(exception).value_or(u"unknown exception");
}

// Null at any stage, whether no object, no class interface or no class info, comes back as null,
// which IsClass then treats as a match for nothing.
const Platform::TGUID* ClassIDOf(const IBlockObject* object)
{
    const auto* identity = dynamic_cast<const Bo_ns::IQXMClass*>(object);
    const Bo_ns::TQXMClassInfo* info = identity ? identity->GetClassInfo() : nullptr;
    return info ? info->GetClassID() : nullptr;
}

/// The class the elements of an object vector are made of.
const Platform::TGUID* ElementClassOf(IBlockObject* vector)
{
    const auto* elements = dynamic_cast<const Bo_ns::IBaseObjectVector*>(vector);
    return elements ? elements->GetClassID() : nullptr;
}

bool IsClass(const Platform::TGUID* classID, const Platform::TGUID& expected)
{
    return classID && *classID == expected;
}

/// The integer property of the object; the fallback when it has none.
std::int32_t IntProperty(IBlockObject* object, Platform::UStringView name, std::int32_t fallback)
{
    // The fallback stands in only for a missing property: one that is present with value 0 returns
    // 0 even when the fallback differs.
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(name, value))
        return fallback;
    return value.AsInt();
}

/// The wizard data's integer property of the device; the fallback without wizard data.
std::int32_t
WizardProperty(Qvd_ns::IBaseDevice* device, Platform::UStringView name, std::int32_t fallback)
{
    Qvd_ns::IWizardData* wizard = device ? device->GetWizardData() : nullptr;
    Qvd_ns::IQVObject* object = wizard ? wizard->AsQVObject() : nullptr;
    return object ? IntProperty(object->AsBO(), name, fallback) : fallback;
}

Platform::UString LabelOf(IBlockObject* object)
{
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(object);
    return edit ? edit->GetLabel() : Platform::UString();
}

}  // namespace

// Counts only frames the two-argument ShowFrame has created; frames made by GetFrame are left out.
// After the first one, named "Frame0", this returns 1.
std::uint32_t TQVMainForm::CreatedFrameCount()
{
    return FrameCounter;
}

const TQVFrameClass* TQVMainForm::GetSpecialFrameClass(TSpecialFrame kind) const
{
    return FSpecialFrames[static_cast<std::size_t>(kind)];
}

// The class is stored as given and may be null. FindFrameClass then still counts the object as
// having a frame of its own and ends its walk with an empty editor area.
void TQVMainForm::SetSpecialFrameClass(TSpecialFrame kind, const TQVFrameClass* frameClass)
{
    FSpecialFrames[static_cast<std::size_t>(kind)] = frameClass;
}

Qvd_ns::IQVProject* TQVMainForm::ActiveProject() const
{
    return FQV5App ? FQV5App->GetActiveProject() : nullptr;
}

// Returns false only when the active frame refuses to be left, and then nothing has changed. True
// means the switch was carried out, which includes ending with an empty area or with a display
// failure that the inner ShowFrame reported itself.
bool TQVMainForm::ShowFrame(IBlockObject* object)
{
    if (ActiveFrame && !ActiveFrame->CanLeave())
        return false;
    DeviceTopicLabel->clear();
    // Without the application there is no registry to look in; nothing is shown.
    if (!FQV5App) {
        ShowFrame(nullptr, nullptr);
        return true;
    }
    const TQVFrameClass* frameClass = nullptr;
    try {
        // The nearest object with a frame class wins, so a child without one is shown in its
        // parent's frame. A stop ends the walk even without a class, leaving frameClass null.
        for (IBlockObject* node = object; node; node = node->GetParent()) {
            bool stop = false;
            frameClass = FindFrameClass(node, stop);
            if (frameClass || stop)
                break;
        }
    } catch (...) {
        throw Platform::Exception(Platform::Format(u"%s\n%s", Platform::UString(ShowFrameName),
                                                   FrameFailureText(std::current_exception())));
    }
    // The original object is passed, not the ancestor whose class was found, so a parent's frame
    // still selects the child the user picked.
    RunGuarded("TQVMainForm::ShowFrame", 1568, "ShowFrame(Editor, Editable)",
               [&] { ShowFrame(frameClass, object); });
    return true;
}

// Chooses in two stages: a class from the registry first, then special cases by class id that may
// replace it. A null result with stop unset lets the caller try the parent; with stop set the area
// stays empty. Texts put on the topic label here survive, because the inner ShowFrame returns on a
// null class before it writes the caption. Needs FQV5App to be set.
const TQVFrameClass* TQVMainForm::FindFrameClass(IBlockObject* node, bool& stop)
{
    Qvd_ns::IQxmQV5App& app = *FQV5App;
    // Set when the object's class names a frame that is not built yet: the walk ends there
    // with an empty editor area rather than showing a parent's frame for the object.
    bool named = false;
    // Looks the class up and notes in passing whether it has a registry row. The note sticks
    // across calls, so a vector whose element class has a row but no frame still ends the walk
    // unless a later step finds a class.
    const auto registered = [&app, &named](const Platform::TGUID* classID) -> const TQVFrameClass* {
        if (!classID)
            return nullptr;
        named = named || IsBuiltInRow(*classID);
        return app.GetGUIEditorInfo(*classID).FrameClass;
    };
    const auto special = [this, &named](TSpecialFrame kind) {
        named = true;
        return GetSpecialFrameClass(kind);
    };
    const Platform::TGUID* classID = ClassIDOf(node);
    const TQVFrameClass* frameClass = nullptr;

    // A vector, or a redirector pointing at one, is edited with the frame of its elements; the
    // node's own class is tried only if that gives nothing.
    auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(node);
    if (dynamic_cast<Qvd_ns::IQVObjectVec*>(node))
        frameClass = registered(ElementClassOf(node));
    else if (redirector) {
        if (dynamic_cast<Qvd_ns::IQVObjectVec*>(redirector->GetTarget()))
            frameClass = registered(ElementClassOf(redirector->GetTarget()));
    }
    if (!frameClass)
        frameClass = registered(classID);

    if (IsClass(classID, Qvd_ns::ClassID_TIOUnit)) {
        if (auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(node)) {
            // The unit kind is tested before the unit class, so a console unit of kind 4 gets the
            // IOConfigFrm entry. Units matching neither keep the registry's class.
            if (unit->GetUnitKind() == UnitKindIOConfig)
                frameClass = special(TSpecialFrame::IOConfigFrm);
            else if (unit->GetUnitClass() == Qvd_ns::IIOUnit::ConsoleClass)
                frameClass = special(TSpecialFrame::ConsoleNetFrm);
        }
    } else if (IsClass(classID, Qvd_ns::ClassID_TNetDevice)) {
        auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(node);
        // A device runs its wizard while its wizard type is set.
        if (WizardProperty(device, u"WizType", 0) != 0)
            frameClass = WizardProperty(device, u"WizMode", 0) < WizModeWizardFrame
                             ? special(TSpecialFrame::DummyDeviceFrm)
                             : special(TSpecialFrame::WizardFrm);
        else
            frameClass = special(TSpecialFrame::DeviceFrm);
    } else if (IsClass(classID, Qvd_ns::ClassID_TBaseDevice)) {
        DeviceTopicLabel->setText(QStringLiteral("Imported object, use Quorvel 4 to edit this."));
        stop = true;
        return nullptr;
    } else if (redirector && !frameClass) {
        // A redirector gets here only when the registry had no class for it. Unless its target's
        // ConsoleType is 1, the search goes on to the parent, provided no looked-up class had a
        // registry row.
        if (IntProperty(redirector->GetTarget(), u"ConsoleType", 0) == 1)
            frameClass = special(TSpecialFrame::ConsoleNetFrm);
    } else if (IsClass(classID, Qvd_ns::ClassID_TKey)) {
        auto* key = dynamic_cast<Qvd_ns::IKey*>(node);
        Qvd_ns::IKeyCarrier* carrier = key ? key->GetKeyCarrier() : nullptr;
        Qvd_ns::IQVObject* carrierObject = carrier ? carrier->AsQVO() : nullptr;
        const Platform::TGUID* carrierClass =
            carrierObject ? ClassIDOf(carrierObject->AsBO()) : nullptr;
        // The registry's class is dropped, since a key's frame depends solely on its carrier. A
        // key with some other carrier, or none, shows an empty area instead of a parent's frame.
        frameClass = nullptr;
        if (carrierObject && dynamic_cast<Qvd_ns::IIOUnit*>(carrierObject->AsBO()))
            frameClass = special(TSpecialFrame::ConsoleNetFrm);
        else if (IsClass(carrierClass, Qvd_ns::ClassID_TTFTControl))
            frameClass = special(TSpecialFrame::TFTCfgCtnFrm);
        else if (IsClass(carrierClass, Qvd_ns::ClassID_TVirtualKeysCarrier))
            frameClass = special(TSpecialFrame::VirtualKeysFrm);
        stop = true;
    } else if (IsClass(classID, Qvd_ns::ClassID_TLogic)) {
        DeviceTopicLabel->setText(QStringLiteral("Select a sub item in the project tree."));
        auto* object = dynamic_cast<Qvd_ns::IQVObject*>(node);
        Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
        // A device's name is its own label (the generic edit-object name is only its number);
        // the container's caption is the text it shows in the project tree.
        const Platform::UString deviceName =
            device && device->AsQVO() ? LabelOf(device->AsQVO()->AsBO()) : Platform::UString();
        auto* logic = dynamic_cast<Qvd_ns::TLogic*>(node);
        const Platform::UString caption = logic ? logic->GetConfigPartName() : LabelOf(node);
        DeviceTopicLabel->setText(PlatformQt::ToQString(
            Platform::Format(u"%s \"%s\", Logic System", deviceName, caption)));
        stop = true;
        return nullptr;
    } else if (IsClass(classID, Qvd_ns::ClassID_TScriptLUA)) {
        frameClass = special(TSpecialFrame::ScriptLUAFrm);
        stop = true;
    }
    // Applies the rule for frames not built yet after all cases have had their say, so a special
    // class can still fill in for an empty registry row.
    if (!frameClass && named)
        stop = true;
    return frameClass;
}

// Takes down the old frame, updates the dock area and panes, then places, enables and fills the
// new one. Those first steps run for a null class as well, which is how the area is emptied.
// Failures while creating, placing or enabling are reported here and not passed on; others reach
// the caller.
void TQVMainForm::ShowFrame(const TQVFrameClass* frameClass, IBlockObject* object)
{
    // Worked out before ActiveFrame is cleared below. When the class is unchanged the frame stays
    // in its panel and is only disabled and enabled again around the new object.
    const bool same = ActiveFrame && &ActiveFrame->GetFrameClass() == frameClass;
    if (ActiveFrame) {
        ActiveFrame->DisableFrame();
        // The object is checked after the old frame has been disabled. One that fails the check is
        // treated as no object: the dock area is left alone and nothing is selected.
        if (object && !IBlockObject::IsBlockObject(object, "Quorvel/QVMain(1590)"))
            object = nullptr;
        // Taking the frame out of the panel does not delete it; FFrames still holds it for the
        // next object of that class.
        if (!same) {
            ActiveFrame->hide();
            ActiveFrame->setParent(nullptr);
            ActiveFrame = nullptr;
        }
    }
    if (dynamic_cast<Qvd_ns::IQVObject*>(object))
        ShowDockArea(object);
    // Inside a project change the panes wait for its end: the project active then may be the
    // one that goes.
    if (!FInProjectChange)
        SetPaneContexts(ActiveProject(), false);
    if (!frameClass)
        return;

    Qxminfo_ns::TFunctionProf profile(ShowFrameName);
    try {
        if (!same) {
            TBaseFrame* frame = nullptr;
            const auto found = FFrames.find(frameClass);
            if (found != FFrames.end())
                frame = found->second;
            if (!frame) {
                RunGuarded("TQVMainForm::ShowFrame", 1628,
                           "Application->CreateForm(FrameClass, &ActiveFrame)",
                           [&] { frame = frameClass->Create(nullptr); });
                // A class whose frame is not built shows nothing.
                if (!frame)
                    return;
                profile.Checkpoint(u"Create new page");
                frame->hide();
                // The counter is read before it is raised, so names start at "Frame0". It is not
                // reset when frames are freed, so a recreated frame gets a new name.
                frame->setObjectName(QStringLiteral("Frame%1").arg(FrameCounter++));
                FFrames[frameClass] = frame;
            }
            // ActiveFrame is set before placing and enabling so that the handler below can take
            // the frame down if either throws.
            ActiveFrame = frame;
            PlaceFrame(frame, PanelRight);
            profile.Checkpoint(u"Show new page");
        }
        RunGuarded("TQVMainForm::ShowFrame", 1645, "ActiveFrame->EnableFrame()",
                   [this] { ActiveFrame->EnableFrame(); });
        profile.Checkpoint(u"Init new page view data");
        profile.Checkpoint(u"\"Process GUI\"");
    } catch (...) {
        if (Qxminfo_ns::InfoFormatter)
            (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(
                Qvlogic_ns::QV5_MSG_USER_VIEW_CHANGE_FAILED, u"", Platform::UString(ShowFrameName),
                Platform::UString(frameClass->ClassName),
                FrameFailureText(std::current_exception()));
        // A frame that failed to enable stays in FFrames, so the next attempt reuses it rather
        // than creating another. If creation itself failed, ActiveFrame is already null and there
        // is nothing to remove.
        if (ActiveFrame) {
            ActiveFrame->hide();
            ActiveFrame->setParent(nullptr);
            ActiveFrame = nullptr;
        }
        return;
    }
    if (object) {
        ActiveFrame->SelectObject(object);
        profile.Checkpoint(u"Select new page element");
    }
    // Read after SelectObject, so the caption can reflect the selected object.
    DeviceTopicLabel->setText(PlatformQt::ToQString(ActiveFrame->GetCaption()));
}

void TQVMainForm::PlaceFrame(QWidget* frame, QWidget* panel)
{
    // Qt hides a widget when its parent changes, hence the show() at the end, once the alignment
    // is set. The panel's layout is created on first use and found again on later calls.
    frame->setParent(panel);
    PlatformQt::TAlignLayout* layout = PlatformQt::TAlignLayout::Of(panel);
    if (!layout)
        layout = new PlatformQt::TAlignLayout(panel);
    layout->SetAlign(frame, PlatformQt::TAlign::alClient);
    frame->show();
}

// Hides the dock panel and its splitter for objects of a device whose WizType is 1; objects
// without a device, or whose device has no wizard data, keep them visible.
void TQVMainForm::ShowDockArea(IBlockObject* object)
{
    auto* projectObject = dynamic_cast<Qvd_ns::IQVObject*>(object);
    // A device is its own device: the project objects' query looks above the object only.
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(object);
    if (!device && projectObject)
        device = projectObject->GetDevice();
    const bool visible = !device || WizardProperty(device, u"WizType", 0) != 1;
    DockPanel->setVisible(visible);
    DockSplitter->setVisible(visible);
    // Integer arithmetic rounds down: at 144 dpi, 15 * 144 / 96 gives 22 pixels.
    if (visible)
        DockSplitter->resize(DockSplitter->width(), DockSplitterBaseHeight * logicalDpiY() / 96);
    // Realigns in both cases, so the remaining controls take up or give back the space of the dock
    // panel.
    if (PlatformQt::TAlignLayout* layout = PlatformQt::TAlignLayout::Of(PanelRightBase))
        layout->Realign();
}

// Returns the one pane frame kept for the class, creating it on first request with this window as
// parent. Null means no application, no registered class or a frame that is not built; a failure
// during creation is thrown.
TBaseFrame* TQVMainForm::GetFrame(const Platform::TGUID& classID)
{
    if (!FQV5App)
        return nullptr;
    const TQVFrameClass* frameClass = FQV5App->GetGUIEditorInfo(classID).FrameClass;
    if (!frameClass)
        return nullptr;
    const auto found = FPaneFrames.find(frameClass);
    if (found != FPaneFrames.end())
        return found->second;
    TBaseFrame* frame = nullptr;
    RunGuarded("TQVMainForm::GetFrame", 1695,
               "Application->CreateForm(FrameClass, &(Res.first->second))",
               [&] { frame = frameClass->Create(this); });
    // A null result is not cached, so the next request tries to create the frame again.
    if (frame)
        FPaneFrames.emplace(frameClass, frame);
    return frame;
}

// Disables the frame while it is still whole, then deletes it. The pointer must not be null, and
// the caller has to remove it from any map or member first.
void TQVMainForm::FreeFrame(TBaseFrame* frame)
{
    frame->DisableFrame();
    delete frame;
}

// Deletes the cached editor frames, sparing the active one if keepActive is set; pane frames in
// FPaneFrames are not touched. Clearing ActiveFrame first makes the comparison below match no
// entry, since null frames are never stored in FFrames.
void TQVMainForm::FreeViews(bool keepActive)
{
    if (!keepActive)
        ActiveFrame = nullptr;
    for (auto entry = FFrames.begin(); entry != FFrames.end();) {
        if (entry->second == ActiveFrame) {
            ++entry;
            continue;
        }
        TBaseFrame* frame = entry->second;
        // The entry is erased before its frame is deleted, so FFrames holds no dangling pointer
        // while DisableFrame and the destructor run; erase also supplies the next valid iterator.
        entry = FFrames.erase(entry);
        FreeFrame(frame);
    }
}

}  // namespace Quorvel_ns
