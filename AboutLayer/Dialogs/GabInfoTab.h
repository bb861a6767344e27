#pragma once

#include "AboutLayer/Dialogs/GabTabBase.h"

class QTextEdit;

namespace AboutLayer {

// The Support info tab: the interface's support text, read only, and a button that copies it.
// The text is produced when the tab is first filled, shortly after a notice that it may take long.
// Each line of the report shows on one line, and the values of its labelled lines in one column.
class GabInfoTab : public GabTabBase
{
    Q_OBJECT

public:
    explicit GabInfoTab(AboutClientInterface* client, QWidget* parent = nullptr);

protected:
    void updateContents() override;

private slots:
    void UpdateSupportInfo();
    void CopyToClipboardClicked(bool checked);

private:
    void alignLabelledValues(const QString& report);

    QTextEdit* m_text;
};

} // namespace AboutLayer
