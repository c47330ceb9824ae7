#include "WizardFilters.h"

#include "ObjectFilterTests.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Text/Format.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVData/Wizard/WizardData.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t NoItemStatus = 0x7FFFFFFF;
constexpr std::uint32_t NoPart = 0;

const TObjectsList& EmptyPartList()
{
    static const TObjectsList empty(u"OL_PROVFLTR_EMPTY", nullptr);
    return empty;
}

/// The wizard mode of the context: its "WizMode" in 8 bits; 0 for no wizard data.
std::uint32_t WizardModeOf(const IQXMClass* context)
{
    if (!ContextAs<IWizardData>(context))
        return 0;
    return PropertyValue(ContextAs<IQVObject>(context), u"WizMode") & 0xFF;
}

/// Whether the program settings offer the part: parts without item status always, the others
/// while the bit of their status is set or the settings are not available.
bool IsOfferedPart(std::uint32_t partType)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    auto* part =
        database ? dynamic_cast<Hwinfo_ns::THWPartInfo*>(database->GetPart(partType)) : nullptr;
    if (!part)
        return true;
    IQxmQV5App* app = GetQV5App();
    IQVConfig* settings = app ? app->GetConfig() : nullptr;
    const std::optional<std::uint32_t> itemFilter =
        settings ? settings->GetItemFilter() : std::nullopt;
    if (!itemFilter)
        return true;
    const auto status = static_cast<std::uint32_t>(part->GetConstValue(u"RESOURCE.ITEMSTATUS"));
    return status == NoItemStatus || (*itemFilter & (1u << (status % 32))) != 0;
}

std::vector<Platform::UString> SplitListNames(Platform::UStringView text)
{
    std::vector<Platform::UString> names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(u';', start);
        names.emplace_back(
            text.substr(start, end == Platform::UStringView::npos ? end : end - start));
        if (end == Platform::UStringView::npos)
            return names;
        start = end + 1;
    }
}

}  // namespace

bool TWizardProxyObjFilter::Accept(const IQXMClass* context,
                                   const IItemIDProvider* /*candidate*/,
                                   const TObjectIDSchema& /*schema*/) const
{
    return ContextAs<IWizardData>(context) != nullptr;
}

TWizardModePartsFilter::TWizardModePartsFilter(Platform::UStringView listNames)
    : FNames(SplitListNames(listNames))
    , FLoaded(FNames.size(), 0)
{
    FLists.reserve(FNames.size());
    for (const Platform::UString& name : FNames)
        FLists.emplace_back(name, nullptr);
}

const TObjectsList& TWizardModePartsFilter::GetPartList(std::uint32_t mode) const
{
    if (mode == 0 || mode > FNames.size() || FNames[mode - 1].empty())
        return EmptyPartList();
    const std::size_t entry = mode - 1;
    if (!FLoaded[entry]) {
        QXM_ASSERT_MAIN_THREAD();
        FLoaded[entry] = LoadHWList(FNames[entry], FLists[entry]);
    }
    return FLists[entry];
}

void TWizardModePartsFilter::Clear() const
{
    for (std::size_t entry = 0; entry < FLists.size(); ++entry) {
        FLists[entry].Clear();
        FLoaded[entry] = 0;
    }
}

bool TWizardModePartsFilter::Accept(const IQXMClass* context,
                                    const IItemIDProvider* candidate,
                                    const TObjectIDSchema& schema) const
{
    if (!candidate || !TWizardProxyObjFilter::Accept(context, candidate, schema))
        return false;
    const std::uint32_t mode = WizardModeOf(context);
    if (mode == 0 || GetModeCount() < mode)
        return false;
    const std::uint32_t partType = candidate->GetIDValue();
    if (!GetPartList(mode).ContainsId(static_cast<std::int32_t>(partType)))
        return false;
    return IsOfferedPart(partType) || ContextAs<IWizardData>(context)->IsWizardPartType(partType);
}

bool TWizardMultiIOModFilter::Accept(const IQXMClass* context,
                                     const IItemIDProvider* candidate,
                                     const TObjectIDSchema& schema) const
{
    if (!TWizardModePartsFilter::Accept(context, candidate, schema))
        return false;
    auto* wizard = ContextAs<IWizardData>(context);
    if (!wizard || candidate->GetIDValue() != NoPart)
        return true;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    const TResourceValue modules =
        database ? database->GetConstByName(
            Platform::Format(u"WIZARDTYPE.WizMode%d_ModIO_MAXNUMBER", WizardModeOf(context)))
                 : TResourceValue{};
    if (!IsDefinedResourceValue(modules) || modules.Value <= static_cast<std::int32_t>(FModule))
        return true;
    std::uint32_t part = NoPart;
    if (!wizard->GetMultiIOModulePart(FModule, part) || part == NoPart)
        return true;
    std::uint32_t nextPart = NoPart;
    return !wizard->GetMultiIOModulePart(FModule + 1, nextPart) || nextPart == NoPart;
}

bool TWizardFaderNumberFilter::Accept(const IQXMClass* /*context*/,
                                      const IItemIDProvider* candidate,
                                      const TObjectIDSchema& /*schema*/) const
{
    return candidate && candidate->GetIDValue() > 0;
}

}  // namespace Qvd_ns
