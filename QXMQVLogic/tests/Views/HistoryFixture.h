#pragma once

// A project with a history and its user note, for the history view: entries made with the
// time stamps, users and messages the tests give.

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/ProjectData/History.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>
#include <QXMQVLogic/TestSupport/HistoryProject.h>
#include <QXMQVLogic/Views/EditControllerHistoryEdit.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

class HistoryFixture : public TQXMDataTest
{
public:
    static constexpr std::uint32_t NoteMaxLength = THistoryProject::NoteMaxLength;

protected:
    HistoryFixture();
    ~HistoryFixture() override;

    /// Appends an entry with the stamp ("yyyymmddhhnnss"), user, message and hidden flag.
    Qvd_ns::THistoryItem& AddEntry(const char16_t* stamp,
                                   const char16_t* user,
                                   const char16_t* message,
                                   bool hidden = false);
    /// A controller on the history, switched on; a view with the option when asked.
    std::unique_ptr<Qvlogic_ns::TEditControllerHistoryEdit> MakeHistory(bool lastEntries = false);
    /// The texts of the listed elements that are visible, in list order.
    static std::vector<std::string> Rows(Qvlogic_ns::TEditControllerHistoryEdit& controller);
    /// Selects the listed elements of the indices alone.
    static void SelectRows(Qvlogic_ns::TEditControllerHistoryEdit& controller,
                           const std::vector<std::int32_t>& indices);
    std::string Note() const;
    /// The number of steps the undo history completed.
    std::uint32_t StepCount();
    /// The text of the last completed step; empty without one.
    std::string LastStepText();

    /// The project classes and the action parameter types, for the fixture's whole life.
    struct TClasses
    {
        TClasses();
        ~TClasses();
        TClasses(const TClasses&) = delete;
        TClasses& operator=(const TClasses&) = delete;
    };
    TClasses Classes;
    TFakeQV5App App;
    THistoryProject Project;
};

}  // namespace Testing
