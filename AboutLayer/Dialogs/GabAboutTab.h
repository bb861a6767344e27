#pragma once

#include "AboutLayer/Dialogs/GabTabBase.h"

class QLabel;

namespace AboutLayer {

// The About tab: product and version, the links, two address columns, the copyright line and,
// when there are notices, the "View Copyrights" button. Texts from the interface are shown as
// plain text, except the link text, which is rich text whose links open through the shell.
class GabAboutTab : public GabTabBase
{
    Q_OBJECT

public:
    explicit GabAboutTab(AboutClientInterface* client, QWidget* parent = nullptr);

protected:
    // Sets the title line again.
    void updateContents() override;

private slots:
    void ShowCopyrights();
    void openLink(const QString& link);

private:
    QLabel* m_title;
};

} // namespace AboutLayer
