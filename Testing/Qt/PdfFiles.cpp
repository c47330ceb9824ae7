/*
 * Runs pdfinfo, pdftoppm and pdftotext as child processes and turns what they produce into Qt
 * values. A tool that does not start, exceeds the time limit or exits with a non-zero code yields
 * an empty result, so callers learn that it failed but not why.
 */
#include "PdfFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace Testing {

namespace {

constexpr int ToolTimeoutMs = 60000;

bool RunTool(const QString& program, const QStringList& arguments, QByteArray& output)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(ToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return false;
    output = process.readAllStandardOutput();
    return true;
}

}  // namespace

QMap<QString, QString> PdfInfo(const QString& file)
{
    QMap<QString, QString> fields;
    QByteArray output;
    if (!RunTool(QStringLiteral("pdfinfo"), {file}, output))
        return fields;
    for (const QString& line : QString::fromUtf8(output).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        // Only the first colon splits, so "Created: 10:30" keeps the value "10:30". Lines with no
        // colon, or with nothing before it, are dropped.
        if (colon > 0)
            fields.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return fields;
}

QImage PdfPage(const QString& file, int page, int dpi)
{
    // With -singlefile, pdftoppm adds just ".png" to the stem: page 3 of a.pdf becomes
    // a.pdf.page3.png beside the input, whose folder must be writable.
    const QString stem = file + QStringLiteral(".page%1").arg(page);
    QByteArray output;
    if (!RunTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                  QString::number(page), QStringLiteral("-l"), QString::number(page),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), file, stem},
                 output))
        return {};
    QImage image(stem + QStringLiteral(".png"));
    (void)QFile::remove(stem + QStringLiteral(".png"));
    return image;
}

QString PdfText(const QString& file)
{
    QByteArray output;
    if (!RunTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}, output))
        return {};
    return QString::fromUtf8(output);
}

}  // namespace Testing
