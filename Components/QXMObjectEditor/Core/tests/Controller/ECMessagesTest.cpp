/*
 * Pins the window message numbers, each written as an offset from one base, so that inserting or
 * reordering a message in the header fails here.
 */
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>

#include <gtest/gtest.h>

using namespace Qxm_ctrls;

namespace {

// The values are contracts with the application window and the views.
TEST(ECMessages, ValuesArePinned)
{
    // Written out here so that the expected numbers do not lean on the header under test:
    // QXM_WM_EC_CREATED, for example, must be 1024 + 202 = 1226.
    constexpr Platform::UINT user = 0x0400;
    EXPECT_EQ(Qxmutil_ns::QXM_WM_DISPATCH_REQUEST, user + 2);
    EXPECT_EQ(QXM_WM_APP_DRAG_OBJECT_STATE, user + 3);
    EXPECT_EQ(QXM_WM_QV5APP_ITEM_REGISTER_CHANGED, user + 50);
    EXPECT_EQ(QXM_WM_EC_FOCUSED_OBJECT, user + 54);
    EXPECT_EQ(QXM_WM_EC_CREATED, user + 202);
    EXPECT_EQ(QXM_WM_EC_DESTROYED, user + 203);
    EXPECT_EQ(QXM_WM_EC_NAVIGATE, user + 204);
    EXPECT_EQ(QXM_WM_EC_SELECTION_CHANGED, user + 205);
    EXPECT_EQ(QXM_WM_EC_GET_NAVIGATION, user + 206);
    EXPECT_EQ(QXM_WM_EC_APP_NOTIFY, user + 207);
    EXPECT_EQ(QXM_WM_EC_CHECK_CHANGED, user + 208);
    EXPECT_EQ(QXM_WM_EC_DATA_CHANGED, user + 209);
    EXPECT_EQ(QXM_WM_EC_SET_DATA_NOTIFY, user + 210);
    EXPECT_EQ(QXM_WM_EC_PERFORM_ACTION, user + 211);
    EXPECT_EQ(QXM_WM_EC_ACTION_STATE, user + 212);
}

}  // namespace
