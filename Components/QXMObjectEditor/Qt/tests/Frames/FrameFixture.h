#pragma once

// Editor frames on a container over the compiled-in fixture database, whose classes
// "TestEditA", "TestEditB" and "TestEditC" carry the GUI definitions, and a data source whose
// objects are of those classes.

#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingEditorContainerProvider.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/EditorByLabel.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Qxm_ctrls {
class TQXMEditorBase;
}

namespace FrameTests {

using Platform::UString;
using Platform::UStringView;

/// An object of an XML class with text properties of its own.
class TFrameTestObject : public Testing::TTestElement,
                         public Bo_ns::TQXMPropertyManager,
                         public Bo_ns::IQXMXMLDefined
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TFrameTestObject")

    explicit TFrameTestObject(Bo_ns::IBlockObject* parent = nullptr);

    /// Adds the text property with its value.
    void SetText(UStringView name, UStringView value);

    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return this; }
    const Bo_ns::TXMLClassDef* GetClassDef() const override { return nullptr; }
    UString GetClassName(bool shortName) const override;
    std::int32_t SetClassName(UStringView name) override;
    void Reset() override {}
    void ListProperties(Bo_ns::TObjectsList& list, bool recurse, UStringView prefix) override;

    UString ClassName;
    /// Its properties exist but none is listed, as for an object that shows none.
    bool ListsNothing = false;
};

/// The objects' controller, in edit mode, selecting several at once.
class TFrameSource : public Testing::TTestController
{
public:
    /// With a record naming a control, the controller shows itself in that control.
    explicit TFrameSource(const Bo_ns::TQXMEditCtrlBaseInit* init = nullptr);

    TFrameTestObject* Add(UStringView className,
                          std::initializer_list<std::pair<const char16_t*, const char16_t*>> texts);
    /// Lists the objects added so far as the controller's elements.
    void Attach();
    /// Exactly the objects at these indices.
    void SelectOnly(std::initializer_list<std::int32_t> indices);

    Bo_ns::TBOVector<TFrameTestObject> Objects;
};

/// Releases the database once everything that reads its definitions is gone.
struct TFrameDatabaseScope
{
    TFrameDatabaseScope();
    ~TFrameDatabaseScope();
    TFrameDatabaseScope(const TFrameDatabaseScope&) = delete;
    TFrameDatabaseScope& operator=(const TFrameDatabaseScope&) = delete;

    Bo_ns::IQXMXMLDefinitionProvider* Definitions = nullptr;
};

/// The control the container's host fills, named and sized before the host exists and shown,
/// so that its size changes reach the host at once.
class TFrameWindow : public QWidget
{
public:
    TFrameWindow();
};

class FrameFixture : public Testing::TQXMDataTest
{
protected:
    // The objects of the source, by index.
    static constexpr std::int32_t A1 = 0;
    static constexpr std::int32_t A2 = 1;
    static constexpr std::int32_t B1 = 2;
    static constexpr std::int32_t C1 = 3;
    static constexpr std::int32_t AWithoutProperties = 4;
    static constexpr std::int32_t AWithOthers = 5;
    static constexpr std::int32_t B2 = 6;

    FrameFixture();
    static void SetUpTestSuite();

    /// An XML frame of the class's GUI frame over the source, owned by the container.
    Qxm_ctrls::TQXMEditorGUIFrameXML* AddXMLFrame(UStringView className,
                                                  UStringView frameName = u"GENERIC_GUI_FRAME");
    /// The generic frame over the container's master, the source.
    Qxm_ctrls::TQXMEditorGUIFrame* AddGenericFrame(UStringView frameName = u"GENERIC_GUI_FRAME");

    /// The labels of the frame's editors below the root, depth first, groups in brackets.
    static std::vector<UString> Labels(const Qxm_ctrls::TQXMEditorBase& editor);

    TFrameDatabaseScope Database;
    Bo_ns::IQXMXMLDefinitionProvider* Definitions = Database.Definitions;
    Testing::TCallLog Log;
    Testing::TRecordingEditorContainerProvider Provider{Log};
    TFrameWindow Window;
    TFrameSource Source;
    Qxm_ctrls::TQXMEditorContainer Container;
};

}  // namespace FrameTests
