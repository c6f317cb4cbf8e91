// The check before the mail module is loaded: the module the build makes
// passes, and every way its file can be cut short or be no library of this
// build (ELF) fails, as does anything at its name that is no regular file.
#include "platform/core/LibraryFile.h"
#include "support/FileGuards.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <elf.h>
#include <link.h>

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// Copies sizeof(Entry) bytes starting at Offset into a zeroed Entry, so header tables at any
// alignment can be read; Offset plus the entry's size must lie inside Bytes, which holds for the
// headers of the built module that the callers read.
template <typename Entry> Entry At(const QByteArray &Bytes, quint64 Offset)
{
    Entry Value = {};
    std::memcpy(&Value, Bytes.constData() + Offset, sizeof Value);
    return Value;
}

// Writes Value's bytes back in place; memcpy does not grow the array, so Bytes must already hold
// Offset plus the entry's size.
template <typename Entry> void Put(QByteArray &Bytes, quint64 Offset, const Entry &Value)
{
    std::memcpy(Bytes.data() + Offset, &Value, sizeof Value);
}

// Multiplies before dividing, so the share rounds down only once: a 200,000-byte module at 5 gives
// 10,000 bytes.
qsizetype Percent(const QByteArray &Bytes, int Share)
{
    return Bytes.size() * Share / 100;
}

// The module's bytes as Change leaves them.
QByteArray Changed(QByteArray Bytes, const QString &Change)
{
    // Built stays as read, and every table offset and count below comes from it, so a change to
    // Elf such as e_phnum = 0 does not stop the loops from visiting the real tables.
    const Header Built = At<Header>(Bytes, 0);
    Header Elf = Built;
    // Entry Index of a table lies at its start plus Index whole entries: with e_phoff 64 and
    // 56-byte 64-bit program headers, entry 2 starts at 64 + 112 = 176.
    const auto Segment = [&](int Index) { return Built.e_phoff + quint64(Index) * sizeof(ProgramHeader); };
    const auto Section = [&](int Index) { return Built.e_shoff + quint64(Index) * sizeof(SectionHeader); };
    // Held as quint64 so that it subtracts and compares with the 64-bit ELF offsets below without
    // mixing signed and unsigned types.
    const auto Size = static_cast<quint64>(Bytes.size());
    // Each cut returns before any header is touched, so the bytes before the cut are those of the
    // build.
    if (Change == u"cut at 1 %")
        return Bytes.left(Percent(Bytes, 1));
    if (Change == u"cut at 5 %")
        return Bytes.left(Percent(Bytes, 5));
    if (Change == u"cut at half")
        return Bytes.left(Percent(Bytes, 50));
    if (Change == u"cut at 80 %")
        return Bytes.left(Percent(Bytes, 80));
    if (Change == u"one byte short")
        return Bytes.chopped(1);
    // Keeps a complete header whose tables all lie past the end of the file.
    if (Change == u"only the ELF header")
        return Bytes.left(sizeof(Header));
    // Twenty bytes is shorter than the ELF header of either class, which is 52 or 64 bytes.
    if (Change == u"cut inside the ELF header")
        return Bytes.left(20);
    if (Change == u"empty")
        return {};
    // A byte past everything the headers name; the data rows expect this to pass.
    if (Change == u"one byte more")
        return Bytes + '\0';
    // These changes only edit the copy Elf, which is written at offset 0 after the segment loop.
    // Each one flips to the other value, so the result differs from the build whichever value the
    // build has: a little-endian module becomes big-endian, and an AArch64 one becomes x86-64.
    if (Change == u"no ELF magic")
        Elf.e_ident[EI_MAG1] = 'X';
    else if (Change == u"another class")
        Elf.e_ident[EI_CLASS] = Elf.e_ident[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64;
    else if (Change == u"another byte order")
        Elf.e_ident[EI_DATA] = Elf.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
    else if (Change == u"another machine")
        Elf.e_machine = Elf.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
    else if (Change == u"an executable")
        Elf.e_type = ET_EXEC;
    else if (Change == u"an object file")
        Elf.e_type = ET_REL;
    else if (Change == u"program headers past the end")
        Elf.e_phoff = Size - sizeof(ProgramHeader);
    else if (Change == u"section headers past the end")
        Elf.e_shoff = Size - sizeof(SectionHeader);
    else if (Change == u"no program headers")
        Elf.e_phnum = 0;
    // Every program header is read and written back, but Put copies an unchanged entry onto the
    // same bytes.
    for (int i = 0; i < Built.e_phnum; ++i) {
        ProgramHeader Entry = At<ProgramHeader>(Bytes, Segment(i));
        // Every PT_LOAD entry becomes PT_NULL, which leaves nothing to map.
        if (Change == u"no loadable segment" && Entry.p_type == PT_LOAD)
            Entry.p_type = PT_NULL;
        // Half of the last segment's file contents ends up past the end: with p_filesz 4,000 in a
        // 100,000-byte file, the segment spans 98,000 to 102,000.
        if (Change == u"last segment past the end" && i == Built.e_phnum - 1)
            Entry.p_offset = Size - Entry.p_filesz / 2;
        // No offset can hold Size + 1 bytes inside a file of Size bytes.
        if (Change == u"a segment larger than the file" && Entry.p_type == PT_LOAD)
            Entry.p_filesz = Size + 1;
        Put(Bytes, Segment(i), Entry);
    }
    // Only the symbol table's size changes; at the size of the whole file it overruns the end
    // wherever the table starts.
    if (Change == u"a section past the end") {
        // The symbol table lies past every segment: only this check sees it.
        for (int i = 0; i < Built.e_shnum; ++i) {
            SectionHeader Entry = At<SectionHeader>(Bytes, Section(i));
            if (Entry.sh_type == SHT_SYMTAB)
                Entry.sh_size = Size;
            Put(Bytes, Section(i), Entry);
        }
    }
    // The sections are dropped from the header and the file is cut where the furthest segment's
    // contents end, so every loadable byte remains; the data rows expect this to pass.
    if (Change == u"section table stripped, then cut after the segments") {
        quint64 End = 0;
        for (int i = 0; i < Built.e_phnum; ++i) {
            const ProgramHeader Entry = At<ProgramHeader>(Bytes, Segment(i));
            // End is the largest p_offset + p_filesz over all segments.
            End = qMax<quint64>(End, Entry.p_offset + Entry.p_filesz);
        }
        Elf.e_shoff = 0;
        Elf.e_shnum = 0;
        Elf.e_shstrndx = 0;
        Put(Bytes, 0, Elf);
        return Bytes.left(static_cast<qsizetype>(End));
    }
    // For the segment and section changes Elf still equals Built, so this rewrites the header
    // unchanged.
    Put(Bytes, 0, Elf);
    return Bytes;
}

} // namespace

// Every row shares one temporary folder and the module bytes read once.
class TestLibraryFile : public QObject
{
    Q_OBJECT

    QTemporaryDir Folder;
    // The built mail module's bytes; Changed takes its own copy, so each row starts from the
    // build.
    QByteArray Module;

private slots:
    void initTestCase()
    {
        QVERIFY(Folder.isValid());
        Module = Read(QStringLiteral(MAIL_MODULE));
        // A module under a page long stops the run here, before any row depends on its bytes.
        QVERIFY(Module.size() > 4096);
    }

    void moduleFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("whole");
        // whole is the result IsWholeLibraryFile must give for the row's bytes.
        QTest::newRow("as built") << QStringLiteral("as built") << true;
        // What lies past the parts the headers name harms nothing.
        QTest::newRow("one byte more") << QStringLiteral("one byte more") << true;
        // All segment contents survive the cut, so the file still counts as whole.
        QTest::newRow("section table stripped, then cut after the segments")
            << QStringLiteral("section table stripped, then cut after the segments") << true;
        // Every other change truncates the file or breaks a header, so each is expected to fail.
        for (const char *Change : {"cut at 1 %",
                                   "cut at 5 %",
                                   "cut at half",
                                   "cut at 80 %",
                                   "one byte short",
                                   "only the ELF header",
                                   "cut inside the ELF header",
                                   "empty",
                                   "no ELF magic",
                                   "another class",
                                   "another byte order",
                                   "another machine",
                                   "an executable",
                                   "an object file",
                                   "no program headers",
                                   "program headers past the end",
                                   "section headers past the end",
                                   "no loadable segment",
                                   "last segment past the end",
                                   "a segment larger than the file",
                                   "a section past the end"})
            QTest::newRow(Change) << QString::fromLatin1(Change) << false;
    }

    void moduleFile()
    {
        QFETCH(QString, change);
        QFETCH(bool, whole);
        // Every row writes its bytes to the same name, in the folder shared by the whole run.
        const QString Path = Folder.filePath(QStringLiteral("module.so"));
        QVERIFY(Write(Path, Changed(Module, change)));
        // The file is only ever checked, never loaded.
        QCOMPARE(IsWholeLibraryFile(Path), whole);
    }

    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("whole");
        // A link to the module passes, so the check follows the link and judges its target.
        QTest::newRow("a link to the module") << QStringLiteral("link") << true;
        // Another library of this build also passes: the check judges a file's form, not whether
        // it is the mail module.
        QTest::newRow("Qt's own library") << QStringLiteral("Qt") << true;
        QTest::newRow("no file") << QStringLiteral("none") << false;
        QTest::newRow("a folder") << QStringLiteral("folder") << false;
        // Opened for reading without a writer, it would block for ever.
        QTest::newRow("a FIFO") << QStringLiteral("FIFO") << false;
        // A character device: reads give endless zero bytes.
        QTest::newRow("a device") << QStringLiteral("device") << false;
        // A short text that is no ELF file, for all that it uses the library's name.
        QTest::newRow("a text file") << QStringLiteral("text") << false;
    }

    void notARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, whole);
        // Each row gets its own folder, so a folder, FIFO or link made at the name cannot reach
        // the next row.
        QTemporaryDir Here;
        QString Path = Here.filePath(QStringLiteral("module.so"));
        if (kind == u"link")
            QVERIFY(QFile::link(QStringLiteral(MAIL_MODULE), Path));
        else if (kind == u"Qt")
            Path = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(Path));
        else if (kind == u"FIFO")
            QVERIFY(MakeFifo(Path));
        else if (kind == u"device")
            Path = QStringLiteral("/dev/zero");
        else if (kind == u"text")
            QVERIFY(Write(Path, "INPUT(libc.so.6)\n"));
        // The kinds that replace Path with a file outside the folder are checked at that path.
        QCOMPARE(IsWholeLibraryFile(Path), whole);
    }
};

// No widgets are used, so Qt starts without a GUI.
QTEST_GUILESS_MAIN(TestLibraryFile)
#include "tst_libraryfile.moc"
