/*
 * Splits a text into plain runs, references and faults with one forward scan. The constructor
 * first prepares a table of where argument values end; run() then hands each opening "[" to
 * reference(), which appends exactly one piece, itself or through fault(), and returns where the
 * scan goes on. The pieces therefore cover the text in order, without gaps or overlaps. This is
 * grammar alone: whether a variable exists is not asked here.
 */
#include "Mantlelib/Variables/ReferenceParser.h"

#include "Mantlelib/Variables/BaseVariableManager.h"

#include <QStringList>

namespace QVCore {
namespace ReferenceParser {

namespace {

// Tests one UTF-16 unit, so accented letters count, but a letter stored as a surrogate pair does
// not.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// "Job.Name" and "A.B.C" pass; "Job", ".Name" and "Job..Name" do not.
bool isFullName(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty())
            return false;
    }
    return true;
}

class Parser
{
public:
    explicit Parser(const QString& text)
        : m_text(text)
        , m_length(int(text.size()))
    {
        findValueEnds();
    }

    QList<Piece> run()
    {
        int plainStart = 0;
        int at = 0;
        while (at < m_length) {
            if (m_text[at] != QLatin1Char('[')) {
                ++at;
                continue;
            }
            if (at + 1 < m_length && m_text[at + 1] == QLatin1Char('[')) {
                // Both brackets stay in the plain run, since pieces are mere offsets. In
                // "[[[Job.Name]" the plain run is 0 to 2 and the reference 2 to 12.
                at += 2; // "[[" is a literal "["
                continue;
            }
            if (plainStart < at)
                m_pieces.append(Piece {plainStart, at, false, VariableError::MissingClosingBracket, Variable()});
            at = reference(at);
            plainStart = at;
        }
        if (plainStart < m_length)
            m_pieces.append(Piece {plainStart, m_length, false, VariableError::MissingClosingBracket, Variable()});
        return m_pieces;
    }

    int valueEndFrom(int valueStart) const { return m_valueEnd.value(valueStart, -1); }

private:
    // A value ends at a '"' followed by "]" or by "," and the next item's name="; valueEnd[k] is the
    // first such quote at or after k (-1: none), found in one backward pass so that a text of many
    // unclosed values still reads in linear time.
    void findValueEnds()
    {
        // The extra last entry stays -1. It starts off the backward pass and answers for a value
        // that would begin right at the text's end.
        m_valueEnd.fill(-1, m_length + 1);
        QList<bool> ends(m_length, false);
        for (int q = 0; q + 1 < m_length; ++q) {
            if (m_text[q] != QLatin1Char('"'))
                continue;
            const QChar next = m_text[q + 1];
            if (next == QLatin1Char(']')) {
                ends[q] = true;
            } else if (next == QLatin1Char(',')) {
                // In `A="x",B="y"]` the quote after x is an end, because `,B="` follows. In `x",
                // y` it is not: the space is no name character, so the quote belongs to the value.
                int k = q + 2;
                while (k < m_length && isNameChar(m_text[k]))
                    ++k;
                ends[q] = k > q + 2 && k + 1 < m_length && m_text[k] == QLatin1Char('=') && m_text[k + 1] == QLatin1Char('"');
            }
        }
        for (int k = m_length - 1; k >= 0; --k)
            m_valueEnd[k] = ends[k] ? k : m_valueEnd[k + 1];
    }

    // A faulty reference from `start`: it runs to the first "]" at or after `at`; without one the
    // "[" is never closed and the rest of the text belongs to it.
    int fault(int start, int at, VariableError::Kind kind)
    {
        // "[Job] x" gives a fault from 0 to 5 with the caller's kind. "[Job x" has no "]", so the
        // fault runs to the end and is reported as MissingClosingBracket, whatever kind was
        // passed.
        const int close = int(m_text.indexOf(QLatin1Char(']'), at));
        Piece piece {start, m_length, true, VariableError::MissingClosingBracket, Variable()};
        if (close >= 0) {
            piece.end = close + 1;
            piece.fault = kind;
        }
        m_pieces.append(piece);
        return piece.end;
    }

    // Reads the reference whose "[" stands at `start`; gives the position after it.
    int reference(int start)
    {
        int at = start + 1;
        while (at < m_length && (isNameChar(m_text[at]) || m_text[at] == QLatin1Char('.')))
            ++at;
        const QString fullName = m_text.mid(start + 1, at - start - 1);
        if (at >= m_length || (m_text[at] != QLatin1Char(']') && m_text[at] != QLatin1Char(':')) || !isFullName(fullName))
            return fault(start, at, VariableError::InvalidVariableName);

        const int dot = int(fullName.indexOf(QLatin1Char('.')));
        Variable variable(BaseVariableManager::writtenGroupName(fullName.left(dot)) + fullName.mid(dot));
        if (m_text[at] == QLatin1Char(':')) {
            ++at;
            for (;;) {
                const int nameStart = at;
                while (at < m_length && isNameChar(m_text[at]))
                    ++at;
                if (at == nameStart || at + 1 >= m_length || m_text[at] != QLatin1Char('=')
                    || m_text[at + 1] != QLatin1Char('"'))
                    return fault(start, at, VariableError::InvalidArgument);
                const QString name = m_text.mid(nameStart, at - nameStart);
                const int valueStart = at + 2;
                // In range: the test above ensures at + 1 < m_length, so valueStart is at most
                // m_length, the table's last index.
                const int valueEnd = m_valueEnd[valueStart];
                if (valueEnd < 0)
                    return fault(start, valueStart, VariableError::InvalidArgument);
                // The value is taken raw, with no escapes; it may hold quotes and "]" as long as
                // no quote in it counts as an end.
                variable.arguments.append(Argument {name, m_text.mid(valueStart, valueEnd - valueStart)});
                at = valueEnd + 1;
                // Readable without a length check, because a quote counts as an end only when a
                // character follows it.
                if (m_text[at] == QLatin1Char(']'))
                    break;
                ++at; // ","
            }
        }
        m_pieces.append(Piece {start, at + 1, false, VariableError::MissingClosingBracket, variable});
        return at + 1;
    }

    // A reference, not a copy: the text must outlive the parser.
    const QString& m_text;
    const int m_length;
    QList<int> m_valueEnd;
    QList<Piece> m_pieces;
};

} // namespace

QList<Piece> parse(const QString& text)
{
    return Parser(text).run();
}

int valueEnd(const QString& text, int valueStart)
{
    // Builds the whole table for a single answer, so the cost of a call grows with the text's
    // length.
    return Parser(text).valueEndFrom(valueStart);
}

} // namespace ReferenceParser
} // namespace QVCore
