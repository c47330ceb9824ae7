#pragma once

// A project with a history and its user note, for the history's views.

#include <QXMQVData/ProjectData/History.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <cstdint>

namespace Testing {

/// A project root whose image holds its label and its "UserNote", with a history below it.
class THistoryProject : public TTestProject
{
public:
    /// As long as a real project's note may be.
    static constexpr std::uint32_t NoteMaxLength = 4096;

    THistoryProject();
    ~THistoryProject() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Bo_ns::IBOBaseVector* GetHistory() override { return &Diary; }

    Qvd_ns::TQVHistory Diary{this, 11};
};

}  // namespace Testing
