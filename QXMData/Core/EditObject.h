#pragma once

#include <Platform/Text/UString.h>

namespace Bo_ns {

/// An object the editor framework lists and edits by its caption.
class IQXMEditObject
{
public:
    virtual ~IQXMEditObject() = default;
    virtual Platform::UString GetCaption() const = 0;
    virtual Platform::UString GetName() const = 0;
    /// Answers whether the caption changed.
    virtual bool SetCaption(Platform::UStringView caption) = 0;
    /// Takes over the value of another edit object of a compatible kind.
    virtual void AssignValue(const IQXMEditObject& source) = 0;
};

/// The base of the editor framework's edit objects: the name is the caption.
class TQXMEditObject : public IQXMEditObject
{
public:
    Platform::UString GetName() const override { return GetCaption(); }
};

}  // namespace Bo_ns
