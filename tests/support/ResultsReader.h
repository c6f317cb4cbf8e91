#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// One artifact of an answers file read back: its code and its answer texts
// by their number attribute.
struct ReadArtifact
{
    QString Code;
    QMap<int, QString> Answers;

    bool operator==(const ReadArtifact &) const = default;
};

// The artifacts of an answers file in file order. Error is set, and the
// artifacts read so far are returned, when the document is not well formed
// or an answer has no number.
QList<ReadArtifact> ReadArtifacts(const QByteArray &Xml, QString *Error = nullptr);
