#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Bo_ns {

class IQXMResultInfo;
class IUID;

extern const TQXMClassID ClassID_TQXMResultInfo;

/// Makes the display text of a result into text.
using TResultTextFunction = std::function<void(Platform::UString& text, IQXMResultInfo& result)>;

/// One message about one object of a data tree: what was found or done, which property it
/// concerns, when, and a reference by path to the object.
class IQXMResultInfo
{
public:
    QXM_CLASS_NAME("Bo_ns::IQXMResultInfo")

    virtual ~IQXMResultInfo() = default;

    virtual IBlockObject* GetBlockObject() = 0;
    virtual const IBlockObject* GetBlockObject() const = 0;
    virtual IQXMEditObject* GetEditObject() = 0;
    virtual const IQXMEditObject* GetEditObject() const = 0;
    virtual IQXMPropertyManager* GetPropertyManager() = 0;
    virtual const IQXMPropertyManager* GetPropertyManager() const = 0;
    /// The reference to the object the result speaks of.
    virtual IUIDAuto* GetReference() = 0;
    virtual const IUIDAuto* GetReference() const = 0;

    /// The reference takes the path, unresolved; true.
    virtual bool SetUID(IUID* uid) = 0;
    /// Answers whether the type changed.
    virtual bool SetDataOpType(std::int32_t type) = 0;
    virtual std::int32_t GetDataOpType() const = 0;
    /// Keeps the low 8 bits of the severity and the message (cut to its maximum length); true.
    virtual bool SetResult(std::int32_t severity, Platform::UStringView message) = 0;
    /// Without a function (empty or null) the message. With one, the text it made on the first
    /// call that left one: kept, and answered to every later call, whatever function it names,
    /// until an assignment clears it.
    virtual Platform::UString GetMessageText(const TResultTextFunction& textFunction) = 0;
    /// Stores the name (cut to its maximum length) and the property's index, -1 for a value
    /// that is no property; answers whether either changed.
    virtual bool SetPropertyName(Platform::UStringView name, std::int32_t index = -1) = 0;
    /// Whether the stored name is the text exactly.
    virtual bool IsPropertyName(Platform::UStringView name) const = 0;
    virtual const Platform::UString& GetPropertyName() const = 0;
    virtual std::int32_t GetPropertyIndex() const = 0;
    virtual std::uint8_t& GetSeverity() = 0;
    virtual const std::uint8_t& GetSeverity() const = 0;
    /// Seconds since 1970, UTC.
    virtual std::uint32_t& GetTimeStamp() = 0;
    virtual const std::uint32_t& GetTimeStamp() const = 0;
};

/// A result info, itself a block object that the filters store and copy, with a property set
/// of its own that travels with it when it is copied.
///
/// Its stream form is the "Values" block (id 1): "DataOpType" (signed 32-bit), "Message",
/// "PropertyName" (string values), "TimeStamp" (unsigned 32-bit), "Severity" (signed 32-bit,
/// of which the low 8 bits are kept); then, unless the filter writes values only
/// (bffValuesOnly), the reference as the sub-object "&UID" (block id 2). A path that is read
/// is not resolved, and a resolution of the path before is dropped.
class TQXMResultInfo : public IQXMClass,
                       public TBlockObject,
                       public TQXMEditObject,
                       public TQXMPropertyManager,
                       public IQXMResultInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TQXMResultInfo")

    static constexpr std::uint16_t MaxPropertyNameLength = 127;
    static constexpr std::uint16_t MaxMessageLength = 1024;
    static constexpr char16_t InitialPropertyName[] = u"<NO ResultPropName255>";
    static constexpr char16_t InitialMessage[] = u"EmptyResultMessage1024";
    /// The name of the object in the full text of a result whose object is not found.
    static constexpr char16_t NoObjectName[] = u"<NO DataObject>";

    /// Block id 0, the time stamp now, data operation type -1, severity 0.
    explicit TQXMResultInfo(IBlockObject* parent);
    TQXMResultInfo(const TQXMResultInfo&) = delete;
    TQXMResultInfo& operator=(const TQXMResultInfo&) = delete;
    ~TQXMResultInfo() override;

    /// The class broker's form: the class info is not asked.
    static std::unique_ptr<IQXMClass> Create(IBlockObject* parent, TQXMClassInfo** classInfo);

    /// "<object name>.<property name> - <message>". The object is the reference's, as far as
    /// it is resolved: "<NO DataObject>" when there is none, else its edit-object label, else
    /// its class name; for a container, the name of the container's parent.
    static Platform::UString GetFullText(IQXMResultInfo& result);

    // The class identity.
    /// Takes another result's state (through its binary image, the path included), creates
    /// the other's own properties here in the fixed group and takes their values, and resolves
    /// the reference when the other's is resolved. A value the other keeps in its members or
    /// value objects is kept in the property here. Clears the message text cache. False, with
    /// nothing changed, for any other object.
    bool Assign(const IQXMClass& source) override;
    /// A new result info through the class broker with this one's class info and values; null
    /// when the broker makes none.
    std::unique_ptr<IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    // The edit face.
    /// "ResultInfo(0x<address of the edit face>) <message>", the address with all its digits.
    Platform::UString GetLabel() const override;
    /// A result has no label to set: false.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    /// Assign of the other edit object, where it is a class object.
    void AssignEditObject(const IQXMEditObject& source) override;

    void DoIOObject(TBlockFilter*& filter) override;

    // The result.
    IBlockObject* GetBlockObject() override { return this; }
    const IBlockObject* GetBlockObject() const override { return this; }
    IQXMEditObject* GetEditObject() override { return this; }
    const IQXMEditObject* GetEditObject() const override { return this; }
    IQXMPropertyManager* GetPropertyManager() override { return this; }
    const IQXMPropertyManager* GetPropertyManager() const override { return this; }
    IUIDAuto* GetReference() override { return &FReference; }
    const IUIDAuto* GetReference() const override { return &FReference; }
    bool SetUID(IUID* uid) override;
    bool SetDataOpType(std::int32_t type) override;
    std::int32_t GetDataOpType() const override { return FDataOpType; }
    bool SetResult(std::int32_t severity, Platform::UStringView message) override;
    Platform::UString GetMessageText(const TResultTextFunction& textFunction) override;
    bool SetPropertyName(Platform::UStringView name, std::int32_t index = -1) override;
    bool IsPropertyName(Platform::UStringView name) const override;
    const Platform::UString& GetPropertyName() const override { return FPropertyName.GetText(); }
    std::int32_t GetPropertyIndex() const override { return FPropertyIndex; }
    std::uint8_t& GetSeverity() override { return FSeverity; }
    const std::uint8_t& GetSeverity() const override { return FSeverity; }
    std::uint32_t& GetTimeStamp() override { return FTimeStamp; }
    const std::uint32_t& GetTimeStamp() const override { return FTimeStamp; }

private:
    /// Creates the other's own properties here, in the fixed group, where they are missing.
    void AddPropertiesOf(TQXMResultInfo& other);

    TUIDAuto FReference;
    TBVarString2 FPropertyName;
    // Not stored: it says where the property stood when the result was made.
    std::int32_t FPropertyIndex = -1;
    std::int32_t FDataOpType = -1;
    TBVarString2 FMessage;
    Platform::UString FMessageTextCache;
    std::uint32_t FTimeStamp;
    std::uint8_t FSeverity = 0;
};

}  // namespace Bo_ns
