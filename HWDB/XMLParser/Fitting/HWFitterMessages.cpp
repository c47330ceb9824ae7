// The texts of the fit results, in the database's language and with the units and number
// formats the database gives each resource.

#include <HWDB/XMLParser/Fitting/HWFitPart.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/Text/Format.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Hwinfo_ns {

namespace {

constexpr char16_t NoDatabaseText[] = u"Error in database. Please restart application!";
constexpr char16_t CodeFormat[] = u"%s%04X ";
constexpr char16_t UnknownText[] = u"(unknown)";
constexpr char16_t OkText[] = u"OK";
constexpr char16_t ModuleFormat[] = u"Module %s : %s";
constexpr char16_t ModulePrefixFormat[] = u"Module %s : ";
constexpr char16_t ShortageFormat[] = u"Module %s : shortage in %s (%d %s)";
constexpr char16_t ConnectionFormat[] = u"Connection %s.%s <-> %s.%s does not provide enough %s";
constexpr char16_t OtherFormat[] = u"Reference %d Resource %s Value %d (Text: %s)";

const char16_t* CodeLetter(std::int32_t kind)
{
    if (kind == TIOUnitFitResult::OkKind)
        return u"";
    return kind < TIOUnitFitResult::ErrorKind ? u"W" : u"E";
}

// A factor that is no number divides by 1.
float ReadFactor(Platform::UStringView text)
{
    std::string narrow;
    for (const char16_t c : text) {
        if (c > 0x7F)
            return 1.0F;
        if (c > 0x20)
            narrow.push_back(static_cast<char>(c));
    }
    double value = 0.0;
    const char* end = narrow.data() + narrow.size();
    const auto [stop, error] = std::from_chars(narrow.data(), end, value);
    if (narrow.empty() || error != std::errc() || stop != end)
        return 1.0F;
    return static_cast<float>(value);
}

}  // namespace

Platform::UString THWFitter::PartText(std::uint32_t partID) const
{
    THWFitPart* part = PartByID(static_cast<std::int32_t>(partID));
    return part ? part->GetName() : Platform::UString(UnknownText);
}

Platform::UString THWFitter::InterfaceText(std::uint32_t reference) const
{
    THWFitPart* part = PartByID(static_cast<std::int32_t>(reference >> 16));
    Bo_ns::IHWConfigPart* config = part ? part->GetConfigPart() : nullptr;
    if (!config)
        return UnknownText;
    return config->GetInterfaceText(static_cast<std::int32_t>(reference & 0xFFFFu));
}

Platform::UString THWFitter::CreateMessages(const TIOUnitFitResult& result, bool withCode)
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database)
        return NoDatabaseText;
    Platform::UString text =
        withCode ? Platform::Format(CodeFormat, CodeLetter(result.Kind), result.Kind) : u"";
    const auto resourceName = [&]() { return database->GetStringByID(result.Resource); };
    // The language answers a name it has no text for with the name itself: that attribute
    // is not given.
    const auto attribute = [&](const char16_t* suffix) {
        const Platform::UString name = resourceName() + suffix;
        Platform::UString translated = database->Translate(name);
        return translated == name ? Platform::UString() : translated;
    };
    switch (result.Kind) {
    case TIOUnitFitResult::OkKind:
        return OkText;
    case TIOUnitFitResult::InfoKind:
        return text + result.Text;
    case TIOUnitFitResult::ErrorKind:
    case TIOUnitFitResult::UnevaluableRuleKind:
        return text + Platform::Format(ModuleFormat, PartText(result.FirstReference), result.Text);
    case TIOUnitFitResult::ShortageKind: {
        const Platform::UString format = attribute(u"_FORMAT");
        if (format.empty())
            return text
                   + Platform::Format(ShortageFormat, PartText(result.FirstReference),
                                      attribute(u"_NAME"), std::abs(result.Value),
                                      attribute(u"_UNITS"));
        const float factor = ReadFactor(attribute(u"_FORMAT_FACTOR"));
        // The database's format gets the one amount; a conversion beyond it shows "<?>".
        const double amount = std::fabs(static_cast<double>(result.Value) / factor);
        return text + Platform::Format(ModulePrefixFormat, PartText(result.FirstReference))
               + Platform::Format(format, amount);
    }
    case TIOUnitFitResult::ViolatedRuleKind:
        return text
               + Platform::Format(ModuleFormat, PartText(result.FirstReference), resourceName());
    case TIOUnitFitResult::TooSmallKind:
        return text
               + Platform::Format(ConnectionFormat, PartText(result.FirstReference >> 16),
                                  InterfaceText(result.FirstReference),
                                  PartText(result.SecondReference >> 16),
                                  InterfaceText(result.SecondReference), attribute(u"_NAME"));
    default:
        return Platform::Format(OtherFormat, static_cast<std::int32_t>(result.FirstReference),
                                resourceName(), result.Value, result.Text);
    }
}

}  // namespace Hwinfo_ns
