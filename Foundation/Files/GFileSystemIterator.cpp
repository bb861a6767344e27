/*
 * Walks a folder tree one entry at a time, depth-first, reading on demand.
 * PWin32FileSystemIteratorImp::next() is a state machine: it opens the reader, reads entries, and
 * hands over to a nested iterator for each subfolder it enters, then resumes its own reader.
 * GFileSystemIterator wraps this as a C++ iterator whose current path is null at the end. start()
 * must run before next().
 */
#include "Foundation/Files/GFileSystemIterator.h"

#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/Platform/PFileSystem.h"
#include "Foundation/QtBridge/GflConversions.h"

namespace {

// The same bits serve two masks: m_kinds picks the entries returned, m_descent the folders
// entered.
constexpr std::int32_t kFiles = 0x01;
constexpr std::int32_t kFolders = 0x02;
constexpr std::int32_t kHidden = 0x08;

} // namespace

PWin32FileSystemIteratorImp::~PWin32FileSystemIteratorImp()
{
    delete m_reader;
    dropSubIterator();
}

// Opens nothing yet. The first next() does, so a folder that cannot be opened shows up as an empty
// walk.
void PWin32FileSystemIteratorImp::start(const GPathName& folder, std::int32_t kinds, std::int32_t descent)
{
    GFileUtils::requireAbsolute(folder);
    m_folder = folder;
    m_kinds = kinds;
    m_descent = descent;
    m_state = NotStarted;
}

void PWin32FileSystemIteratorImp::dropSubIterator()
{
    delete m_sub;
    // Cleared because the destructor and judgeFolder() delete through this pointer again.
    m_sub = nullptr;
}

// Entering and returning a folder are decided separately: kinds 0x01 with descent 0x02 returns the
// files of subfolders but not the subfolders. A folder that is both comes first, its contents from
// the next call on.
bool PWin32FileSystemIteratorImp::judgeFolder(const GPathName& entry, bool hidden)
{
    if ((m_descent & kFolders) && (!hidden || (m_descent & kHidden))) {
        dropSubIterator();
        m_sub = new PWin32FileSystemIteratorImp;
        m_sub->start(entry, m_kinds, m_descent);
        m_state = InSubFolder;
    }
    return (m_kinds & kFolders) && (!hidden || (m_kinds & kHidden));
}

bool PWin32FileSystemIteratorImp::judgeFile(bool hidden) const
{
    return (m_kinds & kFiles) && (!hidden || (m_kinds & kHidden));
}

bool PWin32FileSystemIteratorImp::next(GPathName& entry)
{
    for (;;) {
        switch (m_state) {
        case NotStarted:
            m_reader = new PFileSystem::FolderReader(gNativePath(m_folder));
            if (!m_reader->isOpen()) {
                entry.clear();
                m_state = Finished;
                return false;
            }
            m_state = Reading;
            break;
        case Reading: {
            QString name;
            PFileSystem::EntryKind kind;
            if (!m_reader->next(name, kind)) {
                delete m_reader;
                m_reader = nullptr;
                entry.clear();
                m_state = Finished;
                return false;
            }
            entry = m_folder;
            entry.appendText(gflToGString(name));
            const bool hidden = PFileSystem::isHidden(name);
            // Whatever is not a folder is judged as a file.
            const bool accepted = kind == PFileSystem::EntryKind::Folder ? judgeFolder(entry, hidden) : judgeFile(hidden);
            if (accepted)
                return true;
            break;
        }
        case InSubFolder:
            if (m_sub->next(entry))
                return true;
            // The reader stayed open during the descent, so reading goes on behind the subfolder.
            entry.clear();
            dropSubIterator();
            m_state = Reading;
            break;
        default:
            return false;
        }
    }
}

GFileSystemIterator::GFileSystemIterator(const GPathName& folder, std::int32_t kinds, std::int32_t descent)
{
    start(folder, kinds, descent);
    // Stands on the first entry at once, or equals end() if there is none.
    advance();
}

GFileSystemIterator::~GFileSystemIterator()
{
    m_state = Finished;
    delete m_current;
}

void GFileSystemIterator::advance()
{
    if (!m_current)
        m_current = new GPathName;
    if (!next(*m_current)) {
        delete m_current;
        m_current = nullptr;
    }
}

const GFileSystemIterator& GFileSystemIterator::end()
{
    // Never deleted, so it stays valid for comparisons made during program exit.
    static const GFileSystemIterator* const endValue = new GFileSystemIterator;
    return *endValue;
}

bool operator==(const GFileSystemIterator& a, const GFileSystemIterator& b)
{
    // Iterators at their end are equal whatever folder they walked. Otherwise path and state must
    // agree.
    if (!a.m_current || !b.m_current)
        return !a.m_current && !b.m_current;
    return a.m_current->isEqual(*b.m_current) && a.m_state == b.m_state;
}

bool operator!=(const GFileSystemIterator& a, const GFileSystemIterator& b)
{
    return !(a == b);
}
