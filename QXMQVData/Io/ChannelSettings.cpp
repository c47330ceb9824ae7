/*
 * Carries a channel's label and numeric settings in an object of its own that has no parent. Clone
 * goes through the copy constructor, while AssignEditObject copies the same five values into an
 * existing object, so a further field must be added in both places or it is lost on one of the two
 * ways.
 */
#include "ChannelSettings.h"

namespace Qvd_ns {

namespace {

constexpr std::uint16_t SettingsLabelLength = 127;

}  // namespace

TChannelSettings::TChannelSettings()
    : TQVObject(nullptr, 0, false, 0)
    , Label(this, SettingsLabelLength, u"", 0, nullptr)
{}

TChannelSettings::TChannelSettings(const TChannelSettings& other)
    : TQVObject(nullptr, 0, false, 0)
    , Label(other.Label)
    , AudioID(other.AudioID)
    , ChannelOptions(other.ChannelOptions)
    , LevelAndGroup(other.LevelAndGroup)
    , MuteLogics(other.MuteLogics)
{}

TChannelSettings::~TChannelSettings() = default;

std::unique_ptr<Bo_ns::IQXMClass> TChannelSettings::Clone() const
{
    return std::make_unique<TChannelSettings>(*this);
}

void TChannelSettings::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TChannelSettings*>(&source);
    if (!other || other == this)
        return;
    Label = other->Label;
    AudioID = other->AudioID;
    ChannelOptions = other->ChannelOptions;
    LevelAndGroup = other->LevelAndGroup;
    MuteLogics = other->MuteLogics;
}

}  // namespace Qvd_ns
