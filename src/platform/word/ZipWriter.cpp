#include "platform/word/ZipWriter.h"

#include <array>
#include <limits>

namespace {

constexpr std::array<quint32, 256> CrcTable = [] {
    std::array<quint32, 256> Table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 C = i;
        for (int Bit = 0; Bit < 8; ++Bit)
            C = (C & 1) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
        Table[i] = C;
    }
    return Table;
}();

constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;
constexpr quint16 Version = 20; // 2.0: the first with deflate
constexpr quint16 Utf8Names = 0x0800;
constexpr quint16 DosTime = 0;                       // 00:00:00
constexpr quint16 DosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01
constexpr quint64 Limit = std::numeric_limits<quint32>::max();

void Put16(QByteArray &Out, quint16 Value)
{
    Out.append(static_cast<char>(Value & 0xFF));
    Out.append(static_cast<char>(Value >> 8));
}

void Put32(QByteArray &Out, quint32 Value)
{
    Put16(Out, static_cast<quint16>(Value & 0xFFFF));
    Put16(Out, static_cast<quint16>(Value >> 16));
}

// The raw deflate data of Bytes, or an empty array when deflating does not
// pay. qCompress gives a 4-byte length, a 2-byte zlib header, the deflate
// data and a 4-byte Adler-32; a zip entry holds only the deflate data.
QByteArray Deflate(const QByteArray &Bytes)
{
    if (Bytes.isEmpty())
        return {};
    const QByteArray Zlib = qCompress(Bytes, 9);
    constexpr qsizetype Header = 4 + 2;
    constexpr qsizetype Trailer = 4;
    if (Zlib.size() <= Header + Trailer)
        return {};
    // Method 8 without a preset dictionary, which a zip entry cannot carry.
    const auto Cmf = static_cast<unsigned char>(Zlib.at(4));
    const auto Flg = static_cast<unsigned char>(Zlib.at(5));
    if ((Cmf & 0x0F) != 8 || (Flg & 0x20) != 0)
        return {};
    const qsizetype Size = Zlib.size() - Header - Trailer;
    if (Size >= Bytes.size())
        return {};
    return Zlib.sliced(Header, Size);
}

} // namespace

quint32 Crc32(QByteArrayView Bytes)
{
    quint32 C = 0xFFFFFFFFu;
    for (const char Byte : Bytes)
        C = CrcTable[(C ^ static_cast<unsigned char>(Byte)) & 0xFF] ^ (C >> 8);
    return C ^ 0xFFFFFFFFu;
}

bool ZipWriter::Add(const QString &Name, const QByteArray &Bytes)
{
    const QByteArray Utf8 = Name.toUtf8();
    QByteArray Packed = Deflate(Bytes);
    const quint16 Method = Packed.isEmpty() ? Stored : Deflated;
    const QByteArray &Data = Method == Deflated ? Packed : Bytes;

    const auto Offset = static_cast<quint64>(Entries.size());
    const quint64 EntryEnd = Offset + 30 + static_cast<quint64>(Utf8.size() + Data.size());
    const quint64 DirectoryEnd =
        static_cast<quint64>(Directory.size()) + 46 + static_cast<quint64>(Utf8.size());
    if (Count == std::numeric_limits<quint16>::max() || Utf8.size() > 0xFFFF ||
        static_cast<quint64>(Bytes.size()) > Limit || EntryEnd + DirectoryEnd + 22 > Limit)
        return false;

    const quint32 Crc = Crc32(Bytes);
    const auto Common = [&](QByteArray &Out) {
        Put16(Out, Version);
        Put16(Out, Utf8Names);
        Put16(Out, Method);
        Put16(Out, DosTime);
        Put16(Out, DosDate);
        Put32(Out, Crc);
        Put32(Out, static_cast<quint32>(Data.size()));
        Put32(Out, static_cast<quint32>(Bytes.size()));
        Put16(Out, static_cast<quint16>(Utf8.size()));
        Put16(Out, 0); // extra field
    };

    Put32(Entries, 0x04034B50);
    Common(Entries);
    Entries += Utf8;
    Entries += Data;

    Put32(Directory, 0x02014B50);
    Put16(Directory, Version); // made by: MS-DOS host, so no Unix permissions are implied
    Common(Directory);
    Put16(Directory, 0); // comment
    Put16(Directory, 0); // disk
    Put16(Directory, 0); // internal attributes
    Put32(Directory, 0); // external attributes
    Put32(Directory, static_cast<quint32>(Offset));
    Directory += Utf8;
    ++Count;
    return true;
}

QByteArray ZipWriter::Finish() const
{
    QByteArray Out;
    Out.reserve(Entries.size() + Directory.size() + 22);
    Out += Entries;
    Out += Directory;
    Put32(Out, 0x06054B50);
    Put16(Out, 0); // this disk
    Put16(Out, 0); // the directory's disk
    Put16(Out, Count);
    Put16(Out, Count);
    Put32(Out, static_cast<quint32>(Directory.size()));
    Put32(Out, static_cast<quint32>(Entries.size()));
    Put16(Out, 0); // comment
    return Out;
}
