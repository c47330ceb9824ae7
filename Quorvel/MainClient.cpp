/*
 * Hands over the communication client with its name, device generation, broadcast reading and
 * timer interval already set; the caller becomes its sole owner.
 */
#include "MainClient.h"

#include <QXMClientComponent/QXMCommunicationClient.h>

namespace Quorvel_ns {

std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient> CreateMainClient()
{
    auto client = std::make_unique<Qxmcc_ns::TQXMCommunicationClient>(nullptr);
    client->SetShortClient(u"QV5");
    client->SetDeviceGeneration(Qxmcc_ns::TQXMDeviceGeneration::dgQN8700);
    client->SetPeriodicReadBroadcasts(true);
    client->SetTimerInterval(10);
    return client;
}

}  // namespace Quorvel_ns
