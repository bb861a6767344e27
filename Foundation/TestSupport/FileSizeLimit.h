#pragma once

#include <QtGlobal>

namespace FoundationTest {

// While it lives, no file of this process may grow past the given size: a write that would fails
// part way, as on a full disk, with the system's "file too large" (the signal the system sends then is
// ignored). Where the system has no such limit, active() is false and the test skips.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
    quint64 m_previous = 0;
    void* m_previousHandler = nullptr;
};

} // namespace FoundationTest
