#pragma once

#include <QLabel>

namespace Korvane {

// A label whose plain text is cut to its width with "..." where the elide mode says (none: cut off
// at the right), so that it can shrink to three dots.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(Qt::TextElideMode elideMode, QWidget* parent = nullptr);

    Qt::TextElideMode ElideMode() const { return m_elideMode; }
    void SetElideMode(Qt::TextElideMode elideMode);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_elideMode;
};

} // namespace Korvane
