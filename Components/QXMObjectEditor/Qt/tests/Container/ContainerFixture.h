#pragma once

// A container as slave of a test controller over objects of the fixture database's classes,
// with the fake controller factory and application services, writing through the
// controller's change-property action into a real undo history.

#include "../Frames/FrameFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/EditorByLabel.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/FakeControllerFactory.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/FakeEditorContainerProvider.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace Testing {
class TInfoTestObject;
}

namespace ContainerTests {

using Platform::UString;
using Platform::UStringView;

/// The frames' source with a change-property action that saves each object into the open
/// undo step first, and a selection that tells the slaves.
class TContainerSource : public FrameTests::TFrameSource
{
public:
    explicit TContainerSource(const Bo_ns::TQXMEditCtrlBaseInit* init = nullptr);
    ~TContainerSource() override;

    /// The row text: the title, and " (muted)" for a muted object.
    UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                             std::int32_t column,
                             std::int32_t index) override;

    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         Qxm_ctrls::TQXMEditControllerAction actionID) override;
    std::int32_t SetElementProperty(Bo_ns::IQXMEditObject* object,
                                    Bo_ns::IQXMPropertyManager* properties,
                                    const UString& name,
                                    const Bo_ns::TQXMPropertyData& value) override;

    /// Exactly the objects at these indices, told to the slaves; none for an empty list.
    void Select(std::initializer_list<std::int32_t> indices);
    /// An object of the class with a title and a truth value "Muted".
    FrameTests::TFrameTestObject*
    AddChecked(UStringView className, const char16_t* title, bool muted);
    bool Muted(std::int32_t index);

    Bo_ns::TUndoManager Undo{nullptr};
};

/// The parameter types registered for the fixture's life, as the data framework's start
/// registers them in the program.
struct TParamTypesScope
{
    TParamTypesScope();
    ~TParamTypesScope();
    TParamTypesScope(const TParamTypesScope&) = delete;
    TParamTypesScope& operator=(const TParamTypesScope&) = delete;
};

class ContainerFixture : public Testing::TQXMDataTest
{
protected:
    static constexpr std::int32_t A1 = 0;
    static constexpr std::int32_t A2 = 1;
    static constexpr std::int32_t B1 = 2;
    static constexpr std::int32_t Unframed = 3;

    ContainerFixture();
    ~ContainerFixture() override;
    static void SetUpTestSuite();

    /// A container on the window, slave of the master.
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer>
    MakeContainer(Qxm_ctrls::TQXMEditControllerBase* master, QWidget* parent);
    /// The key the database gives the class's frame.
    std::uint32_t FrameKey(UStringView className, UStringView frameName = u"GENERIC_GUI_FRAME");
    /// The text the info frame shows.
    UString InfoText();
    Qxm_ctrls::TQXMEditorGUIFrame* Current() { return Container->GetCurrentFrame(); }

    TParamTypesScope ParamTypes;
    FrameTests::TFrameDatabaseScope Database;
    Testing::TCallLog Log;
    Testing::TFakeControllerFactory Factory{&Log};
    Testing::TFakeEditorContainerProvider Provider;
    FrameTests::TFrameWindow Window;
    TContainerSource Source;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> Container;
};

}  // namespace ContainerTests
