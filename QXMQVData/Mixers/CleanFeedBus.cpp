/*
 * Implements a sum bus with its own logic addresses and one potentiometer address. One base
 * provider holds a range of logic addresses, and four views on its address word stand for prep,
 * talk, off and output select. The constructor builds the providers and then publishes them as
 * properties, which the block IO uses by name to stream some of the values. SetDefaults and Reset
 * extend the base class by creating and deleting the encoder, and the two getters lend out
 * providers that the bus goes on owning.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Logic/OFProperties.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <optional>

namespace Qvd_ns {

using namespace Bo_ns;

// The order matters: the base provider comes first because the views take a reference to its word,
// and the properties come last because they take raw pointers to the finished providers.
TCleanFeedBus::TCleanFeedBus(IBlockObject* owner, std::uint32_t id)
    : TSumBus(owner, id)
{
    // Reserves LogicCount addresses as one range. It carries the same kind as the prep view at
    // offset 0, so the kind alone doesn't tell the two apart.
    FBaseLogicProvider =
        std::make_unique<TLogicProviderID>(this, KindPrep, LogicCount, true, nullptr);
    // Must stay a reference: the views share this word, so a new first address, for instance one
    // read from a file, reaches them all. With a first address of 100, offset 2 puts the off view
    // at 102.
    std::uint16_t& word = FBaseLogicProvider->GetAddrRef();
    FPrepProvider = std::make_unique<TLogicProviderID>(this, KindPrep, word, 0);
    FTalkProvider = std::make_unique<TLogicProviderID>(this, KindTalk, word, 1);
    FOffProvider = std::make_unique<TLogicProviderID>(this, KindOff, word, 2);
    FOutputSelProvider = std::make_unique<TLogicProviderID>(this, KindOutputSelect, word, 3);
    FPotProvider = std::make_unique<TPotProviderID>(this, KindPot, 1, true, nullptr);
    SetClassID(&ClassID_TCleanFeedBus, TQXMVarParam());
    SetElemName(u"CFBUS");
    AddProviderProperties();
}

TCleanFeedBus::~TCleanFeedBus()
{
    // The views read the base's address word: they go before it.
    FPotProvider.reset();
    FOutputSelProvider.reset();
    FOffProvider.reset();
    FTalkProvider.reset();
    FPrepProvider.reset();
    FBaseLogicProvider.reset();
}

// Factory for the class system: the new bus starts with id 0, and the class info argument is left
// untouched.
std::unique_ptr<IQXMClass> TCleanFeedBus::Create(IBlockObject* parent,
                                                 TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TCleanFeedBus>(parent, 0);
}

// Adds one property per provider under the fixed group name. DoIOValues looks up some of these
// names, so renaming one here means changing it there too.
void TCleanFeedBus::AddProviderProperties()
{
    const ttyp_u logicProviderType(&ClassID_TLogicProviderID, TQXMVarParam());
    const ttyp_u potProviderType(&ClassID_TPotProviderID, TQXMVarParam());
    const tacc access(takDirect, takNone);
    struct TRow
    {
        const char16_t* Name;
        // A reference, so the type descriptors above must outlive the rows; both are locals of
        // this function and do.
        const ttyp& Type;
        IQXMClass* Provider;
    };
    const TRow rows[] = {
        {u"CFBaseLogicProviderID", logicProviderType, FBaseLogicProvider.get()},
        {u"CFPrepProviderID", logicProviderType, FPrepProvider.get()},
        {u"CFTalkProviderID", logicProviderType, FTalkProvider.get()},
        {u"CFOffProviderID", logicProviderType, FOffProvider.get()},
        {u"CFOutputSelProviderID", logicProviderType, FOutputSelProvider.get()},
        {u"CFPotProviderID", potProviderType, FPotProvider.get()},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, tstor(row.Provider), access,
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

// Streams the values first and the provider list second. The inner braces end the values scope
// before the list is reached, so the list lies beside the values block and not inside it.
void TCleanFeedBus::DoIOObject(TBlockFilter*& filter)
{
    {
        // Older data holds the values directly in the bus's block. An undo record or a copy
        // has no file version and holds current data: read as older data, it lost the values.
        std::optional<TBlockIOScope> values;
        // Without a values block the optional stays empty, and the same DoIOValues call works
        // directly on the bus's own block.
        if (HasValuesBlock(*filter, ValuesBlockVersion))
            values.emplace(*this, filter, ValuesElemName, 1, 0);
        DoIOValues(*filter);
    }
    // With FlagValuesOnly set the provider list is left out and only the values are streamed.
    if ((filter->GetFlags() & FlagValuesOnly) == 0) {
        IBlockObject* providers = &GetProviderList();
        (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
    }
}

// Serves both layouts, since DoIOObject has already chosen the surrounding block. Results of the
// direct DoIO calls are dropped, so a value that fails doesn't stop those after it.
void TCleanFeedBus::DoIOValues(TBlockFilter& io)
{
    {
        DoIOProperty(io, u"MixerID");
        // The cast gives null when the label value can't be streamed as a block value; ObjectLabel
        // is then skipped.
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)io.DoIO(u"ObjectLabel", *label, nullptr);
        // A range is an object value, which the property IO does not stream: its first
        // address is the value.
        (void)io.DoIO(u"CFBaseLogicProviderID", FBaseLogicProvider->AsHexNum(), nullptr);
        (void)io.DoIO(u"Options", OptionsByte());
        // These names are looked up as properties and must match the registered spelling exactly.
        // The pot provider can go this way, unlike the logic range above.
        for (const char16_t* name :
             {u"Threshold", u"Release", u"CFSource", u"SelectorList", u"Talk1", u"Talk2",
              u"CFPotProviderID", u"BusFormat", u"SignalType", u"Master_Pot"})
            DoIOProperty(io, name);
    }
}

void TCleanFeedBus::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    // The type is set before its text is refreshed, so that the text is built from the new type.
    SetCleanFeedType();
    RefreshTypeText();
}

void TCleanFeedBus::SetDefaults()
{
    // The base class goes first, so its defaults can't overwrite the clean feed type set next.
    TSumBus::SetDefaults();
    SetCleanFeedType();
    (void)FPotProvider->GetOrCreateEncoder(GetInfoText(), false);
}

// Deletes the encoder while the pot provider is still registered, then takes the four views and
// the pot provider out of their id lists, and leaves the base class's reset for last. The
// providers themselves stay alive, so the pointers held by the properties remain valid.
void TCleanFeedBus::Reset()
{
    (void)FPotProvider->DeleteEncoder();
    for (TLogicProviderID* view :
         {FPrepProvider.get(), FTalkProvider.get(), FOffProvider.get(), FOutputSelProvider.get()})
        view->RemoveFromLogicIDs();
    (void)FPotProvider->RemoveFromPotIDs();
    TSumBus::Reset();
}

// The indices 0 to 3 match the view offsets given in the constructor and must be kept in step with
// them.
ILogicProviderID* TCleanFeedBus::GetLogicProvider(std::int32_t index, bool ownersOnly)
{
    // The views own no addresses, so a caller interested in owners gets the base range whatever
    // the index. The result never becomes null in this mode, so a loop that counts up until null
    // would not end.
    if (ownersOnly)
        return FBaseLogicProvider.get();
    switch (index) {
    case 0:
        return FPrepProvider.get();
    case 1:
        return FTalkProvider.get();
    case 2:
        return FOffProvider.get();
    case 3:
        return FOutputSelProvider.get();
    // Any other index, such as 4 or -1, gives null, which marks the end for a caller that walks
    // the views.
    default:
        return nullptr;
    }
}

// There is a single pot provider, so both arguments are ignored and every index yields the same
// object; callers must not count pots by calling this until it returns null.
IPotProviderID* TCleanFeedBus::GetPotProvider(std::uint32_t /*index*/, std::int32_t /*selector*/)
{
    return FPotProvider.get();
}

}  // namespace Qvd_ns
