// The label rules of the channels whose label is the name their stream is announced under.

#include "IOChannel.h"

#include <Platform/Base/VarType.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/PropertyText.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The channels that announce a stream under their label.
constexpr std::uint32_t StreamOutputType = 37;
// The part of a stream name that is the announcing channel's label.
constexpr std::int32_t StreamNameLabelLevel = 3;

}  // namespace

bool TIOChannel::AnnouncesStream()
{
    return GetPropValue<std::uint32_t>(u"IOType", 0u) == StreamOutputType;
}

void TIOChannel::LabelChanging(std::uintptr_t self,
                               IQXMProperty* /*property*/,
                               const TQXMPropertyData& oldValue,
                               const TQXMPropertyData& newValue,
                               std::int32_t /*phase*/)
{
    TIOChannel& channel = *reinterpret_cast<TIOChannel*>(self);
    if (!channel.AnnouncesStream())
        return;
    const Platform::UString oldText = TextIn(oldValue);
    const Platform::UString newText = TextIn(newValue);
    bool unique = true;
    if (auto* siblings = dynamic_cast<TBOBaseVector*>(channel.GetParent())) {
        for (std::uint32_t index = 0; index < siblings->Size() && unique; ++index) {
            auto* other = dynamic_cast<TIOChannel*>(siblings->GetByIndex(index));
            if (!other || other == &channel || !other->AnnouncesStream())
                continue;
            const Platform::UString label = other->GetLabelValue()->GetText();
            unique = label.empty() || label != newText;
        }
    }
    bool keep = false;
    if (!unique) {
        (void)ShowProjectMessage(QV_MSG_LABEL_USED, u"O");
        keep = true;
    } else if ((channel.FData & BitFixedCh) != 0 && !oldText.empty() && oldText != newText) {
        // The stream's subscribers know it by this label: they lose it unless the user agrees.
        keep =
            ShowProjectMessage(QV_MSG_STREAM_LABEL_CHANGE, u"YN") != Platform::Ui::MessageAnswerYes;
    }
    // Given the old value back, the setter finds nothing to store and tells nobody.
    if (keep)
        const_cast<TQXMPropertyData&>(newValue) = oldValue;
}

void TIOChannel::LabelChanged(std::uintptr_t self,
                              IQXMProperty* /*property*/,
                              const TQXMPropertyData& oldValue,
                              const TQXMPropertyData& newValue,
                              std::int32_t /*phase*/)
{
    TIOChannel& channel = *reinterpret_cast<TIOChannel*>(self);
    if (!channel.AnnouncesStream())
        return;
    if (IQVProject* project = channel.GetProject())
        (void)project->RenameStreamNames(TextIn(oldValue), TextIn(newValue), StreamNameLabelLevel);
}

}  // namespace Qvd_ns
