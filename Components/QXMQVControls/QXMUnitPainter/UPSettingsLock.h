#pragma once

#include "UnitPainter.h"

#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <cassert>

namespace Qvd_ns {

/// The painter's lock for a setter or getter. Nested setters share the outermost one's
/// events, so the events come once, after the last release.
class TQXMUnitPainter::TSettingsLock
{
public:
    TSettingsLock(TQXMUnitPainter& painter, bool write)
        : FPainter(painter)
        , FLock(&painter.FLock, write, QXM_LOCATION)
    {
        // The render thread only reads under the lock; settings belong to the main thread.
        assert(!write || Platform::IsMainThread());
        ++FPainter.FSettingsDepth;
    }
    ~TSettingsLock() { --FPainter.FSettingsDepth; }
    TSettingsLock(const TSettingsLock&) = delete;
    TSettingsLock& operator=(const TSettingsLock&) = delete;

private:
    TQXMUnitPainter& FPainter;
    Qxmutil_ns::TBAutoLock FLock;
};

}  // namespace Qvd_ns
