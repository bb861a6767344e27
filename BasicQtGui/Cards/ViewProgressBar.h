#pragma once

#include "BasicQtGui/Cards/ViewWidgetBase.h"

#include <QString>

// A segmented bar: a frame of 10-pixel cells, as many as fit in the width less 20 pixels, the
// share of them filled with the palette's highlight colour, and the percentage to the right.
// A new bar shows 0%.
class ViewProgressBar : public ViewWidgetBase
{
    Q_OBJECT

public:
    explicit ViewProgressBar(QWidget* host);

    // Nothing but the frame is drawn while the value lies outside 0 to 1.
    void paint(QPainter* painter) override;

    float fraction() const { return m_fraction; }
    QString text() const { return m_text; }
    // (width - 20) / 10, truncated; none for a bar narrower than 20 pixels.
    int cellCount() const;

public slots:
    // A percentage, not clamped: 150 shows the frame only.
    void value(int percent);
    // A fraction, clamped to 0 to 1.
    void value(float fraction);

private:
    float m_fraction = 0;
    QString m_text;
};
