#pragma once

namespace Testing {

/// Installs a visualizer factory that makes a tree visualizer for a filterable string tree, a
/// combo-box visualizer for a combo box, a tab visualizer for a tab bar and a text visualizer
/// for a rich edit (and none for any other control), and a control hook that shows and hides
/// widgets. The program installs the toolkit's full factory instead.
void InstallTestVisualizerFactory();
/// Takes both away again.
void UninstallTestVisualizerFactory();

/// Both installed for its lifetime.
class TTestVisualizerFactoryScope
{
public:
    TTestVisualizerFactoryScope() { InstallTestVisualizerFactory(); }
    ~TTestVisualizerFactoryScope() { UninstallTestVisualizerFactory(); }
    TTestVisualizerFactoryScope(const TTestVisualizerFactoryScope&) = delete;
    TTestVisualizerFactoryScope& operator=(const TTestVisualizerFactoryScope&) = delete;
};

}  // namespace Testing
