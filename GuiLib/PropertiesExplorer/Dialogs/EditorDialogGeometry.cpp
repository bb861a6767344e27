#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogGeometry.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/Widgets/GeometryHelper.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace GuiLib {

namespace {

// "A,B" with two whole numbers (blanks around them allowed); nothing for any other text.
std::optional<QPair<int, int>> numberPair(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool firstOk = false;
    bool secondOk = false;
    const int first = parts.at(0).trimmed().toInt(&firstOk);
    const int second = parts.at(1).trimmed().toInt(&secondOk);
    if (!firstOk || !secondOk)
        return std::nullopt;
    return qMakePair(first, second);
}

// A stored size: a QSize, or its text "W,H". Anything else is an invalid size.
QSize sizeFrom(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QSize)
        return stored.toSize();
    const auto pair = numberPair(stored.toString());
    return pair ? QSize(pair->first, pair->second) : QSize();
}

// A stored position: a QPoint, or its text "X,Y"; nothing for anything else.
std::optional<QPoint> positionFrom(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QPoint)
        return stored.toPoint();
    const auto pair = numberPair(stored.toString());
    if (!pair)
        return std::nullopt;
    return QPoint(pair->first, pair->second);
}

QString pairText(int first, int second)
{
    return QStringLiteral("%1,%2").arg(first).arg(second);
}

} // namespace

EditorDialogGeometry::EditorDialogGeometry(const QString& tag, const QString& context, const QString& name,
                                           QWidget* dialog)
    : m_dialog(dialog)
{
    const QString contextPart = context.isEmpty() ? QStringLiteral("Generic") + name : context;
    const QString base = QStringLiteral("Editors/") + contextPart + QLatin1Char('_') + tag + QLatin1Char('_') + name;
    m_sizeKey = base + QStringLiteral("_Size");
    m_positionKey = base + QStringLiteral("_Pos");
    restore();
}

EditorDialogGeometry::EditorDialogGeometry(QWidget* dialog, const QString& sizeKey, const QString& positionKey)
    : m_sizeKey(sizeKey)
    , m_positionKey(positionKey)
    , m_dialog(dialog)
{
    restore();
}

EditorDialogGeometry EditorDialogGeometry::withKeys(const QString& sizeKey, const QString& positionKey, QWidget* dialog)
{
    return EditorDialogGeometry(dialog, sizeKey, positionKey);
}

void EditorDialogGeometry::restore()
{
    IAppProxy* host = IAppProxy::instance();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!m_dialog || !host || !screen)
        return;
    const QSize size = sizeFrom(host->value(m_sizeKey, QVariant()));
    const std::optional<QPoint> position = positionFrom(host->value(m_positionKey, QVariant()));
    // QRect::contains would take an inverted rectangle as its normalised one: refuse it first.
    if (!position || size.isEmpty())
        return;
    const QRect wanted(*position, size);
    // Strictly inside: a rectangle on the screen's edge is not applied.
    if (!screen->geometry().contains(wanted, true))
        return;
    // Wholly on the screen's available area too, as every kept geometry.
    GeometryHelper::restore(m_dialog, wanted.topLeft(), wanted.size());
}

void EditorDialogGeometry::save()
{
    IAppProxy* host = IAppProxy::instance();
    if (!m_dialog || !host)
        return;
    const QSize size = m_dialog->size();
    const QPoint position = m_dialog->pos();
    host->setValue(m_sizeKey, pairText(size.width(), size.height()));
    host->setValue(m_positionKey, pairText(position.x(), position.y()));
}

} // namespace GuiLib
