#pragma once

// The printouts on the controller fixture's project, titled "Studio A": the PDF printer writes
// into the test's folder, the scale offset setting lives in a settings object of its own.

#include <Components/Controls/Printing/Printer.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Printing/Printout.h>
#include <Testing/ScopedVariable.h>
#include <Testing/TestFolder.h>

#include <QMap>
#include <QString>

#include <string>

namespace Testing {

class PrintFixture : public TControllerFixture
{
protected:
    /// The channel unit: inputs, outputs, logics and three ports.
    static constexpr std::uint32_t ChannelsPart = 22;

    PrintFixture();
    ~PrintFixture() override;

    /// The file of the n-th job (from 1).
    QString Pdf(int job = 1) const;
    QMap<QString, QString> Info(int job = 1) const;
    /// The text pdftotext reads from the job's file.
    QString Text(int job = 1) const;
    /// The definition of the printout of that name in the definition tree.
    static Quorvel_ns::TPrintoutDef Definition(const char16_t* name);
    /// A device list of the given devices, not owning them.
    void AddToDevices(Qvd_ns::IBaseDevice* device);

    TCapturedFormatter Log{u"-debug:0x405"};
    std::string File = TestFolder() + "print.pdf";
    TScopedVariable PdfVariable{Printing::PrintPdfVariable, File.c_str()};
    Printing::TPrinter Printer;
    Quorvel_ns::TQVConfig Config;
    Qvd_ns::TQVObjectVec Devices;
};

}  // namespace Testing
