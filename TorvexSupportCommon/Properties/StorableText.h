#pragma once

#include <QString>
#include <QTextEdit>

class QLineEdit;
class QMimeData;
class QValidator;

// What a property value can hold once stored. Values are stored in XML 1.0 documents (flow
// definitions, value descriptions, metadata sent with a job), which cannot hold most control
// characters: every editor refuses them through these functions, where they are typed or at OK,
// rather than have them dropped or sent. Tab, line feed and carriage return are kept (a field that
// allows them keeps them; the writers store carriage returns so that they read back). Nor may a
// field cut a value: QLineEdit's default limit of 32,767 characters is lifted. Main thread only.
namespace TorvexSupportCommon {

// The UTF-16 index of the first character that the stored forms (XML) cannot hold, -1 when there is
// none: a control character other than tab, line feed and carriage return, U+FFFE, U+FFFF, or half
// of a surrogate pair.
int unstorableCharacterAt(const QString& text);
// That character as users read its code ("U+0001").
QString characterCode(const QString& text, int position);

// Empty when `text` can be stored; else the reason, naming the field as `where` ("The value of
// line 2", "The statement"): "<where> holds the control character U+0001 at position 4, which
// cannot be stored. Remove it, then press OK again." Positions count from 1, in characters as users
// see them (code points: an emoji counts once).
QString unstorableTextMessage(const QString& where, const QString& text);

// Lifts the line edit's length limit, so it shows and gives back a stored value whole.
void keepWholeText(QLineEdit* edit);

// Makes a line edit that takes typed text keep its whole value (keepWholeText) and refuse an edit
// or paste that would put a character into it that cannot be stored: the field stays as it was
// and shows the reason in a tool tip at the field. `validator` (may be null, not owned) judges
// every other text; the edit's validator then goes when it goes, as it would have. The edit's own
// validator is replaced.
void guardLineEdit(QLineEdit* edit, QValidator* validator = nullptr);
// A multi-line plain-text field that refuses a paste or drop holding a character that cannot be
// stored, showing the reason in a tool tip at the field (typed keys never insert one). Texts the
// program sets are taken as they are, so a value that holds one can still be cleaned.
class StorableTextEdit : public QTextEdit
{
public:
    explicit StorableTextEdit(QWidget* parent);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace TorvexSupportCommon
