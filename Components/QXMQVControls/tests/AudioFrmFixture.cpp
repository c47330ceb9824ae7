/*
 * Sets up the audio-source frame over a small fake catalog and gives tests helpers to find, list
 * and select tree nodes by caption. The constructor fills the catalog before it hands it to the
 * frame. SetUp then prepares the frame for a destination, and nodes found with Node can be passed
 * to Select or VisibleChildren.
 */
#include "AudioFrmFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

namespace Testing {

using Qvlogic_ns::TAudioSignalGroup;

// The fixture declares this scope as its first member, so the types are registered before its
// other members are built and unregistered after these are gone.
TQVTypesScope::TQVTypesScope()
{
    Qvd_ns::RegisterQVTypes();
}

TQVTypesScope::~TQVTypesScope()
{
    Qvd_ns::UnregisterQVTypes();
}

AudioFrmFixture::AudioFrmFixture()
{
    auto catalog = std::make_unique<TFakeAudioSourceCatalog>();
    // Ownership moves into the frame below; this plain pointer only keeps the catalog reachable
    // and must not be used once the frame is gone.
    Catalog = catalog.get();
    Stage = &Catalog->AddDevice(Device, 1, u"Stage");
    Stage->Mixers.push_back({&Mixer, u"Main", 1});
    TFakeAudioSourceCatalog::TUnit unit(u"Stage Box");
    Catalog->AddChannel(unit, 0x01400100, u"Line 1", true);
    Catalog->AddChannel(unit, 0x01000102, u"Mic 2", true);
    // The unit is copied into the device, so its channels have to be added before this line.
    Stage->Units.push_back(unit);
    Catalog->AddSource(*Stage, TAudioSignalGroup::Buses, 2, 0x01000010, u"PGM 1");
    Catalog->AddSource(*Stage, TAudioSignalGroup::Buses, 3, 0x01000011, u"AUX 1");
    Catalog->AddSource(*Stage, TAudioSignalGroup::FixedProcessing, 13, 0x01000020, u"Delay A");
    Catalog->AddSource(*Stage, TAudioSignalGroup::FixedProcessing, 13, 0x01000021, u"Delay B");
    Catalog->AddSource(*Stage, TAudioSignalGroup::OutputFunctions, 7, 0x01000030, u"Out 1");
    Host.resize(242, 300);
    Frame = std::make_unique<Qxmaudiofrm::TQXMAudioFrm>(&Host, std::move(catalog));
    Frame->setGeometry(0, 0, 242, 300);
}

AudioFrmFixture::~AudioFrmFixture()
{
    // The frame was built on Host, so it goes first, while Host and the other members still exist.
    Frame.reset();
}

void AudioFrmFixture::SetUp(const Qvlogic_ns::TPickerTarget& destination,
                            Qvd_ns::IAudioID* current,
                            std::uint32_t device)
{
    Frame->SetupFor(device, destination, false, current);
}

std::string AudioFrmFixture::Caption(Virtualtrees::PVirtualNode node)
{
    const Qvlogic_ns::TASNodeData* data = Frame->NodeData(node);
    return data ? Platform::UStringToUtf8(data->Caption) : std::string();
}

Virtualtrees::PVirtualNode AudioFrmFixture::Node(std::initializer_list<const char*> path)
{
    Virtualtrees::TVirtualStringTree& tree = *Frame->VST;
    Virtualtrees::PVirtualNode parent = tree.RootNode();
    // Each step looks only at direct children and takes the first with the caption, hidden or not.
    // The path {"A", "B"} finds A at the top level, then B below A; an empty path returns the
    // root.
    for (const char* caption : path) {
        Virtualtrees::PVirtualNode found = nullptr;
        for (auto child = tree.GetFirstChild(parent); child && !found;
             child = tree.GetNextSibling(child)) {
            if (Caption(child) == caption)
                found = child;
        }
        if (!found)
            return nullptr;
        parent = found;
    }
    return parent;
}

std::vector<std::string> AudioFrmFixture::VisibleChildren(Virtualtrees::PVirtualNode node)
{
    Virtualtrees::TVirtualStringTree& tree = *Frame->VST;
    std::vector<std::string> captions;
    for (auto child = tree.GetFirstChild(node ? node : tree.RootNode()); child;
         child = tree.GetNextSibling(child)) {
        if (tree.IsVisible(child))
            captions.push_back(Caption(child));
    }
    return captions;
}

void AudioFrmFixture::Select(Virtualtrees::PVirtualNode node)
{
    Virtualtrees::TVirtualStringTree& tree = *Frame->VST;
    // Select leaves focus and selection on the same node, so the focused node is the one to
    // deselect first.
    if (const auto focused = tree.FocusedNode())
        tree.SetSelected(focused, false);
    tree.SetSelected(node, true);
    tree.SetFocusedNode(node);
}

}  // namespace Testing
