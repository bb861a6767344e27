#pragma once

#include <QByteArray>

#include <cstring>

// Splits a listing that arrives in pieces into its lines as they complete: each line without its
// break ("\n" or "\r\n"), empty lines left out. The end of a piece that has no break yet is kept for
// the next piece; finish hands it over as the last line.
class GNListingLines
{
public:
    // Calls take(const char* bytes, qsizetype count) for each line the piece completes.
    template <class Take>
    void feed(const char* data, qsizetype size, Take&& take)
    {
        qsizetype start = 0;
        while (start < size) {
            const auto* newline = static_cast<const char*>(std::memchr(data + start, '\n', std::size_t(size - start)));
            if (!newline) {
                m_partial.append(data + start, size - start);
                return;
            }
            const qsizetype end = newline - data;
            if (m_partial.isEmpty()) {
                hand(data + start, end - start, take);
            } else {
                // Lines within a piece are read in place; only one cut by a piece's end is copied.
                m_partial.append(data + start, end - start);
                hand(m_partial.constData(), m_partial.size(), take);
                m_partial.resize(0);
            }
            start = end + 1;
        }
    }

    // The last line, when the listing does not end with a break; then starts afresh.
    template <class Take>
    void finish(Take&& take)
    {
        hand(m_partial.constData(), m_partial.size(), take);
        clear();
    }

    // Drops a kept end (a listing that failed).
    void clear() { m_partial.resize(0); }

private:
    template <class Take>
    static void hand(const char* bytes, qsizetype size, Take& take)
    {
        if (size > 0 && bytes[size - 1] == '\r')
            --size;
        if (size > 0)
            take(bytes, size);
    }

    QByteArray m_partial;
};
