/*
 * Supplies the answers a host may leave out, empty address and phone texts and a one-second splash
 * minimum, and passes window ids on to the host's callbacks.
 */
#include "AboutLayer/AboutClientInterface.h"

namespace AboutLayer {

AboutClientInterface::~AboutClientInterface() = default;

std::string AboutClientInterface::aboutAddressTextLeft() const
{
    return std::string();
}

std::string AboutClientInterface::aboutAddressTextRight() const
{
    return std::string();
}

std::string AboutClientInterface::aboutPhoneNumbersLabelText() const
{
    return std::string();
}

std::string AboutClientInterface::aboutPhoneNumbersTextLeft() const
{
    return std::string();
}

std::string AboutClientInterface::aboutPhoneNumbersTextRight() const
{
    return std::string();
}

int AboutClientInterface::splashMinimumDuration() const
{
    return 1000;
}

void AboutClientInterface::notifyWindowShown(WId window) const
{
    // Null until the host sets a callback, so notifying without one does nothing. The int the
    // callback answers is dropped.
    if (m_windowShown)
        m_windowShown(window);
}

void AboutClientInterface::notifyWindowClosed(WId window) const
{
    if (m_windowClosed)
        m_windowClosed(window);
}

} // namespace AboutLayer
