#pragma once

#include <QtGui/qwindowdefs.h>

#include <string>

namespace AboutLayer {

// What the About layer asks of the program that hosts it: every text, picture and the support text.
// The host registers one object with setClientInterface (AboutLayer.h). Texts are UTF-8. Main thread.
class AboutClientInterface
{
public:
    // Told the native id (winId) of a window of the layer as it is shown or closed.
    using WindowCallback = int (*)(WId window);

    virtual ~AboutClientInterface();

    virtual std::string productNameAndVersion() const = 0;
    virtual std::string productFullName() const = 0;
    virtual std::string aboutLinkText() const = 0;
    virtual std::string aboutCopyrightTextShort() const = 0;
    virtual std::string aboutCopyrightTextLong() const = 0;
    // Shown in place of the left and right address blocks when those are empty.
    virtual std::string aboutCustomText1() const = 0;
    virtual std::string aboutCustomText2() const = 0;
    // Empty unless the host gives them.
    virtual std::string aboutAddressTextLeft() const;
    virtual std::string aboutAddressTextRight() const;
    virtual std::string aboutPhoneNumbersLabelText() const;
    virtual std::string aboutPhoneNumbersTextLeft() const;
    virtual std::string aboutPhoneNumbersTextRight() const;
    virtual std::string aboutPictureFile() const = 0;
    virtual std::string splashFile() const = 0;
    virtual std::string aboutDocumentsPath() const = 0;
    // May take long (a full report of the machine).
    virtual std::string supportInfo() = 0;
    // How long the splash stays at least, in milliseconds; 0 or less: no minimum.
    virtual int splashMinimumDuration() const;

    void setWindowShownCallback(WindowCallback callback) { m_windowShown = callback; }
    void setWindowClosedCallback(WindowCallback callback) { m_windowClosed = callback; }
    // Call the stored callback, if any, with the window's id.
    void notifyWindowShown(WId window) const;
    void notifyWindowClosed(WId window) const;

private:
    WindowCallback m_windowShown = nullptr;
    WindowCallback m_windowClosed = nullptr;
};

} // namespace AboutLayer
