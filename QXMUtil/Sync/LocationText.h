#pragma once

#include <cstddef>

namespace Qxmutil_ns::Detail {

// The location text of a call site, "<file>(<Class>::<Method>) line: <n>", is built by the
// compiler from __FILE__ and __PRETTY_FUNCTION__: nothing is formatted when a lock is taken.
// The helpers are constexpr and only the outer builders consteval: clang 14 evaluates a
// consteval call inside a consteval function template before the template's arguments are
// known, and refuses it.

struct TNameRange
{
    std::size_t Begin = 0;
    std::size_t End = 0;
};

constexpr std::size_t TextLength(const char* text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

constexpr bool StartsWith(const char* text, std::size_t at, const char* prefix)
{
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        if (text[at + i] != prefix[i])
            return false;
    }
    return true;
}

// Clang's spelling of an unnamed namespace in a signature, where GCC writes "{anonymous}".
inline constexpr char ClangAnonymousNamespace[] = "(anonymous namespace)";

// Where the parameter list of a pretty function signature starts: the first "(" outside
// template brackets, stepping over the symbol of an operator function.
constexpr std::size_t ParameterListStart(const char* pretty)
{
    int depth = 0;
    for (std::size_t i = 0; pretty[i] != '\0'; ++i) {
        if (StartsWith(pretty, i, ClangAnonymousNamespace)) {
            i += TextLength(ClangAnonymousNamespace) - 1;
            continue;
        }
        if (StartsWith(pretty, i, "operator")) {
            i += 8;
            if (pretty[i] == '(' && pretty[i + 1] == ')')
                i += 2;
            while (pretty[i] != '\0' && pretty[i] != '(')
                ++i;
            return i;
        }
        const char c = pretty[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '(' && depth == 0)
            return i;
    }
    return TextLength(pretty);
}

// The function's name without return type, parameters and namespaces: "Class::Method", or the
// bare name of a free function.
constexpr TNameRange FunctionName(const char* pretty)
{
    const std::size_t end = ParameterListStart(pretty);
    std::size_t begin = end;
    int depth = 0;
    while (begin > 0) {
        const char c = pretty[begin - 1];
        if (c == '>' || c == ')')
            ++depth;
        else if (c == '<' || c == '(')
            --depth;
        else if (c == ' ' && depth == 0)
            break;
        --begin;
    }
    // Clang joins a returned pointer or reference to the name: "const char *Class::Method".
    while (begin < end && (pretty[begin] == '*' || pretty[begin] == '&'))
        ++begin;
    // Keep the last two "::"-separated parts.
    std::size_t separators = 0;
    depth = 0;
    for (std::size_t i = end; i > begin + 1; --i) {
        const char c = pretty[i - 1];
        if (c == '>' || c == ')')
            ++depth;
        else if (c == '<' || c == '(')
            --depth;
        else if (depth == 0 && c == ':' && pretty[i - 2] == ':' && ++separators == 2)
            return {i, end};
    }
    return {begin, end};
}

constexpr std::size_t DigitCount(int line)
{
    std::size_t digits = 1;
    for (int rest = line; rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

inline constexpr char LocationLineText[] = ") line: ";

consteval std::size_t LocationLength(const char* file, const char* pretty, int line)
{
    const TNameRange name = FunctionName(pretty);
    return TextLength(file) + 1 + (name.End - name.Begin) + TextLength(LocationLineText)
           + DigitCount(line);
}

template <std::size_t N>
struct TLocationText
{
    char Text[N + 1] = {};
};

template <std::size_t N>
consteval TLocationText<N> MakeLocationText(const char* file, const char* pretty, int line)
{
    TLocationText<N> location;
    std::size_t at = 0;
    for (std::size_t i = 0; file[i] != '\0'; ++i)
        location.Text[at++] = file[i];
    location.Text[at++] = '(';
    const TNameRange name = FunctionName(pretty);
    for (std::size_t i = name.Begin; i < name.End; ++i)
        location.Text[at++] = pretty[i];
    for (std::size_t i = 0; LocationLineText[i] != '\0'; ++i)
        location.Text[at++] = LocationLineText[i];
    const std::size_t digits = DigitCount(line);
    for (std::size_t i = 0; i < digits; ++i) {
        int rest = line;
        for (std::size_t j = i + 1; j < digits; ++j)
            rest /= 10;
        location.Text[at++] = static_cast<char>('0' + rest % 10);
    }
    location.Text[at] = '\0';
    return location;
}

}  // namespace Qxmutil_ns::Detail

/// The constant location text of the enclosing call site, for TBAutoLock and the lock calls.
#define QXM_LOCATION                                                                               \
    (__extension__({                                                                               \
        static constexpr auto qxmLocation_ =                                                       \
            ::Qxmutil_ns::Detail::MakeLocationText<::Qxmutil_ns::Detail::LocationLength(           \
                __FILE__, __PRETTY_FUNCTION__, __LINE__)>(__FILE__, __PRETTY_FUNCTION__,           \
                                                          __LINE__);                               \
        static_cast<const char*>(qxmLocation_.Text);                                               \
    }))

namespace Qxmutil_ns::Detail {

consteval std::size_t FunctionNameLength(const char* pretty)
{
    const TNameRange name = FunctionName(pretty);
    return name.End - name.Begin;
}

template <std::size_t N>
consteval TLocationText<N> MakeFunctionNameText(const char* pretty)
{
    TLocationText<N> text;
    const TNameRange name = FunctionName(pretty);
    for (std::size_t i = name.Begin; i < name.End; ++i)
        text.Text[i - name.Begin] = pretty[i];
    return text;
}

}  // namespace Qxmutil_ns::Detail

/// The constant "<Class>::<Method>" text of the enclosing function.
#define QXM_FUNCTION_NAME                                                                          \
    (__extension__({                                                                               \
        static constexpr auto qxmFunctionName_ =                                                   \
            ::Qxmutil_ns::Detail::MakeFunctionNameText<::Qxmutil_ns::Detail::FunctionNameLength(   \
                __PRETTY_FUNCTION__)>(__PRETTY_FUNCTION__);                                        \
        static_cast<const char*>(qxmFunctionName_.Text);                                           \
    }))
