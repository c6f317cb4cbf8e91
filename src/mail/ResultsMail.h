#pragma once

#include <QString>

// Delivery of the answers file to the organiser of the testing.
class TResultsMail
{
public:
    virtual ~TResultsMail() = default;
    // True only when the organiser's server accepted the file.
    virtual bool Send(const QString &Organization, const QString &RespondentName,
                      const QString &AttachmentFile) = 0;
    // The organiser's address as the installation stores it.
    virtual QString Organiser() const = 0;
};

// The mail module beside the program: its base name (its file adds the
// system's prefix and suffix) and its one exported entry, which returns the
// module's delivery with the installation's stored settings. The delivery
// belongs to the module and lives while the module is loaded.
inline constexpr char ResultsMailModuleName[] = "lumera-mail-module";
inline constexpr char ResultsMailEntryName[] = "LumeraResultsMail";
using TResultsMailEntry = TResultsMail *(*)();
