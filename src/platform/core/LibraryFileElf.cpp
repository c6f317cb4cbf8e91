#include "platform/core/LibraryFile.h"
#include "platform/core/PosixDescriptor.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

// The linker places it at this image's own ELF header, which tells the
// class, byte order and machine of this build better than a table could.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// The most entries a table may have before the file counts as no library
// of ours, so that a forged count reads no great amount.
constexpr quint64 MaxEntries = 1u << 16;

// Whether Length bytes from Offset lie within a file of Size bytes.
bool Within(quint64 Offset, quint64 Length, quint64 Size)
{
    return Offset <= Size && Length <= Size - Offset;
}

// Reads exactly Length bytes at Offset; false on a short read too.
bool ReadAt(int Fd, quint64 Offset, void *Into, size_t Length)
{
    auto *Bytes = static_cast<char *>(Into);
    size_t Done = 0;
    while (Done < Length) {
        const ssize_t Read = ::pread(Fd, Bytes + Done, Length - Done, static_cast<off_t>(Offset + Done));
        if (Read < 0 && errno == EINTR)
            continue;
        if (Read <= 0)
            return false;
        Done += static_cast<size_t>(Read);
    }
    return true;
}

template <typename Entry>
bool ReadTable(int Fd, quint64 Offset, quint64 Count, quint64 Size, std::vector<Entry> &Table)
{
    if (Count > MaxEntries || !Within(Offset, Count * sizeof(Entry), Size))
        return false;
    Table.resize(static_cast<size_t>(Count));
    return ReadAt(Fd, Offset, Table.data(), Table.size() * sizeof(Entry));
}

bool IsOfThisBuild(const Header &File)
{
    const Header &Own = __ehdr_start;
    return std::memcmp(File.e_ident, ELFMAG, SELFMAG) == 0 &&
           File.e_ident[EI_CLASS] == Own.e_ident[EI_CLASS] && File.e_ident[EI_DATA] == Own.e_ident[EI_DATA] &&
           File.e_ident[EI_VERSION] == EV_CURRENT && File.e_version == EV_CURRENT &&
           File.e_machine == Own.e_machine && File.e_type == ET_DYN &&
           File.e_phentsize == sizeof(ProgramHeader);
}

bool SegmentsWithin(int Fd, const Header &File, quint64 Size)
{
    std::vector<ProgramHeader> Segments;
    if (File.e_phnum == 0 || File.e_phnum == PN_XNUM ||
        !ReadTable(Fd, File.e_phoff, File.e_phnum, Size, Segments))
        return false;
    bool Loads = false;
    for (const ProgramHeader &Segment : Segments) {
        if (!Within(Segment.p_offset, Segment.p_filesz, Size))
            return false;
        Loads = Loads || Segment.p_type == PT_LOAD;
    }
    return Loads;
}

// The section table lies at the end of what a linker writes, so that it
// shows a file cut anywhere, also where no segment reaches (debugging
// information); a file stripped of it has nothing more to check.
bool SectionsWithin(int Fd, const Header &File, quint64 Size)
{
    if (File.e_shoff == 0)
        return File.e_shnum == 0;
    if (File.e_shentsize != sizeof(SectionHeader))
        return false;
    quint64 Count = File.e_shnum;
    if (Count == 0) {
        // More sections than the header can count: the first entry holds the number.
        SectionHeader First = {};
        if (!Within(File.e_shoff, sizeof First, Size) || !ReadAt(Fd, File.e_shoff, &First, sizeof First))
            return false;
        Count = First.sh_size;
    }
    std::vector<SectionHeader> Sections;
    if (!ReadTable(Fd, File.e_shoff, Count, Size, Sections))
        return false;
    for (const SectionHeader &Section : Sections) {
        if (Section.sh_type != SHT_NULL && Section.sh_type != SHT_NOBITS &&
            !Within(Section.sh_offset, Section.sh_size, Size))
            return false;
    }
    return true;
}

} // namespace

bool IsWholeLibraryFile(const QString &Path)
{
    const QByteArray Name = QFile::encodeName(Path);
    const Descriptor File(::open(Name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat Status = {};
    if (File.Fd < 0 || ::fstat(File.Fd, &Status) != 0 || !S_ISREG(Status.st_mode) || Status.st_size < 0)
        return false;
    const auto Size = static_cast<quint64>(Status.st_size);
    Header Elf = {};
    return Within(0, sizeof Elf, Size) && ReadAt(File.Fd, 0, &Elf, sizeof Elf) && IsOfThisBuild(Elf) &&
           SegmentsWithin(File.Fd, Elf, Size) && SectionsWithin(File.Fd, Elf, Size);
}
