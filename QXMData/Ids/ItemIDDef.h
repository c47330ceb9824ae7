#pragma once

#include <QXMData/Values/BaseTypes.h>

#include <cstdint>

namespace Bo_ns {

class TObjectIDFilter;
struct TObjectIDSchema;

extern const TQXMClassID ClassID_TQXMItemIDDef;
extern const TQXMClassID ClassID_TQXMItemIDBitsDef;

/// The data-type definition of an item-ID value: its schema and filter. The definitions own
/// neither.
class IQXMItemIDDef
{
public:
    virtual ~IQXMItemIDDef() = default;
    virtual const TObjectIDSchema* GetSchema() const = 0;
    virtual const TObjectIDFilter* GetFilter() const = 0;
    /// Bit 0: a reference without context provider does not report its changes.
    virtual std::uint32_t GetOptions() const = 0;
    virtual const TBaseQXMDataTypeDef* GetTypeDef() const = 0;
};

/// A single item ID.
class TQXMItemIDDef final : public TBaseQXMDataTypeDef, public IQXMItemIDDef
{
public:
    TQXMItemIDDef(const TObjectIDSchema* schema,
                  const TObjectIDFilter* filter,
                  std::uint32_t options);

    const TObjectIDSchema* GetSchema() const override { return FSchema; }
    const TObjectIDFilter* GetFilter() const override { return FFilter; }
    std::uint32_t GetOptions() const override { return FOptions; }
    const TBaseQXMDataTypeDef* GetTypeDef() const override { return this; }

private:
    const TObjectIDSchema* FSchema;
    const TObjectIDFilter* FFilter;
    std::uint32_t FOptions;
};

/// A set of item IDs as bits, bit n for the ID FirstID + n.
class TQXMItemIDBitsDef final : public TBaseQXMDataTypeDef, public IQXMItemIDDef
{
public:
    TQXMItemIDBitsDef(const TObjectIDSchema* schema,
                      const TObjectIDFilter* filter,
                      std::uint32_t firstID,
                      std::uint32_t options);

    const TObjectIDSchema* GetSchema() const override { return FSchema; }
    const TObjectIDFilter* GetFilter() const override { return FFilter; }
    std::uint32_t GetOptions() const override { return FOptions; }
    const TBaseQXMDataTypeDef* GetTypeDef() const override { return this; }
    std::uint32_t GetFirstID() const { return FFirstID; }

private:
    const TObjectIDSchema* FSchema;
    const TObjectIDFilter* FFilter;
    std::uint32_t FFirstID;
    std::uint32_t FOptions;
};

}  // namespace Bo_ns
