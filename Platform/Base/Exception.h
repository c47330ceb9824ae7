#pragma once

#include <Platform/Text/UString.h>

#include <exception>
#include <string>

namespace Platform {

/// The general exception of the framework: a message text, nothing else.
class Exception : public std::exception
{
public:
    explicit Exception(UString message);

    const UString& Message() const { return FMessage; }
    /// The message in UTF-8.
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    UString FMessage;
    std::string FUtf8;
};

/// Raised for an argument a function cannot work with.
class EArgumentException : public Exception
{
public:
    using Exception::Exception;
};

/// Raised when an object is not of the class a caller needs it to be.
class EInvalidCast : public Exception
{
public:
    using Exception::Exception;
};

}  // namespace Platform
