/*
 * Runs a derived tab's updateContents behind a one-shot flag.
 */
#include "AboutLayer/Dialogs/GabTabBase.h"

namespace AboutLayer {

GabTabBase::GabTabBase(AboutClientInterface* client, QWidget* parent)
    : QWidget(parent), m_client(client)
{
}

void GabTabBase::refreshOnce()
{
    if (!m_refreshOnce)
        return;
    // The flag drops only afterwards, so a fill that throws is tried again at the next call.
    updateContents();
    m_refreshOnce = false;
}

} // namespace AboutLayer
