#pragma once

// The project of TreeProject.h with a project tree on it and a recording view.

#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>
#include <QXMQVLogic/TestSupport/TreeProject.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

class ProjectTreeFixture : public TQXMDataTest
{
protected:
    ProjectTreeFixture();
    ~ProjectTreeFixture() override;

    /// A device of the kind and label with the next number.
    TTreeDevice& AddDevice(std::int32_t kind, const char16_t* label);
    /// A project tree on the project with the recording view, switched on (cmEdit).
    std::unique_ptr<Qvlogic_ns::TCtrlQVProjectTree> MakeTree();
    /// The element index of the object's row; -1 when the tree does not list it.
    static std::int32_t RowOf(Qvlogic_ns::TCtrlQVProjectTree& tree, Bo_ns::IBlockObject& object);
    /// The block object of the first selected element.
    static Bo_ns::IBlockObject* FirstSelected(Qvlogic_ns::TCtrlQVProjectTree& tree);
    /// The view's calls since the last look, then forgets them.
    std::vector<std::string> TakeViewCalls();

    TFakeQV5App App;
    TTreeProject Project;
    TRecordingVisualizerFactory Views{&App.Log};
};

}  // namespace Testing
