#pragma once

#include <QImage>
#include <QMap>
#include <QString>

namespace Testing {

/// The fields of pdfinfo's answer for the file ("Title", "Pages", "Page size", ...), trimmed;
/// empty when pdfinfo cannot read it.
QMap<QString, QString> PdfInfo(const QString& file);

/// The page (from 1) rendered by pdftoppm at the resolution; a null image on failure.
QImage PdfPage(const QString& file, int page, int dpi = 50);

/// The text pdftotext reads from the file; empty when it cannot read it.
QString PdfText(const QString& file);

}  // namespace Testing
