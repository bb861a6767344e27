#pragma once

#include <QByteArray>

#include <cstring>

// Splits a listing that arrives in pieces into its lines as they complete: each line without its
// break ("\n" or "\r\n"), empty lines left out. The end of a piece that has no break yet is kept for
// the next piece; finish hands it over as the last line. A line longer than the cap (its break, CR
// included, no part of it) is never kept whole: it is skipped, and its length reported, once its
// break (or the listing's end) is reached.
class GNListingLines
{
public:
    explicit GNListingLines(qsizetype maxLineBytes) : m_max(maxLineBytes) {}

    // Calls take(const char* bytes, qsizetype count) for each line the piece completes, and
    // skip(qsizetype count) for each line over the cap.
    template <class Take, class Skip>
    void feed(const char* data, qsizetype size, Take&& take, Skip&& skip)
    {
        qsizetype start = 0;
        while (start < size) {
            const auto* newline = static_cast<const char*>(std::memchr(data + start, '\n', std::size_t(size - start)));
            const qsizetype end = newline ? newline - data : size;
            const qsizetype count = end - start;
            if (count > 0)
                m_last = data[end - 1];
            // The bytes of the line so far; a CR at their end is its break, or may yet be one.
            const qsizetype bytes = m_skipped + m_partial.size() + count;
            if (m_skipped > 0 || bytes - (m_last == '\r' ? 1 : 0) > m_max) {
                // Counted, never kept.
                m_skipped = bytes;
                m_partial.resize(0);
            } else if (!newline) {
                m_partial.append(data + start, count);
            } else if (m_partial.isEmpty()) {
                hand(data + start, count, take);
            } else {
                // Lines within a piece are read in place; only one cut by a piece's end is copied.
                m_partial.append(data + start, count);
                hand(m_partial.constData(), m_partial.size(), take);
                m_partial.resize(0);
            }
            if (!newline)
                return;
            reportSkipped(skip);
            m_last = '\0';
            start = end + 1;
        }
    }

    // The last line, when the listing does not end with a break; then starts afresh and gives back
    // the storage.
    template <class Take, class Skip>
    void finish(Take&& take, Skip&& skip)
    {
        if (m_skipped > 0)
            reportSkipped(skip);
        else
            hand(m_partial.constData(), m_partial.size(), take);
        clear();
    }

    // Drops a kept end (a listing that failed) and gives back the storage.
    void clear()
    {
        m_partial = QByteArray();
        m_skipped = 0;
        m_last = '\0';
    }

private:
    // The length of a line over the cap, without the CR of its break.
    template <class Skip>
    void reportSkipped(Skip& skip)
    {
        if (m_skipped > 0)
            skip(m_skipped - (m_last == '\r' ? 1 : 0));
        m_skipped = 0;
    }

    template <class Take>
    static void hand(const char* bytes, qsizetype size, Take& take)
    {
        if (size > 0 && bytes[size - 1] == '\r')
            --size;
        if (size > 0)
            take(bytes, size);
    }

    qsizetype m_max;
    QByteArray m_partial;
    // The length so far of a line over the cap.
    qsizetype m_skipped = 0;
    // The last byte of the line so far (none at a line's start).
    char m_last = '\0';
};
