// A unit's logic ports as its part's logic items give them, with the labels an exchange keeps
// and those the user gave before a database update.

#include "IOLogic.h"
#include "IOUnit.h"
#include "PartOptionLists.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

#include <cstdint>
#include <set>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

std::uint32_t LogicValue(IHWInfo& logic, const char16_t* name)
{
    return logic.AsPropertyManager()->GetPropValue<std::uint32_t>(name, false);
}

Platform::UString LogicLabel(IHWInfo& logic)
{
    return logic.AsPropertyManager()->GetPropertyText(u"Label", nullptr, u"");
}

// The port's number: outputs count with OutputChannelBit set, inputs without.
std::uint32_t LogicPortID(std::uint32_t count, bool output)
{
    return output ? count | TIOUnit::OutputChannelBit : count;
}

// The saved label of the port, when the store has one for its id that was made for a logic
// of the same association.
const TListObject* SavedLogicLabel(const std::set<TListObject, TIOUnit::TLabelStoreOrder>* saved,
                                   std::uint32_t portID,
                                   std::uint32_t assoc)
{
    if (!saved)
        return nullptr;
    for (const TListObject& entry : *saved) {
        IHWInfo* oldLogic = entry.GetObject<IHWInfo>();
        if (static_cast<std::uint32_t>(entry.GetID()) == portID && oldLogic
            && LogicValue(*oldLogic, u"Assoc") == assoc)
            return &entry;
    }
    return nullptr;
}

// The port with the id, appended with it when the list has none.
TIOLogic* TakeLogicPort(IQVObjectVec& ports, std::uint32_t id, bool& existed)
{
    TBOBaseVector& vector = *ports.AsVector();
    auto* port = dynamic_cast<TIOLogic*>(vector.GetByID(id));
    existed = port != nullptr;
    if (!port) {
        port = dynamic_cast<TIOLogic*>(vector.Insert(END));
        if (port)
            (void)port->SetID(id, 0);
    }
    return port;
}

}  // namespace

bool TIOUnit::TLabelStoreOrder::operator()(const TListObject& a, const TListObject& b) const
{
    if (a.GetID() != b.GetID())
        return static_cast<std::uint32_t>(a.GetID()) < static_cast<std::uint32_t>(b.GetID());
    if (a.GetData() != b.GetData())
        return static_cast<std::uint32_t>(a.GetData()) < static_cast<std::uint32_t>(b.GetData());
    return a.GetCaption() < b.GetCaption();
}

void TIOUnit::InitLogic(IHWPartInfo* part, const TPreviousState& previous)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    RecordUndo(&FGPOs, u"Init Logic");
    RecordUndo(&FGPIs, u"Init Logic");
    if (IsDefaultUnit()) {
        FGPIs.Clear();
        FGPOs.Clear();
        return;
    }
    if (!database || !part)
        return;
    TObjectsList logics;
    (void)database->ListLogics(part, FModeBits, logics);
    const std::set<std::uint32_t> reinitList =
        PartOptionNumbers(*database, part, FModeBits,
                          Platform::Format(u"EXCHANGE_%04d_REINIT_LOGIC",
                                           static_cast<std::int32_t>(previous.TypeID)));
    const auto store = FLabelStore.find(LogicLabelsEntry);
    const auto* saved = store != FLabelStore.end() ? &store->second : nullptr;
    const bool exchange = previous.TypeID != 0;

    std::uint32_t outputs = 0;
    std::uint32_t inputs = 0;
    for (const TListObject& entry : logics) {
        IHWInfo* definition = entry.GetObject<IHWInfo>();
        if (!definition)
            continue;
        const bool output = LogicValue(*definition, u"Direction") != 0;
        const bool fixedLabel = !output && LogicValue(*definition, u"FixedLabel") != 0;
        const std::uint32_t portID = LogicPortID(output ? outputs : inputs, output);
        bool existed = false;
        TIOLogic* port = TakeLogicPort(output ? FGPOs : FGPIs, portID, existed);
        ++(output ? outputs : inputs);
        if (!port)
            continue;
        // Also an input that was there: its kind is not stored, so a read gives it the kind
        // of its definition, and it has that kind from here on.
        auto* input = dynamic_cast<TInputLogic*>(port);
        if (auto* logic = dynamic_cast<Hwinfo_ns::IHWLogic*>(definition); input && logic)
            input->TakeLogicKind(*logic);
        Platform::UString label = LogicLabel(*definition);
        // Only a port that was there has a label of its own to keep.
        if (exchange && existed && !fixedLabel && reinitList.count(portID) == 0)
            label = port->GetLabelValue()->GetText();
        if (!fixedLabel) {
            if (const TListObject* savedLabel =
                    SavedLogicLabel(saved, portID, LogicValue(*definition, u"Assoc")))
                label = savedLabel->GetCaption();
        }
        (void)port->GetLabelValue()->SetText(label);
    }
    // The ports beyond the part's go; the logic ids that refer to a logic input go with it.
    for (std::uint32_t index = FGPIs.Size(); index-- > inputs;) {
        if (auto* input = dynamic_cast<TInputLogic*>(FGPIs.GetByIndex(index)))
            input->RemoveReferences();
        FGPIs.Delete(index);
    }
    for (std::uint32_t index = FGPOs.Size(); index-- > outputs;)
        FGPOs.Delete(index);
    FLabelStore.erase(LogicLabelsEntry);
}

void TIOUnit::SaveChangedLogicLabels(std::uint32_t oldVersion, std::uint32_t /*newVersion*/)
{
    if (IsDefaultUnit())
        return;
    FLabelStore.clear();
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWInfoRoot* oldDataSet = database ? database->GetDataSet(oldVersion) : nullptr;
    IHWPartInfo* oldPart = oldDataSet ? oldDataSet->GetPart(FTypeID) : nullptr;
    if (!oldPart || !GetPartInfo())
        return;
    TObjectsList logics;
    (void)database->ListLogics(oldPart, FModeBits, logics);
    auto& saved = FLabelStore[LogicLabelsEntry];
    std::uint32_t outputs = 0;
    std::uint32_t inputs = 0;
    for (const TListObject& entry : logics) {
        IHWInfo* definition = entry.GetObject<IHWInfo>();
        if (!definition)
            continue;
        const bool output = LogicValue(*definition, u"Direction") != 0;
        const std::uint32_t portID = LogicPortID(output ? outputs : inputs, output);
        ++(output ? outputs : inputs);
        auto* port = dynamic_cast<TIOLogic*>((output ? FGPOs : FGPIs).AsVector()->GetByID(portID));
        if (!port)
            continue;
        const Platform::UString& label = port->GetLabelValue()->GetText();
        if (label == LogicLabel(*definition))
            continue;
        (void)saved.insert(
            TListObject(definition, static_cast<std::int32_t>(portID), label,
                        static_cast<std::int32_t>(LogicValue(*definition, u"Type"))));
    }
    if (saved.empty())
        FLabelStore.erase(LogicLabelsEntry);
}

}  // namespace Qvd_ns
