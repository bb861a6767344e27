#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

namespace TorvexTestServer {

// Writes the answers' XML as UTF-8 straight into one buffer: the user-jobs answers carry some
// thousand texts each, and a general writer spends most of its time escaping them a character at
// a time. The form is the one the answers always had: each element on a line of its own indented
// by one per level (the root excepted), a text element on one line, an element with nothing inside
// as "<name/>". Texts escape "&", "<", ">" and '"', and write a carriage return as "&#xd;" (a
// reader would turn a literal one into a line feed); attribute values also escape tab, line feed
// and carriage return. Characters XML cannot carry (controls other than tab, line feed and
// carriage return; U+FFFE, U+FFFF) are left out. Names are the caller's literal ASCII names.
class AnswerTextWriter
{
public:
    AnswerTextWriter();

    void startElement(const char *name);
    // An attribute of the element just started; before its content.
    void attribute(const char *name, QStringView value);
    void text(QStringView value);
    void textElement(const char *name, QStringView value);
    void emptyElement(const char *name);
    void endElement();
    // Closes every open element; the text ends with a line feed.
    QByteArray finish();

private:
    void closeStartTag();
    void newLine(qsizetype depth);
    void escaped(QStringView value, bool inAttribute);
    static char *appendUtf8(char *out, QStringView run);

    QByteArray m_text;
    std::vector<const char *> m_open;
    bool m_inStartTag = false;
    bool m_lastWasStart = false; // no element closed inside the innermost open one yet
};

} // namespace TorvexTestServer
