#pragma once

#include <QString>

// File operations whose safety rests on the operating system; one
// implementation per platform.

// The folder for this user's private files (the answers backup) inside Base,
// the system's temporary folder. On POSIX systems it is a folder of this user's
// own below the shared temporary folder; on Windows the temporary folder is
// already the user's own and is the folder itself.
QString UserTempFolder(const QString &Base);

// Makes sure Folder (from UserTempFolder) may hold private files: creates it
// owner-only when missing and checks that it is a real folder, not a link,
// owned by this user; rights for others are taken away. False when the folder
// cannot be made or fails a check; nothing is then written into it.
bool PrepareUserTempFolder(const QString &Folder);

enum class MoveResult
{
    Moved,
    TargetExists, // nothing was changed
    Failed,       // nothing was changed
};

// Moves the closed file From to To only when nothing exists at To, so that no
// file that appeared at To meanwhile is ever replaced. The new name is made
// durable where the platform allows.
MoveResult MoveWithoutReplacing(const QString &From, const QString &To);
