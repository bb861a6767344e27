#pragma once

#include <QAbstractButton>

// The round clear button at the right end of the search field: visible exactly while the field
// holds text, painted as a light cross on a filled circle.
class ClearButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ClearButton(QWidget* parent = nullptr);

public slots:
    // Shows the button exactly while `text` is not empty.
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};
