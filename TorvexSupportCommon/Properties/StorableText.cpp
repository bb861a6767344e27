#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace TorvexSupportCommon {

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("TorvexSupportCommon::StorableText", text);
}

QString holdsMessage(const QString& where, const QString& text, int at, int shownPosition)
{
    return translated("%1 holds the control character %2 at position %3, which cannot be stored.")
        .arg(where, characterCode(text, at))
        .arg(shownPosition);
}

QString atOkMessage(const QString& holds)
{
    return holds + QLatin1Char(' ') + translated("Remove it, then press OK again.");
}

// Why a typed change was not taken, shown at the field.
void showRefusal(QWidget* field, const QString& text, int at)
{
    const QString message = holdsMessage(translated("The text"), text, at, at + 1) + QLatin1Char(' ')
        + translated("The change was not taken.");
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
}

// Refuses texts with characters that cannot be stored, then asks the given validator.
class StorableTextValidator : public QValidator
{
public:
    StorableTextValidator(QLineEdit* edit, QValidator* inner)
        : QValidator(edit)
        , m_edit(edit)
        , m_inner(inner)
    {
    }

    State validate(QString& input, int& position) const override
    {
        const int at = unstorableCharacterAt(input);
        if (at >= 0) {
            // Only an edit of the user's is refused aloud: a stored value shown as it is is no edit.
            if (m_edit && m_edit->isModified())
                showRefusal(m_edit, input, at);
            return Invalid;
        }
        return m_inner ? m_inner->validate(input, position) : Acceptable;
    }

    void fixup(QString& input) const override
    {
        if (m_inner)
            m_inner->fixup(input);
    }

private:
    QPointer<QLineEdit> m_edit;
    QPointer<QValidator> m_inner;
};

// Undoes a change of a multi-line field (QTextEdit, QPlainTextEdit) that would put a character into
// it that cannot be stored.
template <typename Edit>
class StorableTextGuard : public QObject
{
public:
    explicit StorableTextGuard(Edit* edit)
        : QObject(edit)
        , m_edit(edit)
        , m_kept(edit->toPlainText())
    {
        connect(edit, &Edit::textChanged, this, &StorableTextGuard::check);
    }

private:
    void check()
    {
        const QString text = m_edit->toPlainText();
        const int at = unstorableCharacterAt(text);
        // A text set by the program (a stored value shown) is no edit of the user's; one that
        // already holds such a character can still be edited, so the user can remove it.
        if (at < 0 || !m_edit->document()->isModified() || unstorableCharacterAt(m_kept) >= 0) {
            m_kept = text;
            return;
        }
        const int cursor = m_edit->textCursor().position() - int(text.size() - m_kept.size());
        m_edit->setPlainText(m_kept);
        // Still the user's text, though none of it is new.
        m_edit->document()->setModified(true);
        QTextCursor restored = m_edit->textCursor();
        restored.setPosition(std::clamp(cursor, 0, int(m_kept.size())));
        m_edit->setTextCursor(restored);
        showRefusal(m_edit, text, at);
    }

    Edit* m_edit;
    QString m_kept;
};

} // namespace

int unstorableCharacterAt(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text.at(at).unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            ++at;
            continue;
        }
        const bool control = unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r';
        if (control || QChar::isSurrogate(unit) || unit == 0xFFFE || unit == 0xFFFF)
            return int(at);
    }
    return -1;
}

QString characterCode(const QString& text, int position)
{
    return QStringLiteral("U+%1").arg(uint(text.at(position).unicode()), 4, 16, QLatin1Char('0')).toUpper();
}

QString unstorableTextMessage(const QString& where, const QString& text)
{
    const int at = unstorableCharacterAt(text);
    return at < 0 ? QString() : atOkMessage(holdsMessage(where, text, at, at + 1));
}

QString unstorableLinesMessage(const QString& text)
{
    const int at = unstorableCharacterAt(text);
    if (at < 0)
        return QString();
    const int lineStart = at == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), at - 1)) + 1;
    const int line = int(text.left(at).count(QLatin1Char('\n'))) + 1;
    return atOkMessage(holdsMessage(translated("Line %1").arg(line), text, at, at - lineStart + 1));
}

void keepWholeText(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

void guardLineEdit(QLineEdit* edit, QValidator* validator)
{
    keepWholeText(edit);
    edit->setValidator(new StorableTextValidator(edit, validator));
}

void guardTextEdit(QTextEdit* edit)
{
    new StorableTextGuard<QTextEdit>(edit);
}

void guardTextEdit(QPlainTextEdit* edit)
{
    new StorableTextGuard<QPlainTextEdit>(edit);
}

} // namespace TorvexSupportCommon
