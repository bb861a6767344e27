#pragma once

#include <QHeaderView>

namespace GuiLib {

// A vertical header whose rows keep the default height unless their content needs at least twice
// that height.
class VerticalHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit VerticalHeader(QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

} // namespace GuiLib
