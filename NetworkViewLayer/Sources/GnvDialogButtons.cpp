#include "NetworkViewLayer/Sources/GnvDialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

QHBoxLayout* gnvOkCancelRow(QPushButton* ok, QPushButton* cancel)
{
    const int width = std::max(ok->sizeHint().width(), cancel->sizeHint().width());
    ok->setFixedWidth(width);
    cancel->setFixedWidth(width);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
