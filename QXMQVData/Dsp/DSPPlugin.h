#pragma once

#include <Platform/Text/UString.h>
#include <QXMDSPData/BaseDSPPlugin.h>
#include <QXMDSPData/DSPParamInfo.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/EditObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// The face of a DSP plug-in instance that the project's objects and editors use.
class IDSPPlugin
{
public:
    QXM_CLASS_NAME("Qvd_ns::IDSPPlugin")

    virtual ~IDSPPlugin() = default;

    virtual Bo_ns::IBlockObject* AsBO() = 0;
    virtual Bo_ns::TQXMEditObject* AsEditObject() = 0;
    virtual Bo_ns::IQXMClass* AsCO() = 0;
    virtual bool SetPlugin(std::uint16_t pluginID, std::uint8_t instance) = 0;
    virtual std::uint32_t GetPluginID() const = 0;
    virtual Platform::UString GetParamText() const = 0;
    virtual bool GetParamInfo(std::uint32_t index, Qxmdspinfo_ns::TDSPParamInfo& info) const = 0;
    virtual bool SetParm(std::uint32_t index, std::int32_t value, bool allWords) = 0;
    virtual std::uint32_t GetParamLong(std::uint32_t word) const = 0;
    virtual bool SetParamLong(std::uint32_t word, std::uint32_t value) = 0;
    virtual std::int32_t GetParm(std::uint32_t index) const = 0;
    virtual const Qxmdspinfo_ns::TDSPPlugInfo* GetPlugInfo() const = 0;
};

/// A DSP plug-in instance as a project object, created by the class registry by its class id.
/// Its edit text is empty: editors show its parameters, not a label.
class TDSPPlugin : public Bo_ns::IQXMClass,
                   public Qxmdspinfo_ns::TBaseDSPPlugin,
                   public Bo_ns::TQXMEditObject,
                   public IDSPPlugin
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDSPPlugin")

    explicit TDSPPlugin(Bo_ns::IBlockObject* parent);
    ~TDSPPlugin() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    Platform::UString GetLabel() const override { return {}; }
    /// Accepted and ignored.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    Bo_ns::IBlockObject* AsBO() override { return this; }
    Bo_ns::TQXMEditObject* AsEditObject() override { return this; }
    Bo_ns::IQXMClass* AsCO() override { return this; }
    bool SetPlugin(std::uint16_t pluginID, std::uint8_t instance) override;
    std::uint32_t GetPluginID() const override;
    Platform::UString GetParamText() const override;
    bool GetParamInfo(std::uint32_t index, Qxmdspinfo_ns::TDSPParamInfo& info) const override;
    bool SetParm(std::uint32_t index, std::int32_t value, bool allWords) override;
    std::uint32_t GetParamLong(std::uint32_t word) const override;
    bool SetParamLong(std::uint32_t word, std::uint32_t value) override;
    std::int32_t GetParm(std::uint32_t index) const override;
    const Qxmdspinfo_ns::TDSPPlugInfo* GetPlugInfo() const override;
};

/// A vector of DSP plug-in instances; its elements are made by the plug-in's class id.
class TDSPPluginVec : public Bo_ns::TBaseObjectVector<IDSPPlugin>
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDSPPluginVec")

    TDSPPluginVec(Bo_ns::IBlockObject* owner,
                  std::uint32_t childID,
                  const char16_t* elemName,
                  std::uint8_t capacity);
    ~TDSPPluginVec() override;
};

}  // namespace Qvd_ns
