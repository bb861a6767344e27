#pragma once

#include <QDialog>

namespace AboutLayer {

// The copyright notices: a bold heading over the notices as plain text, and OK. 550 by 450 pixels.
class GabCopyrightsDialog : public QDialog
{
    Q_OBJECT

public:
    GabCopyrightsDialog(const QString& heading, const QString& body, QWidget* parent);
};

} // namespace AboutLayer
