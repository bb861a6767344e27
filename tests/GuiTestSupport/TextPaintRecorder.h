#pragma once

#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace GuiTest {

// One text as painted: its characters and the box its glyphs may fill, in device coordinates (from
// the font's ascent above the baseline to its descent below, as wide as the text's advance).
struct PaintedText
{
    QString text;
    QRectF box;
};

// A paint device that keeps the texts painted on it, and where pictures (pixmaps, images) went, and
// draws nothing, so a test can check where a widget puts its texts: render the widget onto it
// (QWidget::render) and read texts() and pictures().
class TextPaintRecorder : public QPaintDevice
{
public:
    explicit TextPaintRecorder(const QSize& size);
    ~TextPaintRecorder() override;

    QPaintEngine* paintEngine() const override;
    const QList<PaintedText>& texts() const;
    // The boxes pictures were drawn into, in device coordinates.
    const QList<QRectF>& pictures() const;
    // The texts whose box lies at least partly inside the rectangle.
    QList<PaintedText> textsMeeting(const QRectF& rect) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;

    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};

// The texts the widget (with its children) paints, each trimmed, in painting order.
QStringList paintedTexts(QWidget* widget);

} // namespace GuiTest
