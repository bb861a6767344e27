#pragma once

#include <QApplication>
#include <QPointer>

// Installs one event filter of the class on the application object, which owns it: every event of
// every object of the main thread passes it from then on. A second call does nothing, and so does a
// call before the application object exists. Main thread only.
template <class Filter>
void installApplicationFilterOnce()
{
    static QPointer<Filter> filter;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}
