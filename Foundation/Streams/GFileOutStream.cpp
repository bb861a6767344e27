/*
 * Forwards writes to a GFile opened in the constructor. Moves issue no seek here: they set the
 * file object's cached position and its pending flag, and a move that changes nothing leaves both
 * alone.
 */
#include "Foundation/Streams/GFileOutStream.h"

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Files/GFileBase.h"
#include "Foundation/Files/GFileUtils.h"

GFileOutStream::GFileOutStream(const GPathName& path, bool truncate)
    : m_file(std::make_unique<GFile>(path, false))
{
    if (!GFileUtils::fileExists(path))
        GFileUtils::createFile(path);
    m_file->Open(GFileWrite | GFileCreate | (truncate ? GFileCreateOrTruncate : 0));
}

GFileOutStream::~GFileOutStream() = default;

int GFileOutStream::write(const GBuffer& bytes)
{
    if (bytes.isEmpty())
        return 0;
    return m_file->Write(bytes);
}

std::int64_t GFileOutStream::seekBy(std::int64_t offset)
{
    // Taken before the move, so from position 100 an offset of -30 records 70 and answers -30.
    const std::int64_t old = m_file->GetPosition();
    const std::int64_t position = old + offset;
    if (position != old) {
        m_file->SetCachedPosition(position);
        m_file->SetSeekPending(true);
    }
    return position - old;
}

void GFileOutStream::rewind()
{
    if (m_file->GetPosition() != 0) {
        m_file->SetCachedPosition(0);
        m_file->SetSeekPending(true);
    }
}

std::int64_t GFileOutStream::size()
{
    return m_file->GetSize();
}
