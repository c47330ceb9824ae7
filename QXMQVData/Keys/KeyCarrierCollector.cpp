#include "KeyCarrierCollector.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MaxVirtualKeysName[] = u"RESOURCE.MAX_VIRTUAL_KEYS";
constexpr std::uint32_t LowByte = 0xFF;

}  // namespace

TKeyCarrierCollector::TKeyCarrierCollector(IBlockObject* parent,
                                           TBOBaseVector* target,
                                           std::uint8_t flag)
    : TKeyCarrier(parent, 0, flag, u"")
    , FTarget(target)
{}

TKeyCarrierCollector::~TKeyCarrierCollector() = default;

bool TKeyCarrierCollector::DeleteCarrier(IKey*& key)
{
    IBlockObject* carrier = FindCarrierOf(key);
    if (!carrier)
        return false;
    RecordEdit(u"Delete VKey Carrier");
    FTarget->DeleteElem(carrier);
    key = nullptr;
    return true;
}

IKeyCarrier* TKeyCarrierCollector::InsertCarrier()
{
    if (!FTarget)
        return nullptr;
    // Negative limits compare as no limit, as unsigned numbers do.
    const auto limit = static_cast<std::uint32_t>(GetConst(MaxVirtualKeysName, nullptr, 0));
    if (FTarget->Size() >= limit)
        return nullptr;
    IVirtualMixer* mixer = GetVirtualMixer();
    RecordEdit(u"Insert VKey Carrier");
    IBlockObject* element = FTarget->Insert(END);
    auto* carrier = dynamic_cast<IKeyCarrier*>(element);
    if (!carrier) {
        // An element of another class would stay behind as a carrier of no kind.
        if (element)
            FTarget->DeleteElem(element);
        return nullptr;
    }
    const auto upper = static_cast<std::uint32_t>(GetConst(MaxVirtualKeysName, nullptr, 0));
    (void)element->SetID(FTarget->GetHighestUniqueID(1, upper), 0);
    if (auto* child = dynamic_cast<IVirtualMixerVirtualChild*>(element)) {
        const std::uint32_t number = mixer ? mixer->AsBO()->GetID() & LowByte : 0;
        (void)child->SetMixerID(static_cast<std::uint8_t>(number));
    }
    return carrier;
}

IBOBaseVector* TKeyCarrierCollector::GetTargetVector()
{
    return FTarget;
}

const IBOBaseVector* TKeyCarrierCollector::GetTargetVector() const
{
    return FTarget;
}

IVirtualMixer* TKeyCarrierCollector::GetVirtualMixer()
{
    return dynamic_cast<IVirtualMixer*>(GetParent());
}

IBlockObject* TKeyCarrierCollector::GetTarget() const
{
    return FTarget;
}

std::uint8_t TKeyCarrierCollector::GetShownMixerID() const
{
    const auto* mixer = dynamic_cast<const IVirtualMixer*>(GetParent());
    return mixer ? static_cast<std::uint8_t>(GetParent()->GetID() & LowByte) : 0;
}

void TKeyCarrierCollector::RecordEdit(const char16_t* text)
{
    IQVProject* project = GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(FTarget, text, u"", u"");
}

IBlockObject* TKeyCarrierCollector::FindCarrierOf(const IKey* key) const
{
    if (!key || !FTarget)
        return nullptr;
    for (std::uint32_t index = 0; index < FTarget->Size(); ++index) {
        IBlockObject* element = FTarget->GetByIndex(index);
        auto* carrier = dynamic_cast<IKeyCarrier*>(element);
        if (carrier && carrier->IndexOfKey(key) >= 0)
            return element;
    }
    return nullptr;
}

}  // namespace Qvd_ns
