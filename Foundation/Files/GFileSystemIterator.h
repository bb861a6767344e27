#pragma once

#include "Foundation/Files/GPathName.h"

#include <cstdint>

namespace PFileSystem {
class FolderReader;
}

// The walk over one folder's entries, descending into sub-folders through a sub-walk. Links are
// entries like files: they are yielded as files and never followed.
class PWin32FileSystemIteratorImp
{
public:
    virtual ~PWin32FileSystemIteratorImp();
    PWin32FileSystemIteratorImp(const PWin32FileSystemIteratorImp&) = delete;
    PWin32FileSystemIteratorImp& operator=(const PWin32FileSystemIteratorImp&) = delete;

protected:
    enum State { NotStarted = 1, Reading = 2, InSubFolder = 3, Finished = 5 };

    PWin32FileSystemIteratorImp() = default;
    // Raises GSimpleException 40068 for a relative folder.
    void start(const GPathName& folder, std::int32_t kinds, std::int32_t descent);
    // The next accepted entry; false (entry cleared) at the end.
    bool next(GPathName& entry);

    int m_state = Finished;

private:
    // Whether the entry is yielded; a folder entry may start a sub-walk.
    bool judgeFolder(const GPathName& entry, bool hidden);
    bool judgeFile(bool hidden) const;
    void dropSubIterator();

    GPathName m_folder;
    PFileSystem::FolderReader* m_reader = nullptr;
    std::int32_t m_kinds = 0;
    std::int32_t m_descent = 0;
    PWin32FileSystemIteratorImp* m_sub = nullptr;
};

// Yields each accepted entry of a folder as a full path: directory order, depth first, each folder
// before its contents. Kinds mask: 0x01 files, 0x02 folders, 0x08 hidden entries too; descent mask:
// 0x02 into sub-folders, 0x08 into hidden ones too.
class GFileSystemIterator : public PWin32FileSystemIteratorImp
{
public:
    // An end iterator.
    GFileSystemIterator() = default;
    GFileSystemIterator(const GPathName& folder, std::int32_t kinds, std::int32_t descent);
    ~GFileSystemIterator() override;

    // Only valid while not at the end.
    const GPathName& current() const { return *m_current; }
    bool atEnd() const { return m_current == nullptr; }
    void advance();

    // The end value loops compare with.
    static const GFileSystemIterator& end();

    friend bool operator==(const GFileSystemIterator& a, const GFileSystemIterator& b);

private:
    GPathName* m_current = nullptr;
};

bool operator!=(const GFileSystemIterator& a, const GFileSystemIterator& b);
