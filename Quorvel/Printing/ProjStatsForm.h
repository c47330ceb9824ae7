#pragma once

#include <Platform/Text/UString.h>

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace Qvd_ns {
class IBaseDevice;
class IQVProject;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// The expert window "Ticket Stats": per device and mixer the counts of what loads a device,
/// one row per count, and their copy to the clipboard as semicolon-separated text. The table
/// is built only by SetProject, never from the project's later changes. Main thread only.
class TTickStatsFrm : public QWidget
{
public:
    /// The number of rows, each with its fixed caption.
    static constexpr int RowCount = 27;

    explicit TTickStatsFrm(QWidget* owner);
    ~TTickStatsFrm() override;
    TTickStatsFrm(const TTickStatsFrm&) = delete;
    TTickStatsFrm& operator=(const TTickStatsFrm&) = delete;

    /// Rebuilds the table of the project; none keeps the table and only forgets the project.
    /// An exception of one device leaves the columns made so far and passes on.
    void SetProject(Qvd_ns::IQVProject* project);
    Qvd_ns::IQVProject* GetProject() const { return FProject; }
    /// Appends the device's columns, one per mixer id, at least one.
    void InsertDevice(Qvd_ns::IBaseDevice& device);

    void Button1Click();
    void Button2Click();

    QTreeWidget* List = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

private:
    Qvd_ns::IQVProject* FProject = nullptr;
};

/// The caption of the row, from 0; empty past the last.
Platform::UStringView TickStatsRowCaption(int row);

}  // namespace Quorvel_ns
