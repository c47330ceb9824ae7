#include "KeyCarrierCollector.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/Redirectors.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTView.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MaxVirtualKeysName[] = u"RESOURCE.MAX_VIRTUAL_KEYS";
constexpr std::uint32_t LowByte = 0xFF;
constexpr char DeleteLocation[] = "TKeyCarrierCollector::DeleteCarrier";

/// The live block object of the key, found without touching the pointer: a dead key must
/// not be read to learn that it is dead. Keys are block objects through TKey only. The
/// sanitizer's check of the dynamic type would read the object at the cast, so it is left
/// out here; the type is checked once the registry has found the object alive.
__attribute__((no_sanitize("vptr"))) IBlockObject* LiveKeyObject(IKey* key)
{
    auto* object = static_cast<IBlockObject*>(static_cast<TKey*>(key));
    if (!object || !IBlockObject::IsBlockObject(object, DeleteLocation))
        return nullptr;
    return dynamic_cast<IKey*>(object) == key ? object : nullptr;
}

}  // namespace

TKeyCarrierCollector::TKeyCarrierCollector(IBlockObject* parent,
                                           TBOBaseVector* target,
                                           std::uint8_t flag)
    : TKeyCarrier(parent, 0, flag, u"")
    , FTarget(target)
    , FRedirector(std::make_unique<TQVRedirector<IKeyCarrier>>(parent, 0, target))
{}

// The redirector goes first: it stands over the vector its owner's parts still hold.
TKeyCarrierCollector::~TKeyCarrierCollector()
{
    FRedirector.reset();
}

Platform::UString TKeyCarrierCollector::GetInfoText() const
{
    if (dynamic_cast<const ITFTView*>(this))
        return TKeyCarrier::GetInfoText();
    return u"(unknown)";
}

std::vector<IKeyCarrier*> TKeyCarrierCollector::TakenCarriers()
{
    std::vector<IKeyCarrier*> taken;
    if (!FTarget)
        return taken;
    IVirtualMixer* mixer = GetVirtualMixer();
    const auto own = static_cast<std::uint8_t>(mixer ? GetParent()->GetID() & LowByte : 0);
    for (std::uint32_t index = 0; index < FTarget->Size(); ++index) {
        IBlockObject* element = FTarget->GetByIndex(index);
        auto* carrier = dynamic_cast<IKeyCarrier*>(element);
        if (!carrier)
            continue;
        const auto* child = dynamic_cast<const IVirtualMixerVirtualChild*>(element);
        if (!mixer || !child || child->GetMixerID() == own)
            taken.push_back(carrier);
    }
    return taken;
}

IKey* TKeyCarrierCollector::GetKeyAt(std::int32_t index)
{
    auto remaining = static_cast<std::uint32_t>(index);
    for (IKeyCarrier* carrier : TakenCarriers()) {
        const auto count = static_cast<std::uint32_t>(std::max(carrier->GetKeyCount(), 0));
        if (remaining < count)
            return carrier->GetKeyAt(static_cast<std::int32_t>(remaining));
        remaining -= count;
    }
    return nullptr;
}

// Counts as GetKeyAt does, key by key across the carriers, so that the two stay each
// other's inverse when a carrier holds more than one key.
std::int32_t TKeyCarrierCollector::IndexOfKey(const IKey* key)
{
    if (!key)
        return -1;
    std::int32_t offset = 0;
    for (IKeyCarrier* carrier : TakenCarriers()) {
        const std::int32_t count = std::max(carrier->GetKeyCount(), 0);
        for (std::int32_t index = 0; index < count; ++index) {
            if (carrier->GetKeyAt(index) == key)
                return offset + index;
        }
        offset += count;
    }
    return -1;
}

std::int32_t TKeyCarrierCollector::GetKeyCount()
{
    std::int32_t count = 0;
    for (IKeyCarrier* carrier : TakenCarriers())
        count += carrier->GetKeyCount();
    return count;
}

IKey* TKeyCarrierCollector::InsertKey(std::uint32_t id, bool flag)
{
    auto* carrier = FTarget ? dynamic_cast<IKeyCarrier*>(FTarget->GetByID(id)) : nullptr;
    return carrier ? carrier->InsertKey(1, flag) : nullptr;
}

bool TKeyCarrierCollector::DeleteCarrier(IKey*& key)
{
    if (!LiveKeyObject(key))
        return false;
    IKeyCarrier* carrier = key->GetKeyCarrier();
    if (!carrier) {
        key = nullptr;
        return false;
    }
    // A carrier of another vector is not this collection's to delete.
    auto* element = dynamic_cast<IBlockObject*>(carrier);
    if (!FTarget || !element || FTarget->GetIndexOf(element) < 0)
        return false;
    RecordEdit(u"Delete VKey Carrier");
    FTarget->DeleteElem(element);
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

IVirtualMixerVirtualChild* TKeyCarrierCollector::AsVirtualMixerChild()
{
    return FRedirector->AsVirtualMixerChild();
}

IBlockObject* TKeyCarrierCollector::GetTarget() const
{
    return FRedirector->GetTarget();
}

std::uint32_t TKeyCarrierCollector::Count() const
{
    return FRedirector->Count();
}

IQXMEditObject* TKeyCarrierCollector::GetElement(std::uint32_t index) const
{
    return FRedirector->GetElement(index);
}

std::uint32_t TKeyCarrierCollector::IndexOf(const IQXMEditObject* object) const
{
    return FRedirector->IndexOf(object);
}

void TKeyCarrierCollector::FillList(TObjectsList* list) const
{
    FRedirector->FillList(list);
}

bool TKeyCarrierCollector::Move(std::uint32_t from, std::uint32_t to, std::uint32_t count)
{
    return FRedirector->Move(from, to, count);
}

void TKeyCarrierCollector::Sort(int kind)
{
    FRedirector->Sort(kind);
}

std::uint32_t TKeyCarrierCollector::TargetIndex(std::uint32_t index) const
{
    return FRedirector->TargetIndex(index);
}

void TKeyCarrierCollector::RecordEdit(const char16_t* text)
{
    IQVProject* project = GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(FTarget, text, u"", u"");
}

}  // namespace Qvd_ns
