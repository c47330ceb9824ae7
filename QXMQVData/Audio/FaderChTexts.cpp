// The one-line texts of the fader-channel overviews.

#include "FaderCh.h"

#include <QXMData/Core/EditObject.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The property each overview column shows, by kind; null where the column has its own text.
constexpr const char16_t* ColumnProperties[] = {
    nullptr,         nullptr,         u"Pool",         nullptr,        u"DefaultAnalogGain",
    u"PhantomPower", u"MultiChannel", u"RoutingRule",  u"DefaultView", u"FaderStart",
    u"OnStart",      u"AutoOff",      u"SnapshotType", u"MuteLogic",   u"TimerReset",
    u"AutoOffAir",   u"Voice",        u"AutoPFL",      u"PGM1",        u"SoloEffectReturn",
    u"LF1",          u"LF2",          u"FF1OnReset",   u"FF2OnReset",  u"CombinedLogic",
    u"HasAltSource", nullptr,         u"AltLabel",     u"MicSource",   u"MicControl",
    nullptr,         u"AMXPassive",   u"AMXWeight",    u"Color",       u"FreezeAGC",
    u"Category",     u"Icon"};
constexpr std::int32_t ColumnCount = 37;
// The function below indexes the table directly by kind, so adding or removing a column must
// change the list and ColumnCount together; a mismatch stops the build.
static_assert(sizeof(ColumnProperties) / sizeof(ColumnProperties[0]) == ColumnCount);

}  // namespace

// Gives an empty text when channel is null or of another class, and when kind lies outside 0 to
// 36.
Platform::UString TFaderCh::GetPropertyText(std::int32_t kind, IQXMEditObject* channel)
{
    auto* self = dynamic_cast<TFaderCh*>(channel);
    if (!self || kind < 0 || kind >= ColumnCount)
        return {};
    const auto text = [self](const char16_t* name) {
        return self->GetPropertyText(name, nullptr, u"");
    };
    // Kinds 0, 1, 3, 26 and 30 are the null entries of the table, so each needs its own case;
    // without one, the default branch would pass a null name on.
    switch (kind) {
    case 0:
    case 1:
        return (self->FOptions & OptStereo) != 0 ? u"Stereo" : u"";
    case 3:
        return (self->FOptions & OptCleanFeed) != 0 ? u"N-1" : u"";
    case 26: {
        // This property holds an object, so its text comes from the id itself; without an id the
        // column stays empty.
        TAudioID* alternative = self->AudioProperty(u"AltSource");
        return alternative ? alternative->GetPairText(false, false, false) : Platform::UString();
    }
    case 30:
        return text(u"AMXOn") + u", " + text(u"AMXGroup");
    default:
        return text(ColumnProperties[kind]);
    }
}

}  // namespace Qvd_ns
