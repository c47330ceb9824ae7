/*
 * Gives a history view a project whose entries, user note and undo steps a test controls. AddEntry
 * fills the project's Diary, MakeHistory puts a controller on that same Diary, and Rows and
 * SelectRows read and drive the controller. Note, StepCount and LastStepText read the project
 * itself, so a test can compare what an action did to the data with what the view shows.
 */
#include "HistoryFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

namespace Testing {

HistoryFixture::TClasses::TClasses()
{
    // The destructor undoes these two steps in reverse order. Classes is the fixture's first
    // member, so both registrations are in place before App and Project are built and last until
    // those are destroyed.
    Qvd_ns::RegisterQVTypes();
    Qxm_ctrls::InitParamTypeInfos();
}

HistoryFixture::TClasses::~TClasses()
{
    Qxm_ctrls::DeinitParamTypeInfos();
    Qvd_ns::UnregisterQVTypes();
}

HistoryFixture::HistoryFixture()
{
    App.Root = &Project;
    App.FakeQVBase.ActiveProject = &Project;
}

HistoryFixture::~HistoryFixture() = default;

Qvd_ns::THistoryItem& HistoryFixture::AddEntry(const char16_t* stamp,
                                               const char16_t* user,
                                               const char16_t* message,
                                               bool hidden)
{
    // The entry is inserted before its ID is taken from Size(), so IDs start at 1: the first entry
    // of an empty diary gets 1, the next 2.
    auto* entry = dynamic_cast<Qvd_ns::THistoryItem*>(Project.Diary.Insert(Bo_ns::END));
    EXPECT_NE(entry, nullptr);
    (void)entry->SetID(Project.Diary.Size(), 0);
    (void)entry->SetPropValue(u"TimeStamp", Platform::UString(stamp));
    (void)entry->SetPropValue(u"UserName", Platform::UString(user));
    (void)entry->SetPropValue(u"Message", Platform::UString(message));
    (void)entry->SetPropValue(u"Hidden", static_cast<unsigned char>(hidden ? 1 : 0));
    return *entry;
}

std::unique_ptr<Qvlogic_ns::TEditControllerHistoryEdit>
HistoryFixture::MakeHistory(bool lastEntries)
{
    auto controller = std::make_unique<Qvlogic_ns::TEditControllerHistoryEdit>(nullptr, nullptr);
    if (lastEntries) {
        // Works on a copy of the current options, so that those already set are kept when the
        // changed set is handed back. This happens before SetContext, so the option is in force
        // when the controller first sees the history.
        Qxm_ctrls::TQXMECActionSet options = *controller->GetOptions();
        options.Include(Qvlogic_ns::TEditControllerHistoryEdit::LastEntriesOption);
        controller->SetOptions(options);
    }
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller->SetContext(&Project.Diary, true, nullptr);
    return controller;
}

std::vector<std::string> HistoryFixture::Rows(Qvlogic_ns::TEditControllerHistoryEdit& controller)
{
    std::vector<std::string> rows;
    const std::int32_t count = controller.GetElementCount(nullptr, false, true);
    for (std::int32_t index = 0; index < count; ++index) {
        Bo_ns::IQXMEditObject* element = controller.GetElementObject(nullptr, index);
        // Skipped elements still use up an index. With three elements and the middle one
        // invisible, the third is at position 1 of the result but has to be passed to SelectRows
        // as 2.
        if (!controller.IsElementVisible(element))
            continue;
        std::int32_t column = 0;
        rows.push_back(Platform::UStringToUtf8(controller.GetElementText(element, 0, column)));
    }
    return rows;
}

void HistoryFixture::SelectRows(Qvlogic_ns::TEditControllerHistoryEdit& controller,
                                const std::vector<std::int32_t>& indices)
{
    (void)controller.ClearSelection(false);
    Qxm_ctrls::TECIndexSet set;
    for (std::int32_t index : indices)
        set.insert(index);
    (void)controller.SelectIndices(set, true, false);
}

std::string HistoryFixture::Note() const
{
    return Platform::UStringToUtf8(Project.Diary.GetUserNote());
}

std::uint32_t HistoryFixture::StepCount()
{
    Platform::TStringList steps;
    Project.Undo.FillHistoryList(steps, 0);
    return static_cast<std::uint32_t>(steps.Count());
}

std::string HistoryFixture::LastStepText()
{
    // The cast gives null both when there is no last step and when the step is not a TUndoStep;
    // either way the text is empty.
    auto* step = dynamic_cast<Bo_ns::TUndoStep*>(Project.Undo.GetLastStep());
    return step ? Platform::UStringToUtf8(step->Text) : std::string();
}

}  // namespace Testing
