#pragma once

#include <QStringList>

namespace QVCore {

// Deletes the files handed to it when it is destroyed.
class FileAutoCleaner
{
public:
    FileAutoCleaner() = default;
    ~FileAutoCleaner();

    FileAutoCleaner(const FileAutoCleaner&) = delete;
    FileAutoCleaner& operator=(const FileAutoCleaner&) = delete;

    // Only files (and links, not what they point to) are deleted; folders are left alone.
    void add(const QString& path);

private:
    QStringList m_paths;
};

} // namespace QVCore
