#pragma once

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/ObjectsList.h>

namespace Bo_ns {

extern const TQXMClassID ClassID_TListObjectC;

/// The list element the property editors keep: a TListObject with a class identity of its
/// own, so that it can be handed around as a class object.
class TListObjectC : public TListObject, public IQXMClass
{
public:
    TListObjectC();
    explicit TListObjectC(Platform::UStringView caption);
    TListObjectC(std::int32_t id, Platform::UStringView caption, std::int32_t data);
    explicit TListObjectC(const TListObject& element);
    TListObjectC(const TListObjectC& other);
    TListObjectC& operator=(const TListObjectC& other);
    ~TListObjectC() override;
};

}  // namespace Bo_ns
