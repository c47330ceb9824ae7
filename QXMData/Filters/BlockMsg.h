#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Values/BaseString.h>

namespace Bo_ns {

extern const TQXMClassID ClassID_TBlockMsg;

/// A message a filter records for a result code above 98: the code, its text and where in
/// the tree it happened.
class TBlockMsg : public IQXMClass, public TBlockObject
{
public:
    explicit TBlockMsg(IBlockObject* parent);
    ~TBlockMsg() override;

    QXM_BLOCK_CLASS_NAME("Bo_ns::TBlockMsg")
    void DoIOObject(TBlockFilter*& filter) override;

    /// "<context> <code> (<text>)".
    Platform::UString GetText() const;

    std::int16_t IOState = 0;
    TBVarString<100> Text;
    TBVarString<255> Context;
};

using TBlockMsgVector = TBOVector<TBlockMsg, 0, 0>;

/// The text of a filter result code.
Platform::UStringView FilterResultText(TFilterResult code);

/// Appends the message of a code with the filter's context.
TBlockMsg*
AddBlockMsg(TBlockMsgVector& messages, TFilterResult code, Platform::UStringView context);

/// The first message of the highest code; an empty vector gets the "Ok" message first.
TBlockMsg* GetWorstBlockMsg(TBlockMsgVector& messages);

}  // namespace Bo_ns
