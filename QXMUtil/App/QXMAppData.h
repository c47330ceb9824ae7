#pragma once

#include <QXMUtil/App/QXMApp.h>

#include <deque>
#include <map>
#include <set>

namespace Qxmutil_ns {

// The application object's tables, shared by the files that implement it.
struct TQXMAppBaseData
{
    std::uint32_t Version = 0;
    std::set<std::uint32_t> HandledIDs;
    std::map<std::uint32_t, std::set<Platform::HWND>> Receivers;
    std::deque<TQXMAppServiceInfo> Components;
    bool HandlerInstalled = false;
};

}  // namespace Qxmutil_ns
