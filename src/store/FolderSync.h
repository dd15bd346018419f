#pragma once

#include <QString>

// Writes a folder's entries to the disk, so that a file just made, renamed or removed in it keeps its name
// through a power cut; fsync() of the file itself keeps only its content.
namespace FolderSync {

// False when the folder could not be opened or written.
bool sync(const QString &folder);

} // namespace FolderSync
