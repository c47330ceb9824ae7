/*
 * Keeps an editor's options as properties of one group and fills them from an options text.
 * InitControlOptions drives the rest: it drops the group, lets the declare functions build it
 * again with their defaults, then parses the text and evaluates it on the set. The order matters,
 * since the text can only assign what is declared by then and must come after the defaults to
 * override them. Editors read the outcome through the Read methods, which answer a fallback for an
 * undeclared name.
 */
#include "ControlOptions.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Expressions/ExpressionBase.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Expressions/ParserMsgs.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qxm_ctrls {

using namespace Bo_ns;
using Platform::UString;
using Platform::UStringView;

namespace {

ttyp& OptionValueType(TOptionType type)
{
    switch (type) {
    case TOptionType::otByteFlag:
        return ttypUInt8();
    case TOptionType::otTruth:
        return ttypBool();
    case TOptionType::otUnsigned:
        return ttypUInt32();
    case TOptionType::otSigned:
        return ttypInt32();
    case TOptionType::otText:
        break;
    }
    // Text leaves the switch to end here; the 127 of this type is the limit MaxOptionTextLength
    // states.
    return ttypString127();
}

/// The first parse error of the tree, 0 for none. The parser reports errors and builds on,
/// so an error deep inside an operand shows only in the status of its own sequence.
std::int8_t FirstParseError(const Qxmparser::IQXMParserBase* node)
{
    // Searches depth first, a node's own status before its children's, and stops at the first
    // status other than 0. A node that is no TExpressionBase has no status to read, but its
    // children are still searched.
    if (!node)
        return 0;
    if (const auto* base = dynamic_cast<const Qxmparser::TExpressionBase*>(node);
        base && base->GetStatus() != 0)
        return base->GetStatus();
    const std::int32_t count = node->CountChildren(0xFFFFFFFF);
    for (std::int32_t i = 0; i < count; ++i) {
        if (const std::int8_t error = FirstParseError(node->GetChild(i, 0xFFFFFFFF)))
            return error;
    }
    return 0;
}

}  // namespace

TControlOptions::TControlOptions()
    : TQXMPropertyManager(nullptr)
    , IQXMClass(&EmptyClassID)
{}

TControlOptions::~TControlOptions() = default;

bool TControlOptions::DeclareOption(UStringView name, TOptionType type)
{
    // A second declaration is refused and leaves the first one's type and value alone.
    if (name.empty() || HasOption(name))
        return false;
    // RemoveOptions deletes the group, so the first option declared after it has to set the number
    // again before a property is added.
    if (GetGroupIndex(CtrlOptionsGroup) != CtrlOptionsGroupIndex)
        (void)SetGroupIndex(CtrlOptionsGroup, CtrlOptionsGroupIndex);
    if (type != TOptionType::otText) {
        TQXMPropertyInfoTypesEx info(name, &OptionValueType(type), &tstorProperty(),
                                     &taccReadWrite(), &tpresDefault());
        return AddProperty(info, CtrlOptionsGroup) != nullptr;
    }
    // A text is a value object of the property's own: its type is copied, not shared.
    TQXMPropertyInfoTypesEx info(name, OptionValueType(type), tstorProperty(), taccReadWrite(),
                                 tpresDefault());
    return AddProperty(info, CtrlOptionsGroup) != nullptr;
}

std::int32_t TControlOptions::DeclareOptions(std::span<const TOptionDecl> table)
{
    std::int32_t declared = 0;
    // A refused row does not stop the table: five rows with one name already declared give 4.
    for (const TOptionDecl& row : table) {
        if (DeclareOption(row.Name, row.Type))
            ++declared;
    }
    return declared;
}

void TControlOptions::RemoveOptions()
{
    (void)DeleteGroup(CtrlOptionsGroup);
}

bool TControlOptions::HasOption(UStringView name)
{
    return HasProperty(name, false);
}

std::int32_t TControlOptions::CountOptions()
{
    return CountProperties(UStringView());
}

std::uint8_t TControlOptions::ReadByte(UStringView name, std::uint8_t fallback)
{
    // The fallback stands for "not declared", not for "not assigned": with fallback 5, a declared
    // option nobody assigned still reads 0. The other number and truth reads work the same way.
    return HasOption(name) ? GetPropValue<unsigned char>(name, false) : fallback;
}

bool TControlOptions::ReadTruth(UStringView name, bool fallback)
{
    return HasOption(name) ? GetPropValue<bool>(name, false) : fallback;
}

std::uint32_t TControlOptions::ReadUnsigned(UStringView name, std::uint32_t fallback)
{
    return HasOption(name) ? GetPropValue<unsigned int>(name, false) : fallback;
}

std::int32_t TControlOptions::ReadSigned(UStringView name, std::int32_t fallback)
{
    return HasOption(name) ? GetPropValue<int>(name, false) : fallback;
}

UString TControlOptions::ReadText(UStringView name, UStringView fallback)
{
    // There is no HasOption check here; the fallback is handed on to GetPropertyText.
    return GetPropertyText(name, nullptr, fallback);
}

void DeclareBaseOptions(TControlOptions& options)
{
    // The defaults set below the table are needed because a new option starts at 0, which is not
    // the "not set" value of PickProperty and LabelSize. A text evaluated later replaces them.
    static constexpr TOptionDecl base[] = {
        {u"ForceVisible", TOptionType::otByteFlag}, {u"MSGID", TOptionType::otUnsigned},
        {u"PickProperty", TOptionType::otUnsigned}, {u"LabelSize", TOptionType::otSigned},
        {u"UseLabelData", TOptionType::otText},
    };
    (void)options.DeclareOptions(base);
    (void)options.SetPropValue(u"PickProperty", 0xFFFFFFFFu);
    (void)options.SetPropValue(u"LabelSize", -1);
}

void InitControlOptions(TControlOptions& options,
                        const std::vector<TDeclareOptions>& declare,
                        UStringView optionsText,
                        std::uint32_t uniqueID,
                        const TApplyOptions& apply)
{
    // Starting from no group keeps values of the previous definition from showing through in the
    // new one.
    options.RemoveOptions();
    for (const TDeclareOptions& step : declare) {
        if (step)
            step(options);
    }
    // Without a text the declared defaults stand and apply is not called.
    if (optionsText.empty())
        return;
    Qxmparser::TQXMParser parser(optionsText, 0);
    if (const std::int8_t error =
            FirstParseError(static_cast<const Qxmparser::IQXMParserBase*>(&parser))) {
        // Half an expression could assign options it never meant to: nothing is assigned.
        Qxminfo_ns::LogMessage(LogOptionsParseError,
                               u"Options of definition %u do not parse (error %d, 0x%08X): %s",
                               uniqueID, static_cast<int>(error),
                               Qxmparser::TParserMsgs::MessageOfKind(error), optionsText);
        return;
    }
    // The result is not used: the evaluation matters for what it assigns on the set.
    TQXMPropertyData result;
    (void)parser.Evaluate(result, static_cast<IQXMClass*>(&options), UStringView(), 0);
    // The names come from the parsed tree, not from the values, so an undeclared name can be
    // listed too.
    TObjectsList assigned;
    (void)parser.GetReferences(&assigned, Qxmparser::KindBit(Qxmparser::TNodeKind::Identifier));
    if (apply)
        apply(assigned);
}

bool IsOptionAssigned(const TObjectsList& assigned, UStringView name)
{
    // The value alone cannot tell this: a text that sets LabelSize to -1 leaves the default value,
    // but its name is in the list.
    return assigned.ContainsCaption(name);
}

}  // namespace Qxm_ctrls
