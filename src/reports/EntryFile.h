#pragma once

#include "ExportedEntry.h"

#include <QStringList>

// A file the export of every entry writes, one entry after the other as they are read.
class EntryFile
{
public:
    virtual ~EntryFile() = default;

    // Begins the file at `path` with a header row of `titles`; false when it cannot be made.
    virtual bool open(const QString &path, const QStringList &titles) = 0;
    // One row; a failure is remembered and told by close().
    virtual void add(const ExportedEntry &entry) = 0;
    // Completes the file; false when any part of it could not be written.
    virtual bool close() = 0;
};
