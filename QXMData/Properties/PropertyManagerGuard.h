#pragma once

// What the manager's files share: how they take its lock and how they tell its names apart.

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Bo_ns::PropertyManagerDetail {

inline constexpr Platform::UStringView FixedGroupView(TQXMPropertyManager::FixedGroupName);

// Every locked operation takes the manager's lock the same way: the write pair, no location.
inline Qxmutil_ns::TBAutoLock Guard(const Qxmutil_ns::IQXMSyncObject& lock)
{
    return {&lock, true};
}

// A dotted name reaches into a property's parts, never a field of the manager itself.
inline bool IsDotted(Platform::UStringView name)
{
    return name.find(u'.') != Platform::UStringView::npos;
}

}  // namespace Bo_ns::PropertyManagerDetail
