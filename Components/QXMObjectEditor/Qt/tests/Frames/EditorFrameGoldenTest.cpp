/*
 * Draws the container's host with a frame for one selected element and compares it with a stored
 * picture. The window size is fixed and pending events are handled first, so the picture is
 * repeatable.
 */
#include "FrameFixture.h"

#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace FrameTests {

namespace {

class EditorFrameGolden : public FrameFixture
{};

TEST_F(EditorFrameGolden, OneObjectOfTheFirstTestClass)
{
    Window.resize(320, 190);
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    Window.show();
    (void)QTest::qWaitForWindowExposed(&Window);
    EXPECT_TRUE(frame->Update(true));
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(*Container.GetHostControl(), "frame_test_edit_a");
}

}  // namespace

}  // namespace FrameTests
