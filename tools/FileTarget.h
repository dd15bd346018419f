#pragma once

#include "DatabaseTarget.h"

#include <memory>

class TemporaryTarget;

// A new SQLite database file. It is built under a temporary name in the same folder, in one transaction with
// its tables, and only renamed into place when complete, so a failure never leaves a half-made file; an
// existing file is never overwritten. The new file gets the permissions the umask gives every new file.
class FileTarget : public DatabaseTarget
{
public:
    explicit FileTarget(const QString &path);
    ~FileTarget() override;

    void open() override;
    QStringList schema() const override;
    QString translationTable(const QStringList &languageColumns) const override;
    void createTable(const QString &statement) override;
    void beginRows() override {}
    void finish() override;
    QString abandon() override;

private:
    QString m_path;
    std::unique_ptr<TemporaryTarget> m_temporary;
};
