#pragma once

#include <QString>
#include <QStringList>
#include <QValidator>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QStackedLayout;

namespace Client09 {

class ByteCountValidator;
class KindValidator;

// A number and its unit ("2" "GB"). Its value text is the number in bytes (or the count of days,
// weeks or months), ";" and the unit key: "2147483648;GB", "3;weeks". A number whose byte count does
// not fit in 64 bits is refused while typed and stored as 0.
class CustomFilterUnitsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomFilterUnitsWidget(QWidget* parent = nullptr);
    ~CustomFilterUnitsWidget() override;

    QString value() const;
    // "bytes;unit" shows bytes divided by the unit (cut towards zero) and selects the unit; a text
    // of any other shape changes nothing.
    void setValue(const QString& value);
    // Empties the number and the unit list.
    void clear();
    void setChoices(const QStringList& shownTexts, const QStringList& units);
    // The kind's validator (borrowed, may be null), asked before the byte count is checked.
    void setValidator(QValidator* validator);

    QLineEdit* numberField() const { return m_number; }
    QComboBox* unitBox() const { return m_unit; }

private:
    QLineEdit* m_number;
    QComboBox* m_unit;
    ByteCountValidator* m_validator;
};

// Two date-times, "from" and "to"; its value text is both in the stored date form joined by ";".
class CustomFilterDateRangeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomFilterDateRangeWidget(QWidget* parent = nullptr);

    QString value() const;
    // Two dates in the stored form go into the two edits; any other text changes nothing.
    void setValue(const QString& value);
    void clear();

    QDateTimeEdit* fromEdit() const { return m_from; }
    QDateTimeEdit* toEdit() const { return m_to; }

private:
    QDateTimeEdit* m_from;
    QDateTimeEdit* m_to;
};

// Two numbers, low and high; its value text is both as typed joined by ";".
class CustomFilterNumberRangeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomFilterNumberRangeWidget(QWidget* parent = nullptr);

    QString value() const;
    // Two non-empty parts go into the two fields; any other text changes nothing.
    void setValue(const QString& value);
    void clear();
    void setValidator(QValidator* validator);

    QLineEdit* lowField() const { return m_low; }
    QLineEdit* highField() const { return m_high; }

private:
    QLineEdit* m_low;
    QLineEdit* m_high;
    KindValidator* m_validator;
};

// The value of a rule: one page per kind of value, the page numbers those of the filter tool's
// page table. value() and setValue() work on the page shown. Its typing fields refuse, at the field
// with the reason, an edit that would put a character into them that the filter file cannot hold
// (TorvexSupportCommon::guardLineEdit), whatever the kind's validator. A number only begun ("-")
// is kept as typed and refused (FieldRefusal: red, the reason in its tool tip), so that Return and
// OK in the dialog save nothing meanwhile; an empty field is not refused. Its date fields take every
// year a date field takes and refuse, so, a date outside the years the stored form holds (2000 to
// 2099).
class CustomFilterValueWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page { TextPage, ChoicePage, DatePage, UnitsPage, DateRangePage, NumberRangePage };

    explicit CustomFilterValueWidget(int page, QWidget* parent = nullptr);

    void setPage(int page);
    int page() const;
    // Empties every page.
    void reset();
    // The text as typed; the chosen item's key; the date in the stored form; or the text of the
    // units, date range or number range widget. Empty for an unknown page.
    QString value() const;
    void setValue(const QString& value);
    // On the text, units and number range pages; null removes it.
    void setValidator(QValidator* validator);
    // Refills the choice list (choice page) or the unit list (units page, whose number is emptied).
    void setChoices(const QStringList& shownTexts, const QStringList& values);

    QLineEdit* textField() const { return m_text; }
    QComboBox* choiceBox() const { return m_choice; }
    QDateTimeEdit* dateEdit() const { return m_date; }
    CustomFilterUnitsWidget* unitsWidget() const { return m_units; }
    CustomFilterDateRangeWidget* dateRangeWidget() const { return m_dateRange; }
    CustomFilterNumberRangeWidget* numberRangeWidget() const { return m_numberRange; }

private:
    QStackedLayout* m_pages;
    QLineEdit* m_text;
    QComboBox* m_choice;
    QDateTimeEdit* m_date;
    CustomFilterUnitsWidget* m_units;
    CustomFilterDateRangeWidget* m_dateRange;
    CustomFilterNumberRangeWidget* m_numberRange;
    KindValidator* m_textValidator;
};

} // namespace Client09
