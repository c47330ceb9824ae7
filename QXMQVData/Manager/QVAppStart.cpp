#include "QVAppStart.h"

#include "QVAppBase.h"

#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Expressions/ParserMsgs.h>

#include <memory>
#include <utility>

namespace Qvd_ns {

TQVAppBase& StartQVApp(Bo_ns::TQXMStartup& startup, bool xml, bool compiledIn, bool externalFile)
{
    (void)Qxmparser::RegisterParserMessages();
    startup.StartFramework(Bo_ns::QXMDataFramework());
    auto app = std::make_unique<TQVAppBase>();
    TQVAppBase& started = *app;
    Hwinfo_ns::SetHWDBSources(started, xml, compiledIn, externalFile);
    startup.StartApp(std::move(app));
    return started;
}

}  // namespace Qvd_ns
