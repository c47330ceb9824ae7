/*
 * Sets up an editor container over four test objects and lets tests change them with undo. The
 * source adds objects, selects them and names them; its property writes first save the object in
 * the undo manager and then go on to the base source. The fixture fills and attaches the source
 * before it makes the container as the source's slave, and drops the container first at the end.
 * The remaining helpers look up frame keys and the info text for the tests to compare.
 */
#include "ContainerFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/InfoTestObject.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Properties/PropertyData.h>

#include <gtest/gtest.h>

namespace ContainerTests {

// Registration is tied to this object's life. The fixture declares it as its first member, so the
// types exist before the database, source and container are built and go after them.
TParamTypesScope::TParamTypesScope()
{
    Qxm_ctrls::InitParamTypeInfos();
}

TParamTypesScope::~TParamTypesScope()
{
    Qxm_ctrls::DeinitParamTypeInfos();
}

TContainerSource::TContainerSource(const Bo_ns::TQXMEditCtrlBaseInit* init)
    : FrameTests::TFrameSource(init)
{
    // The base source works with a pointer to an undo manager; here it is given the member of this
    // class.
    FUndoManager = &Undo;
}

TContainerSource::~TContainerSource()
{
    // The action parameters are freed while the undo manager is still set. The pointer is cleared
    // next, because the Undo member is destroyed before the base destructor runs and would leave
    // it dangling.
    FreeActionParams();
    FUndoManager = nullptr;
}

// For the change-property action the object itself is the one acted on, or null if it is no block
// object; other actions follow the base source.
Bo_ns::IBlockObject* TContainerSource::GetActionObject(Bo_ns::IQXMEditObject* object,
                                                       Qxm_ctrls::TQXMEditControllerAction actionID)
{
    if (actionID == Qxm_ctrls::ecaSetProperty)
        return dynamic_cast<Bo_ns::IBlockObject*>(object);
    return FrameTests::TFrameSource::GetActionObject(object, actionID);
}

std::int32_t TContainerSource::SetElementProperty(Bo_ns::IQXMEditObject* object,
                                                  Bo_ns::IQXMPropertyManager* properties,
                                                  const UString& name,
                                                  const Bo_ns::TQXMPropertyData& value)
{
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
    // The object is saved before the new value is written, so the undo step holds the old state.
    // With an idle manager there is no step to save into, and the value is simply written.
    if (block && !Undo.IsIdle())
        Undo.SaveObject(block, u"Set", name, u"");
    return FrameTests::TFrameSource::SetElementProperty(object, properties, name, value);
}

UString TContainerSource::GetElementTextAt(Bo_ns::IQXMEditObject* object,
                                           std::int32_t column,
                                           std::int32_t index)
{
    auto* element = dynamic_cast<FrameTests::TFrameTestObject*>(object);
    if (!element)
        return FrameTests::TFrameSource::GetElementTextAt(object, column, index);
    Bo_ns::TQXMPropertyData value;
    // An object without a title gives an empty text. The same value variable is then reused for
    // "Muted", so "Desk" with Muted true reads "Desk (muted)".
    UString text = element->GetPropertyValue(u"Title", value) ? value.ToString() : UString();
    if (element->GetPropertyValue(u"Muted", value) && value.AsBool())
        text += u" (muted)";
    return text;
}

// Clears the old selection first. The flag passed to ClearSelection is true just for an empty
// list, where no SelectIndices call follows. The indices should be distinct, as the count is
// compared with the length of the list.
void TContainerSource::Select(std::initializer_list<std::int32_t> indices)
{
    (void)ClearSelection(indices.size() == 0);
    if (indices.size() == 0)
        return;
    Qxm_ctrls::TECIndexSet set;
    for (const std::int32_t index : indices)
        set.insert(static_cast<std::uint32_t>(index));
    EXPECT_TRUE(SelectIndices(set, true, false));
    EXPECT_EQ(GetSelectedCount(), indices.size());
}

FrameTests::TFrameTestObject*
TContainerSource::AddChecked(UStringView className, const char16_t* title, bool muted)
{
    FrameTests::TFrameTestObject* object = Add(className, {{u"Title", title}});
    if (!object)
        return nullptr;
    // A new property already holds false, which setting again would not change.
    Testing::AddParamProperty(*object, u"Muted", true);
    if (!muted) {
        EXPECT_GE(object->SetPropValue(u"Muted", false), 0);
    }
    return object;
}

bool TContainerSource::Muted(std::int32_t index)
{
    Bo_ns::TQXMPropertyData value;
    FrameTests::TFrameTestObject* object = Objects[static_cast<std::uint32_t>(index)];
    // EXPECT reports a failure but does not stop the test, so the next line checks for null again
    // before using the object.
    EXPECT_NE(object, nullptr);
    EXPECT_TRUE(object && object->GetPropertyValue(u"Muted", value));
    return value.AsBool();
}

// The objects are added in the order of the constants A1, A2, B1 and Unframed, 0 to 3; a new
// object in between would shift them. They must be there before Attach, and the selection is
// cleared before the container is made so that it starts with none.
ContainerFixture::ContainerFixture()
    : Provider(&Factory, dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Database.Definitions))
{
    (void)Source.AddChecked(u"TestEditA", u"Desk", true);
    (void)Source.AddChecked(u"TestEditA", u"Stage", false);
    (void)Source.AddChecked(u"TestEditB", u"Booth", true);
    (void)Source.AddChecked(u"TestEditNone", u"Plain", false);
    Source.Attach();
    // The tests choose the selection; none to begin with.
    (void)Source.ClearSelection(false);
    Container = MakeContainer(&Source, &Window);
}

// The container goes first, while its master, its parent window and its provider still exist.
ContainerFixture::~ContainerFixture()
{
    Container.reset();
}

void ContainerFixture::SetUpTestSuite()
{
    (void)Qxm_ctrls::RegisterGenericEditors();
}

std::unique_ptr<Qxm_ctrls::TQXMEditorContainer>
ContainerFixture::MakeContainer(Qxm_ctrls::TQXMEditControllerBase* master, QWidget* parent)
{
    return std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Testing::TFakeControllerFactory::PropertyViewType, parent, master, &Provider);
}

// Gives 0 when the database has no definitions, so a test that expects a key should also check
// that it is not 0.
std::uint32_t ContainerFixture::FrameKey(UStringView className, UStringView frameName)
{
    return Database.Definitions ? Database.Definitions->GetXMLClassFrameHash(className, frameName)
                                : 0;
}

// Reads the info object the provider made last; until there is one the text is empty.
UString ContainerFixture::InfoText()
{
    return Provider.LastInfoObject ? Provider.LastInfoObject->Text(u"STR_INFO_001") : UString();
}

}  // namespace ContainerTests
