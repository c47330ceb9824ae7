#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/VarParam.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Bo_ns {

class IQXMProperty;
class TQXMPropertyData;

// Access kinds, the low nibble reading and the high nibble writing.
constexpr std::uint8_t takNone = 0;
constexpr std::uint8_t takDirect = 1;    // through the storage
constexpr std::uint8_t takFunction = 2;  // through an accessor function

/// One accessor: read as function(user data, out value, parameters), answering whether it
/// gave a value; write as function(user data, value, parameters), answering whether it took
/// it.
struct taccfct
{
    using TFunction = bool (*)(std::uintptr_t userData,
                               TQXMPropertyData& value,
                               const TQXMVarParam& params);

    taccfct();
    taccfct(TFunction function, std::uintptr_t userData, const TQXMVarParam& params);

    TFunction Function = nullptr;
    std::uintptr_t UserData = 0;
    TQXMVarParam Params;
};

/// Called as callback(user data, property, old value, new value, phase), phase 1 before and 2
/// after a change; its answer is not asked.
using TPropertyChangeCallback = void (*)(std::uintptr_t userData,
                                         IQXMProperty* property,
                                         const TQXMPropertyData& oldValue,
                                         const TQXMPropertyData& newValue,
                                         std::int32_t phase);

/// The callbacks of a property's changes, and three texts carried along.
struct taccevents
{
    TPropertyChangeCallback Changing = nullptr;
    std::uintptr_t ChangingData = 0;
    TPropertyChangeCallback Changed = nullptr;
    std::uintptr_t ChangedData = 0;
    Platform::UString Texts[3];
};

/// How a property is read and written, and who hears of its changes.
class tacc
{
public:
    tacc(std::uint8_t readKind,
         std::uint8_t writeKind,
         TPropertyChangeCallback changing = nullptr,
         std::uintptr_t changingData = 0,
         TPropertyChangeCallback changed = nullptr,
         std::uintptr_t changedData = 0);
    /// Direct in both directions (0x11).
    tacc(TPropertyChangeCallback changing,
         std::uintptr_t changingData,
         TPropertyChangeCallback changed,
         std::uintptr_t changedData);
    /// Through functions: a kind 2 for each function given. Accessors exist only with a read
    /// function, two of them when there is a write function as well.
    tacc(taccfct::TFunction readFunction,
         std::uintptr_t readData,
         const TQXMVarParam& readParams,
         taccfct::TFunction writeFunction,
         std::uintptr_t writeData,
         const TQXMVarParam& writeParams,
         TPropertyChangeCallback changing = nullptr,
         std::uintptr_t changingData = 0,
         TPropertyChangeCallback changed = nullptr,
         std::uintptr_t changedData = 0);
    tacc(const tacc& other);
    tacc& operator=(const tacc&) = delete;
    ~tacc();

    std::uint8_t GetAccess() const { return FAccess; }
    std::uint8_t GetReadKind() const { return FAccess & 0x0F; }
    std::uint8_t GetWriteKind() const { return static_cast<std::uint8_t>(FAccess >> 4); }
    bool HasEvents() const { return FEvents != nullptr; }
    const taccevents* GetEvents() const { return FEvents.get(); }
    /// Gives the callbacks their three texts; nothing without callbacks.
    void SetEventTexts(Platform::UStringView first,
                       Platform::UStringView second,
                       Platform::UStringView third);
    bool HasReadFunction() const;
    bool HasWriteFunction() const;
    /// The accessor's answer; false without one.
    bool CallRead(TQXMPropertyData& value) const;
    bool CallWrite(TQXMPropertyData& value) const;
    const std::vector<taccfct>& GetAccessors() const { return FAccessors; }

    /// Equal read kinds (write kinds are not compared), accessors on both or neither, and the
    /// same read and write functions with the same user data.
    bool operator==(const tacc& other) const;

private:
    void SetEvents(TPropertyChangeCallback changing,
                   std::uintptr_t changingData,
                   TPropertyChangeCallback changed,
                   std::uintptr_t changedData);

    std::uint8_t FAccess = 0;
    std::unique_ptr<taccevents> FEvents;
    std::vector<taccfct> FAccessors;
};

}  // namespace Bo_ns
