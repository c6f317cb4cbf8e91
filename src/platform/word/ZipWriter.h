#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The CRC-32 that zip archives carry for each entry.
quint32 Crc32(QByteArrayView Bytes);

// A zip archive built in memory. Each entry is deflated, or stored when
// deflating does not make it smaller; names are flagged UTF-8 and every
// entry dated 1980-01-01 00:00, so the same entries give the same bytes.
class ZipWriter
{
public:
    // Appends an entry. Returns false, and adds nothing, when the archive
    // could no longer hold it (sizes and offsets past 4 GiB, 65535 entries).
    bool Add(const QString &Name, const QByteArray &Bytes);

    // The whole archive: the entries in the order added, their central
    // directory and its end record.
    QByteArray Finish() const;

private:
    QByteArray Entries;
    QByteArray Directory;
    quint16 Count = 0;
};
