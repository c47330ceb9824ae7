#pragma once

// The audio-source frame in a host window over a fixture device "Stage" (number 1, one
// mixer): a unit with a stereo and a mono channel, buses, fixed processing and an output
// function; the catalog stays reachable so a test can change it before it sets the frame up.

#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVLogic/TestSupport/FakeAudioSourceCatalog.h>
#include <QXMQVLogic/tests/Base/QVBOBaseFixture.h>

#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// The id types exist while it lives: the shared unassigned id is one of them.
struct TQVTypesScope
{
    TQVTypesScope();
    ~TQVTypesScope();
};

class AudioFrmFixture : public QVBOBaseFixture
{
protected:
    AudioFrmFixture();
    ~AudioFrmFixture() override;

    /// The node of the caption path from the top level; null when missing.
    Virtualtrees::PVirtualNode Node(std::initializer_list<const char*> path);
    /// The captions of the node's visible children (null: the top level).
    std::vector<std::string> VisibleChildren(Virtualtrees::PVirtualNode node);
    /// Selects the node alone and makes it the focused one.
    void Select(Virtualtrees::PVirtualNode node);
    /// SetupFor device 1 with the destination and the current value (null: unassigned).
    void SetUp(const Qvlogic_ns::TPickerTarget& destination = {},
               Qvd_ns::IAudioID* current = nullptr,
               std::uint32_t device = 1);
    std::string Caption(Virtualtrees::PVirtualNode node);

    TQVTypesScope Types;
    TTestMixer Mixer{&Device};
    TFakeAudioSourceCatalog* Catalog = nullptr;
    TFakeAudioSourceCatalog::TDevice* Stage = nullptr;
    QWidget Host;
    std::unique_ptr<Qxmaudiofrm::TQXMAudioFrm> Frame;
};

}  // namespace Testing
