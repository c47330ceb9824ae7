/*
 * Covers the control a drag object keeps, the lookup of live objects by address, the default
 * answer to messages and the replaceable function that gives a control's text. The handles wrap
 * addresses of local ints, because the tests only compare them and never look behind them.
 */
#include <Platform/Ui/DragObject.h>
#include <Platform/Ui/VirtualKeys.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Platform::Ui;

namespace {

Platform::UString NamedControl(TControlHandle control)
{
    return control ? u"TTreeView" : u"none";
}

TEST(DragObject, KeepsTheControlItStartedFrom)
{
    int widget = 0;
    const TDragControlObject object{TControlHandle(&widget)};
    EXPECT_EQ(object.Control(), TControlHandle(&widget));
    EXPECT_TRUE(TDragControlObject{TControlHandle()}.Control().IsNone());
}

TEST(DragObject, OnlyObjectsThatExistAreLive)
{
    // Held on the heap so that the object can end in mid-test while its address is kept for the
    // last lookup.
    auto object = std::make_unique<TDragControlObject>(TControlHandle());
    const void* address = object.get();
    EXPECT_TRUE(TDragControlObject::IsLive(address));
    int other = 0;
    EXPECT_FALSE(TDragControlObject::IsLive(&other));
    EXPECT_FALSE(TDragControlObject::IsLive(nullptr));
    object.reset();
    EXPECT_FALSE(TDragControlObject::IsLive(address));
}

TEST(DragObject, MessagesGetTheDefaultAnswer)
{
    TDragControlObject object{TControlHandle()};
    // Result starts as 7, so the zero below shows that WndProc wrote it.
    Platform::TMessage message{Platform::WM_MOUSEMOVE, MK_SHIFT, 0, 7};
    object.WndProc(message);
    EXPECT_EQ(message.Result, 0);
    object.Finished(TControlHandle(), 1, 2, true);
}

TEST(DragObject, ControlTextsComeFromTheInstalledFunction)
{
    int widget = 0;
    EXPECT_EQ(ControlText(TControlHandle(&widget)), u"TControlHandle");
    const TControlTextFunction before = SetControlTextFunction(&NamedControl);
    EXPECT_EQ(ControlText(TControlHandle(&widget)), u"TTreeView");
    // The setter hands back the function it replaces; putting the old one back here also keeps
    // NamedControl from leaking into later tests.
    EXPECT_EQ(SetControlTextFunction(before), &NamedControl);
    EXPECT_EQ(ControlText(TControlHandle(&widget)), u"TControlHandle");
}

TEST(DragObject, MessageAndKeyFlagValuesStay)
{
    EXPECT_EQ(Platform::WM_MOUSEMOVE, 0x200u);
    EXPECT_EQ(MK_SHIFT, 4u);
    EXPECT_EQ(MK_CONTROL, 8u);
    EXPECT_EQ(dsDragEnter, 0);
    EXPECT_EQ(dsDragLeave, 1);
    EXPECT_EQ(dsDragMove, 2);
}

}  // namespace
