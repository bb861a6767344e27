/*
 * Records what a widget paints instead of drawing it. QPainter gets the Engine from paintEngine(),
 * reports changes of state to updateState() and then calls the draw functions, which turn local
 * boxes into device coordinates with the transform last reported. The records pile up over the
 * recorder's life, since begin() does not clear them; use a new recorder for each separate
 * picture.
 */
#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QPaintEngine>
#include <QTransform>
#include <QWidget>

namespace GuiTest {

// Claims every feature so that QPainter hands texts over as they are, not as paths.
class TextPaintRecorder::Engine : public QPaintEngine
{
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Changes of pen, font or clip arrive here too, so the transform is taken over only when
        // flagged and otherwise stays in force.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }

    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        // The origin lies on the baseline and y grows downwards: origin (10, 30), ascent 12,
        // descent 3 and width 40 give a box from (10, 18), 40 wide and 15 high.
        const QRectF box(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.append({item.text(), m_transform.mapRect(box)});
    }

    void drawPixmap(const QRectF& target, const QPixmap&, const QRectF&) override
    {
        pictures.append(m_transform.mapRect(target));
    }
    // QPaintEngine's own drawLines and drawRects end in these functions, so empty bodies keep
    // lines, frames and fills out of the records.
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawImage(const QRectF& target, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        pictures.append(m_transform.mapRect(target));
    }

    QList<PaintedText> texts;
    QList<QRectF> pictures;

private:
    QTransform m_transform;
};

TextPaintRecorder::TextPaintRecorder(const QSize& size)
    : m_size(size)
    , m_engine(std::make_unique<Engine>())
{
}

// Defaulted here, where Engine is complete; the header only declares it, and unique_ptr could not
// delete it there.
TextPaintRecorder::~TextPaintRecorder() = default;

QPaintEngine* TextPaintRecorder::paintEngine() const
{
    return m_engine.get();
}

const QList<PaintedText>& TextPaintRecorder::texts() const
{
    return m_engine->texts;
}

const QList<QRectF>& TextPaintRecorder::pictures() const
{
    return m_engine->pictures;
}

QList<PaintedText> TextPaintRecorder::textsMeeting(const QRectF& rect) const
{
    QList<PaintedText> meeting;
    for (const PaintedText& text : m_engine->texts) {
        // Boxes that merely share an edge do not meet: a text ending at x = 50 is left out for a
        // rectangle starting there.
        if (text.box.intersects(rect))
            meeting.append(text);
    }
    return meeting;
}

int TextPaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // Millimetres at the 96 dpi given below, multiplied first to keep whole numbers: 960 pixels
    // give 254 mm.
    case PdmWidthMM: return m_size.width() * 254 / 960;
    case PdmHeightMM: return m_size.height() * 254 / 960;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    default: return QPaintDevice::metric(metric);
    }
}

QStringList paintedTexts(QWidget* widget)
{
    TextPaintRecorder recorder(widget->size());
    widget->render(&recorder);
    QStringList texts;
    // A blank text stays in the list as an empty string, so the entries match recorder.texts() one
    // for one.
    for (const PaintedText& text : recorder.texts())
        texts << text.text.trimmed();
    return texts;
}

} // namespace GuiTest
