/*
 * Labels the project, attaches a configuration of the fixture's own to the application, and lets
 * tests read back what a print job wrote. Info and Text both find their file through Pdf, so the
 * job numbering is settled in one place.
 */
#include "PrintFixture.h"

#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <Quorvel/Printing/PrintoutDlg.h>
#include <Testing/Qt/PdfFiles.h>

#include <functional>

namespace Testing {

PrintFixture::PrintFixture()
    : Devices(&Qvd_ns::ClassID_TBaseDevice, nullptr, 0, u"Vector", 0)
{
    (void)Project->AsQVO()->AsEditObject()->SetLabel(u"Studio A");
    App.Config = &Config;
}

PrintFixture::~PrintFixture()
{
    // Config is a member here and is destroyed before the base class, so App has to let go of it
    // first.
    App.Config = nullptr;
    Devices.ClearWithoutNotify();
}

QString PrintFixture::Pdf(int job) const
{
    return QString::fromStdString(Platform::UStringToUtf8(
        Printing::TPrinter::PdfJobFile(Platform::Utf8ToUString(File), job)));
}

QMap<QString, QString> PrintFixture::Info(int job) const
{
    return PdfInfo(Pdf(job));
}

QString PrintFixture::Text(int job) const
{
    return PdfText(Pdf(job));
}

Quorvel_ns::TPrintoutDef PrintFixture::Definition(const char16_t* name)
{
    const std::function<const Quorvel_ns::TPrintoutDef*(const Quorvel_ns::TPrintoutDef&)> find =
        [&](const Quorvel_ns::TPrintoutDef& definition) -> const Quorvel_ns::TPrintoutDef* {
        if (Platform::UStringView(definition.Name) == name)
            return &definition;
        // When Children is set, Type is the number of children; otherwise it holds the kind of
        // printout and must not be used as a count.
        for (std::int32_t i = 0; definition.Children && i < definition.Type; ++i) {
            if (const Quorvel_ns::TPrintoutDef* found = find(definition.Children[i]))
                return found;
        }
        return nullptr;
    };
    const Quorvel_ns::TPrintoutDef* found = find(Quorvel_ns::PrintoutDefinitions());
    // An unknown name gives an empty definition, not a failure.
    return found ? *found : Quorvel_ns::TPrintoutDef{};
}

void PrintFixture::AddToDevices(Qvd_ns::IBaseDevice* device)
{
    (void)Devices.InsertElem(Bo_ns::END, device->AsQVO()->AsBO(), false);
}

}  // namespace Testing
