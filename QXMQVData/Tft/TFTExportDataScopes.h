#pragma once

// What the TFT export data switches on a project or device for one of its steps and sets
// back on every way out of it.

#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>

namespace Qvd_ns {

/// The project's id checks are off while the scope lasts; nothing without a project.
class TTFTNoIDCheckScope
{
public:
    explicit TTFTNoIDCheckScope(IQVProject* project)
        : FRegister(project ? project->AsIR() : nullptr)
    {
        if (FRegister)
            FRegister->SetNoIDCheck(true);
    }
    ~TTFTNoIDCheckScope()
    {
        if (FRegister)
            FRegister->SetNoIDCheck(false);
    }
    TTFTNoIDCheckScope(const TTFTNoIDCheckScope&) = delete;
    TTFTNoIDCheckScope& operator=(const TTFTNoIDCheckScope&) = delete;

private:
    Bo_ns::TItemRegister* FRegister;
};

/// The project's IO word is 2 and its id checks are off while the TFT export data is
/// written, read or filled; afterwards the word is 1.
class TTFTDataIOScope
{
public:
    explicit TTFTDataIOScope(IQVProject* project)
        : FProject(project)
        , FChecks(project)
    {
        if (FProject)
            FProject->GetIOWord() = 2;
    }
    ~TTFTDataIOScope()
    {
        if (FProject)
            FProject->GetIOWord() = 1;
    }
    TTFTDataIOScope(const TTFTDataIOScope&) = delete;
    TTFTDataIOScope& operator=(const TTFTDataIOScope&) = delete;

private:
    IQVProject* FProject;
    TTFTNoIDCheckScope FChecks;
};

/// The allocation provider's logic and pot base addresses read while the scope lasts come
/// out 8192 higher.
class TTFTShiftOnReadScope
{
public:
    explicit TTFTShiftOnReadScope(IAllocProvider* space)
        : FSpace(space)
    {
        if (!FSpace)
            return;
        FSpace->SetShiftLogicOnRead(true);
        FSpace->SetShiftPotOnRead(true);
    }
    ~TTFTShiftOnReadScope()
    {
        if (!FSpace)
            return;
        FSpace->SetShiftLogicOnRead(false);
        FSpace->SetShiftPotOnRead(false);
    }
    TTFTShiftOnReadScope(const TTFTShiftOnReadScope&) = delete;
    TTFTShiftOnReadScope& operator=(const TTFTShiftOnReadScope&) = delete;

private:
    IAllocProvider* FSpace;
};

/// When the scope ends, the data set the project is bound to is the active one again, as
/// the read of another binding may have switched it.
class TTFTDataSetScope
{
public:
    explicit TTFTDataSetScope(IQVProject* project)
    {
        IGlobalData* global = project ? project->GetGlobalData() : nullptr;
        FBinding = global ? dynamic_cast<TQVDataHWInfo*>(global->GetDataHWInfo()) : nullptr;
    }
    ~TTFTDataSetScope()
    {
        try {
            if (FBinding)
                (void)FBinding->SelectBoundDataSet();
        } catch (...) {
            // The read's own outcome is what the caller hears of.
        }
    }
    TTFTDataSetScope(const TTFTDataSetScope&) = delete;
    TTFTDataSetScope& operator=(const TTFTDataSetScope&) = delete;

private:
    TQVDataHWInfo* FBinding = nullptr;
};

}  // namespace Qvd_ns
