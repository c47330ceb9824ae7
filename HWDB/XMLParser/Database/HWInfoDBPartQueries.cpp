/*
 * Answers queries about parts, their elements, signals, views and defines, starting from a given
 * part or from the active data set. Lookups that take a kind and a mask collect a part's unique
 * elements through GetUniqueElemsList or GetUniqueElement, while those on a plain vector go
 * through AppendElements and ElementByID. Keys, displays and encoders are found by index, counted
 * across the sub-parts. Two list conventions live side by side: queries built on ReplaceByElements
 * overwrite the caller's list, those built on AppendElements add to it and return the total count,
 * earlier entries included. A null or foreign argument gives a null result, or a list left as it
 * was or emptied, according to the convention.
 */
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDBInternal.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWPortFilter.h>
#include <HWDB/XMLParser/Parts/HWQChannels.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <HWDB/XMLParser/Parts/HWRouting.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <set>
#include <vector>

namespace Hwinfo_ns {

using HWInfoDBDetail::LogDebug;
using HWInfoDBDetail::PartOf;
using HWInfoDBDetail::PrefixedName;
using HWInfoDBDetail::RemoveIf;

namespace {

// A mask with every bit set, for a lookup whose own caller passes no mask, as in GetDisplayLine.
constexpr std::uint32_t AllFctBlocks = 0xFFFFFFFF;

// Every element of the vector as (element, id, caption).
void AppendElements(THWDBObjectVector& elements, Bo_ns::TObjectsList& list)
{
    // Elements that are not THWInfo are skipped, so the list may grow by less than the vector's
    // size. The pointer is stored as IHWInfo, the type by which the readers here fetch it again
    // with GetObject. The ID is stored signed and must be cast back to unsigned on reading:
    // 0xFFFFFFFF is held as -1 and returns unchanged.
    for (std::uint32_t i = 0; i < elements.Size(); ++i)
        if (auto* element = dynamic_cast<THWInfo*>(elements.GetByIndex(i)))
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(element),
                                        static_cast<std::int32_t>(element->GetID()),
                                        element->GetName(), 0));
}

Bo_ns::IHWInfo* ElementByID(THWDBObjectVector& elements, std::uint32_t id)
{
    // An unknown ID and an element of another class both end as null, because dynamic_cast passes
    // null through.
    return dynamic_cast<THWInfo*>(elements.GetByID(id));
}

// The caller's list becomes the part's unique elements of the kind.
std::uint32_t ReplaceByElements(IHWPartInfo* part,
                                std::uint32_t kind,
                                std::uint32_t mask,
                                Bo_ns::TObjectsList& list)
{
    // The list is emptied when there is no definition, so a caller that reuses one list never sees
    // the elements of the part asked about before. The result is then 0, in agreement with the
    // list.
    THWPartInfo* definition = PartOf(part);
    if (!definition) {
        list.Clear();
        return 0;
    }
    return definition->GetUniqueElemsList(kind, mask, &list);
}

// Finds one element by kind and ID and hands it back as THWInfo, which the callers narrow to the
// class they expect with dynamic_cast. The mask comes before the ID here, while GetSignal,
// GetLogic, GetSubPart and GetRouting take the ID first; both are plain integers, so a swap would
// compile unnoticed.
THWInfo* UniqueElement(IHWPartInfo* part, std::uint32_t kind, std::uint32_t mask, std::uint32_t id)
{
    THWPartInfo* definition = PartOf(part);
    Bo_ns::TListObject entry;
    if (!definition || !definition->GetUniqueElement(kind, mask, id, entry))
        return nullptr;
    Bo_ns::IHWInfo* element = entry.GetObject<Bo_ns::IHWInfo>();
    return element ? element->GetHWInfoObject() : nullptr;
}

// The element of the 0-based index among the elements of the kind of the part's sub-parts,
// in sub-part order; the part's own elements when it has no sub-parts. The sub-parts' parts
// are those of the data set.
THWInfo* ElementAcrossSubParts(IHWInfoRoot* dataSet,
                               IHWPartInfo* partInfo,
                               std::uint32_t kind,
                               std::uint32_t index,
                               std::uint32_t mask)
{
    // Works in two stages: the sub-parts are listed first, then the index is walked down through
    // the elements of each sub-part's own definition. The same mask is applied to the sub-parts
    // and to their elements.
    THWPartInfo* definition = PartOf(partInfo);
    if (!definition)
        return nullptr;
    THWPartInfo& part = *definition;
    Bo_ns::TObjectsList subParts;
    (void)part.GetUniqueElemsList(THWFctBlock::SubPartKind, mask, &subParts);
    // Reused for each sub-part below. This relies on GetUniqueElemsList replacing the contents; if
    // they piled up, both the count and the position taken from this list would be wrong.
    Bo_ns::TObjectsList elements;
    if (subParts.Empty()) {
        (void)part.GetUniqueElemsList(kind, mask, &elements);
        return index < elements.Count()
                   ? elements[index].GetObject<Bo_ns::IHWInfo>()->GetHWInfoObject()
                   : nullptr;
    }
    // The number of elements in the sub-parts already passed. With sub-parts of 3 and 4 elements,
    // index 5 fails 5 - 0 < 3, before becomes 3, and 5 - 3 = 2 picks the third element of the
    // second sub-part.
    std::uint32_t before = 0;
    for (const Bo_ns::TListObject& entry : subParts) {
        // The sub-part entry only names a part by its TypeID; the elements belong to the
        // definition that the data set holds under that type.
        auto* combi = dynamic_cast<THWPartCombi*>(entry.GetObject<Bo_ns::IHWInfo>());
        auto* subPart =
            combi && dataSet ? PartOf(dataSet->GetPart(FixedUInt(*combi, u"TypeID"))) : nullptr;
        // A sub-part without a definition uses up no index, so the elements of the next one move
        // up in its place.
        if (!subPart)
            continue;
        (void)subPart->GetUniqueElemsList(kind, mask, &elements);
        // The subtraction is unsigned and needs before <= index. The check at the end of the loop
        // body keeps this true for the next round.
        if (index - before < elements.Count())
            return elements[index - before].GetObject<Bo_ns::IHWInfo>()->GetHWInfoObject();
        before += elements.Count();
        if (before > index)
            break;
    }
    return nullptr;
}

}  // namespace

std::uint32_t THWInfoDBImpl::ListParts(Bo_ns::TObjectsList& list)
{
    // One test covers both no active data set and one of another class, since the cast of null is
    // null.
    auto* dataSet = dynamic_cast<THWInfoRoot*>(GetActiveDataSet());
    if (dataSet)
        AppendElements(dataSet->GetParts(), list);
    return list.Count();
}

// Collects part types in three steps: a key name made from the mode and a suffix yields terms,
// each term names a constant, and the constant's value is the type ID of a part. The result
// follows the order of the suffixes, and a part reached by two terms is added once for each.
std::uint32_t THWInfoDBImpl::GetWizardPartTypes(std::uint32_t mode, Bo_ns::TObjectsList& list)
{
    IHWInfoRoot* dataSet = GetActiveDataSet();
    if (!dataSet)
        return list.Count();
    static constexpr const char16_t* Suffixes[] = {u"DSPCtrl", u"Frame", u"ModCentral", u"ModIO",
                                                   u"ModFader"};
    for (const char16_t* suffix : Suffixes) {
        // Made anew for each suffix, so the terms of one key cannot be handled again under the
        // next. For mode 2 the second key is WizMode2_Frame.
        Bo_ns::TObjectsList terms;
        (void)GetKeyTerms(Platform::Format(u"WizMode%d_", mode) + suffix, terms, dataSet);
        for (const Bo_ns::TListObject& term : terms) {
            // The constant's name is the prefix, a dot and the term's caption as WithoutDollars
            // returns it: a result of ABC gives $Parttype.ABC.
            const Bo_ns::TResourceValue type =
                GetConstByName(PrefixedName(u"$Parttype", WithoutDollars(term.GetCaption()), u""));
            // Only a define's value is taken as a type ID. Terms that resolve to another kind are
            // passed over, so one of them does not spoil the rest of the list.
            if (type.Kind != Bo_ns::TResourceKind::rkDefine)
                continue;
            auto* part =
                dynamic_cast<THWPartInfo*>(GetPart(static_cast<std::uint32_t>(type.Value)));
            // The entry carries the type ID, the value that GetPart accepts, where AppendElements
            // would store GetID().
            if (part)
                list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(part),
                                            static_cast<std::int32_t>(part->GetTypeID()),
                                            part->GetName(), 0));
        }
    }
    return list.Count();
}

IHWPartInfo* THWInfoDBImpl::GetPart(std::uint32_t typeID)
{
    IHWInfoRoot* dataSet = GetActiveDataSet();
    return dataSet ? dataSet->GetPart(typeID) : nullptr;
}

std::uint32_t THWInfoDBImpl::GetPartOptions(IHWPartInfo* part,
                                            std::uint32_t mask,
                                            Platform::UStringView option,
                                            Bo_ns::TObjectsList& list)
{
    THWPartInfo* definition = PartOf(part);
    if (!definition)
        return list.Count();
    (void)definition->GetUniqueElems(THWFctBlock::KeyValueKind, option, mask, list);
    // Arguments are evaluated before LogMessage is entered, and GetText joins the whole list into
    // one text, so the filter level is asked first to spare that work.
    if (Qxminfo_ns::MsgFilterAbove(4))
        Qxminfo_ns::LogMessage(LogDebug, u"PartOptions:<%s>.<%s> = [%d Elems]<%s>",
                               definition->GetName(), Platform::UString(option),
                               static_cast<std::int32_t>(list.Count()), list.GetText(u", "));
    return list.Count();
}

std::uint32_t THWInfoDBImpl::GetInterfaceOptions(IHWInterface* interfaceInfo,
                                                 Platform::UStringView option,
                                                 Bo_ns::TObjectsList& list)
{
    auto* port = dynamic_cast<THWInterface*>(interfaceInfo);
    // The port's key values are reachable only through the concrete class; for a null or other
    // interface the list stays as it was.
    if (!port)
        return list.Count();
    (void)port->GetKeyValues().GetKeyTerms(option, &list);
    if (Qxminfo_ns::MsgFilterAbove(4))
        Qxminfo_ns::LogMessage(LogDebug, u"InterfaceOptions:<%s>.<%s> = [%d Elems]<%s>",
                               port->GetName(), Platform::UString(option),
                               static_cast<std::int32_t>(list.Count()), list.GetText(u", "));
    return list.Count();
}

std::uint32_t THWInfoDBImpl::ListPatches(IHWPartInfo* part, Bo_ns::TObjectsList& list)
{
    if (THWPartInfo* definition = PartOf(part))
        AppendElements(definition->GetPatches(), list);
    return list.Count();
}

std::uint32_t THWInfoDBImpl::ListProperties(IHWPartInfo* part,
                                            std::int32_t /*ignored*/,
                                            Bo_ns::TObjectsList& list)
{
    if (THWPartInfo* definition = PartOf(part))
        AppendElements(definition->GetProperties(), list);
    return list.Count();
}

Bo_ns::IHWInfo* THWInfoDBImpl::GetProperty(IHWPartInfo* part, std::uint32_t id)
{
    THWPartInfo* definition = PartOf(part);
    return definition ? ElementByID(definition->GetProperties(), id) : nullptr;
}

std::uint32_t THWInfoDBImpl::ListPartModes(IHWPartInfo* part, Bo_ns::TObjectsList& list)
{
    if (THWPartInfo* definition = PartOf(part))
        AppendElements(definition->GetPartModes(), list);
    return list.Count();
}

IHWPartMode* THWInfoDBImpl::GetPartMode(IHWPartInfo* part, std::uint32_t id)
{
    THWPartInfo* definition = PartOf(part);
    return definition ? dynamic_cast<THWPartMode*>(definition->GetPartModes().GetByID(id))
                      : nullptr;
}

// Lists the part's interfaces and then drops those the filter reports as not in use. Without a
// filter all of them stay. The caller's list is replaced, unlike in the overload that takes a
// resource.
std::uint32_t THWInfoDBImpl::ListInterfaces(IHWPartInfo* part,
                                            std::uint32_t mask,
                                            Bo_ns::TObjectsList& list,
                                            IHWPortFilter* filter)
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::ListInterfaces");
    THWPartInfo* definition = PartOf(part);
    if (!definition) {
        list.Clear();
        return 0;
    }
    (void)definition->GetUniqueElemsList(THWFctBlock::InterfaceKind, mask, &list);
    Qxminfo_ns::LogMessage(LogDebug, u"LI-1 size(%u)", list.Count());
    if (filter)
        RemoveIf(list, [filter](const Bo_ns::TListObject& entry) {
            // The entry's ID serves as the port number and is cast back to the unsigned value it
            // was stored from.
            return filter->GetPortText(static_cast<std::uint32_t>(entry.GetID()))
                   == PortNotInUseText;
        });
    return list.Count();
}

// Adds to the caller's list the interfaces that pass each condition given: the resource, when its
// name is not empty, and the port's use, when there is a context.
std::uint32_t THWInfoDBImpl::ListInterfaces(IHWPartInfo* part,
                                            std::uint32_t mask,
                                            Platform::UStringView resource,
                                            Bo_ns::TObjectsList& list,
                                            IHWPortContext* context)
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::ListInterfaces");
    THWPartInfo* definition = PartOf(part);
    if (!definition)
        return list.Count();
    // The candidates are gathered in a list of their own, so entries the caller already has are
    // neither tested nor lost.
    Bo_ns::TObjectsList interfaces;
    (void)definition->GetUniqueElemsList(THWFctBlock::InterfaceKind, mask, &interfaces);
    const bool byResource = !resource.empty();
    // Interfaces are matched by the hash of the upper-cased name, which makes the case of the
    // caller's text irrelevant.
    const std::uint32_t hash = byResource ? HashText(Platform::UpperCase(resource)) : 0;
    Qxminfo_ns::LogMessage(
        LogDebug, u"LI-2 size(%u) fltrRes(%s/%s) part(%u) context-type/mode(%u/%u)",
        interfaces.Count(), Platform::UString(byResource ? u"YES" : u"NO"),
        Platform::UString(resource), definition->GetTypeID(),
        context ? context->GetContextType() : 0u, context ? context->GetContextMode() : 0u);
    // With neither a resource nor a context nothing is added and the caller's count is returned.
    if (!byResource && !context)
        return list.Count();
    for (const Bo_ns::TListObject& entry : interfaces) {
        auto* port = dynamic_cast<THWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
        if (!port)
            continue;
        if (byResource && !port->HasResourceID(hash))
            continue;
        if (context
            && context->GetPortText(static_cast<std::uint32_t>(entry.GetID())) == PortNotInUseText)
            continue;
        list.Add(entry);
    }
    return list.Count();
}

// Keeps the interfaces whose type matches the pattern, either exactly or, when it holds a star, by
// the text before the first star. The caller's list is replaced.
std::uint32_t THWInfoDBImpl::ListInterfacesOfType(IHWPartInfo* part,
                                                  std::uint32_t mask,
                                                  Platform::UStringView pattern,
                                                  Bo_ns::TObjectsList& list)
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::ListInterfacesOfType");
    THWPartInfo* definition = PartOf(part);
    if (!definition) {
        list.Clear();
        return 0;
    }
    (void)definition->GetUniqueElemsList(THWFctBlock::InterfaceKind, mask, &list);
    Qxminfo_ns::LogMessage(LogDebug, u"LI-1 size(%u)", list.Count());
    // Only the pattern is upper-cased; the type is compared just as GetIFType returns it.
    Platform::UString wanted = Platform::UpperCase(pattern);
    const std::size_t star = wanted.find(u'*');
    const bool prefix = star != Platform::UString::npos;
    // Whatever follows the star is dropped as well: ab*c becomes AB. A lone star leaves an empty
    // text, which every interface matches.
    if (prefix)
        wanted.resize(star);
    RemoveIf(list, [&wanted, prefix](const Bo_ns::TListObject& entry) {
        auto* port = dynamic_cast<THWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
        if (!port)
            return true;
        Platform::UString type = port->GetIFType();
        // Cutting the type to the prefix's length turns the prefix test into a plain comparison:
        // ABX becomes AB and matches AB. A type shorter than the prefix is left alone and fails.
        if (prefix && type.size() > wanted.size())
            type.resize(wanted.size());
        return type != wanted;
    });
    return list.Count();
}

bool THWInfoDBImpl::SignalCoversOffset(IHWSignal* signal,
                                       std::uint32_t offset,
                                       std::int32_t /*ignored*/)
{
    // A null signal covers no offset.
    return signal && signal->HasChannelAt(offset);
}

// Replaces the list by the part's signals, then keeps those of the wanted directions. A value of 0
// selects no direction and so empties the list.
std::uint32_t THWInfoDBImpl::ListSignals(IHWPartInfo* part,
                                         std::uint32_t mask,
                                         Bo_ns::TObjectsList& list,
                                         std::uint32_t directions)
{
    (void)ReplaceByElements(part, THWFctBlock::SignalKind, mask, list);
    constexpr std::uint32_t Both = THWQChannels::qcdFlagSet | THWQChannels::qcdFlagClear;
    // Both flags together exclude nothing, so the filter is skipped, and larger values are treated
    // the same way.
    if (directions >= Both)
        return list.Count();
    RemoveIf(list, [directions](const Bo_ns::TListObject& entry) {
        auto* signal = dynamic_cast<THWSignal*>(entry.GetObject<Bo_ns::IHWInfo>());
        if (!signal)
            return true;
        // A signal has exactly one direction, told by whether its IOFlag is non-zero, and stays if
        // the caller's bits include it.
        const std::uint32_t wanted =
            FixedUInt(*signal, u"IOFlag") ? THWQChannels::qcdFlagSet : THWQChannels::qcdFlagClear;
        return (directions & wanted) == 0;
    });
    return list.Count();
}

IHWSignal* THWInfoDBImpl::GetSignal(IHWPartInfo* part, std::uint32_t id, std::uint32_t mask)
{
    return dynamic_cast<THWSignal*>(UniqueElement(part, THWFctBlock::SignalKind, mask, id));
}

std::uint32_t
THWInfoDBImpl::ListLogics(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list)
{
    return ReplaceByElements(part, THWFctBlock::LogicKind, mask, list);
}

IHWLogic* THWInfoDBImpl::GetLogic(IHWPartInfo* part, std::uint32_t id, std::uint32_t mask)
{
    return dynamic_cast<THWLogic*>(UniqueElement(part, THWFctBlock::LogicKind, mask, id));
}

IHWChannel* THWInfoDBImpl::GetChannel(IHWSignal* signal, std::uint32_t id)
{
    auto* owner = dynamic_cast<THWSignal*>(signal);
    // The ID is looked up among this signal's channels alone, so the caller must already hold the
    // right signal.
    return owner ? dynamic_cast<THWChannel*>(owner->GetChannels().GetByID(id)) : nullptr;
}

std::uint32_t THWInfoDBImpl::ListSignalChannels(IHWSignal* signal,
                                                Bo_ns::TObjectsList& list,
                                                const THWQChannels* query)
{
    auto* owner = dynamic_cast<THWSignal*>(signal);
    if (!owner)
        return list.Count();
    // ListQueriedChannels takes a sequence of signals, so the single one is wrapped in an array.
    // ListPartChannels calls the same function with all signals of a part.
    THWSignal* const signals[] = {owner};
    if (!query) {
        (void)ListQueriedChannels(signals, nullptr, list);
        return list.Count();
    }
    // One signal alone: its direction and type are the caller's choice, not the query's.
    THWQChannels channelsOnly = *query;
    // The changes are made on a copy, which leaves the caller's query intact for further calls.
    // Its other conditions still apply to the channels.
    channelsOnly.Direction = 0;
    channelsOnly.RefusedDirections = 0;
    channelsOnly.RefusedSignalTypes.reset();
    channelsOnly.AcceptedSignalTypes.reset();
    (void)ListQueriedChannels(signals, &channelsOnly, list);
    return list.Count();
}

std::uint32_t THWInfoDBImpl::GetChannelVector(IHWSignal* signal, THWDBObjectVector*& channels)
{
    auto* owner = dynamic_cast<THWSignal*>(signal);
    // The caller receives the signal's own vector, not a copy, so changes made through it change
    // the signal. Null tells that there is no such signal; the return value is 0 either way.
    channels = owner ? &owner->GetChannels() : nullptr;
    return 0;
}

std::uint32_t THWInfoDBImpl::ListPartChannels(IHWPartInfo* part,
                                              std::uint32_t mask,
                                              Bo_ns::TObjectsList& list,
                                              const THWQChannels* query)
{
    THWPartInfo* definition = PartOf(part);
    if (!definition)
        return list.Count();
    // Signals go into a separate list because the caller's is meant for channels. The query is
    // then passed on whole, so here its direction and signal type conditions count, which
    // ListSignalChannels clears.
    Bo_ns::TObjectsList entries;
    (void)definition->GetUniqueElemsList(THWFctBlock::SignalKind, mask, &entries);
    std::vector<THWSignal*> signals;
    for (const Bo_ns::TListObject& entry : entries)
        if (auto* signal = dynamic_cast<THWSignal*>(entry.GetObject<Bo_ns::IHWInfo>()))
            signals.push_back(signal);
    (void)ListQueriedChannels(signals, query, list);
    return list.Count();
}

Bo_ns::IHWInfo* THWInfoDBImpl::GetPartView(IHWPartInfo* part, std::uint32_t id)
{
    THWPartInfo* definition = PartOf(part);
    return definition ? ElementByID(definition->GetViews(), id) : nullptr;
}

std::uint32_t THWInfoDBImpl::ListPartViews(IHWPartInfo* part, Bo_ns::TObjectsList& list)
{
    if (THWPartInfo* definition = PartOf(part))
        AppendElements(definition->GetViews(), list);
    return list.Count();
}

// Chooses the paint commands of a view that suit the use of its ports. A first pass adds the
// candidates, a second removes generic drawings that a drawing for the port's type replaces. Two
// passes are needed because the generic command may come before the typed one.
std::uint32_t THWInfoDBImpl::ListViewPaintCommands(IHWPartView* view,
                                                   Bo_ns::TObjectsList& list,
                                                   IHWPortFilter* filter)
{
    auto* partView = dynamic_cast<THWPartView*>(view);
    IHWInfoRoot* dataSet = GetActiveDataSet();
    Bo_ns::IBOBaseVector* pool = dataSet ? dataSet->GetPaintCmds() : nullptr;
    if (!partView || !pool)
        return list.Count();
    // Entries before this position belong to the caller and must survive the second pass, even if
    // their data value happens to be 1.
    const std::uint32_t first = list.Count();
    std::set<std::uint32_t> typedPorts;
    Bo_ns::TBVVector<std::uint32_t>& hashes = partView->GetCmdList();
    for (std::uint32_t i = 0; i < hashes.Size(); ++i) {
        // The view holds only the IDs of its commands; the commands themselves are in the data
        // set's pool. An ID the pool doesn't know is skipped.
        auto* command = dynamic_cast<THWPaintCmd*>(pool->GetByID(hashes.GetUInt(i)));
        if (!command)
            continue;
        const std::uint32_t port = command->GetPortWord();
        const Platform::UString type = command->GetPropertyText(u"PortType", nullptr, u"");
        // Commands without a port are always drawn. Without a filter the ports' types are unknown,
        // so of the commands with a port only the generic ones are listed.
        bool listed = port == 0 || (!filter && type.empty());
        if (!listed && filter) {
            const Platform::UString text = filter->GetPortText(port);
            if (!type.empty()) {
                // Suppose port 3 has the text A and three commands: a generic one, one for A and
                // one for B. The first two are listed and port 3 is noted, B is left out, and the
                // second pass removes the generic one.
                listed = text == type;
                if (listed)
                    typedPorts.insert(port);
            } else {
                listed = text != PortNotInUseText;
            }
        }
        // The data value marks a generic command with 1 and a typed one with 0, which is how the
        // second pass tells them apart.
        if (listed)
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(command),
                                        static_cast<std::int32_t>(command->GetID()),
                                        command->GetName(), type.empty() ? 1 : 0));
    }
    // The drawing of a port's own type replaces the generic drawing of that port.
    std::uint32_t index = 0;
    RemoveIf(list, [&index, first, &typedPorts](const Bo_ns::TListObject& entry) {
        // RemoveIf tests each entry once and in order, so the counter gives the position before
        // any removal. It must advance on every call, hence the increment in the first operand,
        // which is always evaluated.
        if (index++ < first || entry.GetData() != 1)
            return false;
        auto* command = dynamic_cast<THWPaintCmd*>(entry.GetObject<Bo_ns::IHWInfo>());
        // Port 0 never enters typedPorts, as its commands are listed before the filter is asked,
        // so generic drawings without a port stay.
        return command && typedPorts.contains(command->GetPortWord());
    });
    return list.Count();
}

std::uint32_t
THWInfoDBImpl::ListSubParts(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list)
{
    return ReplaceByElements(part, THWFctBlock::SubPartKind, mask, list);
}

std::uint32_t
THWInfoDBImpl::ListComponents(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list)
{
    return ReplaceByElements(part, THWFctBlock::ComponentKind, mask, list);
}

std::uint32_t
THWInfoDBImpl::ListRelatedParts(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list)
{
    return ReplaceByElements(part, THWFctBlock::RelatedPartKind, mask, list);
}

IHWPartCombi* THWInfoDBImpl::GetSubPart(IHWPartInfo* part, std::uint32_t id, std::uint32_t mask)
{
    return dynamic_cast<THWPartCombi*>(UniqueElement(part, THWFctBlock::SubPartKind, mask, id));
}

IHWPartCombi*
THWInfoDBImpl::GetSubPartByPort(IHWPartInfo* part, std::uint32_t port, std::uint32_t mask)
{
    THWPartInfo* definition = PartOf(part);
    if (!definition)
        return nullptr;
    Bo_ns::TObjectsList subParts;
    (void)definition->GetUniqueElemsList(THWFctBlock::SubPartKind, mask, &subParts);
    for (const Bo_ns::TListObject& entry : subParts) {
        auto* combi = dynamic_cast<THWPartCombi*>(entry.GetObject<Bo_ns::IHWInfo>());
        // The first sub-part in list order wins if several have the same Port2ID.
        if (combi && FixedUInt(*combi, u"Port2ID") == port)
            return combi;
    }
    return nullptr;
}

IHWKey* THWInfoDBImpl::GetKey(IHWPartInfo* part, std::uint32_t number, std::uint32_t mask)
{
    THWPartInfo* definition = PartOf(part);
    // The strip count is the divisor below, so a part without strips has to leave here.
    if (!definition || definition->GetStripCount() == 0)
        return nullptr;
    const std::uint32_t perUnit = definition->GetMetaKeyCount() / definition->GetStripCount();
    if (perUnit == 0)
        return nullptr;
    // Key numbers start at 1 and run on over the units, while the lookup wants a 0-based index
    // within one unit. With 32 keys on 2 strips there are 16 per unit, and number 18 gives 17 % 16
    // = 1, the second key.
    const std::uint32_t index = (number - 1) % perUnit;
    return dynamic_cast<THWKeyInfo*>(
        ElementAcrossSubParts(GetActiveDataSet(), definition, THWFctBlock::KeyKind, index, mask));
}

std::uint32_t
THWInfoDBImpl::ListKeys(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list)
{
    return ReplaceByElements(part, THWFctBlock::KeyKind, mask, list);
}

// The index counts displays from 0 across the sub-parts; it is not an ID, unlike the argument of
// GetSignal or GetLogic.
IHWDisplay* THWInfoDBImpl::GetDisplay(IHWPartInfo* part, std::uint32_t index, std::uint32_t mask)
{
    return dynamic_cast<THWDisplay*>(
        ElementAcrossSubParts(GetActiveDataSet(), part, THWFctBlock::DisplayKind, index, mask));
}

std::uint32_t
THWInfoDBImpl::ListDisplays(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list)
{
    return ReplaceByElements(part, THWFctBlock::DisplayKind, mask, list);
}

IHWEncoder* THWInfoDBImpl::GetEncoder(IHWPartInfo* part, std::uint32_t index, std::uint32_t mask)
{
    return dynamic_cast<THWEncoder*>(
        ElementAcrossSubParts(GetActiveDataSet(), part, THWFctBlock::EncoderKind, index, mask));
}

std::uint32_t
THWInfoDBImpl::ListEncoders(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list)
{
    return ReplaceByElements(part, THWFctBlock::EncoderKind, mask, list);
}

std::uint32_t THWInfoDBImpl::ListDisplayLines(IHWDisplay* display, Bo_ns::TObjectsList& list)
{
    if (auto* owner = dynamic_cast<THWDisplay*>(display))
        AppendElements(owner->GetLineInfos(), list);
    return list.Count();
}

IHWDisplayLine*
THWInfoDBImpl::GetDisplayLine(IHWPartInfo* part, std::uint32_t display, std::uint32_t lineID)
{
    // The display is given by its index as in GetDisplay, but the line by its ID.
    auto* owner = dynamic_cast<THWDisplay*>(GetDisplay(part, display, AllFctBlocks));
    return owner ? dynamic_cast<THWDisplayLine*>(owner->GetLineInfos().GetByID(lineID)) : nullptr;
}

IHWRouting* THWInfoDBImpl::GetRouting(IHWPartInfo* part, std::uint32_t id, std::uint32_t mask)
{
    return dynamic_cast<THWRouting*>(UniqueElement(part, THWFctBlock::RoutingKind, mask, id));
}

std::uint32_t THWInfoDBImpl::ListDefines(Platform::UStringView name, Bo_ns::TObjectsList& list)
{
    // Cleared before the data set is looked up, so the list is empty when there is none.
    list.Clear();
    auto* dataSet = dynamic_cast<THWInfoRoot*>(GetActiveDataSet());
    if (!dataSet)
        return 0;
    THWDefines& defines = dataSet->GetConsts();
    // A new project asks for a few hundred lists, each a walk of every define of a data set
    // that may hold a hundred thousand: one lock and one upper-casing per walk, not per define.
    const Platform::UString upper = Platform::UpperCase(name);
    const Qxmutil_ns::TBAutoLock lock(&defines, false, QXM_LOCATION);
    for (auto at = defines.Begin(); at != defines.End(); ++at) {
        auto* define = Bo_ns::CachedCast<THWDefine>(*at);
        // IsInUpperNamespace is given the text upper-cased once above. The entry's ID holds the
        // define's value, not an object ID, so several entries may share it.
        if (define && define->IsInUpperNamespace(upper))
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(define),
                                        static_cast<std::int32_t>(define->GetValue()),
                                        define->GetValName(), 0));
    }
    return list.Count();
}

}  // namespace Hwinfo_ns
