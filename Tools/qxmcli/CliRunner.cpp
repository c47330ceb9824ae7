/*
 * Carries out command-line commands on the project manager's active project, with results going to
 * one sink and failures to another. Run finds the step for a command's name in a table, calls it,
 * and turns exceptions into a failure line. The steps get the project from Project and objects
 * from FindObject, which report their own failures, so a null result only has to end the step.
 * Add, Delete and Set work inside ChangedWithUndo and then mark the project as modified. Required
 * words are read by position, so a command has to arrive with its full number of words.
 */
#include "CliRunner.h"

#include "CliUndo.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Text/UString.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/HexNum.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/NewElement.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMUtil/Files/FileKinds.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace Qxmcli_ns {

using Platform::UString;
using Platform::UStringToUtf8;
using Platform::Utf8ToUString;

namespace {

std::string VersionText(std::uint32_t version)
{
    return UStringToUtf8(Platform::Format(u"%d.%d.%d.%d", version >> 24, (version >> 16) & 0xFF,
                                          (version >> 8) & 0xFF, version & 0xFF));
}

// A project without a property manager gives an empty text, so Info still prints the line with
// nothing after its name.
UString PropertyText(Qvd_ns::IQVProject& project, const char16_t* name)
{
    Bo_ns::TQXMPropertyManager* properties = project.AsQVO()->AsPropertyManager();
    return properties ? properties->GetPropertyText(name, nullptr, u"") : UString();
}

Bo_ns::IQXMResultInfos* ResultInfos(Qvd_ns::IQVProject& project)
{
    Qvd_ns::IExtraData* extra = project.GetExtraData();
    return extra ? extra->GetResultInfos() : nullptr;
}

// Null when the project has no extra data or no result infos. Validate and Fix both test for it
// and then leave out the repairs.
Bo_ns::TBOBaseVector* ResultVector(Qvd_ns::IQVProject& project)
{
    Bo_ns::IQXMResultInfos* infos = ResultInfos(project);
    return infos ? infos->GetObjectVector()->GetBaseVector() : nullptr;
}

/// "property: message" of a result info; the message alone without a property.
std::string ResultText(Bo_ns::IBlockObject* object)
{
    // An object that is no result info gives an empty text instead of a failure, so one odd entry
    // does not end the listing of the others.
    auto* info = dynamic_cast<Bo_ns::IQXMResultInfo*>(object);
    if (!info)
        return {};
    const std::string message = UStringToUtf8(info->GetMessageText({}));
    if (info->GetPropertyName().empty())
        return message;
    return UStringToUtf8(info->GetPropertyName()) + ": " + message;
}

/// The element name the object is stored under: its vector's for a vector element, else
/// its class name.
std::string ElementName(const Bo_ns::IBlockObject& object)
{
    // The class name is used in two cases: the parent is no vector, or the vector has no element
    // name of its own.
    if (const auto* vector = dynamic_cast<const Bo_ns::TBOBaseVector*>(object.GetParent())) {
        if (const char16_t* name = vector->GetElemName())
            return UStringToUtf8(name);
    }
    return UStringToUtf8(object.GetClassName());
}

/// The file the command's first word names, made absolute.
UString FileArgument(const TCliCommand& command)
{
    // Reads the first word without a test, so a command whose file name is optional has to look at
    // Args first, as Save does.
    return Qvd_ns::AbsoluteFileName(Utf8ToUString(command.Args[0]));
}

/// The object's child blocks in id order; the index is read under the object's lock.
std::vector<Bo_ns::IBlockObject*> ChildrenByID(Bo_ns::IBlockObject& object)
{
    std::vector<Bo_ns::IBlockObject*> children;
    {
        // The lock lasts only for this inner block. The pointers are copied under it, while the
        // sorting here and the work of the callers run after it is released.
        const Qxmutil_ns::TBAutoLock lock(dynamic_cast<Qxmutil_ns::IQXMSyncObject*>(&object), false,
                                          QXM_LOCATION);
        // An object without a child index leaves the list empty, which callers take as an object
        // without children.
        if (const Bo_ns::TBlockObjectSet* index = object.GetChildMap())
            children.assign(index->begin(), index->end());
    }
    // Ids can repeat among the children, which is what ListSharedIDs looks for. The stable sort
    // keeps such children in the order of the index.
    std::stable_sort(children.begin(), children.end(),
                     [](const Bo_ns::IBlockObject* a, const Bo_ns::IBlockObject* b) {
                         return a->GetID() < b->GetID();
                     });
    return children;
}

/// Adds a line for every id that two elements of one list below the object share, the
/// list's UID first, walking the child blocks in id order.
void ListSharedIDs(Bo_ns::IBlockObject& object, std::vector<std::string>& lines)
{
    // An object that is no list adds no line itself, but its children are still searched, so lists
    // at any depth are found.
    if (const auto* list = dynamic_cast<const Bo_ns::TBOBaseVector*>(&object)) {
        Bo_ns::TUID uid;
        (void)object.GetUID(uid);
        // Each shared id gives one line, however many elements hold it: three elements with the id
        // 4 give "3 elements hold the id 4" after the list's UID.
        for (const std::uint32_t id : list->ListSharedIDs())
            lines.push_back(UStringToUtf8(uid.ToText()) + ": "
                            + std::to_string(list->Count(id, false)) + " elements hold the id "
                            + std::to_string(id));
    }
    for (Bo_ns::IBlockObject* child : ChildrenByID(object))
        ListSharedIDs(*child, lines);
}

}  // namespace

// The value a command line gives a property: a reference to an item, or an id such as a
// signal's, by its number takes a decimal text as that number, as a text would be read as the
// file form of the reference.
Bo_ns::TQXMPropertyData PropertyValue(Bo_ns::IQXMProperty& property, const std::string& text)
{
    // The value the property holds now decides how the text is read, so the property is asked for
    // it before the text is looked at.
    Bo_ns::TQXMPropertyData current;
    std::int32_t number = 0;
    const bool reference = property.GetValue(current)
                           && (dynamic_cast<const Bo_ns::IItemIDRefBase*>(current.AsObject())
                               || dynamic_cast<const Bo_ns::THexUint*>(current.AsObject()));
    // For a reference, "12" becomes the unsigned number 12. A negative number or a text that is no
    // decimal number falls through to the tests below.
    if (reference && Platform::TryDecimalStrToInt(Utf8ToUString(text), number) && number >= 0)
        return Bo_ns::TQXMPropertyData(static_cast<unsigned int>(number));
    // A number held in bits of a member takes no text: the decimal text becomes the number.
    const Platform::VARTYPE type = current.GetVarType();
    const bool integer = type == Platform::VT_UI1 || type == Platform::VT_I1
                         || type == Platform::VT_UI2 || type == Platform::VT_I2
                         || type == Platform::VT_UI4 || type == Platform::VT_I4
                         || type == Platform::VT_BOOL;
    // The number is not narrowed to the member's size here: "300" for a one-byte member goes on as
    // 300, and accepting it is left to SetValue. A text such as "true" for a boolean is no decimal
    // number and stays text.
    if (integer && Platform::TryDecimalStrToInt(Utf8ToUString(text), number))
        return Bo_ns::TQXMPropertyData(number);
    return Bo_ns::TQXMPropertyData(Utf8ToUString(text));
}

// Compares what the property holds with an asked value in three ways, the most exact first: a
// reference by its id, equal types by value, and anything else by the text the property makes of
// both. A property that cannot give its value holds nothing, so the answer is false.
bool HoldsValue(Bo_ns::IQXMProperty& property, const Bo_ns::TQXMPropertyData& value)
{
    Bo_ns::TQXMPropertyData current;
    if (!property.GetValue(current))
        return false;
    // A reference by its number, which its text does not show while no provider has it.
    if (const auto* reference = dynamic_cast<const Bo_ns::IItemIDRefBase*>(current.AsObject())) {
        // Only a numeric value is settled by the id. A reference asked for by text goes on to the
        // comparisons below.
        if (value.GetVarType() == Platform::VT_UI4 || value.GetVarType() == Platform::VT_I4)
            return reference->GetID() == value.AsUInt();
    }
    if (current.GetVarType() == value.GetVarType())
        return current == value;
    // Another type: as the property presents both.
    UString held;
    // Both texts come from the same property, so they share one format. If either cannot be made
    // the answer is false, and two failed conversions do not pass as equal empty texts.
    UString asked;
    return property.GetValueText(held, nullptr) && property.GetValueText(asked, &value)
           && held == asked;
}

// The presenter may be null; Run and FileFailure test it before they take a message from it.
TCliRunner::TCliRunner(Qvd_ns::TQVProjectManager& manager,
                       const TCliOptions& options,
                       TLineSink out,
                       TLineSink err,
                       TCliPresenter* presenter)
    : FManager(manager)
    , FOptions(options)
    , FOut(std::move(out))
    , FErr(std::move(err))
    , FPresenter(presenter)
{}

TCliRunner::~TCliRunner() = default;

// An option that was not given leaves the manager's own setting as it is. A relative backup
// directory is made absolute before the manager gets it.
void TCliRunner::ApplyOptions()
{
    if (FOptions.BackupCount)
        (void)FManager.SetBackupCount(*FOptions.BackupCount);
    if (FOptions.BackupDir)
        FManager.SetBackupDir(Qvd_ns::AbsoluteFileName(Utf8ToUString(*FOptions.BackupDir)));
}

// Names are compared exactly, with case, and the first matching entry is run. The result is that
// of the step, or false with a reason for an unknown name or an exception.
bool TCliRunner::Run(const TCliCommand& command)
{
    using TStep = bool (TCliRunner::*)(const TCliCommand&);
    struct TEntry
    {
        std::string_view Name;
        TStep Step;
    };
    // A step can be reached only through its entry here; without one its name ends as "unknown
    // command". All steps share one signature, so that a single member pointer type can hold them.
    static constexpr TEntry steps[] = {
        {"new", &TCliRunner::New},
        {"open", &TCliRunner::Open},
        {"info", &TCliRunner::Info},
        {"tree", &TCliRunner::Tree},
        {"children", &TCliRunner::Children},
        {"add", &TCliRunner::Add},
        {"delete", &TCliRunner::Delete},
        {"get", &TCliRunner::Get},
        {"set", &TCliRunner::Set},
        {"validate", &TCliRunner::Validate},
        {"fix", &TCliRunner::Fix},
        {"save", &TCliRunner::Save},
        {"save-xml", &TCliRunner::SaveXML},
        {"autosave", &TCliRunner::AutoSave},
        {"archive", &TCliRunner::Archive},
        {"add-device", &TCliRunner::AddDevice},
        {"add-unit", &TCliRunner::AddUnit},
        {"set-type", &TCliRunner::SetType},
        {"set-mode", &TCliRunner::SetMode},
        {"export-ids", &TCliRunner::ExportIDs},
        {"export-id-lists", &TCliRunner::ExportIDLists},
        {"logic-ranges", &TCliRunner::LogicRanges},
        {"compress-logic", &TCliRunner::CompressLogic},
        {"dedup-logic", &TCliRunner::DedupLogic},
        {"device-config", &TCliRunner::DeviceConfig},
        {"tft-export", &TCliRunner::TFTExport},
        {"tft-import", &TCliRunner::TFTImport},
        {"script", &TCliRunner::Script},
        {"dsp-fit", &TCliRunner::DSPFit},
        {"fit", &TCliRunner::Fit},
        {"keyfunctions", &TCliRunner::KeyFunctions},
        {"connect", &TCliRunner::Connect},
        {"disconnect", &TCliRunner::Disconnect},
        {"wizard", &TCliRunner::Wizard},
        {"transfer", &TCliRunner::Transfer},
        {"read-config", &TCliRunner::ReadConfig},
        {"wizard-init", &TCliRunner::WizardInit},
        {"wizard-validate", &TCliRunner::WizardValidate},
        {"wizard-leave", &TCliRunner::WizardLeave},
    };
    // The message the presenter still keeps is taken and dropped before the step starts. Otherwise
    // FileFailure could give a text left over from an earlier command as the reason for this one.
    for (const TEntry& entry : steps) {
        if (entry.Name != command.Name)
            continue;
        // A command is the boundary: what it throws ends it as a failure with the reason.
        if (FPresenter)
            (void)FPresenter->TakeLastMessage();
        try {
            return (this->*entry.Step)(command);
        } catch (const std::exception& error) {
            return Fail(command.Name, error.what());
        } catch (...) {
            // Catches what does not derive from std::exception, which carries no text that could
            // be read here.
            return Fail(command.Name, "an exception without text");
        }
    }
    return Fail(command.Name, "unknown command");
}

// The result is false in every case, so that a step can report and end in one return statement.
// Functions that return a pointer drop it and return null.
bool TCliRunner::Fail(std::string_view command, std::string_view reason)
{
    FErr(std::string(command) + ": " + std::string(reason));
    return false;
}

// Adds what is known about a failed file operation to the text: the presenter's last message, then
// the manager's filter result if that is no success. With both, the line reads "could not open a:
// 0x00000012 text (filter result 3)". Taking the message empties it, so a second call for the same
// failure would lack it.
std::string TCliRunner::FileFailure(std::string text)
{
    const std::string message = FPresenter ? FPresenter->TakeLastMessage() : std::string();
    if (!message.empty())
        text += ": " + message;
    const Bo_ns::TFilterResult result = FManager.GetLastFilterResult();
    if (!Bo_ns::IsFilterSuccess(result))
        text += " (filter result " + std::to_string(Bo_ns::ResultCode(result)) + ")";
    return text;
}

// The file operation has run by the time this is entered, as its result is an argument. On success
// the right side is skipped, so no message is taken and nothing is printed.
bool TCliRunner::Saved(std::string_view command, Platform::UStringView fileName, bool saved)
{
    return saved || Fail(command, FileFailure("could not save " + UStringToUtf8(fileName)));
}

Qvd_ns::IQVProject* TCliRunner::Project(std::string_view command)
{
    Qvd_ns::IQVProject* project = FManager.GetActiveProject();
    if (!project)
        (void)Fail(command, "no project is open");
    return project;
}

bool TCliRunner::New(const TCliCommand& command)
{
    // A missing word and a word that is no number both give kind 0.
    const std::int32_t kind = command.Args.empty() ? 0 : ParseNumber(command.Args[0]).value_or(0);
    if (!FManager.NewProject(kind))
        return Fail(command.Name, "no project of kind " + std::to_string(kind) + " was made");
    return true;
}

bool TCliRunner::Open(const TCliCommand& command)
{
    const UString fileName = FileArgument(command);
    // Opening has two steps. A failed first step is ended with DiscardOpenProject, and
    // FinishOpenProject is not reached on that path.
    if (!FManager.BeginOpenProject(fileName, {})) {
        FManager.DiscardOpenProject();
        return Fail(command.Name, FileFailure("could not open " + command.Args[0]));
    }
    // A changed data set or declined version is a change of the project, as for the editor.
    if (FManager.FinishOpenProject(FOptions.InteractionLevel))
        FManager.SetModified();
    return true;
}

bool TCliRunner::Info(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    if (!project)
        return false;
    // The same number serves for the output and for the lookup of the file kind's magic text.
    const auto kind = static_cast<int>(FManager.GetProjectFileType());
    FOut("File: " + UStringToUtf8(FManager.GetFileName()));
    FOut("Kind: " + std::to_string(kind) + " " + std::string(Qxmutil_ns::GetFileKindMagic(kind)));
    FOut("Version: " + VersionText(FManager.GetLoadedVersion()));
    FOut(std::string("Modified: ") + (FManager.IsModified() ? "yes" : "no"));
    FOut("Title: " + UStringToUtf8(PropertyText(*project, u"Title")));
    FOut("ProjectID: " + UStringToUtf8(PropertyText(*project, u"ProjectID")));
    return true;
}

// Two blanks of indent for each level, then element name, block id, UID and label. An object that
// is no edit object has no label, so its line ends with a blank after the UID.
void TCliRunner::PrintLine(const Bo_ns::IBlockObject& object, int depth)
{
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(&object);
    // The path of ids beside the block id: the form "set" takes.
    Bo_ns::TUID uid;
    (void)object.GetUID(uid);
    FOut(std::string(static_cast<std::size_t>(depth) * 2, ' ') + ElementName(object) + " "
         + std::to_string(object.GetID()) + " " + UStringToUtf8(uid.ToText()) + " "
         + (edit ? UStringToUtf8(edit->GetLabel()) : ""));
}

void TCliRunner::PrintTree(const Bo_ns::IBlockObject& object, int depth)
{
    PrintLine(object, depth);
    // An object without tree children of its own type of interface is a leaf: its line is already
    // printed, and the walk goes back to its parent.
    const auto* tree = dynamic_cast<const Bo_ns::ITreeObject*>(&object);
    if (!tree)
        return;
    // A child position may be null and is skipped. Each parent's line comes before those of its
    // children, which is what makes the indent readable as a tree.
    for (std::int32_t i = 0; i < tree->GetTreeChildCount(); ++i) {
        if (const Bo_ns::IBlockObject* child = tree->GetTreeChild(i))
            PrintTree(*child, depth + 1);
    }
}

bool TCliRunner::Tree(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    if (!project)
        return false;
    // The root itself is not printed; its children start at depth 0. Without a root the loop does
    // not run, and the command succeeds with no output.
    const Bo_ns::TTreeObject* root = project->AsTreeObject();
    for (std::int32_t i = 0; root && i < root->GetTreeChildCount(); ++i) {
        if (const Bo_ns::IBlockObject* child = root->GetTreeChild(i))
            PrintTree(*child, 0);
    }
    return true;
}

// Lists one level of the child index, in id order, not the tree children that Tree walks.
bool TCliRunner::Children(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    Bo_ns::IBlockObject* object =
        project ? FindObject(command.Name, *project, command.Args[0]) : nullptr;
    if (!object)
        return false;
    // The lines are printed after the index was read under the object's lock.
    for (const Bo_ns::IBlockObject* child : ChildrenByID(*object))
        PrintLine(*child, 0);
    return true;
}

bool TCliRunner::Add(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    const std::string& uidText = command.Args[0];
    Bo_ns::IBlockObject* object = project ? FindObject(command.Name, *project, uidText) : nullptr;
    if (!object)
        return false;
    auto* list = dynamic_cast<Bo_ns::TBOBaseVector*>(object);
    if (!list)
        return Fail(command.Name, uidText + " is no list");
    // Inside an edit operation, as an editor inserts: the new element gets its defaults and
    // its own id, and the list's image lets an undo take it out again.
    Bo_ns::IUndoManager* undo = project->GetUndoManager();
    // Lives outside the lambda, so that the text of a refusal is still there for the failure line
    // after the edit operation has ended.
    Qvd_ns::TNewElement added;
    if (!ChangedWithUndo(undo, u"Insert", [&] {
            // The image has to be saved before the insertion, so that it shows the list without
            // the new element. Without an undo manager this step is left out.
            if (undo)
                undo->SaveObject(list, u"Insert", u"", u"");
            added = Qvd_ns::InsertNewElement(*list);
            return added.Element != nullptr;
        }))
        return Fail(command.Name, added.Refusal.empty()
                                      ? uidText + " made no element"
                                      : uidText + ": " + UStringToUtf8(added.Refusal));
    // The line printed for the new element carries its id and UID, which the next command needs to
    // address it.
    Bo_ns::IBlockObject* element = added.Element;
    FManager.SetModified();
    PrintLine(*element, 0);
    return true;
}

bool TCliRunner::Delete(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    const std::string& uidText = command.Args[0];
    Bo_ns::IBlockObject* element = project ? FindObject(command.Name, *project, uidText) : nullptr;
    if (!element)
        return false;
    auto* list = dynamic_cast<Bo_ns::TBOBaseVector*>(element->GetParent());
    // A parent that is a list is not enough: the element also has to have a position in it. A
    // project's own members that are no list elements are refused here.
    if (!list || list->GetIndexOf(element) < 0)
        return Fail(command.Name, uidText + " is no element of a list");
    // A unit goes as the program deletes one, its cables and sub-units with it: taken from
    // its list alone it would leave cables at its peers and its id in a console's list, both
    // to be inherited by the next unit that takes the id.
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(element);
    // The device stays null for an element that is no unit, and for a unit without a device. Both
    // are then deleted through their list.
    Qvd_ns::TIOUnit* unitObject = unit ? unit->AsIOUnitObject() : nullptr;
    Qvd_ns::IBaseDevice* device = unitObject ? unitObject->GetDevice() : nullptr;
    // Inside an edit operation, as an editor deletes: the element gives back what it took.
    Bo_ns::IUndoManager* undo = project->GetUndoManager();
    (void)ChangedWithUndo(undo, u"Delete", [&] {
        if (undo)
            undo->SaveObject(list, u"Delete", u"", u"");
        // The device is given the unit's id, read before the deletion. Once either way has run,
        // nothing below touches the element, as it may no longer exist.
        if (device)
            return device->DeleteIOUnit(element->GetID());
        Qvd_ns::DeleteElement(*list, *element);
        return true;
    });
    FManager.SetModified();
    return true;
}

bool TCliRunner::Get(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    const std::string& uidText = command.Args[0];
    const std::string& name = command.Args[1];
    Bo_ns::IBlockObject* object = project ? FindObject(command.Name, *project, uidText) : nullptr;
    if (!object)
        return false;
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    const UString propertyName = Utf8ToUString(name);
    // The property is looked up before its text is asked for. GetPropertyText is given an empty
    // default, so an unknown name could otherwise look like a property with an empty value.
    if (!properties || !properties->FindProperty(propertyName, false))
        return Fail(command.Name, uidText + " has no property " + name);
    FOut(name + "=" + UStringToUtf8(properties->GetPropertyText(propertyName, nullptr, u"")));
    return true;
}

bool TCliRunner::Set(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    if (!project)
        return false;
    const std::string& uidText = command.Args[0];
    const std::string& name = command.Args[1];
    Bo_ns::IBlockObject* object = FindObject(command.Name, *project, uidText);
    if (!object)
        return false;
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    Bo_ns::IQXMProperty* property =
        properties ? properties->FindProperty(Utf8ToUString(name), false) : nullptr;
    if (!property)
        return Fail(command.Name, uidText + " has no property " + name);
    // A key's function is assigned as a whole: its default label and class come with it.
    auto* key = dynamic_cast<Qvd_ns::TKey*>(object);
    // The name is compared in upper case, so "FunctionID" and "functionid" both take this way. The
    // same name on an object that is no key is set like any other property.
    const bool function = key && Platform::UpperCase(Utf8ToUString(name)) == u"FUNCTIONID";
    // Kept outside the lambda, so that the failure line can give the number of the result.
    std::int32_t result = Bo_ns::prUnchanged;
    if (!ChangedWithUndo(project->GetUndoManager(), Utf8ToUString("Set " + name), [&] {
            // A function word that is no number becomes -1, which the cast turns into 65535, and
            // SetFunctionID decides on it. For other properties PropertyValue first turns the word
            // into the type the property expects.
            result = function ? (key->SetFunctionID(static_cast<std::uint16_t>(
                                     Platform::StrToIntDef(Utf8ToUString(command.Args[2]), -1)))
                                     ? Bo_ns::prChanged
                                     : Bo_ns::prNotSupported)
                              : property->SetValue(PropertyValue(*property, command.Args[2]));
            // prUnchanged itself passes, so a value that changes nothing is no refusal; only
            // results below it are.
            return result >= Bo_ns::prUnchanged;
        })) {
        return Fail(command.Name, name + " refused the value " + command.Args[2] + " (result "
                                      + std::to_string(result) + ")");
    }
    FManager.SetModified();
    return true;
}

bool TCliRunner::Validate(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    if (!project)
        return false;
    // The verdict is kept until the end, so that shared ids and recorded repairs are printed for
    // an invalid project too.
    const bool valid = project->AsQVO()->ValidData();
    // Two elements of one list with one id: neither a UID nor an id reference tells them apart.
    std::vector<std::string> shared;
    if (auto* root = dynamic_cast<Bo_ns::IBlockObject*>(project->AsQVO()))
        ListSharedIDs(*root, shared);
    for (const std::string& line : shared)
        FOut(line);
    // The repairs recorded so far: the open's, and those of earlier fixes.
    if (Bo_ns::TBOBaseVector* results = ResultVector(*project)) {
        for (std::uint32_t i = 0; i < results->Size(); ++i)
            FOut(ResultText(results->GetByIndex(i)));
    }
    // Either finding is enough: a project whose data is valid still fails when two elements of one
    // list share an id.
    if (!valid || !shared.empty())
        return Fail(command.Name, "invalid");
    FOut("valid");
    return true;
}

bool TCliRunner::Fix(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    if (!project)
        return false;
    Bo_ns::IQXMResultInfos* infos = ResultInfos(*project);
    Bo_ns::TBOBaseVector* results = ResultVector(*project);
    // Marks where the new repairs begin: with 5 entries before and 7 after the walk, entries 5 and
    // 6 are printed, and the older ones are left to Validate.
    const std::uint32_t before = results ? results->Size() : 0;
    auto* object = dynamic_cast<Qvd_ns::TQVObject*>(project->AsQVO());
    if (!object)
        return Fail(command.Name, "the project cannot repair itself");
    // The infos may be null and are passed on as they are; the loop below then has no results to
    // print.
    if (!object->FixData(infos)) {
        FOut("nothing to fix");
        return true;
    }
    // The repairs of this walk, appended to the project's results.
    for (std::uint32_t i = before; results && i < results->Size(); ++i)
        FOut(ResultText(results->GetByIndex(i)));
    return true;
}

bool TCliRunner::Save(const TCliCommand& command)
{
    if (!Project(command.Name))
        return false;
    // Without a file name the project is saved under its current one, so FileArgument is called
    // only when there is a word to read.
    const UString fileName =
        command.Args.empty() ? UString(FManager.GetFileName()) : FileArgument(command);
    // The manager writes the binary form only of the kinds a project is made as or becomes
    // once read; the one left, a project read from its XML form, is written by save-xml.
    using Qvd_ns::TQVProjectManager;
    const std::uint32_t kind = FManager.GetProjectFileType();
    // The kind is tested before SaveProject is called, so a refused kind leaves the target file
    // untouched and the reason can name the command to use.
    if (kind != TQVProjectManager::FileKindQP8A && kind != TQVProjectManager::FileKindPV8
        && kind != TQVProjectManager::FileKindZJ8 && kind != TQVProjectManager::FileKindYIM)
        return Fail(command.Name, "could not save " + UStringToUtf8(fileName)
                                      + ": a project opened from its XML form is saved with "
                                        "save-xml");
    return Saved(command.Name, fileName, FManager.SaveProject(fileName, false, false));
}

bool TCliRunner::SaveXML(const TCliCommand& command)
{
    if (!Project(command.Name))
        return false;
    const UString fileName = FileArgument(command);
    return Saved(command.Name, fileName, FManager.SaveProjectXML(fileName));
}

bool TCliRunner::AutoSave(const TCliCommand& command)
{
    if (!Project(command.Name))
        return false;
    // Without pending changes the manager writes nothing, and that is no failure.
    if (!FManager.IsAutoSavePending()) {
        FOut("autosave: nothing pending");
        return true;
    }
    // A word that is no number gives mode 0.
    const auto mode = static_cast<std::uint8_t>(ParseNumber(command.Args[0]).value_or(0));
    // The result is stored first, so the autosave is over before GetFileName is asked. As two
    // arguments of one call, their order would not be fixed.
    const bool saved = FManager.AutoSave(mode);
    return Saved(command.Name, FManager.GetFileName(), saved);
}

bool TCliRunner::Archive(const TCliCommand& command)
{
    if (!Project(command.Name))
        return false;
    const UString fileName = FileArgument(command);
    return Saved(command.Name, fileName, FManager.Archive(fileName));
}

bool TCliRunner::ExportIDs(const TCliCommand& command)
{
    if (!Project(command.Name))
        return false;
    const UString fileName = FileArgument(command);
    // The failure is reported only when the export answers false. The reason names just the file,
    // without the message and filter result that the save commands add.
    return FManager.ExportIDNames(fileName)
           || Fail(command.Name, "could not write " + UStringToUtf8(fileName));
}

bool TCliRunner::ExportIDLists(const TCliCommand& command)
{
    if (!Project(command.Name))
        return false;
    const UString fileName = FileArgument(command);
    // Works as in ExportIDs: success ends the expression, and only a false result goes on to Fail.
    return FManager.ExportGlobalLogicsINI(fileName)
           || Fail(command.Name, "could not write " + UStringToUtf8(fileName));
}

}  // namespace Qxmcli_ns
