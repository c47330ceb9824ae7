#include "FunctionProf.h"

#include <Platform/Diag/HeapUsage.h>
#include <Platform/Text/Format.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qxminfo_ns {

namespace {

std::int64_t ProfileTimeUs()
{
    const TInfoFormatterUse formatter;
    return formatter ? formatter->GetTimeUs() : 0;
}

}  // namespace

TFunctionProf::TFunctionProf(const char16_t* name)
    : FName(name)
{
    LogMessage(LogProfiling | LogLevelInfo, u"Begin: %s", FName);
    FStartUs = ProfileTimeUs();
}

void TFunctionProf::Checkpoint(const char16_t* name, bool withHeap)
{
    const std::int64_t now = ProfileTimeUs();
    if (FCount + 1 >= CheckpointRoom)
        return;
    TCheckpoint& checkpoint = FCheckpoints[static_cast<std::size_t>(FCount)];
    checkpoint.TimeUs = now;
    checkpoint.Name = name;
    checkpoint.HeapKb = withHeap ? Platform::AllocatedHeapBytes() / 1024 : 0;
    ++FCount;
}

TFunctionProf::~TFunctionProf()
{
    const std::int64_t now = ProfileTimeUs();
    // Profiles end on worker threads too, while the main thread may be ending the formatter.
    const TInfoFormatterUse formatter;
    if (now - FStartUs <= 0 || !formatter)
        return;
    try {
        Platform::UString line = Platform::Format(u"%s:%6lldus|", FName, now - FStartUs);
        std::int64_t previous = FStartUs;
        for (std::int32_t i = 0; i < FCount; ++i) {
            const TCheckpoint& checkpoint = FCheckpoints[static_cast<std::size_t>(i)];
            if (checkpoint.HeapKb == 0)
                line += Platform::Format(u" %s:%6lldus,", checkpoint.Name,
                                         checkpoint.TimeUs - previous);
            else
                line += Platform::Format(u" %s:%6lldus %lldK Heap,", checkpoint.Name,
                                         checkpoint.TimeUs - previous, checkpoint.HeapKb);
            previous = checkpoint.TimeUs;
        }
        formatter->OutputLine(LogProfiling | LogLevelInfo, line);
    } catch (...) {
        // A destructor never throws; a line that cannot be built is simply not written.
    }
}

}  // namespace Qxminfo_ns
