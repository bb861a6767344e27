#pragma once

#include <QObject>

namespace TorvexSupportCommon {

// Watches the viewport of a PropertiesExplorer: a double click on an enabled viewport is taken,
// and 150 ms later the explorer's delegate asks the open editor to repeat its last editor
// (PropertiesExplorerDelegate::invokeLastEditor). Everything else passes through.
class MouseClickFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace TorvexSupportCommon
