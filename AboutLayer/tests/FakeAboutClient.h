/*
 * Stands in for the About layer's host with values that a test can change at any time. The getters
 * read the public fields at each call, so a change made while a dialog is open appears only once
 * that dialog asks again. The window events are static and shared by all instances, and making
 * another fake empties them.
 */
#pragma once

#include "AboutLayer/AboutClientInterface.h"

#include <QList>

// An About layer host for tests: every text as set, a count of the support texts it produced, and
// the ids the shown and closed callbacks were told (in `windowEvents`, "shown"/"closed" with the id).
class FakeAboutClient : public AboutLayer::AboutClientInterface
{
public:
    FakeAboutClient();
    ~FakeAboutClient() override;

    std::string productNameAndVersion() const override { return title; }
    std::string productFullName() const override { return fullName; }
    std::string aboutLinkText() const override { return links; }
    std::string aboutCopyrightTextShort() const override { return copyrightShort; }
    std::string aboutCopyrightTextLong() const override { return copyrightLong; }
    std::string aboutCustomText1() const override { return customLeft; }
    std::string aboutCustomText2() const override { return customRight; }
    std::string aboutAddressTextLeft() const override { return addressLeft; }
    std::string aboutAddressTextRight() const override { return addressRight; }
    std::string aboutPhoneNumbersLabelText() const override { return phoneLabels; }
    std::string aboutPhoneNumbersTextLeft() const override { return phonesLeft; }
    std::string aboutPhoneNumbersTextRight() const override { return phonesRight; }
    std::string aboutPictureFile() const override { return picture; }
    std::string splashFile() const override { return splash; }
    std::string aboutDocumentsPath() const override { return documents; }
    // Not const, unlike the other getters, because it counts its calls; tests use the count to see
    // when and how often the text is made.
    std::string supportInfo() override;
    int splashMinimumDuration() const override { return minimumDuration; }

    std::string title = "Korvane TorvexClient 10, update 2";
    std::string fullName = "Korvane TorvexClient";
    std::string links = "<a href=\"https://www.korvane.example/\">www.korvane.example</a>";
    std::string copyrightShort = "Copyright Korvane Software";
    std::string copyrightLong = "Notice one.\n\nNotice two.";
    // Empty by default while both addresses are filled; a test that wants a custom text shown
    // clears the address on the same side.
    std::string customLeft;
    std::string customRight;
    std::string addressLeft = "Left street\nLeft city";
    std::string addressRight = "Right street\nRight city";
    // Two lines, which pair up with the two lines of the left and right numbers.
    std::string phoneLabels = "T:\nF:";
    std::string phonesLeft = "1\n2";
    std::string phonesRight = "3\n4";
    std::string picture;
    std::string splash;
    std::string documents;
    std::string support = "Application: Korvane TorvexClient";
    // In milliseconds. The dialog tests that show a splash set a shorter time, so that they don't
    // wait a full second.
    int minimumDuration = 1000;

    int supportInfoCount = 0;

    struct WindowEvent
    {
        QString what;
        // Kept as an id, not a pointer, so it can still be compared after the window is gone.
        WId window;
    };
    static QList<WindowEvent> windowEvents;
};
