/*
 * Pins the numbers of the application's window messages in one table and checks that table in two
 * passes. The first pass compares each constant with the number written beside it, the second
 * looks for a number used twice. Both passes read the same rows, so a constant without a row is
 * covered by neither, and a new message needs a row of its own.
 */
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <set>

namespace {

// One row pairs a constant with its number. The rows need not be sorted: 1142 stands after 1236,
// and neither test depends on the order.
struct TAppMessageCase
{
    // Used only for the failure trace, since two differing numbers alone would not tell which
    // message is meant.
    const char* Name;
    Platform::UINT Value;
    // Written as a plain number and not derived from the constant, so that a change to the
    // constant cannot move both sides at once.
    Platform::UINT Expected;
};

// The ids are contracts between the application, its windows and the controllers; a changed
// value breaks a receiver silently, so each is pinned here by its constant.
constexpr TAppMessageCase AppMessageCases[] = {
    {"QXM_WM_APP_GET_OBJECT_BY_UID", Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID, 1025},
    {"QXM_WM_APP_PROGRESS_MONITOR_CHANGED", Qxmutil_ns::QXM_WM_APP_PROGRESS_MONITOR_CHANGED, 1033},
    {"QXM_WM_QVMAIN_PANE_ACTIVATED", Qvd_ns::QXM_WM_QVMAIN_PANE_ACTIVATED, 1030},
    {"QXM_WM_QVMAIN_PANE_DEACTIVATED", Qvd_ns::QXM_WM_QVMAIN_PANE_DEACTIVATED, 1031},
    {"QXM_WM_QVMAIN_PANE_QUERY", Qvd_ns::QXM_WM_QVMAIN_PANE_QUERY, 1032},
    {"QXM_WM_QV5APP_OBJECT_CHANGED", Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 1076},
    {"QXM_WM_RESULTINFOS_CHANGED", Qvd_ns::QXM_WM_RESULTINFOS_CHANGED, 1077},
    {"QXM_WM_EC_FOCUSED_OBJECT", Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT, 1078},
    {"QXM_WM_QV5APP_LOGIC_SOURCES_SELECT", Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT, 1127},
    {"QXM_WM_QV5APP_LOGIC_SOURCES_SHOW", Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW, 1128},
    {"QXM_WM_QV5APP_AUDIO_SOURCES_SELECT", Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT, 1137},
    {"QXM_WM_QV5APP_AUDIO_SOURCES_SHOW", Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW, 1138},
    {"QXM_WM_QV5APP_POT_SOURCES_SELECT", Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SELECT, 1139},
    {"QXM_WM_QV5APP_POT_SOURCES_SHOW", Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW, 1140},
    {"QXM_WM_QV5APP_REFRESH_PICKER", Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER, 1141},
    {"QXM_WM_EC_CREATED", Qxm_ctrls::QXM_WM_EC_CREATED, 1226},
    {"QXM_WM_EC_DESTROYED", Qxm_ctrls::QXM_WM_EC_DESTROYED, 1227},
    {"QXM_WM_EC_NAVIGATE", Qxm_ctrls::QXM_WM_EC_NAVIGATE, 1228},
    {"QXM_WM_EC_GET_NAVIGATION", Qxm_ctrls::QXM_WM_EC_GET_NAVIGATION, 1230},
    {"QXM_WM_EC_CHECK_CHANGED", Qxm_ctrls::QXM_WM_EC_CHECK_CHANGED, 1232},
    {"QXM_WM_EC_ACTION_STATE", Qxm_ctrls::QXM_WM_EC_ACTION_STATE, 1236},
    {"QXM_WM_QV5APP_OUTPUT_FCT_CHANGED", Qvd_ns::QXM_WM_QV5APP_OUTPUT_FCT_CHANGED, 1142},
    {"QXM_WM_QV5APP_OBJECTS_MODIFIED", Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED, 1326},
    {"QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED", Qvd_ns::QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED, 1328},
    {"QXM_WM_QV5APP_KEY_EC_EDIT_EVENT", Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT, 1329},
    {"QXM_WM_EC_KEY_EDIT_START", Qxm_ctrls::QXM_WM_EC_KEY_EDIT_START, 1330},
    {"QXM_WM_EC_GET_KEY_CARRIER", Qxm_ctrls::QXM_WM_EC_GET_KEY_CARRIER, 1332},
    {"QXM_WM_QV5APP_FILES_CHANGED", Qvd_ns::QXM_WM_QV5APP_FILES_CHANGED, 1333},
    {"QXM_WM_WIZARD_UNIT_QUERY", Qvd_ns::QXM_WM_WIZARD_UNIT_QUERY, 1334},
    {"QXM_WM_EC_TFT_ZORDER", Qxm_ctrls::QXM_WM_EC_TFT_ZORDER, 1335},
    {"QXM_WM_LOGICTREE_PROGRESS", Qvd_ns::QXM_WM_LOGICTREE_PROGRESS, 1357},
    {"QXM_WM_QVMAIN_PANE_LINK", Qvd_ns::QXM_WM_QVMAIN_PANE_LINK, 45072},
};

TEST(AppMessages, EveryIdKeepsItsValue)
{
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // changed id.
    for (const TAppMessageCase& message : AppMessageCases) {
        SCOPED_TRACE(message.Name);
        EXPECT_EQ(message.Value, message.Expected);
    }
}

// One constant per value: a second name for an id would let senders and receivers drift apart.
TEST(AppMessages, NoTwoConstantsShareAnId)
{
    std::set<Platform::UINT> seen;
    for (const TAppMessageCase& message : AppMessageCases) {
        SCOPED_TRACE(message.Name);
        // insert() gives false in second when the value is already in the set. If two rows held
        // 1142, the later one would fail and be named in the trace; the earlier one is not named.
        EXPECT_TRUE(seen.insert(message.Value).second);
    }
}

}  // namespace
