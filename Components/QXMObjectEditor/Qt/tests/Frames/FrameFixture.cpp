/*
 * Sets up the world the frame tests run in: a database of compiled-in definitions, a controller
 * over seven test objects and a container whose master is that controller. The database scope
 * opens first and hands its definition provider to the fixture, whose constructor then fills
 * Source, attaches it and makes it the master. From then on tests select objects by index and add
 * frames, which pass into the container's ownership. Labels flattens a finished tree into strings
 * for comparison.
 */
#include "FrameFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorGroup.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/EditorContainerTestAccess.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace FrameTests {

namespace {

constexpr std::uint16_t FrameObjectGroup = 1;
constexpr char16_t FrameObjectGroupName[] = u"Values";

}  // namespace

TFrameTestObject::TFrameTestObject(Bo_ns::IBlockObject* parent)
    : TTestElement(parent)
    , TQXMPropertyManager(nullptr)
{
    (void)SetGroupIndex(FrameObjectGroupName, FrameObjectGroup);
}

void TFrameTestObject::SetText(UStringView name, UStringView value)
{
    // The property is added on first use; a second call for the same name just replaces the value.
    // If adding fails, ASSERT leaves this function and no value is set.
    if (!HasProperty(name, false)) {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        ASSERT_NE(AddProperty(info, FrameObjectGroupName), nullptr);
    }
    EXPECT_GE(SetPropValue(name, UString(value)), 0);
}

UString TFrameTestObject::GetClassName(bool shortName) const
{
    // Short names drop everything up to the first dot: Lib.TestEditA gives TestEditA, a.b.C gives
    // b.C, and a name without a dot stays whole.
    const std::size_t dot = ClassName.find(u'.');
    return shortName && dot != UString::npos ? ClassName.substr(dot + 1) : ClassName;
}

void TFrameTestObject::ListProperties(Bo_ns::TObjectsList& list, bool recurse, UStringView prefix)
{
    if (!ListsNothing)
        TQXMPropertyManager::ListProperties(list, recurse, prefix);
}

std::int32_t TFrameTestObject::SetClassName(UStringView name)
{
    ClassName = UString(name);
    return 1;
}

TFrameSource::TFrameSource(const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TTestController(nullptr, init, "frames")
    , Objects(nullptr, 0, u"Element", 0)
{
    ListEditObjects = true;
    SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
    EnabledActions().Include(Qxm_ctrls::ecaMultiSelect);
}

TFrameTestObject*
TFrameSource::Add(UStringView className,
                  std::initializer_list<std::pair<const char16_t*, const char16_t*>> texts)
{
    // Insert creates the object at the end, so an object's index is its place in the sequence of
    // Add calls.
    auto* object = dynamic_cast<TFrameTestObject*>(Objects.Insert(Bo_ns::END));
    EXPECT_NE(object, nullptr);
    if (!object)
        return nullptr;
    // The size already includes the new object, so IDs run from 1: index 0 gets ID 1, index 6 gets
    // ID 7.
    object->SetID(Objects.Size(), 0);
    object->Label = UString(className);
    (void)object->SetClassName(className);
    for (const auto& [name, value] : texts)
        object->SetText(name, value);
    return object;
}

void TFrameSource::Attach()
{
    SetContext(&Objects, false, nullptr);
}

void TFrameSource::SelectOnly(std::initializer_list<std::int32_t> indices)
{
    (void)ClearSelection(false);
    Qxm_ctrls::TECIndexSet set;
    for (const std::int32_t index : indices)
        set.insert(static_cast<std::uint32_t>(index));
    EXPECT_TRUE(SelectIndices(set, false, false));
    // An index the controller did not take shows up here as a wrong count, before it can blur a
    // comparison of trees.
    EXPECT_EQ(GetSelectedCount(), indices.size());
}

TFrameDatabaseScope::TFrameDatabaseScope()
{
    Hwinfo_ns::RegisterHWInfoTypes();
    (void)Hwinfo_ns::ReleaseHWDB();
    // The mask has a single bit set, the one for the compiled-in source. Any database from before
    // is released first, so that this one starts afresh.
    auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
        Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
    EXPECT_NE(database, nullptr);
    // A constructor can't use ASSERT, so a failed cast leaves a null provider, which AddXMLFrame
    // tests for.
    Definitions = database ? database->AsXMLDefinitionProvider() : nullptr;
}

TFrameDatabaseScope::~TFrameDatabaseScope()
{
    (void)Hwinfo_ns::ReleaseHWDB();
}

TFrameWindow::TFrameWindow()
{
    setObjectName(u"PanelRight");
    resize(320, 400);
    show();
}

FrameFixture::FrameFixture()
    : Container(0x01120003, &Window, nullptr, &Provider)
{
    // The objects must be added in the order of the index constants in the header: A1 is 0, A2 1,
    // B1 2, C1 3, then the two special TestEditA objects 4 and 5, and B2 6. Inserting one in
    // between would shift the later ones.
    Provider.XMLDefinitionProvider = Definitions;

    (void)Source.Add(u"TestEditA", {{u"Name", u"a1"},
                                    {u"Title", u"Desk"},
                                    {u"Gain", u"3"},
                                    {u"Level", u"7"},
                                    {u"Offset", u"0"},
                                    {u"Muted", u"no"},
                                    {u"Source", u"0"},
                                    {u"Lines", u"0"}});
    (void)Source.Add(u"TestEditA", {{u"Name", u"a2"},
                                    {u"Title", u"Stage"},
                                    {u"Gain", u"4"},
                                    {u"Level", u"8"},
                                    {u"Offset", u"1"},
                                    {u"Muted", u"yes"},
                                    {u"Source", u"1"},
                                    {u"Lines", u"1"}});
    (void)Source.Add(u"TestEditB",
                     {{u"Name", u"b1"}, {u"Title", u"Booth"}, {u"Count", u"2"}, {u"Muted", u"no"}});
    (void)Source.Add(u"TestEditC", {{u"Name", u"c1"}, {u"Mode", u"1"}, {u"Count", u"5"}});
    Source.Add(u"TestEditA", {{u"Hidden", u"x"}})->ListsNothing = true;
    (void)Source.Add(u"TestEditA", {{u"Unshown", u"x"}});
    (void)Source.Add(u"TestEditB",
                     {{u"Name", u"b2"}, {u"Title", u"Hall"}, {u"Count", u"3"}, {u"Muted", u"no"}});
    Source.Attach();
    Testing::TEditorContainerTestAccess::SetMaster(Container, &Source);
}

void FrameFixture::SetUpTestSuite()
{
    (void)Qxm_ctrls::RegisterGenericEditors();
}

Qxm_ctrls::TQXMEditorGUIFrameXML* FrameFixture::AddXMLFrame(UStringView className,
                                                            UStringView frameName)
{
    auto frame = std::make_unique<Qxm_ctrls::TQXMEditorGUIFrameXML>(&Container, className,
                                                                    frameName, &Source);
    // The pointer is taken before the move into the container, which owns the frame from then on,
    // so it is valid only as long as the container keeps the frame.
    auto* xml = frame.get();
    (void)xml->SetKey(Definitions ? Definitions->GetXMLClassFrameHash(className, frameName) : 1u);
    (void)Testing::TEditorContainerTestAccess::FileCurrentFrame(Container, std::move(frame));
    return xml;
}

Qxm_ctrls::TQXMEditorGUIFrame* FrameFixture::AddGenericFrame(UStringView frameName)
{
    return Testing::TEditorContainerTestAccess::FileCurrentFrame(
        Container, std::make_unique<Qxm_ctrls::TQXMEditorGUIFrame>(&Container, frameName));
}

// A group Settings with one editor Title: becomes "[Settings", "Title:", "]", and a group without
// a label opens with a bare "[". The editor passed in adds no label of its own.
std::vector<UString> FrameFixture::Labels(const Qxm_ctrls::TQXMEditorBase& editor)
{
    std::vector<UString> labels;
    for (const Qxm_ctrls::TQXMChildEditorPtr& child : editor.GetChildren()) {
        if (child->IsExternallyOwned())
            continue;
        if (dynamic_cast<const Qxm_ctrls::TQXMEdit_EDGroup*>(child.get())) {
            labels.push_back(u"[" + child->GetLabelText());
            for (UString& inner : Labels(*child))
                labels.push_back(std::move(inner));
            labels.push_back(u"]");
        } else {
            labels.push_back(child->GetLabelText());
        }
    }
    return labels;
}

}  // namespace FrameTests
