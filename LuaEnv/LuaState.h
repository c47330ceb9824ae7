#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Luaenv_ns {

/// The interpreter's type numbers of a value.
enum class TLuaType : int
{
    None = -1,
    Nil = 0,
    Boolean = 1,
    LightUserData = 2,
    Number = 3,
    String = 4,
    Table = 5,
    Function = 6,
    UserData = 7,
    Thread = 8
};

/// The interpreter as code outside this library sees it: globals by name and, inside a table
/// walk, the current key (KeyIndex) and value (ValueIndex). None of it raises an interpreter
/// error: what could is run protected, so nothing reaches the interpreter's panic handler.
class TLuaState
{
public:
    static constexpr int KeyIndex = -2;
    static constexpr int ValueIndex = -1;

    /// Made by this library around its interpreter state.
    explicit TLuaState(void* interpreter)
        : FInterpreter(interpreter)
    {}

    /// The type of the global of that name; Nil also when reading it failed.
    TLuaType GetGlobalType(const std::string& name) const;

    TLuaType TypeAt(int index) const;
    /// Whether the number at the index is held as an integer.
    bool IsIntegerAt(int index) const;
    /// The integer at the index; 0 for a value that is no integer.
    std::int64_t IntegerAt(int index) const;
    /// A number's text as the interpreter writes it ("3", "0.5", "1e+20", "2.0").
    std::string NumberTextAt(int index) const;
    /// A string as 8-bit text, at most its first maxBytes bytes; a number's text; empty for any
    /// other type.
    std::string StringAt(int index, std::size_t maxBytes = std::string::npos) const;
    /// A function's identity, the pointer the interpreter reports; null for no function.
    const void* FunctionAt(int index) const;

    void* Interpreter() const { return FInterpreter; }

private:
    void* FInterpreter;
};

}  // namespace Luaenv_ns
