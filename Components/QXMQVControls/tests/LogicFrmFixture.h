#pragma once

// The logic-source frame in a shown host window over a fixture device "Stage" (number 1, one
// mixer) with two logic functions and a desk of keys, and a second device "Foyer". The
// builder's start delay runs on a manual clock that the waits move on.

#include "AudioFrmFixture.h"

#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Platform/Base/TimeSource.h>
#include <QXMQVLogic/TestSupport/FakeLogicSourceCatalog.h>

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class LogicFrmFixture : public QVBOBaseFixture
{
public:
    static constexpr std::uint32_t Gate = 0x01000900;
    static constexpr std::uint32_t Door = 0x01000910;

protected:
    LogicFrmFixture();
    ~LogicFrmFixture() override;

    /// Turns the main loop, moving the clock on, until the condition holds; false at the
    /// safety limit of a loaded machine.
    bool Turn(const std::function<bool()>& condition);
    /// Until the builder finished one more end step than before.
    bool WaitForBuild(std::uint32_t before);
    /// SetupFor device 1 and waits for the build.
    bool SetUpAndBuild(const Qvlogic_ns::TPickerTarget& destination = {},
                       Qvd_ns::ILogicID* current = nullptr,
                       std::uint32_t device = 1);

    Virtualtrees::PVirtualNode Node(std::initializer_list<const char*> path);
    std::vector<std::string> VisibleChildren(Virtualtrees::PVirtualNode node);
    std::string Caption(Virtualtrees::PVirtualNode node);
    void Select(Virtualtrees::PVirtualNode node);

    Platform::TManualTimeSource Clock{1'000'000'000, 1715954587'123456};
    TQVTypesScope Types;
    TFakeLogicSourceCatalog* Catalog = nullptr;
    TFakeLogicSourceCatalog::TDevice* Stage = nullptr;
    QWidget Host;
    std::unique_ptr<Qxmlogicfrm::TQXMLogicFrame> Frame;
    /// Every caption the host showed, in order.
    std::vector<std::string> Titles;
};

}  // namespace Testing
