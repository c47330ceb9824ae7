/*
 * Starts a complete application for each test and takes it down afterwards, along with the
 * process-wide state it touched. In between, a test sends messages to the application and reads
 * what the recording window received.
 */
#include "QV5AppFixture.h"

#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Testing {

TQV5AppFixture::TQV5AppFixture()
{
    App = std::make_unique<Quorvel_ns::TQV5App>();
    // The database sources are chosen before Startup, so that the start already runs on them.
    Hwinfo_ns::SetHWDBSources(*App, false, true, false);
    App->Startup();
    // The editor's start switches the dialogs on; a test answers nothing.
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
}

TQV5AppFixture::~TQV5AppFixture()
{
    // A test may have reset the application itself, so the pointer can be null here.
    if (App) {
        App->Shutdown();
        App.reset();
    }
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
}

bool TQV5AppFixture::Listen(std::uint32_t msgID, bool force)
{
    return App->SetMessageDispatching(msgID, Window.Handle(), true, force);
}

std::vector<Platform::WPARAM> TQV5AppFixture::Heard(std::uint32_t msgID) const
{
    // Filters Received by ID and keeps the order of arrival; nothing is removed, so repeated calls
    // see the earlier messages again.
    std::vector<Platform::WPARAM> heard;
    for (const Platform::TMessage& message : Received) {
        if (message.Msg == msgID)
            heard.push_back(message.WParam);
    }
    return heard;
}

Platform::LRESULT
TQV5AppFixture::Send(std::uint32_t msgID, Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    return Platform::SendMessage(App->GetHandle(), msgID, wParam, lParam);
}

}  // namespace Testing
