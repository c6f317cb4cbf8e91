#include "platform/core/LibraryFile.h"

#include <QDir>

#include <cstddef>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// The most sections the loader takes.
constexpr quint64 MaxSections = 96;

// Closes its handle when it goes.
class Handle
{
public:
    explicit Handle(HANDLE Value) : Value(Value) {}
    ~Handle()
    {
        if (Value != INVALID_HANDLE_VALUE)
            CloseHandle(Value);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    const HANDLE Value;
};

// Whether Length bytes from Offset lie within a file of Size bytes.
bool Within(quint64 Offset, quint64 Length, quint64 Size)
{
    return Offset <= Size && Length <= Size - Offset;
}

// Reads exactly Length bytes at Offset; false on a short read too.
bool ReadAt(HANDLE File, quint64 Offset, void *Into, DWORD Length)
{
    OVERLAPPED At = {};
    At.Offset = static_cast<DWORD>(Offset & 0xFFFFFFFFu);
    At.OffsetHigh = static_cast<DWORD>(Offset >> 32);
    DWORD Read = 0;
    return ReadFile(File, Into, Length, &Read, &At) && Read == Length;
}

// This program's own headers, as the loader mapped them: the machine and
// the optional header's kind of this build.
const IMAGE_NT_HEADERS &OwnHeaders()
{
    const auto *Base = reinterpret_cast<const char *>(GetModuleHandleW(nullptr));
    const auto *Dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(Base);
    return *reinterpret_cast<const IMAGE_NT_HEADERS *>(Base + Dos->e_lfanew);
}

bool IsWhole(HANDLE File, quint64 Size)
{
    IMAGE_DOS_HEADER Dos = {};
    if (!Within(0, sizeof Dos, Size) || !ReadAt(File, 0, &Dos, sizeof Dos) ||
        Dos.e_magic != IMAGE_DOS_SIGNATURE || Dos.e_lfanew < 0)
        return false;
    const auto NtAt = static_cast<quint64>(Dos.e_lfanew);
    IMAGE_NT_HEADERS Nt = {};
    // The optional header may be shorter than the structure; what it has is checked below.
    constexpr quint64 Fixed = offsetof(IMAGE_NT_HEADERS, OptionalHeader);
    if (!Within(NtAt, Fixed, Size) || !ReadAt(File, NtAt, &Nt, static_cast<DWORD>(Fixed)))
        return false;
    const IMAGE_NT_HEADERS &Own = OwnHeaders();
    const WORD Kind = IMAGE_FILE_DLL | IMAGE_FILE_EXECUTABLE_IMAGE;
    const quint64 Optional = Nt.FileHeader.SizeOfOptionalHeader;
    constexpr quint64 Directories = offsetof(IMAGE_OPTIONAL_HEADER, DataDirectory);
    if (Nt.Signature != IMAGE_NT_SIGNATURE || Nt.FileHeader.Machine != Own.FileHeader.Machine ||
        (Nt.FileHeader.Characteristics & Kind) != Kind || Optional < Directories ||
        !Within(NtAt + Fixed, Optional, Size))
        return false;
    const DWORD OptionalRead = static_cast<DWORD>(qMin<quint64>(Optional, sizeof Nt.OptionalHeader));
    if (!ReadAt(File, NtAt + Fixed, &Nt.OptionalHeader, OptionalRead) ||
        Nt.OptionalHeader.Magic != Own.OptionalHeader.Magic || Nt.OptionalHeader.SizeOfHeaders > Size)
        return false;

    // The signature, when there is one, lies past the sections at a file offset.
    const quint64 Entries = (OptionalRead - Directories) / sizeof(IMAGE_DATA_DIRECTORY);
    if (Nt.OptionalHeader.NumberOfRvaAndSizes > IMAGE_DIRECTORY_ENTRY_SECURITY &&
        Entries > IMAGE_DIRECTORY_ENTRY_SECURITY) {
        const IMAGE_DATA_DIRECTORY &Signature =
            Nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_SECURITY];
        if (Signature.Size != 0 && !Within(Signature.VirtualAddress, Signature.Size, Size))
            return false;
    }

    const quint64 Count = Nt.FileHeader.NumberOfSections;
    const quint64 TableAt = NtAt + Fixed + Optional;
    if (Count == 0 || Count > MaxSections || !Within(TableAt, Count * sizeof(IMAGE_SECTION_HEADER), Size))
        return false;
    std::vector<IMAGE_SECTION_HEADER> Sections(static_cast<size_t>(Count));
    if (!ReadAt(File, TableAt, Sections.data(), static_cast<DWORD>(Count * sizeof(IMAGE_SECTION_HEADER))))
        return false;
    for (const IMAGE_SECTION_HEADER &Section : Sections) {
        if (Section.SizeOfRawData != 0 && !Within(Section.PointerToRawData, Section.SizeOfRawData, Size))
            return false;
    }
    return true;
}

} // namespace

bool IsWholeLibraryFile(const QString &Path)
{
    const std::wstring Name = QDir::toNativeSeparators(Path).toStdWString();
    // A pipe or a device at the name is opened only to be looked at, never read.
    const Handle File(CreateFileW(Name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (File.Value == INVALID_HANDLE_VALUE || GetFileType(File.Value) != FILE_TYPE_DISK)
        return false;
    FILE_ATTRIBUTE_TAG_INFO Kind = {};
    LARGE_INTEGER Size = {};
    if (!GetFileInformationByHandleEx(File.Value, FileAttributeTagInfo, &Kind, sizeof Kind) ||
        (Kind.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !GetFileSizeEx(File.Value, &Size) ||
        Size.QuadPart < 0)
        return false;
    return IsWhole(File.Value, static_cast<quint64>(Size.QuadPart));
}
