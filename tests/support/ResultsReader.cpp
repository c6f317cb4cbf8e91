/*
 * Reads an answers XML back into artifacts in one forward pass of a stream reader. Each artifact
 * element opens a new entry under its code attribute, and each later answer element fills the
 * newest entry's map under its number. Answers that come before any artifact are ignored.
 */
#include "support/ResultsReader.h"

#include <QXmlStreamReader>

QList<ReadArtifact> ReadArtifacts(const QByteArray &Xml, QString *Error)
{
    QList<ReadArtifact> Artifacts;
    QXmlStreamReader Reader(Xml);
    while (!Reader.atEnd()) {
        if (Reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (Reader.name() == u"artifact") {
            Artifacts.append({Reader.attributes().value(QStringLiteral("code")).toString(), {}});
        } else if (Reader.name() == u"answer" && !Artifacts.isEmpty()) {
            bool IsNumber = false;
            const int Number = Reader.attributes().value(QStringLiteral("number")).toInt(&IsNumber);
            if (!IsNumber) {
                Reader.raiseError(QStringLiteral("an answer without a number"));
                break;
            }
            // QMap::insert replaces an earlier text, so a repeated number keeps only its last
            // answer.
            Artifacts.last().Answers.insert(Number, Reader.readElementText());
        }
    }
    if (Error)
        *Error = Reader.hasError() ? Reader.errorString() : QString();
    return Artifacts;
}
