#pragma once

#include <QString>

// Element names of the customization file that the XML vocabulary has no constant for; every other
// name is the vocabulary's (QVCore::XMLKey).
namespace CustomizationKeys {

inline const QString CollectWizardBackgroundFile = QStringLiteral("CollectWizardBackgroundFile");
inline const QString CollectWizardWatermarkFile = QStringLiteral("CollectWizardWatermarkFile");
inline const QString CollectWizardLogoFile = QStringLiteral("CollectWizardLogoFile");
inline const QString AboutAddressTextLeft = QStringLiteral("AboutAddressTextLeft");
inline const QString AboutAddressTextRight = QStringLiteral("AboutAddressTextRight");
inline const QString AboutPhoneNumbersLabelText = QStringLiteral("AboutPhoneNumbersLabelText");
inline const QString AboutPhoneNumbersTextLeft = QStringLiteral("AboutPhoneNumbersTextLeft");
inline const QString AboutPhoneNumbersTextRight = QStringLiteral("AboutPhoneNumbersTextRight");

} // namespace CustomizationKeys
