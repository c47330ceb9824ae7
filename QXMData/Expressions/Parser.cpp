#include "Parser.h"

#include "Expression.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>

#include <algorithm>

namespace Qxmparser {

using Bo_ns::IQXMClass;
using Bo_ns::TQXMPropertyData;
using Platform::UString;
using Platform::UStringView;

TQXMParser::TQXMParser(const char16_t* text, std::int32_t depth)
    : FDepth(depth)
    , FMemory(FFirstBlock, sizeof(FFirstBlock))
{
    Parse(text);
}

TQXMParser::TQXMParser(UStringView text, std::int32_t depth)
    : FDepth(depth)
    , FMemory(FFirstBlock, sizeof(FFirstBlock))
{
    Parse(text);
}

TQXMParser::~TQXMParser()
{
    Clear();
}

void TQXMParser::Clear()
{
    FTree = nullptr;
    FMemory.Release();
}

bool TQXMParser::Parse(const char16_t* text)
{
    if (!text) {
        Clear();
        return false;
    }
    return Parse(UStringView(text));
}

bool TQXMParser::Parse(UStringView text)
{
    Clear();
    FTree = NewNode<TExpression>(FMemory, this, TNodeKind::Operand, text, FMemory);
    return true;
}

std::int32_t TQXMParser::Evaluate(TQXMPropertyData& result,
                                  IQXMClass* object,
                                  UStringView objectText,
                                  std::uint32_t flags) const
{
    if (!FTree)
        return rcNoTree;
    return FTree->Evaluate(result, object, objectText, flags);
}

std::int32_t TQXMParser::ParseAndEvaluate(const char16_t* text, IQXMClass* object)
{
    Parse(text);
    TQXMPropertyData value;
    return Evaluate(value, object, UStringView(), 0);
}

std::int32_t
TQXMParser::EvaluateInt(IQXMClass* object, UStringView objectText, std::uint32_t flags) const
{
    TQXMPropertyData value;
    if (Evaluate(value, object, objectText, flags) != rcSuccess)
        return NoValue;
    switch (value.GetVarType()) {
    case Platform::VT_I2:
    case Platform::VT_I4:
    case Platform::VT_I1:
    case Platform::VT_UI1:
    case Platform::VT_UI2:
    case Platform::VT_UI4:
        return value.AsInt();
    default:
        return NoValue;
    }
}

std::int32_t TQXMParser::Print(UString& output,
                               IQXMClass* object,
                               UStringView objectText,
                               std::uint32_t flags) const
{
    if (!FTree) {
        output += u"<empty>";
        return 7;
    }
    return FTree->Print(output, object, objectText, flags);
}

std::int32_t TQXMParser::PrintTo(char16_t* output,
                                 std::size_t capacity,
                                 IQXMClass* object,
                                 UStringView objectText,
                                 std::uint32_t flags) const
{
    if (!output || capacity == 0)
        return 0;
    UString printed;
    Print(printed, object, objectText, flags);
    const std::size_t kept = std::min(printed.size(), capacity - 1);
    std::copy_n(printed.data(), kept, output);
    output[kept] = u'\0';
    return static_cast<std::int32_t>(kept);
}

const char16_t* TQXMParser::ToText(IQXMClass* object, UStringView objectText, std::uint32_t flags)
{
    if (!FTextBuffer)
        FTextBuffer = std::make_unique<char16_t[]>(TextBufferSize);
    std::fill_n(FTextBuffer.get(), TextBufferSize, u'\0');
    PrintTo(FTextBuffer.get(), TextBufferSize, object, objectText, flags);
    return FTextBuffer.get();
}

const char16_t* TQXMParser::AsText(IQXMClass* object, UStringView objectText, std::uint32_t flags)
{
    return ToText(object, objectText, flags);
}

std::optional<std::int32_t> TQXMParser::GetReferences(Bo_ns::TObjectsList* list,
                                                      std::uint32_t flags) const
{
    if (!list || !FTree)
        return std::nullopt;
    (void)FTree->CollectReferences(*list, flags);
    return static_cast<std::int32_t>(list->Count());
}

std::int32_t TQXMParser::CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const
{
    return GetReferences(&list, flags).value_or(0);
}

IQXMClass* TQXMParser::ResolveObject(IQXMClass* object, UStringView objectText) const
{
    return FTree ? FTree->ResolveObject(object, objectText) : nullptr;
}

const IQXMParserBase* TQXMParser::GetChild(std::int32_t /*index*/, std::uint32_t /*kindMask*/) const
{
    return FTree;
}

bool ParseAndEvaluateText(UStringView text, IQXMClass* object)
{
    TQXMParser parser(text, 0);
    TQXMPropertyData value;
    return parser.Evaluate(value, object, UStringView(), 0) == rcSuccess;
}

bool EvaluateExpression(UStringView text,
                        TQXMPropertyData& result,
                        IQXMClass* object,
                        UStringView objectText,
                        std::uint32_t flags)
{
    const TQXMParser parser(text, 0);
    return parser.Evaluate(result, object, objectText, flags) == rcSuccess;
}

std::int32_t EvaluateIntExpression(UStringView text,
                                   IQXMClass* object,
                                   UStringView objectText,
                                   std::uint32_t flags)
{
    const TQXMParser parser(text, 0);
    return parser.EvaluateInt(object, objectText, flags);
}

}  // namespace Qxmparser
