#pragma once

#include "XmlDocument.h"

#include <Platform/Text/UString.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Xml {

/// An XSLT 1.0 stylesheet and its transforms. A stylesheet, whoever wrote it, runs without
/// writing files, creating folders or reaching the network: a refused operation fails the
/// transform. The output is UTF-8, whatever encoding the stylesheet asks for. One thread at
/// a time.
class TXsltProcessor
{
public:
    TXsltProcessor();
    ~TXsltProcessor();
    TXsltProcessor(const TXsltProcessor&) = delete;
    TXsltProcessor& operator=(const TXsltProcessor&) = delete;

    /// Compiles the stylesheet from a loaded document (the document stays the caller's).
    /// False with ParseError filled when the document holds no stylesheet that compiles: the
    /// reason of the first error, its line and column in the stylesheet, and that line.
    bool LoadStylesheet(const TXmlDocument& stylesheet);
    const TParseError& ParseError() const;
    bool HasStylesheet() const;

    /// A top-level parameter of the next transforms. The value is a text: it reaches the
    /// stylesheet as an XPath string literal, quoted so that no value can run as an
    /// expression.
    void AddParameter(UStringView name, UStringView value);
    /// Transforms the input; false when there is no stylesheet, the transform failed or the
    /// stylesheet tried a refused operation. Output() holds what was produced either way.
    bool Transform(const TXmlDocument& input);
    /// The result of the last transform, as its serialisation writes it.
    const std::string& OutputUtf8() const;
    UString Output() const;
    /// The messages of the last transform, one per line.
    const UString& TransformErrors() const;

    /// The XPath string literal of a text: in apostrophes, or in quotes when it holds an
    /// apostrophe, or a concat() of both kinds of pieces when it holds both.
    static std::string QuoteXPathLiteral(const std::string& utf8);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

}  // namespace Platform::Xml
